/*
 * Plays the user for tests: it sends pointer, wheel and key events to the screen's window and
 * answers dialogs and menus. UseOffscreen must run first, since it creates the application and the
 * state in `user` that the other functions share. Most actions end in Settle, so that their
 * effects are there on return. A modal dialog or a menu runs a loop of its own inside the action
 * that opens it, so the reaction must be registered with one of the When functions beforehand.
 */
#include "platform/testing.h"

#include <QApplication>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QFileDialog>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QTabBar>
#include <QTreeWidget>
#include <QWindow>
#include <algorithm>
#include <deque>

#include "platform/application.h"
#include "platform/qt/input.h"
#include "platform/qt/labels.h"
#include "platform/qt/native_window.h"

namespace platform::testing {
namespace {

constexpr int kPollMs = 2;

// What the simulated user holds down, has seen and is going to do. Each UseOffscreen starts with a
// new one.
struct User {
    Qt::MouseButtons buttons;
    std::deque<std::function<void(Dialog&)>> dialogActs;
    std::function<void(Dialog&)> defaultDialogAct;
    bool menuItemChosen = false;
    std::vector<Rect> popups;
    Timer watch;
};
std::optional<Application> application;
std::optional<User> user;

QWindow& ScreenHandle() {
    return *Screen().native().widget->windowHandle();
}

// The uppermost dialog limits the search, as it would limit a real user.
Window& Scope() {
    return Dialog::Top() ? *Dialog::Top() : Screen();
}

void SendMouse(QEvent::Type type, Qt::MouseButton button, QPoint onScreen) {
    // Qt expects the state after the change: a press includes its button, a release no longer
    // does. A move leaves the state alone, so between PointerDown and PointerUp it is a drag.
    if (button != Qt::NoButton)
        user->buttons.setFlag(button, type == QEvent::MouseButtonPress);
    QMouseEvent event{type,   onScreen,      onScreen,      ScreenHandle().mapToGlobal(onScreen),
                      button, user->buttons, Qt::NoModifier};
    // Sent to the native window and not to a widget, so that Qt itself finds the widget under the
    // point.
    QApplication::sendEvent(&ScreenHandle(), &event);
    Settle();
}

void ClickAt(QPoint onScreen, Qt::MouseButton button = Qt::LeftButton) {
    SendMouse(QEvent::MouseButtonPress, button, onScreen);
    SendMouse(QEvent::MouseButtonRelease, button, onScreen);
}

void ClickIn(const QWidget& widget, const QRect& part) {
    // Takes the middle of the visible part. A row from 90 to 129 in a viewport 100 high is clicked
    // at 94, where its own middle, 109, would miss.
    ClickAt(widget.mapTo(widget.window(), (part & widget.rect()).center()));
}

void SendKey(int key, Qt::KeyboardModifiers modifiers, const QString& text) {
    for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
        QKeyEvent event{type, key, modifiers, text};
        QApplication::sendEvent(&ScreenHandle(), &event);
    }
    Settle();
}

void OnDialogOpened(Window& dialog) {
    // Queued acts serve one dialog each, in order; the default takes over when none is left.
    std::function<void(Dialog&)> act = user->defaultDialogAct;
    if (!user->dialogActs.empty()) {
        // Taken off the queue before it runs, because the act may open another dialog and so lead
        // back here.
        act = std::move(user->dialogActs.front());
        user->dialogActs.pop_front();
    }
    // Notify takes its arguments by value; the reference keeps the dialog from being copied.
    Notify(act, std::ref(static_cast<Dialog&>(dialog)));
}

void NotePopup(const QWidget& popup) {
    const QPoint screen = Screen().native().widget->geometry().topLeft();
    // From desktop to screen coordinates: a popup at 110, 70 over a screen at 100, 50 is noted at
    // 10, 20.
    user->popups.push_back(FromQt(popup.frameGeometry().translated(-screen)));
}

// Looks through sub-menus at any depth. The title of a sub-menu is not an item.
bool HoldsItem(const QMenu& menu, std::string_view text) {
    const QList<QAction*> actions = menu.actions();
    return std::any_of(actions.begin(), actions.end(), [&](QAction* action) {
        return action->menu() ? HoldsItem(*action->menu(), text)
                              : FromLiteralLabel(action->text()) == text;
    });
}

// Notes the place of each menu on the way, the outermost first.
bool ChooseItem(QMenu& menu, std::string_view text) {
    NotePopup(menu);
    for (QAction* action : menu.actions()) {
        // The sub-menu opens as it does under a resting pointer; a grey one does not.
        if (action->menu() && action->isEnabled() && HoldsItem(*action->menu(), text)) {
            menu.setActiveAction(action);
            // Lets the sub-menu open before its place is noted.
            Settle();
            return ChooseItem(*action->menu(), text);
        }
        if (!action->menu() && action->isEnabled() && FromLiteralLabel(action->text()) == text) {
            action->trigger();
            return true;
        }
    }
    return false;
}

// Searches depth first, a window before its children, and leaves out everything inside a hidden
// window. `skip` is shared by the whole search: with 1, the second match is found.
Window* FindIn(Window& window, const std::function<bool(Window&)>& matches, int& skip) {
    if (!window.IsShown())
        return nullptr;
    if (matches(window) && skip-- == 0)
        return &window;
    for (Window* child : window.Children()) {
        if (Window* found = FindIn(*child, matches, skip))
            return found;
    }
    return nullptr;
}

}  // namespace

void UseOffscreen(Size screen) {
    // The application is created once and serves all later calls.
    if (!qApp) {
        application.emplace(Display::Offscreen);
        // Qt's own thread-local data goes before static objects do, and the application needs it.
        thread_local const auto atExit = qScopeGuard([] {
            user.reset();
            application.reset();
        });
    }
    // Drops the acts, popups and pressed buttons of the test before.
    user.emplace();
    UseResolverConfig("");
    DialogObserver() = OnDialogOpened;
    Screen().Resize(screen);
    BringScreenToFront();
    Settle();
}

void Settle() {
    QApplication::processEvents();
    // Delivers what the handlers of the first call have posted in turn.
    QApplication::sendPostedEvents();
}

bool RunUntil(const std::function<bool()>& condition, int timeoutMs) {
    const QDeadlineTimer deadline{timeoutMs};
    Timer wake;
    // Its only task is to end the wait below at short intervals; with no other event, the deadline
    // would pass unnoticed.
    wake.Start(kPollMs, {});
    // The condition comes before the deadline, so one that already holds succeeds even with a
    // timeout of 0.
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return true;
}

void PointerDown(Window& window, Point point) {
    SendMouse(QEvent::MouseButtonPress, Qt::LeftButton, ToQt(window.ToScreen(point)));
}

void PointerMove(Window& window, Point point) {
    SendMouse(QEvent::MouseMove, Qt::NoButton, ToQt(window.ToScreen(point)));
}

void PointerUp(Window& window, Point point) {
    SendMouse(QEvent::MouseButtonRelease, Qt::LeftButton, ToQt(window.ToScreen(point)));
}

void Click(Window& window, Point point) {
    ClickAt(ToQt(window.ToScreen(point)));
}

void Click(Window& window) {
    // Only its box and its text are part of a check box.
    const Size size = window.ClientSize();
    // A check box of 100 by 20 is clicked at 10, 10 instead of 50, 10.
    const int width = dynamic_cast<CheckBox*>(&window) ? size.height : size.width;
    Click(window, {width / 2, size.height / 2});
}

void RightClick(Window& window, Point point) {
    ClickAt(ToQt(window.ToScreen(point)), Qt::RightButton);
}

void TurnWheel(Window& window, Point point, int notches) {
    const QPoint place = ToQt(window.ToScreen(point));
    // Positive notches turn towards the user, which Qt counts as negative: 1 becomes -120.
    const QPoint angle{0, -notches * QWheelEvent::DefaultDeltasPerStep};
    QWheelEvent event{
        place, ScreenHandle().mapToGlobal(place), {}, angle, {}, {}, Qt::NoScrollPhase, false};
    QApplication::sendEvent(&ScreenHandle(), &event);
    Settle();
}

void PressKey(Key key, Modifiers modifiers) {
    // Other keys, and any key with Control, carry no text, so they type nothing.
    const bool types = (IsLetterOrDigit(key) || key == Key::Space) && !modifiers.control;
    const QString text = types ? QString{QChar{static_cast<int>(key)}} : QString{};
    // The code of a letter is its capital: the key A types "a", and with Shift "A".
    SendKey(ToQt(key), ToQt(modifiers), modifiers.shift ? text : text.toLower());
}

void Type(std::string_view text) {
    // Splits into whole code points, so that a character outside the 16-bit range arrives as one
    // key.
    for (const char32_t character : ToQt(text).toUcs4()) {
        const int key =
            character == '\n' ? Qt::Key_Return : static_cast<int>(QChar::toUpper(character));
        SendKey(key, {}, QString::fromUcs4(&character, 1));
    }
}

// Tries the buttons by label or tooltip, then the tabs by label. False means that nothing visible
// matched. If the click opens a modal dialog, this returns only after that has ended.
bool Press(std::string_view text) {
    Settle();
    const QWidget* scope = Scope().native().widget;
    for (QAbstractButton* button : scope->findChildren<QAbstractButton*>()) {
        if (button->isVisible() && button->isEnabled() &&
            (FromLiteralLabel(button->text()) == text || button->toolTip() == ToQt(text))) {
            // click() does not move the focus, as a real press would.
            if (button->focusPolicy() & Qt::ClickFocus)
                button->setFocus();
            button->click();
            Settle();
            return true;
        }
    }
    for (QTabBar* bar : scope->findChildren<QTabBar*>()) {
        for (int i = 0; bar->isVisible() && i < bar->count(); ++i) {
            if (FromLiteralLabel(bar->tabText(i)) == text) {
                bar->setCurrentIndex(i);
                Settle();
                return true;
            }
        }
    }
    return false;
}

bool ChooseFromMenu(std::string_view menu, std::string_view item) {
    // Registered first, because the menu's loop runs inside Press and the choice has to be made
    // from there.
    WhenMenuOpens(std::string{item});
    return Press(menu) && user->menuItemChosen;
}

Window* FindWindow(std::string_view label, const std::function<bool(Window&)>& fits, int skip) {
    const auto matches = [&](Window& window) {
        // With an empty label `fits` alone decides. The accessible name serves controls that show
        // no text.
        return fits(window) && (label.empty() || window.Text() == label ||
                                window.native().widget->accessibleName() == ToQt(label));
    };
    return FindIn(Scope(), matches, skip);
}

void Choose(ComboBox& box, int index) {
    auto& widget = box.native().as<QComboBox>();
    box.SetFocus();
    widget.showPopup();
    // The list is opened only to note its place; the choice itself is made after it has closed.
    user->popups = {};
    NotePopup(*widget.view()->window());
    widget.hidePopup();
    widget.setCurrentIndex(index);
    // setCurrentIndex does not emit this signal, which stands for a choice by the user.
    Q_EMIT widget.activated(index);
    Settle();
}

void ClickItem(ListBox& list, int index) {
    auto& widget = list.native().as<QListWidget>();
    // Scrolls first, since an item outside the viewport has no visible part to click.
    widget.scrollToItem(widget.item(index));
    ClickIn(*widget.viewport(), widget.visualItemRect(widget.item(index)));
}

void ClickRow(ReportList& list, int row) {
    auto& tree = list.native().as<QTreeWidget>();
    // Finishes pending layout, so that the row is clicked where it finally lies.
    Settle();
    tree.scrollToItem(tree.topLevelItem(row));
    ClickIn(*tree.viewport(), tree.visualItemRect(tree.topLevelItem(row)));
}

void ClickHeading(ReportList& list, int column) {
    // Emitted directly, so the heading need not be in view.
    Q_EMIT list.native().as<QTreeWidget>().header()->sectionClicked(column);
}

std::string VisibleText(Window& window) {
    std::string lines;
    for (const QWidget* widget : window.native().client->findChildren<QWidget*>()) {
        std::string text;
        // Removes the break marks, which are there for the layout and not part of what is read.
        if (const auto* label = qobject_cast<const QLabel*>(widget))
            text = FromQt(label->text().remove(kInvisibleBreak));
        else if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
            text = FromLiteralLabel(button->text());
        if (widget->isVisible() && !text.empty())
            lines += text + '\n';
    }
    return lines;
}

// Serves one dialog only; several calls queue up for successive dialogs.
void WhenDialogOpens(std::function<void(Dialog&)> act) {
    user->dialogActs.push_back(std::move(act));
}

void WhenAnyDialogOpens(std::function<void(Dialog&)> act) {
    user->defaultDialogAct = std::move(act);
}

// Polls for the open menu, since whoever opened it is waiting in the menu's loop.
void WhenMenuOpens(const std::string& item) {
    user->watch.Start(kPollMs, [item] {
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            // Stopped before the choice, because ChooseItem runs the event loop and the timer
            // would fire again inside it.
            user->watch.Stop();
            user->popups.clear();
            user->menuItemChosen = ChooseItem(*menu, item);
            // Closes the menu even when the item was not found, or its loop would go on.
            menu->hide();
        }
    });
}

void WhenFileDialogOpens(const std::string& hostPath) {
    user->watch.Start(kPollMs, [hostPath] {
        if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
            user->watch.Stop();
            user->popups = {};
            NotePopup(*dialog);
            dialog->findChild<QLineEdit*>()->setText(ToQt(hostPath));
            // QFileDialog does not make accept() public, but its base does; the virtual call still
            // reaches the file dialog's version.
            static_cast<QDialog*>(dialog)->accept();
        }
    });
}

std::vector<Rect> ShownPopups() {
    return user->popups;
}

}  // namespace platform::testing
