#include "libjava/awt/peers/menus/menu_nodes.h"

#include <algorithm>
#include <memory>
#include <new>
#include <unordered_map>

#include "libjava/awt/draw/fonts.h"
#include "libjava/awt/peers/awt_host.h"
#include "platform/drawn_window.h"

namespace {

using Error = CvAwtPeerError;

std::unordered_map<const CvAwtPeer*, std::unique_ptr<CvAwtMenuNode>> gNodes;
/// Which item holds each command id, and the last id given, from which the next is sought.
struct CvAwtMenuCommandMap {
    std::unordered_map<int32_t, CvAwtPeer*> items;
    int32_t last = 0;
};

CvAwtMenuCommandMap gCommands;

constexpr std::u16string_view kSeparatorLabel = u"-";
constexpr std::string_view kShiftText = "Shift+";
constexpr std::string_view kCtrlText = "Ctrl+";

void RepaintBar(const CvAwtMenuNode& bar) {
    if (auto* window = dynamic_cast<platform::DrawnWindow*>(cvAwtFindWindow(bar.barWindow)))
        window->Invalidate();
}

/// The bar that a menu of a bar lies in, or null.
CvAwtMenuNode* BarOf(const CvAwtMenuNode& node) {
    CvAwtMenuNode* parent = node.parent ? cvAwtMenuNodeOf(*node.parent) : nullptr;
    return parent && parent->kind == CvAwtMenuKind::MenuBar ? parent : nullptr;
}

void ReleaseCommandId(CvAwtPeer& peer) {
    if (peer.commandId > 0)
        gCommands.items.erase(peer.commandId);
    peer.commandId = kCvNoMenuCommand;
}

/// A node for the peer under `parent`, appended to the parent's list; null without memory.
CvAwtMenuNode* NewNode(CvAwtPeer& peer, CvAwtMenuKind kind, CvAwtPeer* parent,
                       const CvAwtMenuArgs& args) {
    auto node = std::unique_ptr<CvAwtMenuNode>(new (std::nothrow) CvAwtMenuNode{
        .kind = kind, .peer = &peer, .parent = parent, .enabled = args.enabled});
    if (!node)
        return nullptr;
    node->label = args.label;
    node->shortcut = args.shortcut;
    node->shift = args.shift;
    CvAwtMenuNode* made = node.get();
    gNodes[&peer] = std::move(node);
    if (CvAwtMenuNode* parentNode = parent ? cvAwtMenuNodeOf(*parent) : nullptr) {
        if (parentNode->kind == CvAwtMenuKind::MenuBar)
            cvAwtMenuBarAddMenu(*parentNode, peer);
        else
            parentNode->children.push_back(&peer);
    }
    return made;
}

bool IsMenu(const CvAwtMenuNode* node) {
    return node && (node->kind == CvAwtMenuKind::Menu || node->kind == CvAwtMenuKind::PopupMenu);
}

// A popup menu has no parent to be missing from.
bool StillHeld(const CvAwtMenuNode& node) {
    return node.kind == CvAwtMenuKind::PopupMenu || cvAwtMenuItemPosition(node) >= 0;
}

}  // namespace

const CvAwtPeerType kCvMenuType{&kCvComponentType, nullptr};

CvAwtMenuNode* cvAwtMenuNodeOf(const CvAwtPeer& peer) {
    const auto found = gNodes.find(&peer);
    return found == gNodes.end() ? nullptr : found->second.get();
}

bool cvAwtMenuNewCommandId(CvAwtPeer& peer) {
    if (gCommands.items.size() >= static_cast<size_t>(kCvLastMenuCommand))
        return false;
    do {
        gCommands.last = gCommands.last >= kCvLastMenuCommand ? 1 : gCommands.last + 1;
    } while (gCommands.items.contains(gCommands.last));
    gCommands.items[gCommands.last] = &peer;
    peer.commandId = gCommands.last;
    return true;
}

CvAwtPeer* cvAwtMenuCommandPeer(int32_t commandId) {
    const auto found = gCommands.items.find(commandId);
    return found == gCommands.items.end() ? nullptr : found->second;
}

size_t cvAwtMenuCommandsHeld() {
    return gCommands.items.size();
}

CvAwtPeerError cvAwtMenuItemBuild(CvAwtPeer& peer, CvAwtMenuKind kind, const CvAwtMenuArgs& args) {
    if (!IsMenu(args.parent ? cvAwtMenuNodeOf(*args.parent) : nullptr))
        return Error::NullPointerException;
    const bool separator = args.label == kSeparatorLabel;
    peer.commandId = kCvNoMenuCommand;
    if (!separator && !cvAwtMenuNewCommandId(peer))
        return Error::OutOfMemoryError;
    CvAwtMenuNode* node = NewNode(peer, kind, args.parent, args);
    if (!node) {
        ReleaseCommandId(peer);
        return Error::OutOfMemoryError;
    }
    node->separator = separator;
    node->commandId = peer.commandId;
    return Error::None;
}

CvAwtPeerError cvAwtSubMenuBuild(CvAwtPeer& peer, const CvAwtMenuArgs& args) {
    if (!IsMenu(args.parent ? cvAwtMenuNodeOf(*args.parent) : nullptr))
        return Error::NullPointerException;
    peer.commandId = kCvNoMenuCommand;
    return NewNode(peer, CvAwtMenuKind::Menu, args.parent, args) ? Error::None
                                                                 : Error::OutOfMemoryError;
}

CvAwtPeerError cvAwtBarMenuBuild(CvAwtPeer& peer, const CvAwtMenuArgs& args) {
    const CvAwtMenuNode* bar = args.parent ? cvAwtMenuNodeOf(*args.parent) : nullptr;
    if (!bar || bar->kind != CvAwtMenuKind::MenuBar)
        return Error::NullPointerException;
    peer.commandId = kCvNoMenuCommand;
    return NewNode(peer, CvAwtMenuKind::Menu, args.parent, args) ? Error::None
                                                                 : Error::OutOfMemoryError;
}

CvAwtPeerError cvAwtPopupMenuBuild(CvAwtPeer& peer) {
    peer.commandId = kCvNoMenuCommand;
    return NewNode(peer, CvAwtMenuKind::PopupMenu, nullptr, {}) ? Error::None
                                                                : Error::OutOfMemoryError;
}

CvAwtPeerError cvAwtMenuBarBuild(CvAwtPeer& peer) {
    peer.commandId = kCvNoMenuCommand;
    return NewNode(peer, CvAwtMenuKind::MenuBar, nullptr, {}) ? Error::None
                                                              : Error::OutOfMemoryError;
}

std::string cvAwtMenuItemText(const CvAwtMenuNode& node) {
    std::string text = cvAwtUtf8Of(node.label);
    if (node.shortcut != 0) {
        text += '\t';
        if (node.shift)
            text += kShiftText;
        text += kCtrlText;
        text += cvAwtUtf8Of(std::u16string_view{&node.shortcut, 1});
    }
    return text;
}

int32_t cvAwtMenuItemPosition(const CvAwtMenuNode& node) {
    const CvAwtMenuNode* parent = node.parent ? cvAwtMenuNodeOf(*node.parent) : nullptr;
    if (!parent)
        return -1;
    const auto found = std::ranges::find(parent->children, node.peer);
    return found == parent->children.end() ? -1
                                           : static_cast<int32_t>(found - parent->children.begin());
}

void cvAwtMenuBarAddMenu(CvAwtMenuNode& bar, CvAwtPeer& menu) {
    bar.children.push_back(&menu);
    RepaintBar(bar);
}

CvAwtPeer* cvAwtMenuBarEntryAt(const CvAwtMenuNode& bar, int32_t index) {
    if (index < 0 || static_cast<size_t>(index) >= bar.children.size())
        return nullptr;
    return bar.children[static_cast<size_t>(index)];
}

void cvAwtMenuSetLabel(CvAwtPeer& peer, std::u16string_view label) {
    CvAwtMenuNode* node = cvAwtMenuNodeOf(peer);
    if (!node || !StillHeld(*node))
        return;
    node->label = label;
    if (CvAwtMenuNode* bar = BarOf(*node))
        RepaintBar(*bar);
}

void cvAwtMenuItemSetLabel(CvAwtPeer& peer, std::u16string_view label, char16_t shortcut,
                           bool shift) {
    CvAwtMenuNode* node = cvAwtMenuNodeOf(peer);
    if (!node || !StillHeld(*node))
        return;
    node->label = label;
    node->shortcut = shortcut;
    node->shift = shift;
}

void cvAwtMenuSetEnabled(CvAwtPeer& peer, bool enabled) {
    CvAwtMenuNode* node = cvAwtMenuNodeOf(peer);
    if (!node || !StillHeld(*node))
        return;
    node->enabled = enabled;
    if (CvAwtMenuNode* bar = BarOf(*node))
        RepaintBar(*bar);
}

void cvAwtCheckboxMenuItemSetState(CvAwtPeer& peer, bool checked) {
    if (CvAwtMenuNode* node = cvAwtMenuNodeOf(peer))
        node->checked = checked;
}

void cvAwtMenuDeleteItem(CvAwtPeer& menu, int32_t position) {
    CvAwtMenuNode* node = cvAwtMenuNodeOf(menu);
    if (!IsMenu(node) || position < 0 || static_cast<size_t>(position) >= node->children.size())
        return;
    CvAwtPeer* child = node->children[static_cast<size_t>(position)];
    node->children.erase(node->children.begin() + position);
    if (CvAwtMenuNode* childNode = child ? cvAwtMenuNodeOf(*child) : nullptr)
        childNode->parent = nullptr;
}

void cvAwtMenuBarDelMenu(CvAwtPeer& bar, int32_t index) {
    CvAwtMenuNode* node = cvAwtMenuNodeOf(bar);
    if (!node || node->kind != CvAwtMenuKind::MenuBar || index < 0 ||
        static_cast<size_t>(index) >= node->children.size())
        return;
    CvAwtPeer* menu = node->children[static_cast<size_t>(index)];
    node->children.erase(node->children.begin() + index);
    if (CvAwtMenuNode* menuNode = cvAwtMenuNodeOf(*menu))
        menuNode->parent = nullptr;
    RepaintBar(*node);
}

void cvAwtMenuBarRemoveMenu(CvAwtPeer& bar, CvAwtPeer& menu) {
    CvAwtMenuNode* node = cvAwtMenuNodeOf(bar);
    if (!node || node->kind != CvAwtMenuKind::MenuBar)
        return;
    const auto found = std::ranges::find(node->children, &menu);
    if (found != node->children.end())
        cvAwtMenuBarDelMenu(bar, static_cast<int32_t>(found - node->children.begin()));
}

void cvAwtMenuDispose(CvAwtPeer& peer) {
    const auto found = gNodes.find(&peer);
    if (found == gNodes.end())
        return;
    const std::unique_ptr<CvAwtMenuNode> node = std::move(found->second);
    gNodes.erase(found);
    ReleaseCommandId(peer);
    if (CvAwtMenuNode* parent = node->parent ? cvAwtMenuNodeOf(*node->parent) : nullptr) {
        if (parent->kind == CvAwtMenuKind::MenuBar) {
            std::erase(parent->children, &peer);
            RepaintBar(*parent);
        } else {
            // Java disposes of an item before it deletes the item's place in the menu: the place
            // stays, empty, so that the position names it and not the item after it.
            std::ranges::replace(parent->children, &peer, nullptr);
        }
    }
    for (CvAwtPeer* child : node->children)
        if (CvAwtMenuNode* childNode = child ? cvAwtMenuNodeOf(*child) : nullptr)
            childNode->parent = nullptr;
}

platform::Menu cvAwtPlatformMenu(const CvAwtMenuNode& menu, platform::CommandTable& commands,
                                 void (*choose)(int32_t commandId, uint32_t owner),
                                 uint32_t owner) {
    platform::Menu items;
    for (CvAwtPeer* child : menu.children) {
        const CvAwtMenuNode* node = child ? cvAwtMenuNodeOf(*child) : nullptr;
        if (!node)
            continue;
        if (node->separator) {
            items.push_back({});
        } else if (IsMenu(node)) {
            items.push_back({.text = cvAwtMenuItemText(*node),
                             .items = cvAwtPlatformMenu(*node, commands, choose, owner),
                             .submenu = true,
                             .enabled = node->enabled});
        } else {
            const int32_t id = node->commandId;
            const CvAwtPeer* item = child;
            commands.Add(
                id, [choose, id, owner] { choose(id, owner); },
                [item] {
                    const CvAwtMenuNode* now = cvAwtMenuNodeOf(*item);
                    return platform::CommandState{.enabled = now && now->enabled,
                                                  .checked = now && now->checked};
                });
            items.push_back({.text = cvAwtMenuItemText(*node), .command = id});
        }
    }
    return items;
}
