// Monitors: ownership, recursion, hand-over, wait and notify, between green threads.

#include "libjava/kernel/vm/threads/monitor.h"

#include <gtest/gtest.h>

#include <cstddef>

#include "libjava/kernel/vm/exec/frames.h"
#include "tests/libjava/kernel/vm/threads/green_threads.h"

namespace {

using Monitor = GreenThreadTest;

// Until cvGetMonitor asks for one, the object has no monitor. The new one has no owner, and a
// second request returns the same address.
TEST_F(Monitor, IsMadeOnFirstUseAndOnlyOnce) {
    CvRef<CvObject> slot = cvRefOf(NewObject());
    EXPECT_EQ(cvObjectMonitor(*slot.get()), nullptr);
    CvMonitor* made = cvGetMonitor(&slot);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->owner, CvRef<CvThread>{});
    EXPECT_EQ(made->count, 0u);
    EXPECT_TRUE(cvQueueIsEmpty(made->entryQueue));
    EXPECT_EQ(cvGetMonitor(&slot), made);
    EXPECT_EQ(cvObjectMonitor(*slot.get()), made);
}

TEST_F(Monitor, CannotBeMadeWhenTheHeapIsFull) {
    CvRef<CvObject> slot = cvRefOf(NewObject());
    FillHeap();
    EXPECT_EQ(cvGetMonitor(&slot), nullptr);
    EXPECT_EQ(slot->monitor, CvRef<CvMonitor>{});
}

// Three locks need three unlocks. The count is noted before each unlock, giving 3, 2 and 1, and
// the third unlock lets in b, which queued before c.
TEST_F(Monitor, PassesOnOnlyAfterTheLastExitAndInTheOrderThreadsQueued) {
    CvObject* x = NewObject();
    Spawn('a', [&](Green& self) {
        for (int level = 0; level < 3; level++)
            self.Lock(x);
        self.Yield();
        for (int level = 0; level < 3; level++) {
            self.Note(std::to_string(cvObjectMonitor(*x)->count));
            self.Unlock(x);
            // If an early unlock passed the monitor on, this yield would let b run, and b1 would
            // appear before a1.
            self.Yield();
        }
    });
    auto takeOnce = [&](Green& self) {
        self.Lock(x);
        self.Note(std::to_string(cvObjectMonitor(*x)->count));
        self.Unlock(x);
    };
    Spawn('b', takeOnce);
    Spawn('c', takeOnce);
    RunAll();
    EXPECT_EQ(journal_, "a3 a2 a1 b1 c1 ");
    EXPECT_EQ(cvObjectMonitor(*x)->owner, CvRef<CvThread>{});
}

// Waiting gives up both levels at once, so b can lock with a count of 1. Once a owns the monitor
// again its count is back at 2, and it has to unlock twice.
TEST_F(Monitor, AWaiterGetsItsRecursionCountBack) {
    CvObject* x = NewObject();
    Spawn('a', [&](Green& self) {
        self.Lock(x);
        self.Lock(x);
        self.Wait(x, 0);
        self.Note(std::to_string(cvObjectMonitor(*x)->count));
        self.Unlock(x);
        self.Unlock(x);
    });
    Spawn('b', [&](Green& self) {
        self.Lock(x);
        self.Note(std::to_string(cvObjectMonitor(*x)->count));
        cvMonitorNotify(*x);
        self.Unlock(x);
    });
    RunAll();
    EXPECT_EQ(journal_, "b1 a2 ");
}

// p and s wait without a time-out, q for 50 ms and r for 30 ms. The single notify picks r, the
// timed waiter due first, though p has waited longest. Notify-all then queues q, p and s behind
// it, giving rqps, which is also the order they run in.
TEST_F(Monitor, NotifyPrefersTimedWaitersAndNotifyAllMovesTimedByWakeTimeThenUntimed) {
    CvObject* x = NewObject();
    auto waiter = [&](uint32_t milliseconds) {
        // milliseconds is copied because the parameter is gone by the time RunAll runs this body;
        // x still exists then.
        return [&, milliseconds](Green& self) {
            self.Lock(x);
            self.Wait(x, milliseconds);
            self.Note("");
            self.Unlock(x);
        };
    };
    Spawn('p', waiter(0));
    Spawn('q', waiter(50));
    Spawn('r', waiter(30));
    Spawn('s', waiter(0));
    Spawn('n', [&](Green& self) {
        CvRef<CvObject> other = cvRefOf(NewObject());
        ASSERT_NE(cvGetMonitor(&other), nullptr);
        cvMonitorNotify(*other.get());
        self.Lock(x);
        cvMonitorNotify(*x);
        self.Note(Names(cvObjectMonitor(*x)->entryQueue));
        cvMonitorNotifyAll(*x);
        self.Note(Names(cvObjectMonitor(*x)->entryQueue));
        self.Unlock(x);
    });
    RunAll();
    EXPECT_EQ(journal_, "nr nrqps r q p s ");
    // Nobody was left to time out.
    EXPECT_EQ(gFakeTicks, 0u);
}

// At 10 the time of w is up, but o owns the monitor, so w joins the entry queue and returns from
// Wait after o wakes at 20 and unlocks. v locks at 25 and waits 5 without a rival, hence v30.
TEST_F(Monitor, ATimedOutWaiterTakesTheMonitorBackOrQueuesForIt) {
    CvObject* x = NewObject();
    Green& waiter = Spawn('w', [&](Green& self) {
        self.Lock(x);
        self.Note(self.Wait(x, 10));
        self.Note(std::to_string(gFakeTicks));
        self.Unlock(x);
    });
    Spawn('o', [&](Green& self) {
        self.Lock(x);
        // Holds the monitor past the waiter's time-out.
        self.Sleep(20);
        self.Note(Names(cvObjectMonitor(*x)->entryQueue));
        self.Note(waiter.thread->state == CvThreadState::EnteringMonitor ? "queued" : "?");
        self.Unlock(x);
    });
    // Alone, a waiter whose time is up owns the monitor again at once.
    Spawn('v', [&](Green& self) {
        self.Sleep(25);
        self.Lock(x);
        self.Wait(x, 5);
        self.Note(std::to_string(gFakeTicks));
        self.Unlock(x);
    });
    RunAll();
    EXPECT_EQ(journal_, "ow oqueued w w20 v30 ");
}

// The interrupt ends the wait of w, but o owns the monitor, so w has to queue before it can raise.
TEST_F(Monitor, AnInterruptedWaiterRaisesOnlyOnceItOwnsTheMonitorAgain) {
    CvObject* x = NewObject();
    Green& waiter = Spawn('w', [&](Green& self) {
        self.Lock(x);
        self.Note(self.Wait(x, 0));
        self.Note(cvThreadOwnsMonitor(*self.thread, *x) ? "owns" : "?");
        self.Unlock(x);
    });
    Spawn('o', [&](Green& self) {
        self.Lock(x);
        cvInterruptThread(*waiter.thread, false);
        self.Note(waiter.thread->state == CvThreadState::EnteringMonitor ? "queued" : "?");
        // Gives w a turn while o still owns x. Had w raised here, its second note would be ?
        // instead of owns.
        self.Yield();
        self.Unlock(x);
    });
    RunAll();
    EXPECT_EQ(journal_, "oqueued wjava/lang/InterruptedException wowns ");
}

TEST_F(Monitor, KeepsItsEntryQueueWhenTheCollectorMovesIt) {
    for (int queued : {0, 2}) {
        SCOPED_TRACE(queued);
        journal_.clear();
        CvObject* x = NewObject();
        CvRef<CvObject> slot = cvRefOf(x);
        ASSERT_NE(cvGetMonitor(&slot), nullptr);
        Spawn('a', [&](Green& self) {
            self.Lock(x);
            self.Yield();
            // Move the monitor as compaction would: relink, then copy.
            CvMonitor* old = cvObjectMonitor(*x);
            CvObject* place =
                cvAllocHeapBlock(CvBlockKind::Monitor, kMonitorWords, false, 0, nullptr);
            // Has to run before the copy and before the old monitor is cleared: it works on the
            // old queue and is given the offset which that queue will have in the new block.
            cvRelocateQueue(old->entryQueue,
                            cvRefOf(place).offset + offsetof(CvMonitor, entryQueue));
            *reinterpret_cast<CvMonitor*>(place) = *old;
            *old = {};
            x->monitor = cvRefOf(place).as<CvMonitor>();
            self.Unlock(x);
            self.Yield();
            self.Lock(x);
            self.Note("again");
            self.Unlock(x);
        });
        auto takeOnce = [&](Green& self) {
            self.Lock(x);
            self.Note("");
            self.Unlock(x);
        };
        for (int i = 0; i < queued; i++)
            Spawn(static_cast<char>('b' + i), takeOnce);
        RunAll();
        EXPECT_EQ(journal_, queued ? "b c aagain " : "aagain ");
    }
}

// The effect depends on the thread passed with the frame. For a, which holds x twice, one level
// goes and a1 is noted. For b, still waiting to enter, its place in the queue goes instead, so the
// last unlock finds no successor and x ends without an owner.
TEST_F(Monitor, UnwindingASynchronizedFrameReleasesItOrLeavesItsQueue) {
    CvObject* x = NewObject();
    CvFrame frame{};
    frame.common.lockedObject = cvRefOf(x);
    Spawn('a', [&](Green& self) {
        self.Lock(x);
        self.Lock(x);
        self.Yield();
        cvUnlockFrameMonitor(*self.thread, frame);
        self.Note(std::to_string(cvObjectMonitor(*x)->count));
        self.Unlock(x);
    });
    Green& b = Spawn('b', [&](Green& self) {
        self.Lock(x);
        self.Note("never");
    });
    Spawn('c', [&](Green& self) {
        cvUnlockFrameMonitor(*b.thread, frame);
        self.Note(cvQueueIsEmpty(cvObjectMonitor(*x)->entryQueue) ? "unqueued" : "?");
    });
    RunAll();
    EXPECT_EQ(journal_, "cunqueued a1 ");
    EXPECT_EQ(cvObjectMonitor(*x)->owner, CvRef<CvThread>{});
}

}  // namespace
