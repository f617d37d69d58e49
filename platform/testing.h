#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dialog.h"
#include "platform/lists.h"
#include "platform/picture.h"

// Plays the user, for tests. Input enters at the screen and finds its window as real input does.
// A call that opens a modal dialog or a menu returns only when that has closed, so say what to do
// with it beforehand:
//
//     std::string question;
//     WhenDialogOpens([&](Dialog& box) { question = VisibleText(box); Press("Yes"); });
//     Press("Delete");

namespace platform::testing {

/// Starts an offscreen Application if there is none, shows its screen at this size, and forgets
/// the answers that an earlier test left unused. The network then has no name servers of its own.
void UseOffscreen(Size screen = {480, 640});
/// Gives the network the name servers of this resolver configuration ("nameserver 10.0.0.1"
/// lines); nothing brings back the computer's own.
void UseResolverConfig(std::optional<std::string> text);

/// Delivers the events that are waiting.
void Settle();
/// Delivers events until the condition holds; false when the time ran out first.
[[nodiscard]] bool RunUntil(const std::function<bool()>& condition, int timeoutMs = 10'000);

// Points are in the window's client coordinates.
void PointerDown(Window& window, Point point);
void PointerMove(Window& window, Point point);
void PointerUp(Window& window, Point point);
void Click(Window& window, Point point);
/// In the middle.
void Click(Window& window);
void RightClick(Window& window, Point point);
/// Positive notches scroll down.
void TurnWheel(Window& window, Point point, int notches);

// Keys go to the window that has the focus.
void PressKey(Key key, Modifiers modifiers = {});
void Type(std::string_view text);

// These look in the uppermost dialog, or on the whole screen when there is none, and answer false
// or null when nothing visible and enabled fits.

/// Presses the button, check box or tab with this text, or the tool button with this tip.
bool Press(std::string_view text);
/// Chooses an item of a tool bar's menu, or of a sub-menu of it.
bool ChooseFromMenu(std::string_view menu, std::string_view item);
/// The `skip`-th window that `fits`, among those with this text or Form label (any, when empty).
/// Disabled ones are found too.
Window* FindWindow(std::string_view label, const std::function<bool(Window&)>& fits, int skip);
template <typename Control>
Control* Find(std::string_view label = {}, int skip = 0) {
    const auto fits = [](Window& window) { return dynamic_cast<Control*>(&window) != nullptr; };
    return static_cast<Control*>(FindWindow(label, fits, skip));
}

/// Opens the list and chooses an item.
void Choose(ComboBox& box, int index);
void ClickItem(ListBox& list, int index);
void ClickRow(ReportList& list, int row);
void ClickHeading(ReportList& list, int column);

/// The texts of the labels and buttons that the window shows, one a line.
std::string VisibleText(Window& window);

/// Calls the function when the next modal dialog or message box has opened. Several calls serve
/// successive dialogs, nested ones included.
void WhenDialogOpens(std::function<void(Dialog&)> act);
/// Serves the dialogs for which nothing is queued; without it they stay open.
void WhenAnyDialogOpens(std::function<void(Dialog&)> act);
/// Chooses this item of the next pop-up menu, or closes the menu when it is missing or disabled.
void WhenMenuOpens(const std::string& item);
/// Chooses this host file in the next open-file dialog.
void WhenFileDialogOpens(const std::string& hostPath);
/// Where the pop-ups that the last of the calls above or Choose served lay, in the screen's
/// coordinates: a menu and the sub-menus that led to the item, a file dialog, or a box's list.
std::vector<Rect> ShownPopups();

}  // namespace platform::testing
