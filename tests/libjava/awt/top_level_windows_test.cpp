// Windows, frames and dialogs on the screen: their insets and origins, activation and the screen
// layout that follows it, the top-level window events, and modal dialogs that disable the other
// windows without a loop of their own.

#include <gtest/gtest.h>

#include <vector>

#include "libjava/awt/peers/awt_host.h"
#include "libjava/awt/peers/awt_peer.h"
#include "libjava/awt/peers/create_args.h"
#include "libjava/awt/peers/events/native_event_queue.h"
#include "libjava/awt/peers/toolkit/toolkit_hooks.h"
#include "libjava/awt/peers/toplevel/modal_dialogs.h"
#include "libjava/awt/peers/toplevel/screen_layout.h"
#include "libjava/awt/peers/toplevel/top_level_create.h"
#include "libjava/awt/peers/toplevel/top_level_wnd.h"
#include "platform/application.h"
#include "platform/frame_window.h"
#include "platform/picture.h"
#include "platform/testing.h"

namespace {

using Code = CvNativeEventCode;
using Error = CvAwtPeerError;
using namespace platform::testing;

// The tick count that the host calls hand to the peers. Nothing here advances it, so a whole test
// happens at one instant.
uint32_t gNow = 5000;

// The parts of a native event that the tests compare, copied out because the event itself is freed
// at once. `target` is the handle word of the peer it was posted for. A move carries its position
// in x and y, a resize its size in data1 and data2.
struct Seen {
    int32_t target;
    Code code;
    int32_t x, y, data1, data2;
    bool operator==(const Seen&) const = default;
};

// GoogleTest finds this operator by the argument's type and uses it when a comparison fails;
// without it the message would show only raw bytes.
std::ostream& operator<<(std::ostream& out, const Seen& e) {
    return out << "{" << e.target << " " << static_cast<int>(e.code) << " (" << e.x << "," << e.y
               << ") d" << e.data1 << "," << e.data2 << "}";
}

// Each test gets a browser window, freshly initialised peer operations and an event queue, with no
// Java machine: runSliceNow does nothing, and the tests call the peers' operations as Java's
// natives would.
struct TopLevelWindows : ::testing::Test {
    // The offscreen screen has to be there before a fixture is constructed, because the `browser`
    // member makes its window at construction.
    static void SetUpTestSuite() { UseOffscreen({240, 320}); }

    TopLevelWindows() {
        browser.Show();
        cvAwtSetHostCalls({.tickCount = [] { return gNow; }, .runSliceNow = [] {}});
        EXPECT_EQ(cvAwtInitPeerOps(), 0);
        EXPECT_EQ(cvInitNativeEventQueue(), 0);
        // Delivers what showing the browser posted, so that it cannot reach a test later.
        Settle();
    }

    // The peers go first, while the AWT is still running, and the host calls are cleared only
    // after the shutdown. The browser, being a member, outlives all of this.
    ~TopLevelWindows() override {
        for (CvAwtPeer* peer : made) {
            (void)peer->ops->finalize(*peer);
            cvAwtFreePeer(peer);
        }
        cvAwtShutdown();
        cvAwtSetHostCalls({});
    }

    // The failed expectation does not end the test, so the peer is recorded even when `create`
    // fails and the destructor frees it. A test must not free a peer made here itself.
    CvAwtPeer* Make(CvAwtPeerKind kind,
                    CvAwtPeerError (*create)(CvAwtPeer&, const CvAwtTopLevelArgs&),
                    CvAwtTopLevelArgs args) {
        CvAwtPeer* peer = cvAwtNewPeer(kind);
        EXPECT_EQ(create(*peer, args), Error::None);
        made.push_back(peer);
        return peer;
    }
    CvAwtPeer* Frame(CvAwtTopLevelArgs args = {.x = 20, .y = 30, .width = 200, .height = 150}) {
        return Make(CvAwtPeerKind::Frame, cvAwtFrameCreate, args);
    }
    // `visible` is left unset, so a test shows the dialog through setVisible, which is the path
    // that starts the modal state.
    CvAwtPeer* Dialog(bool modal, std::u16string_view title = u"Question") {
        return Make(CvAwtPeerKind::Dialog, cvAwtDialogCreate,
                    {.title = title,
                     .modal = modal,
                     .x = 30,
                     .y = 60,
                     .width = 180,
                     .height = 100,
                     .background = 0xC0C0C0});
    }

    static CAwtTopLevelWnd& WindowOf(CvAwtPeer* peer) {
        return dynamic_cast<CAwtTopLevelWnd&>(*peer->surface->window);
    }

    // Empties the queue, so calling it and dropping the result gives a test a fresh start.
    static std::vector<Seen> Take() {
        std::vector<Seen> seen;
        while (CvNativeEvent* e = cvTakeNativeEvent(*cvNativeEventQueue(), true, 0)) {
            // Painting and focus events would fall between the window events and upset the exact
            // lists that the tests compare, so they are dropped; other codes are kept.
            if (e->code != Code::Paint && e->code != Code::Update && e->code != Code::FocusGained &&
                e->code != Code::FocusLost)
                seen.push_back({e->target, e->code, e->x, e->y, e->data1, e->data2});
            cvFreeNativeEvent(e);
        }
        return seen;
    }

    // This is more than a read: asking for the insets also moves the origin of the frame's
    // children to its outer corner. Some tests call it for that effect alone.
    static CvAwtOpArgs Insets(CvAwtPeer* peer) {
        CvAwtOpArgs args;
        EXPECT_EQ(peer->ops->slot(CvAwtSlot::GetInsets)(*peer, args), Error::None);
        return args;
    }

    platform::FrameWindow browser{"Page"};
    std::vector<CvAwtPeer*> made;
};

TEST_F(TopLevelWindows, AFramesChildrenLieTenPixelsInUntilItsInsetsAreAskedFor) {
    CvAwtPeer* frame = Frame();
    const CvAwtInsets thin = cvAwtInsetsOf({.caption = true});
    // Before Java has asked, the origin is ten pixels plus the inset, so a child placed at 0 lies
    // inside the border and the caption.
    EXPECT_EQ(frame->surface->originX, 10 + thin.left);
    EXPECT_EQ(frame->surface->originY, 10 + thin.top);
    const CvAwtOpArgs asked = Insets(frame);
    EXPECT_EQ((CvAwtInsets{asked.words[0], asked.words[1], asked.words[2], asked.words[3]}), thin);
    // From now on Java's coordinates count from the frame's outer corner.
    EXPECT_EQ(frame->surface->originX, 0);
    EXPECT_EQ(frame->surface->originY, 0);
    // A thick border widens the insets; a bare window has none.
    CvAwtOpArgs resizable{.words = {1}};
    EXPECT_EQ(frame->ops->slot(CvAwtTopLevelSlot::kFrameSetResizable)(*frame, resizable),
              Error::None);
    const CvAwtOpArgs thick = Insets(frame);
    EXPECT_GT(thick.words[0], thin.left);
    // The thick border adds as much at the top as at the left, while the caption's height stays
    // the same. If left and top went from 1 and 20 to 3 and 22, the difference would still be 19.
    EXPECT_EQ(thick.words[1] - thick.words[0], thin.top - thin.left);
    CvAwtPeer* window = Make(CvAwtPeerKind::Window, cvAwtWindowCreate, {.width = 50, .height = 50});
    // A window without decoration starts with its origin at the corner, without its insets being
    // asked for.
    EXPECT_EQ(window->surface->originX, 0);
    EXPECT_EQ(cvAwtInsetsOf(WindowOf(window).decoration()), CvAwtInsets{});
}

TEST_F(TopLevelWindows, ATapInAFramesCanvasActivatesTheFrameBeforeTheCanvasHearsIt) {
    CvAwtPeer* first = Frame();
    // The first frame ends at row 180 and this one starts at row 200, so they do not overlap and
    // the tap below lands on the first frame's canvas.
    CvAwtPeer* second = Frame({.x = 10, .y = 200, .width = 200, .height = 80});
    (void)Insets(first);
    CvAwtPeer* canvas = cvAwtNewPeer(CvAwtPeerKind::Canvas);
    ASSERT_EQ(cvAwtCanvasCreate(*canvas, {.parent = first,
                                          .visible = true,
                                          .enabled = true,
                                          .x = 20,
                                          .y = 40,
                                          .width = 100,
                                          .height = 60}),
              Error::None);
    (void)first->ops->setVisible(*first, true);
    (void)second->ops->setVisible(*second, true);
    // The frame shown last is the active one, which gives the tap something to change.
    ASSERT_TRUE(WindowOf(second).IsActive());
    Settle();
    (void)Take();
    Click(*canvas->surface->window, {5, 5});
    EXPECT_TRUE(WindowOf(first).IsActive());
    std::vector<Seen> seen = Take();
    // Stops the test here if there are too few events, since the lines below index the first
    // three.
    ASSERT_GE(seen.size(), 3u);
    EXPECT_EQ(seen[0], (Seen{second->handle.word, Code::WindowDeactivate, 0, 0, 0, 0}));
    EXPECT_EQ(seen[1], (Seen{first->handle.word, Code::WindowActivate, 0, 0, 0, 0}));
    // Only the target is checked, since the point is the order: the canvas hears of the tap after
    // both frames have changed state.
    EXPECT_EQ(seen[2].target, canvas->handle.word);
    (void)canvas->ops->finalize(*canvas);
    // The canvas was not made through Make, so the test frees it, and does so before the
    // destructor frees its parent frame.
    cvAwtFreePeer(canvas);
}

TEST_F(TopLevelWindows, ActivatingAFrameSqueezesTheTaskBarAndLeavingItRestoresIt) {
    CvAwtPeer* first = Frame();
    CvAwtPeer* second = Frame();
    (void)Take();
    EXPECT_EQ(cvAwtCurrentLayout(), CvAwtScreenLayout::Normal);
    // The task bar takes the top 26 rows, which leaves 320 - 26 = 294.
    EXPECT_EQ(cvAwtCurrentPlaces().workArea, (platform::Rect{0, 26, 240, 294}));
    (void)first->ops->setVisible(*first, true);
    EXPECT_EQ(cvAwtCurrentLayout(), CvAwtScreenLayout::FullScreen);
    EXPECT_EQ(cvAwtCurrentPlaces(),
              (CvAwtLayoutPlaces{.taskBar = {0, 295, 25, 319}, .workArea = {0, 0, 240, 295}}));
    (void)second->ops->setVisible(*second, true);
    (void)second->ops->setVisible(*second, false);
    // The first frame is still shown but not active, so being shown is not enough to keep the
    // full-screen layout.
    EXPECT_EQ(cvAwtCurrentLayout(), CvAwtScreenLayout::Normal);
    const int32_t a = first->handle.word, b = second->handle.word;
    // Showing the second frame deactivates the first before it activates itself. Hiding it does
    // not hand activation back, so no further event for `a` follows.
    const std::vector<Seen> expected = {
        {a, Code::WindowActivate, 0, 0, 0, 0},
        {a, Code::WindowDeactivate, 0, 0, 0, 0},
        {b, Code::WindowActivate, 0, 0, 0, 0},
        {b, Code::WindowDeactivate, 0, 0, 0, 0},
    };
    EXPECT_EQ(Take(), expected);
    // A tap brings the first back; the layouts follow a larger screen's size.
    Click(WindowOf(first), {100, 100});
    EXPECT_TRUE(WindowOf(first).IsActive());
    // The full-screen work area leaves out the lowest 25 rows at either size: 320 - 25 = 295 and
    // 640 - 25 = 615.
    EXPECT_EQ(cvAwtLayoutPlaces(CvAwtScreenLayout::FullScreen, {480, 640}).workArea,
              (platform::Rect{0, 0, 480, 615}));
    EXPECT_EQ(cvAwtLayoutPlaces(CvAwtScreenLayout::Normal, {480, 640}).taskBar,
              (platform::Rect{0, 0, 480, 26}));
}

TEST_F(TopLevelWindows, MovesSizesAndTheCloseBoxPostWindowEventsAndTheWindowStays) {
    CvAwtPeer* frame = Frame();
    (void)frame->ops->setVisible(*frame, true);
    (void)Take();
    const int32_t id = frame->handle.word;
    (void)frame->ops->setBounds(*frame, nullptr, 5, 6, 100, 80);
    (void)frame->ops->setBounds(*frame, nullptr, 7, 6, 100, 80);
    const platform::Rect close = WindowOf(frame).CloseBox();
    Click(WindowOf(frame), {close.x + close.width / 2, close.y + close.height / 2});
    // The first setBounds changes both place and size, the second only the place. One resize and
    // one move are expected, and the move holds the last position, 7 and 6, not the 5 and 6 passed
    // before it.
    const std::vector<Seen> expected = {
        {id, Code::WindowResize, 0, 0, 100, 80},
        {id, Code::WindowMove, 7, 6, 0, 0},
        {id, Code::WindowClose, 0, 0, 0, 0},
    };
    EXPECT_EQ(Take(), expected);
    // The close box only tells Java of the wish; the peer does not hide the window by itself.
    EXPECT_TRUE(WindowOf(frame).IsShown());
}

TEST_F(TopLevelWindows, AModalDialogDisablesTheOtherWindowsUntilItIsHidden) {
    // A window that was disabled before the dialog came. It must still be disabled at the end,
    // which shows that the dialog enables only the windows it disabled itself.
    platform::Window alreadyOff{platform::Screen()};
    alreadyOff.Enable(false);
    CvAwtPeer* frame = Frame();
    (void)frame->ops->setVisible(*frame, true);
    CvAwtPeer* dialog = Dialog(true);
    (void)Take();
    (void)dialog->ops->setVisible(*dialog, true);
    (void)dialog->ops->setVisible(*dialog, true);
    // Nothing happens inside the Java call.
    EXPECT_FALSE(WindowOf(dialog).IsShown());
    // The dialog is shown here, not in setVisible. The two requests above start one run, as the
    // single activation in the expected list shows.
    cvRunDeferredCalls();
    EXPECT_EQ(cvAwtModalDialog(), dialog);
    EXPECT_TRUE(WindowOf(dialog).IsShown());
    EXPECT_TRUE(WindowOf(dialog).IsEnabled());
    EXPECT_TRUE(WindowOf(dialog).IsActive());
    EXPECT_FALSE(browser.IsEnabled());
    EXPECT_FALSE(WindowOf(frame).IsEnabled());
    // A disabled frame cannot be activated.
    WindowOf(frame).Activate();
    EXPECT_TRUE(WindowOf(dialog).IsActive());

    (void)dialog->ops->setVisible(*dialog, false);
    (void)dialog->ops->setVisible(*dialog, false);
    // Hiding waits for the deferred calls just as showing does, and the repeated request adds no
    // second DialogFinished.
    cvRunDeferredCalls();
    EXPECT_EQ(cvAwtModalDialog(), nullptr);
    EXPECT_FALSE(WindowOf(dialog).IsShown());
    EXPECT_TRUE(browser.IsEnabled());
    EXPECT_TRUE(WindowOf(frame).IsEnabled());
    EXPECT_FALSE(alreadyOff.IsEnabled());
    const int32_t f = frame->handle.word, d = dialog->handle.word;
    // DialogFinished comes before the dialog's deactivation. The frame is enabled again but not
    // activated, so the list ends there.
    const std::vector<Seen> expected = {
        {f, Code::WindowDeactivate, 0, 0, 0, 0},
        {d, Code::WindowActivate, 0, 0, 0, 0},
        {d, Code::DialogFinished, 0, 0, 0, 0},
        {d, Code::WindowDeactivate, 0, 0, 0, 0},
    };
    EXPECT_EQ(Take(), expected);
}

TEST_F(TopLevelWindows, ModalDialogsEndingInAnyOrderOrAtShutDownFreeTheWindowsTheyDisabled) {
    CvAwtPeer* outer = Dialog(true);
    (void)outer->ops->setVisible(*outer, true);
    cvRunDeferredCalls();
    CvAwtPeer* inner = Dialog(true);
    (void)inner->ops->setVisible(*inner, true);
    cvRunDeferredCalls();
    // The browser was already disabled by the outer dialog, so the outer dialog is the only window
    // of the two that the inner one disables.
    EXPECT_FALSE(WindowOf(outer).IsEnabled());
    // The inner dialog's end gives back only what it took: the browser waits for the outer one.
    (void)inner->ops->dispose(*inner);
    EXPECT_TRUE(WindowOf(outer).IsEnabled());
    EXPECT_FALSE(browser.IsEnabled());
    EXPECT_EQ(cvAwtModalDialog(), outer);
    // A run still queued when the dialog goes is dropped with it.
    CvAwtPeer* queued = Dialog(true);
    (void)queued->ops->setVisible(*queued, true);
    (void)queued->ops->dispose(*queued);
    // Were the queued run still alive, it would use a dialog that has been disposed of; the modal
    // dialog must stay `outer`.
    cvRunDeferredCalls();
    EXPECT_EQ(cvAwtModalDialog(), outer);
    // An outer dialog that ends first leaves the browser to the inner one, which still holds it.
    CvAwtPeer* last = Dialog(true);
    (void)last->ops->setVisible(*last, true);
    cvRunDeferredCalls();
    (void)outer->ops->setVisible(*outer, false);
    cvRunDeferredCalls();
    // Ending the outer dialog must not disturb the one above it: `last` stays modal, and the
    // browser is enabled only when `last` ends too.
    EXPECT_EQ(cvAwtModalDialog(), last);
    EXPECT_FALSE(browser.IsEnabled());
    (void)last->ops->setVisible(*last, false);
    cvRunDeferredCalls();
    EXPECT_TRUE(browser.IsEnabled());
    EXPECT_EQ(cvAwtModalDialog(), nullptr);
    (void)outer->ops->setVisible(*outer, true);
    cvRunDeferredCalls();
    // Ends the modal state without the dialog being hidden first; the browser must be enabled and
    // the record of disabled windows empty.
    cvAwtEndAllModalStates();
    EXPECT_TRUE(browser.IsEnabled());
    EXPECT_EQ(cvAwtDisabledWindowCount(), 0u);
}

TEST_F(TopLevelWindows, AFrameAndADialogShowTheirTitles) {
    CvAwtPeer* frame = Frame({.title = u"Frame \u30d5\u30ec\u30fc\u30e0",
                              .visible = true,
                              .x = 0,
                              .y = 0,
                              .width = 240,
                              .height = 200,
                              .background = 0xFFFFFF});
    CvAwtPeer* dialog = Dialog(false, u"Dialog");
    (void)dialog->ops->setVisible(*dialog, true);
    Settle();
    // The title went in as UTF-16 and is read back as a narrow string, so the Japanese part checks
    // the conversion.
    EXPECT_EQ(WindowOf(frame).Text(), "Frame \u30d5\u30ec\u30fc\u30e0");
    // Only the saving is checked; the picture's contents are not compared with anything.
    ASSERT_TRUE(platform::Screen().Grab().SavePng(::testing::TempDir() + "top_level.png"));
}

}  // namespace
