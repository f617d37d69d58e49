// Canvas and panel peers in platform windows: what taps, keys and paints on them post, how bounds
// wait for a validation, and what freeing a peer leaves behind.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "libjava/awt/draw/graphics.h"
#include "libjava/awt/peers/awt_host.h"
#include "libjava/awt/peers/awt_peer.h"
#include "libjava/awt/peers/create_args.h"
#include "libjava/awt/peers/events/component_window_proc.h"
#include "libjava/awt/peers/events/key_bindings.h"
#include "libjava/awt/peers/events/key_release.h"
#include "libjava/awt/peers/events/native_event_queue.h"
#include "libjava/awt/peers/windows/canvas_wnd.h"
#include "platform/application.h"
#include "platform/drawn_window.h"
#include "platform/frame_window.h"
#include "platform/picture.h"
#include "platform/testing.h"
#include "tests/libjava/awt/applet_frame_fixture.h"

namespace {

using Code = CvNativeEventCode;
using namespace platform::testing;

// The fixture reads this as its tick count, so time passes only when a test adds to it. It is not
// reset between tests, and no test compares its absolute value.
uint32_t gNow = 5000;
// Counts the slices that the peers ask for at once. It keeps growing from test to test, so it can
// only be compared with a lower bound.
int gSlicesRun = 0;

/// One taken event, in the fields that the tests compare.
struct Seen {
    // The handle word of the peer that the event is for, which stays comparable after the peer
    // itself has been freed.
    int32_t target;
    Code code;
    int32_t x, y, keycode, keychar, modifiers, data1, data2;
    bool operator==(const Seen&) const = default;
};

// Lets gtest print an event by its fields when a comparison fails, in the order in which the
// expected lists are written.
std::ostream& operator<<(std::ostream& out, const Seen& e) {
    return out << "{" << e.target << " " << static_cast<int>(e.code) << " (" << e.x << "," << e.y
               << ") k" << e.keycode << " c" << e.keychar << " m" << e.modifiers << " d" << e.data1
               << "," << e.data2 << "}";
}

struct ComponentWindows : AppletFrameFixture {
    ComponentWindows()
        : AppletFrameFixture{
              {.tickCount = [] { return gNow; }, .runSliceNow = [] { gSlicesRun++; }}, 200, 150} {}

    // Makes a canvas as a child of the applet frame and records it in made. A test that frees such
    // a peer itself has to take it out of made first.
    CvAwtPeer* Canvas(int32_t x, int32_t y, int32_t width, int32_t height,
                      CvJavaRgb background = 0xffffff, CvKeyBinding* binding = nullptr,
                      bool visible = true, bool enabled = true) {
        CvAwtPeer* peer = cvAwtNewPeer(CvAwtPeerKind::Canvas);
        EXPECT_EQ(cvAwtCanvasCreate(*peer, {.parent = applet,
                                            .visible = visible,
                                            .enabled = enabled,
                                            .x = x,
                                            .y = y,
                                            .width = width,
                                            .height = height,
                                            .foreground = 0,
                                            .background = background,
                                            .keyBinding = binding}),
                  CvAwtPeerError::None);
        made.push_back(peer);
        return peer;
    }

    static platform::DrawnWindow& WindowOf(CvAwtPeer* peer) {
        // A cast to a reference throws when the window is of another kind, so a wrong peer ends
        // the test here and not at some later call.
        return dynamic_cast<platform::DrawnWindow&>(*peer->surface->window);
    }

    /// The events taken since the last call, paints left out.
    static std::vector<Seen> Take(bool withPaints = false) {
        std::vector<Seen> seen;
        // The loop empties the queue and frees each event, including the paints that are left out.
        // Events that the queue merged while they waited are seen as one, so when a test calls
        // this affects what it sees.
        while (CvNativeEvent* e = cvTakeNativeEvent(*cvNativeEventQueue(), true, 0)) {
            if (withPaints || (e->code != Code::Paint && e->code != Code::Update))
                seen.push_back({e->target, e->code, e->x, e->y, e->keycode, e->keychar,
                                e->modifiers, e->data1, e->data2});
            cvFreeNativeEvent(e);
        }
        return seen;
    }

    static void Message(CvAwtPeer* peer, CvAwtMsg id, uint32_t wParam = 0, int32_t lParam = 0) {
        // The result starts at -1 so that the check for 0 below also proves that the window
        // procedure wrote it.
        int32_t result = -1;
        EXPECT_FALSE(
            cvAwtComponentWndProc(peer, {.id = id, .wParam = wParam, .lParam = lParam}, result));
        EXPECT_EQ(result, 0);
    }
};

TEST_F(ComponentWindows, NearPressesCountUpAndAFarOneStartsAgain) {
    CvAwtPeer* canvas = Canvas(10, 20, 100, 80);
    const int32_t id = canvas->handle.word;
    platform::DrawnWindow& window = WindowOf(canvas);
    // The second press is 2 pixels from the first each way and counts as 2; the third is 3 pixels
    // to the right of the second and counts as 1 again. All are 10 ticks apart, so only the
    // distance differs.
    Click(window, {30, 30});
    gNow += 10;
    Click(window, {32, 32});
    gNow += 10;
    Click(window, {35, 32});
    // The positions are relative to the canvas, not to the frame it stands in at (10, 20). The
    // press, the release and the click all carry the press count in data1, and the focus is gained
    // once, after the first press.
    const std::vector<Seen> expected = {
        {id, Code::MouseEnter, 30, 30, 0, 0, 0, 0, 0},
        {id, Code::MouseMove, 30, 30, 0, 0, 0, 0, 0},
        {id, Code::MousePress, 30, 30, 0, 0, 0, 1, 0},
        {id, Code::FocusGained, 0, 0, -1, -1, 0, 0, 0},
        {id, Code::MouseRelease, 30, 30, 0, 0, 0, 1, 0},
        {id, Code::MouseClick, 30, 30, 0, 0, 0, 1, 0},
        {id, Code::MouseMove, 32, 32, 0, 0, 0, 0, 0},
        {id, Code::MousePress, 32, 32, 0, 0, 0, 2, 0},
        {id, Code::MouseRelease, 32, 32, 0, 0, 0, 2, 0},
        {id, Code::MouseClick, 32, 32, 0, 0, 0, 2, 0},
        {id, Code::MouseMove, 35, 32, 0, 0, 0, 0, 0},
        {id, Code::MousePress, 35, 32, 0, 0, 0, 1, 0},
        {id, Code::MouseRelease, 35, 32, 0, 0, 0, 1, 0},
        {id, Code::MouseClick, 35, 32, 0, 0, 0, 1, 0},
    };
    EXPECT_EQ(Take(), expected);
    // Each press let Java see it at once.
    EXPECT_GE(gSlicesRun, 3);
}

TEST_F(ComponentWindows, APressElsewhereExitsTheLastPressedComponent) {
    CvAwtPeer* a = Canvas(0, 0, 50, 50);
    CvAwtPeer* b = Canvas(60, 0, 50, 50);
    // The release at (20, 20) is still inside this canvas, so it remains the last pressed
    // component when the other one is tapped.
    PointerDown(WindowOf(a), {5, 5});
    PointerUp(WindowOf(a), {20, 20});
    (void)Take();
    PointerDown(WindowOf(b), {7, 8});
    // The exit comes first and carries the position of the new press, (7, 8) in b, though its
    // target is a. The focus moves after the press has been posted.
    const std::vector<Seen> expected = {
        {a->handle.word, Code::MouseExit, 7, 8, 0, 0, 0, 0, 0},
        {b->handle.word, Code::MouseEnter, 7, 8, 0, 0, 0, 0, 0},
        {b->handle.word, Code::MouseMove, 7, 8, 0, 0, 0, 0, 0},
        {b->handle.word, Code::MousePress, 7, 8, 0, 0, 0, 1, 0},
        {a->handle.word, Code::FocusLost, 0, 0, -1, -1, 0, 0, 0},
        {b->handle.word, Code::FocusGained, 0, 0, -1, -1, 0, 0, 0},
    };
    EXPECT_EQ(Take(), expected);
    // Ends the press, so that no button is left down when the test is over.
    PointerUp(WindowOf(b), {7, 8});
}

TEST_F(ComponentWindows, ADragIsCoalescedAndAFarReleaseIsNoClick) {
    CvAwtPeer* canvas = Canvas(0, 0, 100, 100);
    const int32_t id = canvas->handle.word;
    platform::DrawnWindow& window = WindowOf(canvas);
    PointerDown(window, {10, 10});
    (void)Take();
    // These 29 moves are not taken one by one, so they wait in the queue and merge into one drag
    // that holds the newest position, 39.
    for (int x = 11; x < 40; x++)
        PointerMove(window, {x, 10});
    PointerUp(window, {40, 10});
    // The release is 30 pixels from the press, so no click follows it.
    const std::vector<Seen> expected = {
        {id, Code::MouseDrag, 39, 10, 0, 0, 0, 0, 0},
        {id, Code::MouseRelease, 40, 10, 0, 0, 0, 1, 0},
    };
    EXPECT_EQ(Take(), expected);
    // This press lands exactly where the last release was and the clock has not moved, yet it
    // counts as 1: a far release leaves no press nearby to count on from.
    PointerDown(window, {40, 10});
    EXPECT_EQ(Take().back().data1, 1);
}

TEST_F(ComponentWindows, EnterGivesOnePressOneTypedAndOneRelease) {
    CvAwtPeer* canvas = Canvas(0, 0, 100, 100);
    const int32_t id = canvas->handle.word;
    // The focus event is taken and dropped here, so that the list below holds keys alone.
    WindowOf(canvas).SetFocus();
    (void)Take();
    Type("\n");
    // The press and the release carry both the key code and the character; the typed event has the
    // key code 0 and only the character.
    const std::vector<Seen> expected = {
        {id, Code::KeyPress, 0, 0, 10, 10, 0, 0, 0},
        {id, Code::KeyType, 0, 0, 0, 10, 0, 0, 0},
        {id, Code::KeyRelease, 0, 0, 10, 10, 0, 0, 0},
    };
    EXPECT_EQ(Take(), expected);
}

TEST_F(ComponentWindows, ATypedCharacterIsPressedAtOnceAndReleasedLater) {
    CvAwtPeer* canvas = Canvas(0, 0, 100, 100);
    const int32_t id = canvas->handle.word;
    // Key 16 is held around the letter, and the events of the letter carry the modifier 1. The
    // release still carries it, though it is posted after key 16 has gone up: it repeats the
    // modifiers of its press.
    Message(canvas, CvAwtMsg::KeyDown, 16);
    Message(canvas, CvAwtMsg::KeyDown, 'A');
    Message(canvas, CvAwtMsg::Char, 'a');
    Message(canvas, CvAwtMsg::KeyUp, 'A');
    Message(canvas, CvAwtMsg::KeyUp, 16);
    // A letter's key-down posts nothing: the letter comes as its character.
    EXPECT_EQ(Take(), (std::vector<Seen>{{id, Code::KeyPress, 0, 0, 65, 'a', 1, 0, 0}}));
    std::vector<Seen> later;
    // The two events may arrive in different passes of the message loop, so each pass adds what it
    // finds until both are there.
    ASSERT_TRUE(RunUntil([&] {
        for (const Seen& seen : Take())
            later.push_back(seen);
        return later.size() >= 2;
    }));
    const std::vector<Seen> expected = {
        {id, Code::KeyRelease, 0, 0, 65, 'a', 1, 0, 0},
        {id, Code::KeyType, 0, 0, 0, 'a', 1, 0, 0},
    };
    EXPECT_EQ(later, expected);
    // This character comes without a press or a release, as a typed event alone. Its modifiers are
    // 0 because key 16 is up again.
    Message(canvas, CvAwtMsg::Char, '~');
    EXPECT_EQ(Take(), (std::vector<Seen>{{id, Code::KeyType, 0, 0, 0, '~', 0, 0, 0}}));
}

TEST_F(ComponentWindows, ButtonsTranslateThroughTheBindingOrTheBuiltInKeys) {
    // The binding gives the first button a 'z', whose key code is the capital's, 90, and turns the
    // up key into code 104. The buttons it does not name, such as 113 and 115, keep the built-in
    // translation.
    ASSERT_TRUE(cvParseKeyBindings("Game=APP1>z,UP>NUM8"));
    CvKeyBinding* binding = cvKeyBindingOfId(1);
    CvAwtPeer* plain = Canvas(0, 0, 50, 50);
    CvAwtPeer* bound = Canvas(60, 0, 50, 50, 0xffffff, binding);
    const struct {
        CvAwtPeer* peer;
        uint32_t virtualKey;
        int32_t keycode;
        int32_t keychar;
    } cases[] = {
        {plain, 112, 32, 32},  {plain, 113, 112, -1}, {plain, 114, 27, -1}, {plain, 115, 10, 10},
        {bound, 112, 90, 'z'}, {bound, 113, 112, -1}, {bound, 115, 10, 10},
    };
    for (const auto& [peer, virtualKey, keycode, keychar] : cases) {
        Message(peer, CvAwtMsg::AppButton, virtualKey);
        const std::vector<Seen> seen = Take();
        ASSERT_EQ(seen.size(), 1u) << virtualKey;
        EXPECT_EQ(seen[0].code, Code::KeyPress);
        EXPECT_EQ(seen[0].keycode, keycode) << virtualKey;
        EXPECT_EQ(seen[0].keychar, keychar) << virtualKey;
    }
    // The up key posts its press at key-down and its release at key-up, unlike a letter, so both
    // are in the queue at once.
    Message(bound, CvAwtMsg::KeyDown, 38);
    Message(bound, CvAwtMsg::KeyUp, 38);
    const std::vector<Seen> seen = Take();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].keycode, 104);
    EXPECT_EQ(seen[1].code, Code::KeyRelease);
    // The waiting releases and the bindings are shared by the whole process. Without these calls
    // they would last into the next test.
    cvAwtDropAllKeyReleases();
    cvFreeKeyBindings();
}

TEST_F(ComponentWindows, APaintIsPostedInJavaCoordinates) {
    CvAwtPeer* canvas = Canvas(0, 0, 100, 100);
    // The origin is taken off the update's corner: 10 - 4 = 6 and 30 - 20 = 10. The update holds a
    // width and a height, but the event holds the far edges: 6 + 40 = 46 and 10 + 30 = 40.
    canvas->surface->originX = 4;
    canvas->surface->originY = 20;
    (void)Take(true);
    int32_t result = 0;
    (void)cvAwtComponentWndProc(canvas, {.id = CvAwtMsg::Paint, .update = {10, 30, 40, 30}},
                                result);
    const std::vector<Seen> seen = Take(true);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0], (Seen{canvas->handle.word, Code::Paint, 6, 10, -1, -1, 0, 46, 40}));
}

TEST_F(ComponentWindows, ACanvasShowsItsBackgroundAndFollowsItsFlags) {
    CvAwtPeer* red = Canvas(10, 20, 60, 40, 0xff0000);
    CvAwtPeer* hidden = Canvas(80, 20, 60, 40, 0x00ff00, nullptr, false, false);
    Settle();
    EXPECT_FALSE(WindowOf(hidden).IsShown());
    EXPECT_FALSE(WindowOf(hidden).IsEnabled());
    const platform::Picture shot = page.Grab();
    ASSERT_TRUE(shot.SavePng(::testing::TempDir() + "canvas_peer.png"));
    // (40, 40) lies inside the red canvas, which covers 10 to 69 across. (100, 40) lies where the
    // hidden one would be, so the frame must show through there.
    EXPECT_EQ(shot.ColorAt({40, 40}), 0xff0000u);
    // The frame's grey in 5-6-5, its low bits filled from the high ones as it is read back.
    EXPECT_EQ(shot.ColorAt({100, 40}), 0x9c9a9cu);
    // Red as the platform holds it: blue and red swapped.
    EXPECT_EQ(cvAwtPlatformColour(0xff0000), 0x0000ffu);
    (void)red->ops->setBackground(*red, 0x0000ff);
    Settle();
    // Nothing but the loop has run since the background was set, so the setter itself has to bring
    // about the repaint.
    EXPECT_EQ(page.Grab().ColorAt({40, 40}), 0x0000ffu);
    // A disabled window gets no input.
    (void)hidden->ops->setVisible(*hidden, true);
    (void)Take();
    Click(WindowOf(hidden), {5, 5});
    EXPECT_TRUE(Take().empty());
}

TEST_F(ComponentWindows, JavaDrawsOnACanvasAtAnyTime) {
    CvAwtPeer* canvas = Canvas(20, 30, 100, 60, 0xffffff);
    Settle();
    std::unique_ptr<CvAwtGraphics> graphics = cvAwtCreateGraphics(canvas->surface.get(), nullptr);
    ASSERT_NE(graphics, nullptr);
    cvAwtGraphicsSetColor(*graphics, 0x0000ff);
    cvAwtFillRect(*graphics, 10, 10, 30, 20);
    cvAwtGraphicsSetColor(*graphics, 0xff0000);
    cvAwtFillOval(*graphics, 50, 5, 40, 40);
    // The drawing is finished and its graphics given up before the window is looked at.
    graphics.reset();
    Settle();
    const platform::Picture shot = page.Grab();
    ASSERT_TRUE(shot.SavePng(::testing::TempDir() + "canvas_drawing.png"));
    // The rectangle covers 10 to 39 across and 10 to 29 down, so (39, 29) is its last pixel and
    // (40, 30) is just outside. The oval's centre is at 50 + 20 and 5 + 20.
    EXPECT_EQ(shot.ColorAt({20 + 10, 30 + 10}), 0x0000ffu);
    EXPECT_EQ(shot.ColorAt({20 + 39, 30 + 29}), 0x0000ffu);
    EXPECT_EQ(shot.ColorAt({20 + 40, 30 + 30}), 0xffffffu);
    EXPECT_EQ(shot.ColorAt({20 + 70, 30 + 25}), 0xff0000u);
    EXPECT_EQ(shot.ColorAt({20 + 10, 30 + 40}), 0xffffffu);
}

TEST_F(ComponentWindows, BoundsWaitForTheOutermostValidationNewestFirst) {
    CvAwtPeer* a = Canvas(0, 0, 10, 10);
    CvAwtPeer* b = Canvas(0, 0, 10, 10);
    CvAwtPeer* gone = Canvas(0, 0, 10, 10);
    cvAwtBeginValidate();
    cvAwtDeferBounds(*a, applet, 1, 1, 20, 20);
    cvAwtDeferBounds(*a, applet, 2, 2, 20, 20);
    // A validation inside another raises the depth to 2. Its end brings the depth back to 1 and
    // must move nothing, as the check of a's bounds shows.
    cvAwtBeginValidate();
    cvAwtDeferBounds(*b, applet, 5, 6, 30, 30);
    cvAwtDeferBounds(*gone, applet, 9, 9, 9, 9);
    cvAwtEndValidate();
    EXPECT_EQ(cvAwtValidationDepth(), 1);
    // The third bounds given for a. Only these may reach the window, so the two older entries must
    // not be applied after them.
    cvAwtDeferBounds(*a, applet, 3, 4, 25, 26);
    // Takes back the bounds that wait for this peer, which therefore keeps its first place at (0,
    // 0).
    cvAwtDropPendingBounds(*gone);
    EXPECT_EQ(WindowOf(a).Bounds(), (platform::Rect{0, 0, 10, 10}));
    cvAwtEndValidate();
    cvAwtApplyPendingBounds();
    EXPECT_FALSE(cvAwtDeferringBounds());
    EXPECT_EQ(WindowOf(a).Bounds(), (platform::Rect{3, 4, 25, 26}));
    EXPECT_EQ(WindowOf(b).Bounds(), (platform::Rect{5, 6, 30, 30}));
    EXPECT_EQ(WindowOf(gone).Bounds(), (platform::Rect{0, 0, 10, 10}));
}

TEST_F(ComponentWindows, FreeingAPeerLeavesNothingThatNamesIt) {
    CvAwtPeer* canvas = Canvas(0, 0, 50, 50);
    CvAwtPeer* other = Canvas(60, 0, 50, 50);
    const int32_t id = canvas->handle.word;
    // The callbacks capture nothing, so they can reach the count only because it is static. It is
    // set back to 0 below for when the test is repeated in one process.
    static int deferredRuns = 0;
    deferredRuns = 0;
    cvQueueDeferredCall(cvNewDeferredCall(
        canvas, [](CvAwtPeer*, int32_t, int32_t, int32_t, int32_t) { deferredRuns++; }));
    // A call that queues another sees it run in the same pass.
    cvQueueDeferredCall(cvNewDeferredCallArgs(
        other,
        [](CvAwtPeer* peer, int32_t a, int32_t, int32_t, int32_t) {
            // Adds 10, and the call queued from here adds 100. The freed peer's own call would add
            // 1, so a total of 110 shows that both of these ran and that one did not.
            deferredRuns += a;
            cvQueueDeferredCall(cvNewDeferredCallArgs(
                peer, [](CvAwtPeer*, int32_t b, int32_t, int32_t, int32_t) { deferredRuns += b; },
                100, 0, 0, 0));
        },
        10, 0, 0, 0));
    // From here on the canvas is left in each place that could remember it: as the last pressed
    // component, in a waiting key release, in the pending bounds and in a queued update.
    PointerDown(WindowOf(canvas), {5, 5});
    PointerUp(WindowOf(canvas), {5, 5});
    Message(canvas, CvAwtMsg::Char, 'q');
    cvAwtBeginValidate();
    cvAwtDeferBounds(*canvas, applet, 1, 1, 1, 1);
    cvAwtPostUpdate(*canvas, 0, 0, 5, 5);
    // Read now, because the surface cannot be asked once the peer is freed.
    const uint32_t windowId = canvas->surface->windowHandle;

    // The test frees this peer itself, so it must leave made first, or the pointer there would
    // name a freed peer.
    std::erase(made, canvas);
    cvAwtFreePeer(canvas);
    EXPECT_EQ(cvAwtFindPeer(id), nullptr);
    EXPECT_EQ(cvAwtFindWindow(windowId), nullptr);
    // The validation is closed only after the free, so bounds that still named the canvas would be
    // applied to it now.
    cvAwtEndValidate();
    cvAwtApplyPendingBounds();
    cvRunDeferredCalls();
    EXPECT_EQ(deferredRuns, 110);
    EXPECT_EQ(cvTakeDeferredCall(), nullptr);
    for (const Seen& seen : Take(true))
        EXPECT_NE(seen.target, id) << seen;
    // No key release follows, and a press elsewhere exits nobody.
    Settle();
    PointerDown(WindowOf(other), {5, 5});
    for (const Seen& seen : Take(true))
        EXPECT_NE(seen.target, id) << seen;
    PointerUp(WindowOf(other), {5, 5});
}

TEST_F(ComponentWindows, AnAppletFrameNeedsItsBrowserWindow) {
    CvAwtPeer* frameless = cvAwtNewPeer(CvAwtPeerKind::AppletFrame);
    EXPECT_EQ(cvAwtAppletFrameCreate(*frameless, {0, 0, 0, 10, 10, nullptr}),
              CvAwtPeerError::NoBrowserWindow);
    // A failed creation leaves the peer without a surface. The peer itself still exists and is
    // freed by hand, since it was not put in made.
    EXPECT_EQ(frameless->surface, nullptr);
    cvAwtFreePeer(frameless);
    // The browser places the frame: Java's bounds and colours change nothing.
    (void)applet->ops->setBounds(*applet, nullptr, 50, 50, 10, 10);
    EXPECT_EQ(applet->surface->window->Bounds(), (platform::Rect{0, 0, 200, 150}));
    CvAwtOpArgs status{.text = u"loading..."};
    EXPECT_EQ(applet->ops->slot(CvAwtSlot::SetStatus)(*applet, status), CvAwtPeerError::None);
    Settle();
    ASSERT_TRUE(page.Grab().SavePng(::testing::TempDir() + "applet_frame.png"));
}

TEST_F(ComponentWindows, ATopLevelWindowActivatedOffTheScreenComesBackToItsCorner) {
    CvAwtPeer* window = cvAwtNewPeer(CvAwtPeerKind::Window);
    made.push_back(window);
    // The window is built by hand around the peer's handle word. The reference and the id are
    // taken before the surface receives ownership, because the unique_ptr is empty afterwards.
    auto owned = std::make_unique<CAwtCanvasWnd>(platform::Screen(), window->handle.word, 0, 0);
    CAwtCanvasWnd& wnd = *owned;
    const uint32_t id = cvAwtWindowId(wnd);
    window->surface =
        std::make_unique<CvAwtWindowSurface>(std::move(owned), id, nullptr, 0, 0, nullptr);
    // Screen coordinates, whatever the parent says.
    (void)window->ops->setBounds(*window, applet, 300, 10, 100, 50);
    EXPECT_EQ(wnd.Bounds(), (platform::Rect{300, 10, 100, 50}));
    (void)Take();
    // It keeps its size.
    Message(window, CvAwtMsg::Activate, 1);
    // The left edge at 300 is past the screen's width of 240, so the activation moves the window
    // to (0, 0).
    EXPECT_EQ(wnd.Bounds(), (platform::Rect{0, 0, 100, 50}));
    Message(window, CvAwtMsg::Activate, 0);
    const std::vector<Seen> expected = {
        {window->handle.word, Code::WindowActivate, 0, 0, -1, -1, 0, 0, 0},
        {window->handle.word, Code::WindowDeactivate, 0, 0, -1, -1, 0, 0, 0},
    };
    EXPECT_EQ(Take(), expected);
    // A window's activation elsewhere on the screen moves nothing.
    (void)window->ops->setBounds(*window, nullptr, 200, 250, 40, 40);
    Message(window, CvAwtMsg::Activate, 1);
    // The window ends at 200 + 40 = 240 across and 250 + 40 = 290 down, inside the screen, so it
    // stays.
    EXPECT_EQ(wnd.Bounds(), (platform::Rect{200, 250, 40, 40}));
    // Past the bottom's reach on this 240 x 320 screen.
    (void)window->ops->setBounds(*window, nullptr, 10, 301, 40, 40);
    Message(window, CvAwtMsg::Activate, 1);
    // Row 301 is less than the height of 320, yet it already counts as off the screen.
    EXPECT_EQ(wnd.Bounds(), (platform::Rect{0, 0, 40, 40}));
}

}  // namespace
