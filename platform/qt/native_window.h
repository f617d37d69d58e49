#pragma once

#include <QAbstractButton>
#include <QPointer>
#include <QWidget>

#include "platform/qt/conversions.h"
#include "platform/window.h"

namespace platform {

/// The widgets behind a window. It filters their events, and is the context of the connections to
/// their signals, so both end with the window.
struct Window::Native : QObject {
    /// `client` holds the children and defines the client area; by default it is `widget`.
    explicit Native(QWidget* widget, QWidget* client = nullptr);

    /// The window that the widget is, or is a part of.
    static Window* OwnerOf(const QWidget* widget);

    bool eventFilter(QObject* watched, QEvent* event) override;
    /// Sends Size if the client area has changed since it was last sent.
    void SyncSize();
    /// Lays out the window's children now, instead of from the event loop.
    void Arrange();

    /// True keeps the event from the widget.
    virtual bool OnPointer(const Event& event) { return Deliver(event); }
    /// True when the event was taken or the window is gone.
    bool Deliver(const Event& event);

    template <typename Widget>
    Widget& as() const {
        return *static_cast<Widget*>(widget);
    }

    QWidget* const widget;
    QWidget* const client;
    Window* owner = nullptr;
    Window* parent = nullptr;
    std::vector<Window*> children;
    Size size;
    bool destroyed = false;
    /// Set while the program changes the control, whose signals are then not the user's.
    bool quiet = false;
    /// Of a dialog: where the focus goes when it ends, and the button that Enter presses.
    QPointer<Native> returnFocus;
    QPointer<QAbstractButton> defaultButton;
};

template <typename Widget>
std::unique_ptr<Window::Native> MakeNative() {
    return std::make_unique<Window::Native>(new Widget);
}

/// Calls a copy of the callback, which may therefore delete the window that holds it.
template <typename Callback, typename... Arguments>
void Notify(Callback callback, Arguments... arguments) {
    if (callback)
        callback(arguments...);
}

/// Qt would take "&" for the mark of a mnemonic.
inline QString ToLiteralLabel(std::string_view text) {
    return ToQt(text).replace("&", "&&");
}
inline std::string FromLiteralLabel(QString label) {
    return FromQt(label.replace("&&", "&"));
}

/// The open dialogs, the uppermost last.
std::vector<Window*>& OpenDialogs();
/// Whether Quit() is unwinding the event loops.
bool IsQuitting();
/// Called from the loop of each modal dialog, once it is open.
std::function<void(Window& dialog)>& DialogObserver();

}  // namespace platform
