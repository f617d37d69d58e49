// The scheduler, seen by green threads that run on their own machine stacks.

#include <gtest/gtest.h>

#include "tests/libjava/kernel/vm/threads/green_threads.h"

namespace {

using Scheduler = GreenThreadTest;

// The same scale serves RunAll and cvSchedulerState: -1 when just an interrupt or a resume could
// bring a thread back, 0 when the VM has stopped, 1 when a thread can run, and otherwise the
// milliseconds until the next wake-up.
constexpr int32_t kOnlyUntimedWaits = -1;
constexpr int32_t kNothingLeft = 0;

// b is passed over in the first round but stays between a and c. Resumed by a in round two, it
// therefore runs before c; had it been queued afresh at the end, the journal would read a c a c b
// b.
TEST_F(Scheduler, RunnableThreadsTakeTurnsInOrderAndASuspendedOneKeepsItsPlace) {
    // The body of a needs b, which is spawned later. This works because bodies first run inside
    // RunAll, when the pointer has been set.
    Green* b = nullptr;
    auto twoRounds = [&](Green& self) {
        for (int round = 0; round < 2; round++) {
            if (self.name == 'a' && round == 1)
                cvResumeThread(*b->thread);
            self.Note("");
            self.Yield();
        }
    };
    Spawn('a', twoRounds);
    b = &Spawn('b', twoRounds);
    Spawn('c', twoRounds);
    cvSuspendThread(*b->thread);
    EXPECT_EQ(RunAll(), kNothingLeft);
    EXPECT_EQ(journal_, "a c a b c b ");
}

TEST_F(Scheduler, AThreadMadeRunnableFirstRunsBeforeTheQueuedOnes) {
    auto once = [](Green& self) { self.Note(""); };
    Spawn('a', once);
    Spawn('b', once);
    Green& sleeper = Spawn('n', [](Green& self) {
        // A sleep of 0 has no time-out, so n stays asleep until c makes it runnable.
        self.Sleep(0);
        self.Note("");
    });
    Spawn('c', [&](Green& self) {
        self.Note("");
        cvMakeRunnableFirst(*sleeper.thread);
        Spawn('d', once);
    });
    RunAll();
    EXPECT_EQ(journal_, "a b c n d ");
}

// f is spawned last yet runs first, and its yield gives a and b no turn: it is picked again at
// once, hence f f.
TEST_F(Scheduler, TheFinaliserThreadRunsFirstWheneverItCan) {
    auto once = [](Green& self) { self.Note(""); };
    Spawn('a', once);
    Spawn('b', once);
    Green& finaliser = Spawn('f', [](Green& self) {
        self.Note("");
        self.Yield();
        self.Note("");
    });
    cvScheduler().finaliser = finaliser.thread;
    RunAll();
    EXPECT_EQ(journal_, "f f a b ");
}

// The fake clock moves on to each wake-up time, so b and c note 10 and a notes 20. d sleeps
// without a time-out, which is why the first RunAll ends with -1 instead of 0.
TEST_F(Scheduler, SleepersWakeByTimeAndEqualTimesInTheOrderTheySlept) {
    auto sleeper = [](uint32_t milliseconds) {
        return [milliseconds](Green& self) {
            self.Sleep(milliseconds);
            self.Note(std::to_string(gFakeTicks));
        };
    };
    Spawn('a', sleeper(20));
    Spawn('b', sleeper(10));
    Spawn('c', sleeper(10));
    Green& forever = Spawn('d', [](Green& self) { self.Note(self.Sleep(0)); });
    EXPECT_EQ(RunAll(), kOnlyUntimedWaits);
    EXPECT_EQ(journal_, "b10 c10 a20 ");

    // Only an interrupt ends a sleep without a time-out, and the flag goes with the exception.
    cvInterruptThread(*forever.thread, false);
    EXPECT_TRUE(forever.thread->has(CvThreadFlag::RaisePending));
    RunAll();
    EXPECT_EQ(journal_, "b10 c10 a20 djava/lang/InterruptedException ");
}

TEST_F(Scheduler, InterruptingARunningThreadOnlySetsItsFlag) {
    Spawn('a', [](Green& self) {
        cvInterruptThread(*self.thread, false);
        self.Yield();
        self.Note(self.raised);
        self.Note(cvTestInterrupted(*self.thread, false) ? "set" : "clear");
        // Passing true reads the flag and then clears it, so this note still says set and the next
        // one says clear.
        self.Note(cvTestInterrupted(*self.thread, true) ? "set" : "clear");
        self.Note(cvTestInterrupted(*self.thread, false) ? "set" : "clear");
    });
    RunAll();
    EXPECT_EQ(journal_, "a aset aset aclear ");
}

// The earlier interrupt left an InterruptedException to be raised. The stop replaces it with the
// throwable stored in the thread beforehand, and clears both the suspension and the interrupt
// flag.
TEST_F(Scheduler, AStopResumesASuspendedThreadAndRaisesItsThrowable) {
    Green& victim = Spawn('a', [](Green& self) { self.Note(self.Sleep(0)); });
    RunAll();
    cvInterruptThread(*victim.thread, false);
    cvSuspendThread(*victim.thread);
    CvObject* throwable = cvAllocObject(threadDeathClass_, true, 0, nullptr);
    victim.thread->pendingException = cvRefOf(throwable);
    victim.thread->pendingExceptionClass = cvRefOf(threadDeathClass_);
    cvInterruptThread(*victim.thread, true);
    EXPECT_FALSE(victim.thread->has(CvThreadFlag::Suspended));
    EXPECT_FALSE(victim.thread->has(CvThreadFlag::Interrupted));
    RunAll();
    EXPECT_EQ(journal_, "ajava/lang/ThreadDeath ");
}

TEST_F(Scheduler, AnInterruptAfterAStopNotYetDeliveredKeepsTheStopsThrowable) {
    Green& victim = Spawn('a', [](Green& self) {
        self.Note(self.Sleep(0));
        self.Note(cvTestInterrupted(*self.thread, false) ? "interrupted" : "");
    });
    RunAll();
    // Just the class is given here, without an instance; that is enough for ThreadDeath to be
    // raised. The later interrupt sets its flag but does not replace the exception.
    victim.thread->pendingExceptionClass = cvRefOf(threadDeathClass_);
    cvInterruptThread(*victim.thread, true);
    cvInterruptThread(*victim.thread, false);
    RunAll();
    EXPECT_EQ(journal_, "ajava/lang/ThreadDeath ainterrupted ");
}

TEST_F(Scheduler, TheSchedulersStateTellsTheDriverWhenToComeBack) {
    Green& a = Spawn('a', [](Green&) {});
    cvSuspendThread(*a.thread);
    EXPECT_EQ(cvSchedulerState(), kOnlyUntimedWaits);
    cvResumeThread(*a.thread);
    EXPECT_EQ(cvSchedulerState(), 1);

    // Waits too long for an int32_t are cut to its maximum. Unclamped, 2^31 would turn negative,
    // and the low 32 bits of 2^40 are 0, which would read as a stopped VM.
    const struct {
        uint64_t inMs;
        int32_t state;
    } cases[] = {
        {5000, 5000},
        {uint64_t{1} << 31, 0x7FFFFFFF},
        {uint64_t{1} << 40, 0x7FFFFFFF},
    };
    for (auto [inMs, state] : cases) {
        uint64_t wake = kFakeEpochMs + gFakeTicks + inMs;
        cvSleepThread(*a.thread, static_cast<uint32_t>(wake >> 32), static_cast<uint32_t>(wake));
        EXPECT_EQ(cvSchedulerState(), state) << inMs;
    }
}

TEST_F(Scheduler, NothingButTheFinaliserLeftStopsTheVm) {
    Green& finaliser = Spawn('f', [](Green&) {});
    cvScheduler().finaliser = finaliser.thread;
    // With this flag the finaliser no longer keeps the VM going, although it is runnable.
    finaliser.thread->flags.set(CvThreadFlag::System);
    EXPECT_EQ(cvSchedulerState(), kNothingLeft);
    EXPECT_TRUE(cvScheduler().stopped);
    // Once stopped, nothing runs again.
    cvMakeRunnable(*Spawn('a', [](Green&) {}).thread);
    EXPECT_EQ(cvSchedulerState(), kNothingLeft);
}

TEST_F(Scheduler, AFullDeadlockStopsTheVm) {
    CvObject* x = NewObject();
    CvObject* y = NewObject();
    Spawn('a', [&](Green& self) {
        self.Lock(x);
        // Without this yield a would take both locks before b ran, and there would be no deadlock.
        self.Yield();
        self.Lock(y);
        self.Note("never");
    });
    Spawn('b', [&](Green& self) {
        self.Lock(y);
        self.Lock(x);
        self.Note("never");
    });
    EXPECT_EQ(RunAll(), kNothingLeft);
    EXPECT_TRUE(cvScheduler().stopped);
    EXPECT_EQ(journal_, "");
}

// Nobody calls notify: the end of t wakes j. Afterwards the Java object no longer leads to a
// thread record.
TEST_F(Scheduler, AJoinerIsWokenWhenTheThreadEnds) {
    Green& ending = Spawn('t', [](Green& self) {
        self.Yield();
        self.Note("ends");
    });
    Spawn('j', [&](Green& self) {
        self.Lock(ending.javaThread);
        self.Wait(ending.javaThread, 0);
        self.Note(cvThreadOwnsMonitor(*self.thread, *ending.javaThread) ? "joined" : "?");
        self.Unlock(ending.javaThread);
    });
    RunAll();
    EXPECT_EQ(journal_, "tends jjoined ");
    EXPECT_EQ(cvThreadOfJavaThread(*ending.javaThread), nullptr);
    EXPECT_EQ(ending.javaThread->data()[0], 0xFFFFFFFFu);
    EXPECT_EQ(ending.javaThread->data()[1], 0xFFFFFFFFu);
}

// o holds the monitor when t ends, so j cannot take it yet. The wait by o comes back without an
// exception and without giving up the monitor, and j gets in after o unlocks.
TEST_F(Scheduler, AThreadThatEndsWhileItsMonitorIsHeldWakesItsJoinersThroughTheOwner) {
    Green* ending = nullptr;
    Spawn('j', [&](Green& self) {
        self.Lock(ending->javaThread);
        self.Wait(ending->javaThread, 0);
        self.Note("joined");
        self.Unlock(ending->javaThread);
    });
    Spawn('o', [&](Green& self) {
        self.Lock(ending->javaThread);
        self.Yield();
        // The thread ended meanwhile: waiting for it returns at once, still owning the monitor.
        self.Note(self.Wait(ending->javaThread, 0));
        self.Note(cvThreadOwnsMonitor(*self.thread, *ending->javaThread) ? "owns" : "?");
        self.Unlock(ending->javaThread);
    });
    ending = &Spawn('t', [](Green& self) { self.Note("ends"); });
    RunAll();
    EXPECT_EQ(journal_, "tends o oowns jjoined ");
}

TEST_F(Scheduler, AnEndedRecordIsReusedWithItsStacks) {
    Green& first = Spawn('a', [](Green&) {});
    RunAll();
    CvThread* record = first.thread;
    // The ended thread still holds its C stack. The count stays at 1 when b is spawned, because b
    // takes over the record together with that stack.
    EXPECT_EQ(cvLentCStackCount(), 1u);
    Green& second = Spawn('b', [](Green& self) { self.Note("runs"); });
    EXPECT_EQ(second.thread, record);
    EXPECT_EQ(cvLentCStackCount(), 1u);
    RunAll();
    EXPECT_EQ(journal_, "bruns ");
}

TEST_F(Scheduler, AtVmStopTheFinaliserKeepsAnEmptyRecordAndWakesNobody) {
    Green& finaliser = Spawn('f', [](Green& self) { self.Sleep(0); });
    cvScheduler().finaliser = finaliser.thread;
    RunAll();
    CvRef<CvObject> slot = cvRefOf(finaliser.javaThread);
    ASSERT_NE(cvGetMonitor(&slot), nullptr);
    // Stopping drops the monitor and resets the Java stack to its top, but the finaliser's record
    // stays as the head of the thread list.
    cvStopThreads();
    EXPECT_EQ(finaliser.javaThread->monitor, CvRef<CvMonitor>{});
    EXPECT_EQ(finaliser.thread->state, CvThreadState::Inactive);
    EXPECT_TRUE(finaliser.thread->has(CvThreadFlag::KeepRecord));
    EXPECT_EQ(finaliser.thread->freeStackTop, cvJavaStackTop(*finaliser.thread));
    EXPECT_EQ(cvScheduler().allThreads, finaliser.thread);
}

TEST_F(Scheduler, NoThreadIsMadeWhenItsOutOfMemoryErrorCannotBe) {
    // Has to be allocated before the heap is filled. The failed call must leave neither a lent
    // stack nor a listed thread behind.
    uint32_t root = cvRefOf(cvAllocObject(threadClass_, true, 0, nullptr)).offset;
    FillHeap();
    EXPECT_EQ(cvNewThread(1, &root), nullptr);
    EXPECT_EQ(cvLentCStackCount(), 0u);
    EXPECT_EQ(cvScheduler().allThreads, nullptr);
}

}  // namespace
