/*
 * Puts menus, tool bars, keyboard shortcuts and the window icon on top of Qt widgets. Menus and
 * buttons both end in a `CommandId` that goes to the `CommandTable`, which also says whether a
 * command is enabled or checked. Tool buttons carry their command and image number as Qt
 * properties, and the tool bar's methods find them by searching its child widgets. A menu runs in
 * a nested event loop and its choice is acted on after it closes, so the code that follows must
 * allow for a window that has gone in the meantime.
 */
#include "platform/frame_window.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QMenu>
#include <QToolButton>

#include "platform/application.h"
#include "platform/qt/native_window.h"
#include "platform/qt/screen_layer.h"

namespace platform {
namespace {

constexpr QSize kImageSize{16, 16};
constexpr QSize kButtonSize{22, 24};
constexpr int kMenuTitlePadding = 12;
constexpr const char* kCommandProperty = "command";
constexpr const char* kImageProperty = "image";
/// The picture that the button shows, which lags behind the chosen one while the bar is hidden.
constexpr const char* kShownImageProperty = "shownImage";

// Submenus are filled by recursion with the same `chosen`, so a choice at any depth lands in one
// variable. The actions hold it by reference, so it must live as long as the menu can be used.
void FillMenu(QMenu& widget, const Menu& menu, const CommandTable& commands, CommandId& chosen) {
    for (const MenuItem& item : menu) {
        // An item marked as a submenu stays one even when it has no children, instead of turning
        // into a command or a separator.
        if (item.submenu || !item.items.empty()) {
            QMenu& submenu = *widget.addMenu(ToLiteralLabel(item.text));
            submenu.menuAction()->setEnabled(item.enabled);
            FillMenu(submenu, item.items, commands, chosen);
        } else if (item.text.empty()) {
            widget.addSeparator();
        } else {
            const CommandState state = commands.State(item.command);
            QAction* action = widget.addAction(ToLiteralLabel(item.text));
            action->setEnabled(state.enabled);
            // An unchecked item is not made checkable, so it shows no empty box.
            action->setCheckable(state.checked);
            action->setChecked(state.checked);
            QObject::connect(action, &QAction::triggered,
                             [&chosen, command = item.command] { chosen = command; });
        }
    }
}

enum class Opens { Down, Up };

/// Opens the menu at `place`, kept off `keepClear` (global coordinates) when there is room above.
CommandId ChooseCommand(QPoint place, Opens opens, const Menu& menu, const CommandTable& commands,
                        const QRect& keepClear = {}) {
    Window::ReleaseCapture();
    // Keeps this value when the menu is dismissed without a choice.
    CommandId chosen = kNoCommand;
    QMenu widget{Screen().native().widget};
    FillMenu(widget, menu, commands, chosen);
    // Polished first, for the size that it will open with.
    widget.ensurePolished();
    const QSize size = widget.sizeHint();
    // Opening up treats `place` as the bottom left corner: a menu 100 high asked for at y 300
    // starts at y 200.
    if (opens == Opens::Up)
        place.ry() -= size.height();
    // With `keepClear` starting at y 150, an overlapping menu 100 high moves to y 50, while one
    // 200 high stays put because it would start above y 0. The default empty rectangle intersects
    // nothing.
    if (QRect{place, size}.intersects(keepClear) && keepClear.top() >= size.height())
        place.ry() = keepClear.top() - size.height();
    // Blocks until the menu closes. The handler of the chosen action has written `chosen` by then.
    widget.exec(place);
    return chosen;
}

QToolButton* AddToolButton(const ToolBar& bar) {
    auto* button = new QToolButton;
    button->setAutoRaise(true);
    // Clicking a button leaves the keyboard focus where it was.
    button->setFocusPolicy(Qt::NoFocus);
    button->setFixedSize(kButtonSize);
    bar.native().widget->layout()->addWidget(button);
    // Qt does not at once show a child that joins a parent already on screen.
    button->show();
    return button;
}

/// Runs a callback whenever the widget that it watches is shown.
class ShowWatcher : public QObject {
public:
    ShowWatcher(QObject* owner, std::function<void()> onShow)
        : QObject{owner}, onShow_{std::move(onShow)} {}

    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Show)
            onShow_();
        // The event goes on to the widget, since the watcher only looks.
        return false;
    }

private:
    std::function<void()> onShow_;
};

// Gives the first match, or null. Menu buttons have no command property, and the invalid value
// that they return equals no command.
QToolButton* FindButton(const ToolBar& bar, CommandId command) {
    for (QToolButton* button : bar.native().widget->findChildren<QToolButton*>()) {
        if (button->property(kCommandProperty) == command)
            return button;
    }
    return nullptr;
}

}  // namespace

FrameWindow::FrameWindow(std::string_view title) : Window{&Screen(), MakeNative<ScreenLayer>()} {
    native().as<ScreenLayer>().FillScreen();
    Screen().native().widget->setWindowTitle(ToQt(title));
}

void FrameWindow::SetIcon(const Picture& icon) {
    native().widget->window()->setWindowIcon(QPixmap::fromImage(ToQt(icon).copy()));
}

// The first match ends the search, and its result is what the command table returned. Shift is not
// compared, so Ctrl+Shift+T also runs an accelerator for Ctrl+T, but Alt rules out a match.
bool FrameWindow::RunAccelerator(const Event& keyDown) const {
    for (const Accelerator& accelerator : accelerators) {
        if (accelerator.key == keyDown.key && accelerator.control == keyDown.modifiers.control &&
            !keyDown.modifiers.alt)
            return commands.Run(accelerator.command);
    }
    return false;
}

// The pictures move into a function that owns them, so both constructors share one path. Braces
// evaluate from left to right, so the count is read before the vector is moved away.
ToolBar::ToolBar(Window& parent, const CommandTable& commands, std::vector<Picture> images)
    : ToolBar{parent,
              commands,
              {static_cast<int>(images.size()),
               [images = std::move(images)](int index) { return images[index]; }}} {}

ToolBar::ToolBar(Window& parent, const CommandTable& commands, ToolImages images)
    : Window{parent}, commands_{commands}, images_{std::move(images)} {
    drawn_.resize(images_.count);
    // The watcher ends with the window, and so stops watching.
    native().widget->installEventFilter(new ShowWatcher{&native(), [this] { ShowChosenImages(); }});
    auto* layout = new QHBoxLayout{native().widget};
    layout->setContentsMargins({});
    layout->setSpacing(0);
    layout->setAlignment(Qt::AlignLeft);
}

void ToolBar::AddMenu(std::string_view title, const Menu& menu) {
    QToolButton* button = AddToolButton(*this);
    button->setText(ToLiteralLabel(title));
    button->setFixedWidth(TextWidth(title) + kMenuTitlePadding);
    // Captures by value, so the handler keeps its own copy of the menu and the caller's may go
    // away.
    QObject::connect(button, &QToolButton::clicked, &native(), [=, this] {
        // On a screen 320 high, a bar at y 300 is below the middle (160), so its menus open
        // upwards from the button's top edge.
        const bool atBottom = ToScreen({}).y > Screen().ClientSize().height / 2;
        const QPoint place = button->mapToGlobal(QPoint{0, atBottom ? 0 : button->height()});
        // The bar may be destroyed while the menu is open. After that `this` must not be touched,
        // which the guard detects.
        const QPointer<Native> alive{&native()};
        const CommandId id =
            ChooseCommand(place, atBottom ? Opens::Up : Opens::Down, menu, commands_);
        if (alive)
            Run(id);
    });
}

void ToolBar::AddButton(CommandId command, int image, std::string_view tip) {
    QToolButton* button = AddToolButton(*this);
    button->setProperty(kCommandProperty, command);
    button->setIconSize(kImageSize);
    button->setToolTip(ToQt(tip));
    // Finds the button by its command, so that property has to be set first.
    SetButtonImage(command, image);
    QObject::connect(button, &QToolButton::clicked, &native(), [=, this] { Run(command); });
}

void ToolBar::SetButtonImage(CommandId command, int image) {
    QToolButton* button = FindButton(*this, command);
    // A new button has no image property, which differs from every number, so image 0 is also
    // recorded.
    if (!button || button->property(kImageProperty) == image)
        return;
    button->setProperty(kImageProperty, image);
    // A hidden bar only records the number, and `ShowWatcher` has it drawn when the bar is next
    // shown.
    if (native().widget->isVisible())
        ShowChosenImages();
}

void ToolBar::ShowChosenImages() {
    for (QToolButton* button : native().widget->findChildren<QToolButton*>()) {
        const QVariant image = button->property(kImageProperty);
        if (!image.isValid() || button->property(kShownImageProperty) == image)
            continue;
        button->setProperty(kShownImageProperty, image);
        // A number out of range counts as shown but leaves the former icon in place.
        if (const int index = image.toInt(); index >= 0 && index < images_.count)
            button->setIcon(QPixmap::fromImage(ToQt(Image(index)).copy()));
    }
}

// Draws a picture on first use and keeps it. The index must already be in range, as
// `ShowChosenImages` checks.
const Picture& ToolBar::Image(int index) {
    Picture& picture = drawn_[index];
    if (!picture)
        picture = images_.draw(index);
    return picture;
}

// Reports the chosen image even if a hidden bar has not drawn it yet, and -1 when no button has
// the command.
int ToolBar::ButtonImage(CommandId command) const {
    const QToolButton* button = FindButton(*this, command);
    return button ? button->property(kImageProperty).toInt() : -1;
}

void ToolBar::Refresh() {
    for (QToolButton* button : native().widget->findChildren<QToolButton*>()) {
        const QVariant command = button->property(kCommandProperty);
        if (!command.isValid())
            continue;
        const CommandState state = commands_.State(command.toInt());
        button->setEnabled(state.enabled);
        if (state.checked != button->isChecked()) {
            // Qt ignores `setChecked` on a button that is not checkable, so this comes first. A
            // checkable button also flips itself when clicked, and the refresh after each run sets
            // it back to the command's own state.
            button->setCheckable(true);
            button->setChecked(state.checked);
        }
    }
}

void ToolBar::Run(CommandId command) {
    // The command may close the window that holds this bar, so the refresh depends on the bar
    // still being there.
    const QPointer<Native> alive{&native()};
    commands_.Run(command);
    if (alive)
        Refresh();
}

void TrackPopupMenu(Window& window, Point point, const Menu& menu, const CommandTable& commands) {
    const QPoint place = window.native().client->mapToGlobal(ToQt(point));
    commands.Run(ChooseCommand(place, Opens::Down, menu, commands));
}

void TrackPopupMenuAbove(Window& window, Point point, const Menu& menu,
                         const CommandTable& commands, const Rect& keepClear) {
    const QPoint place = window.native().client->mapToGlobal(ToQt(point));
    QWidget& screen = *Screen().native().client;
    // `keepClear` is in the screen's coordinates, while `point` is in the window's, so each is
    // mapped through its own widget.
    const QRect clear{screen.mapToGlobal(QPoint{keepClear.x, keepClear.y}),
                      QSize{keepClear.width, keepClear.height}};
    commands.Run(ChooseCommand(place, Opens::Up, menu, commands, clear));
}

// Qt reports the topmost popup, so nested menus close from the innermost outwards until none is
// left.
void CloseMenus() {
    while (QWidget* menu = QApplication::activePopupWidget())
        menu->close();
}

}  // namespace platform
