// Menus as nodes: separators and command ids, the text that an item shows, what disposal and
// deletion leave linked, and a chosen item reaching Java once.

#include <gtest/gtest.h>

#include <vector>

#include "libjava/awt/peers/awt_host.h"
#include "libjava/awt/peers/awt_peer.h"
#include "libjava/awt/peers/events/native_event_queue.h"
#include "libjava/awt/peers/menus/menu_commands.h"
#include "libjava/awt/peers/menus/menu_nodes.h"

namespace {

using Error = CvAwtPeerError;
using Kind = CvAwtMenuKind;

// Each test starts the peer operations and the event queue afresh and ends by freeing its peers.
// The constructor uses EXPECT because gtest's fatal ASSERT macros can't be used in a constructor.
struct MenuNodes : ::testing::Test {
    MenuNodes() {
        EXPECT_EQ(cvAwtInitPeerOps(), 0);
        EXPECT_EQ(cvInitNativeEventQueue(), 0);
    }
    ~MenuNodes() override {
        // Peers go in the order they were made, so a menu is freed before the items built under
        // it. Each pointer in `made` must still be live here: a test that frees a peer itself gets
        // it from cvAwtNewPeer and not from Peer().
        for (CvAwtPeer* peer : made)
            cvAwtFreePeer(peer);
        cvAwtStopPeers();
    }

    CvAwtPeer* Peer() {
        CvAwtPeer* peer = cvAwtNewPeer(CvAwtPeerKind::Canvas);
        made.push_back(peer);
        return peer;
    }
    CvAwtPeer* Popup() {
        CvAwtPeer* peer = Peer();
        EXPECT_EQ(cvAwtPopupMenuBuild(*peer), Error::None);
        return peer;
    }
    // The arguments come by value, so the parent and label written here replace whatever the
    // caller set; only the other fields, such as the shortcut, shift and enabled, pass through.
    CvAwtPeer* Item(CvAwtPeer* menu, std::u16string_view label, CvAwtMenuArgs args = {}) {
        CvAwtPeer* peer = Peer();
        args.parent = menu;
        args.label = label;
        EXPECT_EQ(cvAwtMenuItemBuild(*peer, Kind::Item, args), Error::None);
        return peer;
    }
    // Dereferences without a check, so it is only for peers whose build succeeded: after a failed
    // build cvAwtMenuNodeOf gives null.
    static const CvAwtMenuNode& Node(CvAwtPeer* peer) { return *cvAwtMenuNodeOf(*peer); }

    std::vector<CvAwtPeer*> made;
};

// The whole label is compared, not its first character: "-" makes a separator, which takes no
// command id, while "--" is an ordinary item with a positive one.
TEST_F(MenuNodes, OnlyALabelOfJustADashIsASeparator) {
    CvAwtPeer* menu = Popup();
    CvAwtPeer* dash = Item(menu, u"-");
    CvAwtPeer* dashes = Item(menu, u"--");
    EXPECT_TRUE(Node(dash).separator);
    EXPECT_EQ(dash->commandId, kCvNoMenuCommand);
    EXPECT_FALSE(Node(dashes).separator);
    EXPECT_GT(dashes->commandId, 0);
    // The separator still holds a place among the children, so positions in the menu count it.
    EXPECT_EQ(Node(menu).children, (std::vector<CvAwtPeer*>{dash, dashes}));
}

TEST_F(MenuNodes, AnItemShowsItsShortcutAfterATab) {
    CvAwtPeer* menu = Popup();
    // A key of 0 means no shortcut, and then no tab is added either. Shift only puts "Shift+" in
    // front of "Ctrl+".
    const struct {
        char16_t key;
        bool shift;
        const char* text;
    } cases[] = {
        {0, false, "Save"},
        {u'S', false, "Save\tCtrl+S"},
        {u'S', true, "Save\tShift+Ctrl+S"},
    };
    for (const auto& c : cases) {
        CvAwtPeer* item = Item(menu, u"Save", {.shortcut = c.key, .shift = c.shift});
        EXPECT_EQ(cvAwtMenuItemText(Node(item)), c.text);
    }
    // The label is UTF-16 and the shown text a narrow string, so characters outside ASCII must
    // survive the conversion.
    CvAwtPeer* japanese = Item(menu, u"\u4fdd\u5b58");
    EXPECT_EQ(cvAwtMenuItemText(Node(japanese)), "\u4fdd\u5b58");
}

TEST_F(MenuNodes, CommandIdsWrapAfterThirtyThousandSkippingThoseHeldAndEndWithAnError) {
    CvAwtPeer* menu = Popup();
    CvAwtPeer* first = Item(menu, u"kept");
    std::vector<CvAwtPeer*> items;
    // Counting starts at 1 because `first` already holds an id: 1 + (kCvLastMenuCommand - 1) items
    // use up the whole range.
    for (int32_t i = 1; i < kCvLastMenuCommand; i++) {
        // Kept out of `made`, since the test frees these itself. The ASSERT below stops at the
        // first failure, where Item() would go on and could report thousands.
        CvAwtPeer* item = cvAwtNewPeer(CvAwtPeerKind::Canvas);
        ASSERT_EQ(cvAwtMenuItemBuild(*item, Kind::Item, {.parent = menu, .label = u"x"}),
                  Error::None);
        items.push_back(item);
    }
    EXPECT_EQ(cvAwtMenuCommandsHeld(), static_cast<size_t>(kCvLastMenuCommand));
    // The peer itself is made without trouble; it is the build that finds no id left, and it must
    // leave no node behind on the peer.
    CvAwtPeer* extra = Peer();
    EXPECT_EQ(cvAwtMenuItemBuild(*extra, Kind::Item, {.parent = menu, .label = u"x"}),
              Error::OutOfMemoryError);
    EXPECT_EQ(cvAwtMenuNodeOf(*extra), nullptr);
    // With one freed the next id is the free one, past the first, which is still held.
    const int32_t freed = items[5]->commandId;
    cvAwtFreePeer(items[5]);
    // Taken out of the list so that the loop at the end doesn't free it a second time.
    items.erase(items.begin() + 5);
    CvAwtPeer* again = Item(menu, u"again");
    EXPECT_EQ(again->commandId, freed);
    EXPECT_NE(again->commandId, first->commandId);
    for (CvAwtPeer* item : items)
        cvAwtFreePeer(item);
}

TEST_F(MenuNodes, DisposalUnlinksBothWaysKeepingItsPlaceInAMenuAndBadPositionsAreIgnored) {
    CvAwtPeer* bar = Peer();
    ASSERT_EQ(cvAwtMenuBarBuild(*bar), Error::None);
    CvAwtPeer* file = Peer();
    ASSERT_EQ(cvAwtBarMenuBuild(*file, {.parent = bar, .label = u"File"}), Error::None);
    CvAwtPeer* open = Item(file, u"Open");
    CvAwtPeer* recent = Peer();
    ASSERT_EQ(cvAwtSubMenuBuild(*recent, {.parent = file, .label = u"Recent"}), Error::None);
    // The bar holds one menu, at position 0, so these lie below and beyond its range. Likewise 7
    // is past the file menu's two items.
    for (const int32_t bad : {-1, 2, 99})
        cvAwtMenuBarDelMenu(*bar, bad);
    cvAwtMenuDeleteItem(*file, 7);
    EXPECT_EQ(Node(bar).children.size(), 1u);
    EXPECT_EQ(cvAwtMenuBarEntryAt(Node(bar), 0), file);
    EXPECT_EQ(cvAwtMenuBarEntryAt(Node(bar), 1), nullptr);
    EXPECT_EQ(Node(file).children.size(), 2u);
    EXPECT_EQ(cvAwtMenuItemPosition(Node(recent)), 1);
    // An item taken off its menu changes no more.
    CvAwtPeer* gone = Item(file, u"Gone");
    // Gone is the third child, after Open at 0 and Recent at 1, so position 2 takes it off. Its
    // peer and node live on, which is why they can still be read below.
    cvAwtMenuDeleteItem(*file, 2);
    cvAwtMenuItemSetLabel(*gone, u"Back", u'B', false);
    cvAwtMenuSetEnabled(*gone, false);
    EXPECT_EQ(Node(gone).label, u"Gone");
    EXPECT_TRUE(Node(gone).enabled);
    // An item without a menu answers -1, which can't be mistaken for a real position.
    EXPECT_EQ(cvAwtMenuItemPosition(Node(gone)), -1);
    // The menu goes: the bar forgets it, and its children forget it.
    cvAwtMenuDispose(*file);
    EXPECT_TRUE(Node(bar).children.empty());
    EXPECT_EQ(Node(open).parent, nullptr);
    EXPECT_EQ(Node(recent).parent, nullptr);
    // An item freed with its peer gives back its id and leaves its place empty, which the
    // deletion that Java sends next takes away, and not the item after it.
    CvAwtPeer* popup = Popup();
    // Not made by Item(), because it is freed in mid-test and the fixture would free it again.
    CvAwtPeer* item = cvAwtNewPeer(CvAwtPeerKind::Canvas);
    ASSERT_EQ(cvAwtMenuItemBuild(*item, Kind::Item, {.parent = popup, .label = u"Go"}),
              Error::None);
    CvAwtPeer* next = Item(popup, u"Stay");
    const int32_t id = item->commandId;
    cvAwtFreePeer(item);
    EXPECT_EQ(Node(popup).children, (std::vector<CvAwtPeer*>{nullptr, next}));
    EXPECT_EQ(cvAwtMenuCommandPeer(id), nullptr);
    platform::CommandTable commands;
    // The children are now an empty place and Stay. Building the platform menu passes over the
    // empty place, so two places give one entry.
    EXPECT_EQ(cvAwtPlatformMenu(
                  Node(popup), commands, [](int32_t, uint32_t) {}, 0)
                  .size(),
              1u);
    // Removing the empty place moves Stay from position 1 to 0.
    cvAwtMenuDeleteItem(*popup, 0);
    EXPECT_EQ(Node(popup).children, (std::vector<CvAwtPeer*>{next}));
    EXPECT_EQ(cvAwtMenuItemPosition(Node(next)), 0);
    // Items need a menu to live in.
    CvAwtPeer* orphan = Peer();
    EXPECT_EQ(cvAwtMenuItemBuild(*orphan, Kind::Item, {.parent = bar, .label = u"x"}),
              Error::NullPointerException);
}

TEST_F(MenuNodes, AChosenItemPostsOneMenuSelectAndOtherCommandsAreNotTaken) {
    CvAwtPeer* popup = Popup();
    // The item is disabled, yet its command is still taken below: cvAwtMenuCommand goes by the id
    // alone, and the disabled state shows in the platform's command table.
    CvAwtPeer* item = Item(popup, u"Go", {.enabled = false});
    // This is the only item, so the id after its own belongs to nobody. The answer 0 means not
    // taken, and the queue check below shows that nothing was posted for it.
    EXPECT_EQ(cvAwtMenuCommand(item->commandId + 1), 0);
    EXPECT_EQ(cvAwtMenuCommand(item->commandId), 1);
    std::vector<std::pair<int32_t, CvNativeEventCode>> seen;
    // True takes the event out and code 0 accepts any code; null ends the loop. Each event taken
    // has to be given back with cvFreeNativeEvent.
    while (CvNativeEvent* e = cvTakeNativeEvent(*cvNativeEventQueue(), true, 0)) {
        seen.emplace_back(e->target, e->code);
        cvFreeNativeEvent(e);
    }
    // The event is addressed by the peer's handle word, not by the menu command id.
    EXPECT_EQ(seen, (std::vector<std::pair<int32_t, CvNativeEventCode>>{
                        {item->handle.word, CvNativeEventCode::CtrlMenuSelect}}));
    // An item made disabled shows so, and a check-box item's check too.
    platform::CommandTable commands;
    CvAwtPeer* check = Peer();
    ASSERT_EQ(cvAwtMenuItemBuild(*check, Kind::CheckItem, {.parent = popup, .label = u"Bold"}),
              Error::None);
    // Set before the platform menu is built, since that call is what fills `commands` with the
    // states checked below.
    cvAwtCheckboxMenuItemSetState(*check, true);
    const platform::Menu menu = cvAwtPlatformMenu(
        Node(popup), commands, [](int32_t, uint32_t) {}, 0);
    ASSERT_EQ(menu.size(), 2u);
    EXPECT_FALSE(commands.State(menu[0].command).enabled);
    EXPECT_TRUE(commands.State(menu[1].command).checked);
}

TEST_F(MenuNodes, AMenuInsideAMenuIsASubMenuEvenEmptyAndGreyWhenDisabled) {
    CvAwtPeer* popup = Popup();
    CvAwtPeer* empty = Peer();
    CvAwtPeer* grey = Peer();
    ASSERT_EQ(cvAwtSubMenuBuild(*empty, {.parent = popup, .label = u"Empty"}), Error::None);
    ASSERT_EQ(cvAwtSubMenuBuild(*grey, {.parent = popup, .label = u"Grey", .enabled = false}),
              Error::None);
    // With an item inside, this submenu differs from the empty one in more than its enabled flag,
    // so grey can't come from being empty.
    Item(grey, u"Inside");
    platform::CommandTable commands;
    platform::Menu menu = cvAwtPlatformMenu(
        Node(popup), commands, [](int32_t, uint32_t) {}, 0);
    ASSERT_EQ(menu.size(), 2u);
    EXPECT_TRUE(menu[0].submenu && menu[0].enabled && menu[0].items.empty());
    EXPECT_TRUE(menu[1].submenu);
    EXPECT_FALSE(menu[1].enabled);
    // Enabled again, it opens again.
    cvAwtMenuSetEnabled(*grey, true);
    // The menu is built a second time because the enabled flag is picked up from the node during
    // the build.
    menu = cvAwtPlatformMenu(
        Node(popup), commands, [](int32_t, uint32_t) {}, 0);
    EXPECT_TRUE(menu[1].enabled);
}

}  // namespace
