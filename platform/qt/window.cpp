/*
 * Implements windows on top of Qt widgets. Input passes from Native::eventFilter through Deliver
 * and Send to OnEvent, and a true result on the way back keeps it from the widget. A handler may
 * delete its own window, so code that goes on after one holds a QPointer to the Native and checks
 * it before touching members. The focus and the capture are single pointers shared by all windows.
 * Destroy ends a window's part in events, and the destructor then takes it out of the tree and
 * releases the widget.
 */
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLayout>
#include <unordered_map>

#include "platform/application.h"
#include "platform/frame_window.h"
#include "platform/qt/font_configuration.h"
#include "platform/qt/input.h"
#include "platform/qt/look.h"
#include "platform/qt/native_font.h"
#include "platform/qt/native_window.h"

namespace platform {
namespace {

// Far beyond any screen, yet safe from overflow inside Qt.
constexpr int kFarthestCoordinate = QWIDGETSIZE_MAX;
constexpr int kLargestSide = 16384;

// Kept here because Qt reports the focus only while the desktop's window is the active one.
Window* focused = nullptr;
Window* captured = nullptr;

std::unordered_map<const QWidget*, Window*>& Owners() {
    // Created on first use, so it exists however early a window is constructed.
    static std::unordered_map<const QWidget*, Window*> owners;
    return owners;
}

void NoteFocus(Window* window) {
    // FocusIn and SetFocus may both report the same change; the second report ends here.
    if (focused == window)
        return;
    // `focused` changes before any event goes out, so handlers already see the new state.
    if (Window* previous = std::exchange(focused, window))
        previous->Send({.kind = EventKind::FocusLost});
    // The handler of FocusLost may have moved the focus on or destroyed the window; in both cases
    // `focused` is no longer this window.
    if (window && focused == window)
        window->Send({.kind = EventKind::FocusGained});
}

// Qt would pass the focus of a window that goes away to some unrelated control.
void GiveFocusToParent(Window& window) {
    // Contains is also true for the window itself, and false when nothing has the focus.
    if (window.Contains(focused) && window.Parent())
        window.Parent()->SetFocus();
}

bool RunAccelerator(Window* window, const Event& keyDown) {
    for (; window; window = window->Parent()) {
        // The nearest frame decides; frames further out are not asked.
        if (const auto* frame = dynamic_cast<FrameWindow*>(window))
            return frame->RunAccelerator(keyDown);
    }
    return false;
}

// True keeps the key from the widget. A window that keeps its keys gets all of them, followed by
// the characters typed. For others a key press is offered as an accelerator, then as KeyDown, then
// as characters, until something takes it; what is left goes to the widget.
bool FilterKey(Window::Native& native, const QKeyEvent& keyEvent) {
    const Event event = FromQt(keyEvent);
    if (native.owner->KeepsKeys()) {
        const QPointer<Window::Native> alive{&native};
        native.Deliver(event);
        if (event.kind == EventKind::KeyDown) {
            for (const char32_t character : keyEvent.text().toUcs4()) {
                // Checked before each character, because the handler of the one before may have
                // deleted the window.
                if (!alive)
                    break;
                native.Deliver({.kind = EventKind::Character, .character = character});
            }
        }
        return true;
    }
    if (event.kind == EventKind::KeyUp)
        return native.Deliver(event);
    if (RunAccelerator(native.owner, event) || native.Deliver(event))
        return true;
    const QList<uint> typed = keyEvent.text().toUcs4();
    // Stops at the first character that is taken. Deliver is also true when the window is gone, so
    // no further one goes to a deleted object.
    return std::any_of(typed.begin(), typed.end(), [&](char32_t character) {
        return native.Deliver({.kind = EventKind::Character, .character = character});
    });
}

}  // namespace

Window::Native::Native(QWidget* widget, QWidget* client)
    : widget{widget}, client{client ? client : widget} {}

// Climbs from an inner part, such as the viewport of a list, to the nearest registered widget.
// Null gives null.
Window* Window::Native::OwnerOf(const QWidget* widget) {
    for (; widget; widget = widget->parentWidget()) {
        if (const auto found = Owners().find(widget); found != Owners().end())
            return found->second;
    }
    return nullptr;
}

bool Window::Native::Deliver(const Event& event) {
    // Taken before Send, which may delete this object along with its window; afterwards only the
    // local pointer may be read.
    const QPointer<Native> alive{this};
    return owner->Send(event) || !alive;
}

// Watches both the widget and the client, which may be two objects. Comparing with `watched` keeps
// one event from being handled for both.
bool Window::Native::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    // Returns false, so that the widget still handles its own focus.
    case QEvent::FocusIn: NoteFocus(owner); return false;
    case QEvent::Resize:
        if (watched == client)
            SyncSize();
        return false;
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        return watched == widget && FilterKey(*this, *static_cast<QKeyEvent*>(event));
    case QEvent::Wheel:
        return watched == client && Deliver(FromQt(*static_cast<QWheelEvent*>(event)));
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseMove: {
        const auto pointer = FromQt(*static_cast<QMouseEvent*>(event), *client);
        // A disabled client passes on no pointer events.
        return pointer && watched == client && client->isEnabled() && OnPointer(*pointer);
    }
    default: return false;
    }
}

void Window::Native::SyncSize() {
    // The new size is stored before the event goes out. When SetBounds and Qt's resize event both
    // lead here, the second finds no difference and sends nothing.
    if (std::exchange(size, owner->ClientSize()) != owner->ClientSize())
        owner->Send({.kind = EventKind::Size});
}

void Window::Native::Arrange() {
    if (client->layout())
        client->layout()->activate();
}

Window::Window(Window& parent) : Window{&parent, MakeNative<QWidget>()} {}

// Registers the window, puts its widget into the parent's client area and begins to filter events.
// The parent lists the child but does not own it.
Window::Window(Window* parent, std::unique_ptr<Native> native) : native_{std::move(native)} {
    QWidget* widget = native_->widget;
    native_->owner = this;
    native_->parent = parent;
    Owners()[widget] = this;
    if (parent) {
        // Only the screen has no parent; whatever lies in it may show text.
        NoteFontsInUse();
        // A new widget also counts as hidden; the attribute tells whether somebody hid it on
        // purpose. It is read before setParent, which hides the widget as well.
        const bool startsHidden =
            widget->isHidden() && widget->testAttribute(Qt::WA_WState_ExplicitShowHide);
        parent->native_->children.push_back(this);
        widget->setParent(parent->native_->client);
        // Otherwise Qt would offer an unused mouse event to the parent's widget too, and so to
        // another window.
        widget->setAttribute(Qt::WA_NoMousePropagation);
        widget->resize(0, 0);
        widget->setVisible(!startsHidden);
    }
    // Installed last, so that the changes above send no events to an object still under
    // construction.
    widget->installEventFilter(native_.get());
    native_->client->installEventFilter(native_.get());
}

Window::~Window() {
    // If Destroy has not run before, the derived parts are already gone by now, and the event
    // reaches only Window's own handlers.
    Destroy();
    for (Window* child : native_->children) {
        child->native_->parent = nullptr;
        // Taken out of the widget, since Qt would delete them with it while their windows still
        // use them.
        child->native_->widget->setParent(nullptr);
    }
    if (native_->parent)
        std::erase(native_->parent->native_->children, this);
    Owners().erase(native_->widget);
    // The widget may be in the middle of delivering the event that led here.
    native_->widget->deleteLater();
}

void Window::Destroy() {
    // Set first, so that a second call, even from a handler, does nothing and Send refuses further
    // events.
    if (std::exchange(native_->destroyed, true))
        return;
    const QPointer<Native> alive{native_.get()};
    // The capture ends without a CaptureLost.
    if (Contains(captured))
        captured = nullptr;
    if (Contains(focused)) {
        // Unannounced, since the parent's object may be half destructed.
        focused = Parent();
        // The FocusIn that this causes finds `focused` already at the parent, so NoteFocus sends
        // nothing. It comes before hide(), which would make Qt choose a new focus.
        if (focused)
            focused->native_->widget->setFocus();
    }
    native_->widget->hide();
    // Calls OnEvent directly, because Send refuses events once `destroyed` is set.
    OnEvent({.kind = EventKind::Destroy});
    if (!alive)
        return;
    // A guarded copy, because handlers may delete children or change the list during the loop.
    std::vector<QPointer<Native>> children;
    for (Window* child : Children())
        children.emplace_back(child->native_.get());
    for (const auto& child : children) {
        if (child)
            child->owner->Destroy();
    }
}

bool Window::IsDestroyed() const {
    return native_->destroyed;
}

bool Window::Send(const Event& event) {
    return !IsDestroyed() && OnEvent(event);
}

// Sends a copy of the event later, from the event loop. With the Native as its context, the call
// is dropped if the window is deleted first.
void Window::Post(const Event& event) {
    QMetaObject::invokeMethod(
        native_.get(), [this, event] { Send(event); }, Qt::QueuedConnection);
}

bool Window::OnEvent(const Event& event) {
    switch (event.kind) {
    case EventKind::Destroy: OnDestroy(); return true;
    case EventKind::Size: OnSize(ClientSize()); return true;
    case EventKind::FocusGained: Notify(onFocus, true); return true;
    case EventKind::FocusLost: Notify(onFocus, false); return true;
    case EventKind::KeyDown: {
        const QPointer<Native> alive{native_.get()};
        // Copied, because the callback may delete the window that holds it. `alive` then ends the
        // expression with true, before OnKeyDown is called on a deleted object.
        const auto callback = onKeyDown;
        return (callback && callback(event)) || !alive || OnKeyDown(event);
    }
    default: return false;
    }
}

Window* Window::Parent() const {
    return native_->parent;
}

const std::vector<Window*>& Window::Children() const {
    return native_->children;
}

// A window contains itself; null is contained in none.
bool Window::Contains(const Window* other) const {
    while (other && other != this)
        other = other->Parent();
    return other != nullptr;
}

Rect Window::Bounds() const {
    const QWidget* widget = native_->widget;
    // Relative to the parent's client area, even when other widgets lie between the two.
    const QPoint origin = Parent() ? widget->mapTo(Parent()->native_->client, QPoint{}) : QPoint{};
    return Rect::At(FromQt(origin), FromQt(widget->size()));
}

void Window::SetBounds(const Rect& bounds) {
    const QPointer<Native> alive{native_.get()};
    // A negative width or height becomes 0.
    native_->widget->setGeometry(std::clamp(bounds.x, -kFarthestCoordinate, kFarthestCoordinate),
                                 std::clamp(bounds.y, -kFarthestCoordinate, kFarthestCoordinate),
                                 std::clamp(bounds.width, 0, kLargestSide),
                                 std::clamp(bounds.height, 0, kLargestSide));
    // Qt keeps the news from a widget that is not on the screen.
    if (alive && !native_->widget->isVisible()) {
        QResizeEvent resize{native_->widget->size(), {}};
        QApplication::sendEvent(native_->widget, &resize);
    }
    // Covers a client whose size changed without a resize event; if one has arrived, nothing more
    // is sent.
    if (alive)
        native_->SyncSize();
}

Size Window::ClientSize() const {
    return FromQt(native_->client->size());
}

Point Window::ToScreen(Point client) const {
    // "Screen" means the top-level widget that the window lies in, not the desktop.
    return FromQt(native_->client->mapTo(native_->client->window(), ToQt(client)));
}

Point Window::FromScreen(Point screen) const {
    return FromQt(native_->client->mapFrom(native_->client->window(), ToQt(screen)));
}

void Window::BringToTop() {
    native_->widget->raise();
}

void Window::SendToBack() {
    native_->widget->lower();
}

void Window::PlaceBelow(const Window& sibling) {
    // Qt can only stack widgets that have the same parent.
    if (sibling.native_->widget->parentWidget() == native_->widget->parentWidget())
        native_->widget->stackUnder(sibling.native_->widget);
}

void Window::Show(bool shown) {
    if (IsDestroyed() || shown == IsShown())
        return;
    const QPointer<Native> alive{native_.get()};
    // The focus leaves before the widget is hidden. This runs handlers, hence the check that
    // follows.
    if (!shown)
        GiveFocusToParent(*this);
    if (!alive)
        return;
    native_->widget->setVisible(shown);
    if (alive && shown && Parent() == &Screen() && !Screen().IsShown())
        BringScreenToFront();
    // Lays out all the windows above at once, so that sizes are up to date on return.
    for (Window* above = alive ? Parent() : nullptr; above; above = above->Parent())
        above->native_->Arrange();
}

bool Window::IsShown() const {
    // Tells only the window's own state: inside a hidden parent it can still be true.
    return !native_->widget->isHidden();
}

void Window::Enable(bool enabled) {
    const QPointer<Native> alive{native_.get()};
    if (!enabled)
        GiveFocusToParent(*this);
    if (alive)
        native_->widget->setEnabled(enabled);
}

bool Window::IsEnabled() const {
    return native_->widget->isEnabled();
}

void Window::SetFocus() {
    if (IsDestroyed() || !IsEnabled())
        return;
    // The lowest dialog that covers this window hands it the focus when it ends.
    Window* covering = nullptr;
    // Goes down from the uppermost dialog to the first that contains this window. With three
    // dialogs open and the window in the first, it passes the third and the second, and the second
    // is the one that covers it. A window in the uppermost dialog has none.
    for (auto dialog = OpenDialogs().rbegin();
         dialog != OpenDialogs().rend() && !(*dialog)->Contains(this); ++dialog)
        covering = *dialog;
    if (covering) {
        covering->native_->returnFocus = native_.get();
        return;
    }
    const QPointer<Native> alive{native_.get()};
    const Window* before = focused;
    native_->widget->setFocus();
    // Normally the FocusIn event has updated `focused` by now. Qt sends none while the desktop's
    // window is inactive, so the change is then noted here.
    if (alive && focused == before)
        NoteFocus(this);
}

Window* Window::Focused() {
    return focused;
}

void Window::SetCapture() {
    // Taking the capture again sends nothing; only a different window hears that it lost it.
    if (Window* previous = std::exchange(captured, this); previous && previous != this)
        previous->Send({.kind = EventKind::CaptureLost});
}

void Window::ReleaseCapture() {
    if (Window* previous = std::exchange(captured, nullptr))
        previous->Send({.kind = EventKind::CaptureLost});
}

Window* Window::Captured() {
    return captured;
}

void Window::SetFont(const Font& font) {
    QFont withFallbacks = font.native().faces.front().font;
    QStringList families;
    for (const Font::Native::Face& face : font.native().faces)
        families << face.font.family();
    // Qt looks for a character in the families in this order, so the later faces supply what the
    // first lacks.
    withFallbacks.setFamilies(families);
    native_->widget->setFont(withFallbacks);
}

void Window::SetColors(Color text, Color background) {
    QWidget& widget = *native_->widget;
    QPalette palette = widget.palette();
    const QColor textColour = QColor::fromRgb(text);
    const QColor backgroundColour = QColor::fromRgb(background);
    for (const auto group : {QPalette::Active, QPalette::Inactive}) {
        for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
            palette.setColor(group, role, textColour);
        for (const auto role : {QPalette::Window, QPalette::Base, QPalette::Button})
            palette.setColor(group, role, backgroundColour);
    }
    // Disabled controls get only the background and keep the text colours they had.
    for (const auto role : {QPalette::Window, QPalette::Base, QPalette::Button})
        palette.setColor(QPalette::Disabled, role, backgroundColour);
    widget.setPalette(palette);
    // Without it a plain child widget would show its parent's background.
    widget.setAutoFillBackground(true);
    widget.setProperty(kOwnColorsProperty, true);
    // The open list is a window of its own, which takes nothing from its field.
    if (auto* combo = qobject_cast<QComboBox*>(&widget))
        combo->view()->setPalette(palette);
}

int Window::TextWidth(std::string_view text) const {
    return native_->widget->fontMetrics().horizontalAdvance(ToQt(text));
}

int Window::LineHeight() const {
    return native_->widget->fontMetrics().height();
}

int Window::AverageCharWidth() const {
    return native_->widget->fontMetrics().averageCharWidth();
}

int Window::WidestCharWidth() const {
    return native_->widget->fontMetrics().maxWidth();
}

void Window::SetPointerShape(PointerShape shape) {
    switch (shape) {
    // Without a cursor of its own the widget shows that of its parent.
    case PointerShape::Arrow: native_->client->unsetCursor(); break;
    case PointerShape::Hand: native_->client->setCursor(Qt::PointingHandCursor); break;
    case PointerShape::ResizeColumns: native_->client->setCursor(Qt::SplitHCursor); break;
    case PointerShape::ResizeRows: native_->client->setCursor(Qt::SplitVCursor); break;
    }
}

Picture Window::Grab() {
    // Without an alpha channel, FromQt makes an Rgb32 picture.
    return FromQt(native_->widget->grab().toImage().convertToFormat(QImage::Format_RGB32));
}

}  // namespace platform
