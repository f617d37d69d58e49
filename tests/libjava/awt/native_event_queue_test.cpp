// The native event queue as posters and the event thread see it: a pool of 200, coalescing, timed
// events and the order in which events come out.

#include <gtest/gtest.h>

#include <vector>

#include "libjava/awt/peers/awt_host.h"
#include "libjava/awt/peers/awt_peer.h"
#include "libjava/awt/peers/events/native_event_queue.h"
#include "libjava/host/plugin/applet_host_needs.h"

namespace {

using Code = CvNativeEventCode;

// The clock that the queue reads, moved by hand. It isn't reset between tests, so due times are
// written relative to it and never as fixed numbers.
uint32_t gNow = 1000;

// Gives each test a new, empty queue running on the hand-moved clock, so no test has to sleep for
// a timed event.
struct Queue : ::testing::Test {
    Queue() {
        cvAwtSetHostCalls({.tickCount = [] { return gNow; }});
        EXPECT_EQ(cvInitNativeEventQueue(), 0);
    }
    ~Queue() override {
        // One test shuts the queue down itself before this runs, so a second shutdown has to be
        // harmless. The clock is taken away only after the queue is gone.
        cvShutdownNativeEventQueue();
        cvAwtSetHostCalls({});
    }

    // By default nothing merges, so each post stands as an event of its own. False means that the
    // event was dropped.
    static bool Post(CvNativeEventFields fields, CvCoalesce coalesce = CvCoalesce::No) {
        return cvPostNativeEvent(fields, coalesce);
    }

    /// Takes every ready event, as the event thread does.
    static std::vector<CvNativeEvent> TakeAll() {
        // Events are copied out because each one goes back to the pool at once. A timed event that
        // isn't due yet stays in the queue.
        std::vector<CvNativeEvent> taken;
        while (CvNativeEvent* event = cvTakeNativeEvent(*cvNativeEventQueue(), true, 0)) {
            taken.push_back(*event);
            cvFreeNativeEvent(event);
        }
        return taken;
    }
};

TEST_F(Queue, HoldsAtMost200EventsAndTakingOneMakesRoomForOne) {
    // The moves share a target but are posted without coalescing; merged, they would never fill
    // the pool. The x values number them, so the first one out must carry 0.
    for (int i = 0; i < kNativeEventCapacity; i++)
        ASSERT_TRUE(Post({.target = 1, .code = Code::MouseMove, .x = i}));
    EXPECT_FALSE(Post({.target = 1, .code = Code::MouseMove}));
    EXPECT_EQ(cvQueuedNativeEventCount(), kNativeEventCapacity);
    CvNativeEvent* first = cvTakeNativeEvent(*cvNativeEventQueue(), true, 0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->x, 0);
    // The next post is tried only once the event has been both taken and freed. One place opens,
    // so one post succeeds and the one after it fails.
    cvFreeNativeEvent(first);
    EXPECT_TRUE(Post({.target = 1, .code = Code::MouseMove}));
    EXPECT_FALSE(Post({.target = 1, .code = Code::MouseMove}));
    // Flushing gives the queued events back to the pool as well: none remains in use, and posting
    // works again.
    cvFlushNativeEvents();
    EXPECT_EQ(cvNativeEventsInUse(), 0);
    EXPECT_TRUE(Post({.target = 1, .code = Code::MouseMove}));
}

TEST_F(Queue, AMoveMergesIntoThePendingMoveOfItsComponentWhereverItStands) {
    Post({.target = 7, .code = Code::MouseMove, .x = 1, .y = 1}, CvCoalesce::Yes);
    Post({.target = 7, .code = Code::MousePress, .x = 1, .y = 1, .data1 = 1});
    Post({.target = 8, .code = Code::MouseMove, .x = 5, .y = 5}, CvCoalesce::Yes);
    // Merges into the first event, past the press and the other component's move. The pending move
    // changes from (1, 1) to (2, 3) but keeps its place ahead of the press, so four posts give
    // three events.
    Post({.target = 7, .code = Code::MouseMove, .x = 2, .y = 3}, CvCoalesce::Yes);
    const auto taken = TakeAll();
    ASSERT_EQ(taken.size(), 3u);
    EXPECT_EQ(taken[0].code, Code::MouseMove);
    EXPECT_EQ(taken[0].x, 2);
    EXPECT_EQ(taken[0].y, 3);
    EXPECT_EQ(taken[1].code, Code::MousePress);
    EXPECT_EQ(taken[2].target, 8);
}

TEST_F(Queue, ARepeatedKeyPressCollapsesUntilItsReleaseIsQueued) {
    const CvNativeEventFields press{
        .target = 1, .code = Code::KeyPress, .keycode = 65, .keychar = 97};
    // Copied from the press so that the key matches: it is the release of this same key that ends
    // the collapsing.
    CvNativeEventFields release = press;
    release.code = Code::KeyRelease;
    CvNativeEventFields otherTarget = press;
    otherTarget.target = 2;
    Post(press, CvCoalesce::Yes);
    Post({.target = 1, .code = Code::KeyType, .keychar = 97});
    // The target is not compared: a held key repeats wherever the focus went.
    Post(otherTarget, CvCoalesce::Yes);
    // The press and the typed character; the second press went into the first, although a typed
    // character stands between them.
    EXPECT_EQ(cvQueuedNativeEventCount(), 2);
    Post(release);
    // The release now stands behind the first press, so this press is new: 2 events, plus the
    // release, plus this one make 4.
    Post(press, CvCoalesce::Yes);
    EXPECT_EQ(cvQueuedNativeEventCount(), 4);
    // Another key doesn't match the pending press of 65 and so gets its own event.
    Post({.target = 1, .code = Code::KeyPress, .keycode = 66, .keychar = 98}, CvCoalesce::Yes);
    EXPECT_EQ(cvQueuedNativeEventCount(), 5);
}

TEST_F(Queue, AdjustmentsMergeOnlyForTheSameBarAndItemStatesOnlyForTheSameItem) {
    // A scroll pane's two bars differ in x, a list's items in data1.
    Post({.target = 3, .code = Code::CtrlAdjustment, .x = 0, .data2 = 10}, CvCoalesce::Yes);
    Post({.target = 3, .code = Code::CtrlAdjustment, .x = 1, .data2 = 20}, CvCoalesce::Yes);
    Post({.target = 3, .code = Code::CtrlAdjustment, .x = 0, .data2 = 30}, CvCoalesce::Yes);
    Post({.target = 4, .code = Code::CtrlItemState, .data1 = 2, .data2 = 1}, CvCoalesce::Yes);
    Post({.target = 4, .code = Code::CtrlItemState, .data1 = 5, .data2 = 1}, CvCoalesce::Yes);
    Post({.target = 4, .code = Code::CtrlItemState, .data1 = 2, .data2 = 0}, CvCoalesce::Yes);
    const auto taken = TakeAll();
    // Six posts leave four events. The bar at x 0 goes from 10 to 30 and item 2 from 1 to 0, each
    // in its original place, so the bar at x 1 and item 5 keep theirs too.
    ASSERT_EQ(taken.size(), 4u);
    EXPECT_EQ(taken[0].data2, 30);
    EXPECT_EQ(taken[1].data2, 20);
    EXPECT_EQ(taken[2].data1, 2);
    EXPECT_EQ(taken[2].data2, 0);
    EXPECT_EQ(taken[3].data1, 5);
}

TEST_F(Queue, TimedEventsComeOutInDueOrderOnceTheirTimeHasCome) {
    // Due times are on the same clock as the tick count. With the clock at 1000 these fall due at
    // 1050, 1020 and 1050, and are posted out of order on purpose.
    Post({.target = 1, .code = Code::MouseMove, .due = static_cast<int32_t>(gNow + 50), .x = 2});
    Post({.target = 1, .code = Code::MouseMove, .due = static_cast<int32_t>(gNow + 20), .x = 1});
    Post({.target = 1, .code = Code::MouseMove, .due = static_cast<int32_t>(gNow + 50), .x = 3});
    // A due time already past is now.
    Post({.target = 1, .code = Code::MouseMove, .due = static_cast<int32_t>(gNow - 5), .x = 0});
    CvNativeEventQueue& queue = *cvNativeEventQueue();
    // 0 means that an event is ready now: the one whose due time had passed.
    EXPECT_EQ(cvNativeEventWaitTime(queue), 0);
    EXPECT_EQ(TakeAll().size(), 1u);
    // The time left until the nearest due event, 1020 - 1000, even though one due later was posted
    // first.
    EXPECT_EQ(cvNativeEventWaitTime(queue), 20);
    // The clock lands exactly on the latest due time, and an event due at this very moment counts
    // as ready.
    gNow += 50;
    // Of two due at the same time, the later post comes first.
    const auto taken = TakeAll();
    ASSERT_EQ(taken.size(), 3u);
    EXPECT_EQ((std::vector{taken[0].x, taken[1].x, taken[2].x}), (std::vector{1, 3, 2}));
    // An empty queue answers -1, which keeps "nothing to wait for" apart from 0, "ready now".
    EXPECT_EQ(cvNativeEventWaitTime(queue), -1);
}

TEST_F(Queue, PeekingFindsAnEventOfACodeWithoutTakingIt) {
    Post({.target = 1, .code = Code::MouseMove});
    Post({.target = 1, .code = Code::Paint, .x = 4});
    CvNativeEventQueue& queue = *cvNativeEventQueue();
    // False leaves the event in the queue, which still owns it, so a peeked event must not be
    // freed. A given code is found even behind other events, as the paint is here.
    EXPECT_EQ(cvTakeNativeEvent(queue, false, 0)->code, Code::MouseMove);
    EXPECT_EQ(cvTakeNativeEvent(queue, false, static_cast<int32_t>(Code::Paint))->x, 4);
    EXPECT_EQ(cvTakeNativeEvent(queue, false, static_cast<int32_t>(Code::KeyPress)), nullptr);
    EXPECT_EQ(cvQueuedNativeEventCount(), 2);
}

TEST_F(Queue, FlushingAnAppletDropsOnlyItsOwnAppletEvents) {
    ASSERT_TRUE(cvPostAppletEvent(CvAppletEventCode::New, CvHandle{11}));
    ASSERT_TRUE(cvPostAppletEvent(CvAppletEventCode::New, CvHandle{22}));
    ASSERT_TRUE(cvPostAppletEvent(CvAppletEventCode::Size, CvHandle{11}));
    // A component event that happens to carry the same x stays.
    Post({.target = 5, .code = Code::MouseMove, .x = 11});
    // Applet events carry their applet's handle in x. The first and third go, while applet 22's
    // event and the mouse move keep their order.
    cvFlushAppletEvents(CvHandle{11});
    const auto taken = TakeAll();
    ASSERT_EQ(taken.size(), 2u);
    EXPECT_EQ(taken[0].code, Code::AppletNew);
    EXPECT_EQ(taken[0].x, 22);
    EXPECT_EQ(taken[1].code, Code::MouseMove);
}

TEST_F(Queue, WithoutAQueueEveryPostIsDropped) {
    cvShutdownNativeEventQueue();
    EXPECT_FALSE(Post({.target = 1, .code = Code::MouseMove}));
    EXPECT_EQ(cvInitNativeEventQueue(), 0);
    // A second init fails with -1 and leaves the existing queue working, as the post after it
    // shows.
    EXPECT_EQ(cvInitNativeEventQueue(), -1);
    EXPECT_TRUE(Post({.target = 1, .code = Code::MouseMove}));
    // An event is still queued here; shutting down must give it back, so that none counts as in
    // use.
    cvShutdownNativeEventQueue();
    EXPECT_EQ(cvNativeEventsInUse(), 0);
}

TEST_F(Queue, RepaintsMergeIntoOnePendingUpdateUntilItIsTaken) {
    // This fixture starts only the queue, and this test also needs peers.
    ASSERT_EQ(cvAwtInitPeerOps(), 0);
    CvAwtPeer* peer = cvAwtNewPeer(CvAwtPeerKind::Canvas);
    ASSERT_NE(peer, nullptr);
    cvAwtPostUpdate(*peer, 10, 10, 20, 20);
    cvAwtPostUpdate(*peer, 5, 15, 12, 30);
    cvAwtPostPaint(*peer, 0, 0, 1, 1);
    auto taken = TakeAll();
    // The two updates became one event. The paint stays apart, because a peer tracks its pending
    // update and its pending paint separately.
    ASSERT_EQ(taken.size(), 2u);
    EXPECT_EQ(taken[0].code, Code::Update);
    EXPECT_EQ((std::vector{taken[0].x, taken[0].y, taken[0].data1, taken[0].data2}),
              (std::vector{5, 10, 20, 30}));
    // Taking an event must clear the peer's pointer to it; otherwise the next repaint would merge
    // into an event already given back to the pool.
    EXPECT_EQ(peer->pendingUpdate, nullptr);
    EXPECT_EQ(peer->pendingPaint, nullptr);
    cvAwtPostUpdate(*peer, 1, 1, 2, 2);
    cvFlushNativeEvents();
    // A flush drops the event without handing it to anyone, so it has to clear the pointer too.
    EXPECT_EQ(peer->pendingUpdate, nullptr);
    cvAwtPostUpdate(*peer, 3, 3, 4, 4);
    taken = TakeAll();
    ASSERT_EQ(taken.size(), 1u);
    // An x of 3 shows that the last update got a new event and took nothing from the flushed one
    // at x 1.
    EXPECT_EQ(taken[0].x, 3);
    cvAwtFreePeer(peer);
}

}  // namespace
