#pragma once

#include <QRegion>
#include <QWidget>

#include "platform/drawn_window.h"
#include "platform/picture.h"

namespace platform {

/// The client area of a self-drawn window: it shows the backing picture.
struct DrawnWindow::Surface : QWidget {
    using QWidget::QWidget;

    /// As large as the widget, up to a bound on each side. What it held is kept through a change
    /// of size.
    const Picture& Backing();
    void paintEvent(QPaintEvent* event) override;

    QRegion invalid;
    PixelFormat format = PixelFormat::Rgb32;

private:
    Picture backing_;
};

}  // namespace platform
