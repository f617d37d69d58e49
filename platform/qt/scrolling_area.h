#pragma once

#include <QScrollArea>

namespace platform {

/// Holds a form: as wide as there is room, and scrolling when it is too high.
inline QScrollArea* NewScrollingArea() {
    auto* area = new QScrollArea;
    area->setFrameShape(QFrame::NoFrame);
    area->setFocusPolicy(Qt::NoFocus);
    area->setWidgetResizable(true);
    area->setWidget(new QWidget);
    area->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    return area;
}

}  // namespace platform
