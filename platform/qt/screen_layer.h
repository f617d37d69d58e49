#pragma once

#include <QGridLayout>
#include <QWidget>

namespace platform {

/// A frame or a dialog: it covers the screen, and Tab keeps the focus inside it.
class ScreenLayer : public QWidget {
public:
    ScreenLayer() { hide(); }

    /// Once it has the screen as its parent.
    void FillScreen() {
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
        setGeometry(parentWidget()->rect());
        static_cast<QGridLayout*>(parentWidget()->layout())->addWidget(this, 0, 0);
    }

    bool focusNextPrevChild(bool next) override {
        QWidget* const start =
            isAncestorOf(window()->focusWidget()) ? window()->focusWidget() : this;
        QWidget* widget = start;
        do {
            widget = next ? widget->nextInFocusChain() : widget->previousInFocusChain();
            if (isAncestorOf(widget) && widget->isVisibleTo(this) && widget->isEnabled() &&
                (widget->focusPolicy() & Qt::TabFocus) && !widget->focusProxy()) {
                widget->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
                break;
            }
        } while (widget != start);
        return true;
    }
};

}  // namespace platform
