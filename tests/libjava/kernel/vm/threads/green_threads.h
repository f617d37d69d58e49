#pragma once
// Green threads whose bodies are C++ functions, each on its own thread's machine stack, run by a
// small loop that does what the run loop does with the scheduler: wake the sleepers, take the next
// thread, raise what is pending in it, and switch to it until it parks again. Time is a fake clock
// that the loop moves on when every thread sleeps.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "libjava/kernel/vm/classes/symbols.h"
#include "libjava/kernel/vm/exec/vm_exceptions.h"
#include "libjava/kernel/vm/support/vm_clock.h"
#include "libjava/kernel/vm/threads/context_switch.h"
#include "libjava/kernel/vm/threads/monitor.h"
#include "libjava/kernel/vm/threads/thread.h"
#include "tests/libjava/kernel/vm/class_fixture.h"

inline uint32_t gFakeTicks;
inline constexpr uint64_t kFakeEpochMs = 1'700'000'000'000;

inline uint32_t FakeTicks() {
    return gFakeTicks;
}
inline CvWordPair FakeCalendar() {
    return {static_cast<uint32_t>(kFakeEpochMs), static_cast<uint32_t>(kFakeEpochMs >> 32)};
}

class GreenThreadTest;

/// One green thread of a test.
struct Green {
    GreenThreadTest* test;
    char name;
    CvThread* thread;
    CvObject* javaThread;
    CvMachineContext context;
    std::function<void(Green&)> body;
    /// The class of the exception that the loop found pending when it took the thread.
    std::string raised;

    /// Gives the processor up; runs again after the threads queued before it.
    void Yield();
    /// Leaves the processor to the loop while the thread sits in a queue.
    void Park();
    /// Owns `object`'s monitor once more, waiting for it when another thread owns it.
    void Lock(CvObject* object);
    void Unlock(CvObject* object);
    /// Object.wait: 0 waits without a time-out. Answers the exception raised when it ran again.
    std::string Wait(CvObject* object, uint32_t milliseconds);
    /// Thread.sleep: 0 sleeps until interrupted. Answers the exception raised when it ran again.
    std::string Sleep(uint32_t milliseconds);
    /// Appends `text`, preceded by the thread's name, to the test's journal.
    void Note(const std::string& text);
};

class GreenThreadTest : public ClassModelTest {
protected:
    static constexpr uint32_t kStackWords = 8192;
    static constexpr int kMaxSteps = 10000;

    void SetUp() override {
        ClassModelTest::SetUp();
        objectClass_ = Define({.name = "java/lang/Object"});
        threadClass_ = Define({.name = "java/lang/Thread", .instanceWords = 2});
        Define({.name = "java/lang/OutOfMemoryError"});
        Define({.name = "java/lang/InterruptedException"});
        threadDeathClass_ = Define({.name = "java/lang/ThreadDeath"});
        cvForgetVmExceptionClasses();
        gFakeTicks = 0;
        cvStartClock({FakeTicks, FakeCalendar});
        ASSERT_EQ(cvInitScheduler(kStackWords), CvJavaError::Done);
    }

    void TearDown() override {
        greens_.clear();
        cvShutdownThreads();
        EXPECT_EQ(cvLentCStackCount(), 0u);
        cvForgetVmExceptionClasses();
        ClassModelTest::TearDown();
    }

    /// A runnable green thread that will run `body`.
    Green& Spawn(char name, std::function<void(Green&)> body) {
        CvObject* javaThread = cvAllocObject(threadClass_, true, 0, nullptr);
        EXPECT_NE(javaThread, nullptr);
        uint32_t root = cvRefOf(javaThread).offset;
        CvThread* thread = cvNewThread(1, &root);
        EXPECT_NE(thread, nullptr);
        cvSetThreadPeer(*javaThread, thread);
        auto green = std::make_unique<Green>();
        green->test = this;
        green->name = name;
        green->thread = thread;
        green->javaThread = javaThread;
        green->body = std::move(body);
        cvMakeContext(green->context, thread->machineStackBase, kMachineStackBytes, Run,
                      green.get());
        cvMakeRunnable(*thread);
        greens_.push_back(std::move(green));
        return *greens_.back();
    }

    /// Runs threads until none can run now and the clock cannot bring one; answers the
    /// scheduler's state then.
    int32_t RunAll() {
        for (int step = 0; step < kMaxSteps; step++) {
            cvWakeTimedThreads();
            CvThread* thread = cvNextRunnableThread();
            if (!thread) {
                int32_t state = cvSchedulerState();
                if (state < 1)
                    return state;
                gFakeTicks += static_cast<uint32_t>(state);
                continue;
            }
            Green& green = GreenOf(*thread);
            if (cvTakeAsynchronousException(*thread)) {
                green.raised = ClassName(thread->pendingExceptionClass.get());
                thread->pendingException = {};
                thread->pendingExceptionClass = {};
            }
            cvSwitchContext(loop_, green.context);
        }
        ADD_FAILURE() << "the threads never stopped";
        return 0;
    }

    /// A plain object to lock and wait on.
    CvObject* NewObject() {
        CvObject* object = cvAllocObject(objectClass_, true, 0, nullptr);
        EXPECT_NE(object, nullptr);
        return object;
    }

    /// Takes every word of the heap, so that the next allocation fails.
    /// Fills the heap, and keeps it full: until tear-down no allocation collects, as inside a
    /// native's window call, so that the blocks the test holds by address stay where they are.
    static void FillHeap() {
        for (uint32_t words = cvHeap().chunkWords; words >= kBlockHeaderWords; words /= 2) {
            while (cvAllocHeapBlock(CvBlockKind::Instance, words, false, 0, nullptr)) {
            }
        }
        cvHeapEnterWindowCall();
    }

    /// Milliseconds from now as the absolute wake time of the scheduler.
    static void WakeTimeAfter(uint32_t milliseconds, uint32_t& high, uint32_t& low) {
        cvCurrentTimeMillis(high, low);
        uint64_t wake = ((uint64_t{high} << 32) | low) + milliseconds;
        high = static_cast<uint32_t>(wake >> 32);
        low = static_cast<uint32_t>(wake);
    }

    static std::string ClassName(CvClass* cls) {
        return cls ? cvSymbolText(cls->nameSymbol()) : "";
    }

    /// The names of the threads in `queue`, in order.
    std::string Names(const CvThreadQueue& queue) {
        std::string names;
        for (CvThread* thread = cvQueueFirst(queue); thread; thread = cvQueueNext(*thread))
            names += GreenOf(*thread).name;
        return names;
    }

    /// The green thread of a record; records of ended threads are reused, so the newest.
    Green& GreenOf(const CvThread& thread) {
        for (auto green = greens_.rbegin(); green != greens_.rend(); ++green) {
            if ((*green)->thread == &thread)
                return **green;
        }
        ADD_FAILURE() << "a thread that no test made";
        return *greens_.front();
    }

    static void Run(void* argument) {
        Green& green = *static_cast<Green*>(argument);
        green.body(green);
        cvEndThread(*green.thread);
        cvLeaveContext(green.test->loop_);
    }

    friend struct Green;
    CvMachineContext loop_;
    std::vector<std::unique_ptr<Green>> greens_;
    std::string journal_;
    CvClass* objectClass_ = nullptr;
    CvClass* threadClass_ = nullptr;
    CvClass* threadDeathClass_ = nullptr;
};

inline void Green::Park() {
    cvSwitchContext(context, test->loop_);
}

inline void Green::Yield() {
    cvYieldThread(*thread);
    Park();
}

inline void Green::Lock(CvObject* object) {
    CvRef<CvObject> slot = cvRefOf(object);
    ASSERT_NE(cvGetMonitor(&slot), nullptr);
    if (cvMonitorEnter(*thread, *slot.get()) == CvMonitorEntry::MustBlock)
        Park();
}

inline void Green::Unlock(CvObject* object) {
    ASSERT_TRUE(cvThreadOwnsMonitor(*thread, *object));
    cvMonitorExit(*thread, *object);
}

inline std::string Green::Wait(CvObject* object, uint32_t milliseconds) {
    uint32_t high = 0;
    uint32_t low = 0;
    if (milliseconds)
        GreenThreadTest::WakeTimeAfter(milliseconds, high, low);
    raised.clear();
    if (cvMonitorWait(*thread, *object, high, low) == CvMonitorWaitResult::Waiting)
        Park();
    return raised;
}

inline std::string Green::Sleep(uint32_t milliseconds) {
    uint32_t high = 0;
    uint32_t low = 0;
    if (milliseconds)
        GreenThreadTest::WakeTimeAfter(milliseconds, high, low);
    raised.clear();
    cvSleepThread(*thread, high, low);
    Park();
    return raised;
}

inline void Green::Note(const std::string& text) {
    test->journal_ += name;
    test->journal_ += text;
    test->journal_ += ' ';
}
