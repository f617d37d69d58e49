// The keys that act on the page: scrolling, arrow-key focus moves and access keys.
#include "base/port/system.h"
#include "core/host/entry_points.h"
#include "platform/event.h"
#include "shell/app/app.h"
#include "shell/app/browser_window.h"
#include "shell/app/host.h"
#include "shell/frame/focus_navigator.h"

using platform::Key;
using platform::ScrollAction;

namespace {

// When GetPageWnd() gives null, the window's own page is scrolled instead.
void Scroll(CBrowserWindow& window, platform::Axis axis, ScrollAction action) {
    CPageWnd* page = window.GetPageWnd();
    CPageWnd& shown = page ? *page : window.page;
    if (axis == platform::Axis::Vertical)
        shown.OnVScroll(action, 0);
    else
        shown.OnHScroll(action, 0);
}

void OnArrow(CBrowserWindow& window, Direction direction) {
    const CBrowserPref& pref = Shell_GetPref();
    const bool jumps = pref.keyMode == KeyMode::SelectByJump;
    const bool selects = jumps || pref.keyMode == KeyMode::SelectByScroll;
    const bool forward = IsForward(direction);
    // Settled from the key as pressed, before `direction` is rewritten below. Worked out
    // afterwards it would hold for Up and Down too, and they would walk the history instead of the
    // links.
    const bool walksHistory = selects && pref.forwardBackByRightLeft && !IsVertical(direction);

    CFocusNavigator navigator{Shell_GetEngine(), *window.engineWindow};
    // Scrolling by lines, jumping and walking the history all settle the focus first. Only
    // NavigateDirection() starts from the focus as it is.
    if (pref.keyMode != KeyMode::SelectByScroll || walksHistory)
        navigator.SettleFocus();
    // Left and Right belong to the history under this setting, so Up and Down take over the
    // sideways moves: Up searches as Left and Down as Right.
    if (selects && pref.forwardBackByRightLeft)
        direction = forward ? Direction::Right : Direction::Left;

    if (!selects)
        Scroll(window,
               IsVertical(direction) ? platform::Axis::Vertical : platform::Axis::Horizontal,
               forward ? ScrollAction::LineForward : ScrollAction::LineBack);
    else if (walksHistory)
        TWindow_HistoryGo(Shell_GetEngine(), window.engineWindow, forward ? 1 : -1);
    else if (jumps)
        navigator.MoveFocusByArrowKey(direction);
    else
        navigator.NavigateDirection(direction);
}

// A letter or digit counts as handled once it is sent, whether or not the page has an access key
// for it. Combinations with Control are declined.
bool ForwardKey(CBrowserWindow& window, const platform::Event& keyDown) {
    if (!IsLetterOrDigit(keyDown.key) || keyDown.modifiers.control)
        return false;
    TBrowser_SendInput(Shell_GetEngine(), window.engineWindow,
                       {.code = InputCode::AccessKey, .character = static_cast<int>(keyDown.key)});
    return true;
}

}  // namespace

bool CBrowserHost::HandleKey(CBrowserWindow& window, const platform::Event& keyDown) {
    constexpr platform::Axis kVertical = platform::Axis::Vertical;
    switch (keyDown.key) {
    // Tab only brings up the input panel here; the false result leaves the key itself to whoever
    // handles it next.
    case Key::Tab: TPlat_ShowSoftKeyboard(true); return false;
    case Key::Enter:
        // A held Enter activates once: its repeats are swallowed, since the result is still true.
        if (!keyDown.repeated)
            TBrowser_SendInput(Shell_GetEngine(), window.engineWindow, {InputCode::Activate});
        break;
    case Key::PageUp: Scroll(window, kVertical, ScrollAction::PageBack); break;
    case Key::PageDown: Scroll(window, kVertical, ScrollAction::PageForward); break;
    case Key::Home: Scroll(window, kVertical, ScrollAction::ToStart); break;
    case Key::End: Scroll(window, kVertical, ScrollAction::ToEnd); break;
    case Key::Up: OnArrow(window, Direction::Up); break;
    case Key::Down: OnArrow(window, Direction::Down); break;
    case Key::Left: OnArrow(window, Direction::Left); break;
    case Key::Right: OnArrow(window, Direction::Right); break;
    default: return ForwardKey(window, keyDown);
    }
    return true;
}
