#pragma once
// Menus as this AWT keeps them: each menu peer (a menu bar, a menu, a popup menu, an item or a
// check-box item) has one node, and a menu's or bar's node lists its children's peers in order.
// The platform's menus are made from the nodes each time one opens, so a node's state (label,
// shortcut, grey, check) is all there is to change.
//
// Links go both ways and stay sound: disposing of a node takes it off its children, whose parent
// becomes none, and off its parent: off a bar's list, and out of its place in a menu's, which
// stays empty (null) until the menu deletes the place by position, as Java does next. Items hold
// command ids from 1 to 30000, by which a chosen item reaches Java as CTRL_MENU_SELECT.

#include <cstdint>
#include <string>
#include <vector>

#include "libjava/awt/peers/awt_peer.h"
#include "platform/commands.h"

enum class CvAwtMenuKind : uint8_t { Item, CheckItem, Menu, PopupMenu, MenuBar };

/// A command id that no item holds: menus, popup menus, separators and bars.
inline constexpr int32_t kCvNoMenuCommand = -1;
/// Ids run from 1 to this, then wrap.
inline constexpr int32_t kCvLastMenuCommand = 30000;

struct CvAwtMenuNode {
    CvAwtMenuKind kind;
    CvAwtPeer* peer;
    /// The menu or menu bar it belongs to; none for a popup menu, a bar, or once the parent went.
    CvAwtPeer* parent = nullptr;
    /// Of a menu, popup menu or bar: the items and menus in it, in order; in a menu, null for the
    /// place of one disposed of and not yet deleted.
    std::vector<CvAwtPeer*> children;
    int32_t commandId = kCvNoMenuCommand;
    bool enabled = true;
    bool checked = false;
    bool separator = false;
    std::u16string label;
    /// The shortcut's character, 0 for none, and whether it needs Shift.
    char16_t shortcut = 0;
    bool shift = false;
    /// Of a bar: the window that draws it, repainted when it changes; 0 for none.
    uint32_t barWindow = 0;
};

/// What the create natives hand over.
struct CvAwtMenuArgs {
    CvAwtPeer* parent = nullptr;
    std::u16string_view label;
    bool enabled = true;
    char16_t shortcut = 0;
    bool shift = false;
};

/// Items and check-box items: a label of just "-" makes a separator. OutOfMemoryError when the
/// node cannot be made or every command id is taken; NullPointerException without a parent menu.
CvAwtPeerError cvAwtMenuItemBuild(CvAwtPeer& peer, CvAwtMenuKind kind, const CvAwtMenuArgs& args);
/// A menu inside a menu, or a menu of a menu bar.
CvAwtPeerError cvAwtSubMenuBuild(CvAwtPeer& peer, const CvAwtMenuArgs& args);
CvAwtPeerError cvAwtBarMenuBuild(CvAwtPeer& peer, const CvAwtMenuArgs& args);
CvAwtPeerError cvAwtPopupMenuBuild(CvAwtPeer& peer);
CvAwtPeerError cvAwtMenuBarBuild(CvAwtPeer& peer);

/// The node of a menu peer, or null.
CvAwtMenuNode* cvAwtMenuNodeOf(const CvAwtPeer& peer);

/// A new command id for the item peer; false when all 30000 are held.
[[nodiscard]] bool cvAwtMenuNewCommandId(CvAwtPeer& peer);
/// The item peer of a command id, or null.
CvAwtPeer* cvAwtMenuCommandPeer(int32_t commandId);
/// How many command ids are held.
size_t cvAwtMenuCommandsHeld();

/// Where the node lies in its parent's list; -1 when it has no parent or is no longer in it.
int32_t cvAwtMenuItemPosition(const CvAwtMenuNode& node);
/// Puts the menu at the bar's end and repaints the bar's window, when it has one.
void cvAwtMenuBarAddMenu(CvAwtMenuNode& bar, CvAwtPeer& menu);
/// The menu peer at `index` of the bar, or null; the bar's count is its children's.
CvAwtPeer* cvAwtMenuBarEntryAt(const CvAwtMenuNode& bar, int32_t index);

/// The label, then for a shortcut a tab, "Shift+" when it needs Shift, "Ctrl+" and the key.
std::string cvAwtMenuItemText(const CvAwtMenuNode& node);

// These change nothing of a node that its menu no longer holds.
void cvAwtMenuSetLabel(CvAwtPeer& peer, std::u16string_view label);
void cvAwtMenuItemSetLabel(CvAwtPeer& peer, std::u16string_view label, char16_t shortcut,
                           bool shift);
void cvAwtMenuSetEnabled(CvAwtPeer& peer, bool enabled);
void cvAwtCheckboxMenuItemSetState(CvAwtPeer& peer, bool checked);
/// Takes the child at `position` off the menu; a position that is not there is ignored.
void cvAwtMenuDeleteItem(CvAwtPeer& menu, int32_t position);
/// Takes the menu at `index` off the bar; an index that is not there is ignored.
void cvAwtMenuBarDelMenu(CvAwtPeer& bar, int32_t index);
/// Takes that menu off the bar, when it lies there.
void cvAwtMenuBarRemoveMenu(CvAwtPeer& bar, CvAwtPeer& menu);
/// Unlinks the node both ways, gives back its command id and deletes it. Also when its peer is
/// freed. Its place in a menu stays, empty, for cvAwtMenuDeleteItem.
void cvAwtMenuDispose(CvAwtPeer& peer);

/// The platform menu of a menu or popup menu as it is now, with the command table that answers
/// its items' states and hands a chosen item's id to `choose`.
platform::Menu cvAwtPlatformMenu(const CvAwtMenuNode& menu, platform::CommandTable& commands,
                                 void (*choose)(int32_t commandId, uint32_t owner), uint32_t owner);
