// The birth, end and tear-down of thread records, and the scheduler's set-up.

#include <cstring>

#include "libjava/kernel/vm/exec/slot_tag.h"
#include "libjava/kernel/vm/exec/vm_exceptions.h"
#include "libjava/kernel/vm/heap/heap.h"
#include "libjava/kernel/vm/memory/allocator.h"
#include "libjava/kernel/vm/threads/monitor.h"
#include "libjava/kernel/vm/threads/thread.h"

namespace {

// One scheduler record for the whole virtual machine, used directly by the functions below.
// cvInitScheduler has to fill it before any thread is made, because the size of every stack is
// computed from its `stackWords`.
CvScheduler gScheduler;

// The peer of a Thread object that has ended: the long -1.
constexpr uint32_t kEndedPeerWord = 0xFFFFFFFF;

// Points at the first of the two words that hold the peer, a Java long.
uint32_t* PeerWords(CvObject& javaThread) {
    return javaThread.data() + static_cast<uint32_t>(CvThreadObjectField::Peer);
}

// A record of the free list, or a new one with its two stacks; null when any part is refused.
CvThread* TakeRecord() {
    CvScheduler& scheduler = gScheduler;
    if (CvThread* reused = scheduler.freeThreads) {
        // The free list is chained through the same `next` field as the all-threads list, so a
        // record can be on only one of them. A reused record still holds its old contents;
        // cvNewThread clears them.
        scheduler.freeThreads = reused->next.get();
        return reused;
    }
    auto* thread = cvArenaNew<CvThread>();
    if (!thread)
        return nullptr;
    thread->stackBase = static_cast<uint32_t*>(cvMalloc(static_cast<int32_t>(cvJavaStackBytes())));
    cvBorrowCStack(cvJavaStackBytes(), &thread->stackDonor, &thread->machineStackBase);
    // Both stacks are asked for before either is tested, so this one branch gives up the whole
    // record whichever of them failed.
    if (!thread->stackBase || !thread->stackDonor) {
        cvFree(thread->stackBase);
        cvReleaseCStack(thread->stackDonor, 0);
        cvArenaFree(thread);
        return nullptr;
    }
    return thread;
}

// Everything but the stacks, which stay with the record for its next life.
void ClearKeepingStacks(CvThread& thread) {
    uint32_t* stackBase = thread.stackBase;
    CvStackDonor* donor = thread.stackDonor;
    uint8_t* machineStackBase = thread.machineStackBase;
    // This wipes `next` as well, so the record must already be off its list and can be linked into
    // another only afterwards.
    thread = {};
    thread.stackBase = stackBase;
    thread.stackDonor = donor;
    thread.machineStackBase = machineStackBase;
}

// The size passed back comes from `gScheduler.stackWords`, so records must be released before the
// scheduler is cleared.
void ReleaseRecord(CvThread* thread) {
    cvReleaseCStack(thread->stackDonor, cvJavaStackBytes());
    cvFree(thread->stackBase);
    cvArenaFree(thread);
}

// The list is singly linked: the head is replaced directly, and any other record needs a walk to
// its predecessor. `thread.next` keeps its old value.
void UnlinkFromAllThreads(CvThread& thread) {
    if (gScheduler.allThreads == &thread) {
        gScheduler.allThreads = thread.next.get();
        return;
    }
    for (CvThread* before = gScheduler.allThreads; before; before = before->next.get()) {
        if (before->next.get() == &thread) {
            before->next = thread.next;
            return;
        }
    }
}

// Threads that joined `javaThread` wait on it; they are woken now, or by the owner of its monitor.
void WakeJoiners(CvObject& javaThread) {
    CvMonitor* monitor = cvObjectMonitor(javaThread);
    if (!monitor)
        return;
    if (monitor->owner) {
        monitor->header |= static_cast<uint32_t>(CvHeaderBit::DeferredNotify);
        return;
    }
    // With no owner there is no later release to pass the monitor on, so it is handed over here,
    // once the waiters have been moved.
    cvMoveAllWaiters(*monitor, javaThread);
    cvHandOffMonitor(*monitor);
}

}  // namespace

CvScheduler& cvScheduler() {
    return gScheduler;
}

uint32_t cvJavaStackBytes() {
    constexpr uint32_t kFrameGrowth = 2;
    // For example, 1024 stack words give 1024 * 4 * 2 = 8192 bytes.
    return gScheduler.stackWords * static_cast<uint32_t>(sizeof(uint32_t)) * kFrameGrowth;
}

// The address of the last word, not one past it: 8192 bytes are 2048 words, so the result is
// `stackBase + 2047`.
uint32_t* cvJavaStackTop(const CvThread& thread) {
    return thread.stackBase + cvJavaStackBytes() / sizeof(uint32_t) - 1;
}

CvJavaError cvInitScheduler(uint32_t stackWords) {
    CvSchedulerQueues* queues = gScheduler.queues;
    if (!queues)
        queues = cvArenaNew<CvSchedulerQueues>();
    if (!queues)
        return CvJavaError::OutOfMemoryError;
    // The queue block was saved above because this assignment drops the pointer to it. A second
    // set-up therefore reuses the block, and a failed allocation leaves the scheduler untouched.
    gScheduler = {};
    gScheduler.queues = queues;
    cvInitQueue(queues->run);
    cvInitQueue(queues->timed);
    cvInitQueue(queues->wait);
    gScheduler.waitQueueTable[0] = &queues->timed;
    gScheduler.waitQueueTable[1] = &queues->wait;
    gScheduler.waitQueueTable[kWaitQueueCount] = nullptr;
    gScheduler.stackWords = stackWords;
    return CvJavaError::Done;
}

CvThread* cvNewThread(int32_t rootCount, uint32_t* rootSlots) {
    CvClass* errorClass = cvVmExceptionClass(CvVmException::OutOfMemoryError);
    if (!errorClass)
        return nullptr;
    // The error is made in advance, so the thread has one to throw when the heap is full. Making
    // it before TakeRecord means a failure here has no record to give back.
    CvObject* error = cvAllocObject(errorClass, true, rootCount, rootSlots);
    if (!error)
        return nullptr;
    CvThread* thread = TakeRecord();
    if (!thread)
        return nullptr;
    ClearKeepingStacks(*thread);
    thread->next = cvRefOf(gScheduler.allThreads);
    gScheduler.allThreads = thread;
    thread->resultTag = CvSlotTag::None;
    thread->freeStackTop = cvJavaStackTop(*thread);
    thread->outOfMemoryError = cvRefOf(error);
    // `rootSlots[0]` must hold the Thread object. It is read after the allocation, which was given
    // the slots as roots. The object's peer is not set here; that is left to cvSetThreadPeer.
    thread->javaThread = CvRef<CvObject>{rootSlots[0]};
    return thread;
}

CvThread* cvThreadOfJavaThread(CvObject& javaThread) {
    uint32_t record = PeerWords(javaThread)[0];
    // Zero means that no record was ever attached and -1 that the thread has ended; the low word
    // alone tells them apart from a record's offset.
    if (record == 0 || record == kEndedPeerWord)
        return nullptr;
    return CvRef<CvThread>{record}.get();
}

void cvSetThreadPeer(CvObject& javaThread, CvThread* thread) {
    uint32_t* peer = PeerWords(javaThread);
    // A long, low word first: the record's offset, or -1.
    peer[0] = thread ? cvRefOf(thread).offset : kEndedPeerWord;
    peer[1] = thread ? 0 : kEndedPeerWord;
}

void cvEndThread(CvThread& thread) {
    if (CvObject* javaThread = thread.javaThread.get()) {
        WakeJoiners(*javaThread);
        cvSetThreadPeer(*javaThread, nullptr);
    }
    cvQueueRemove(thread);
    thread.state = CvThreadState::Inactive;
    if (gScheduler.current == &thread)
        gScheduler.current = nullptr;

    // A kept record stays in the all-threads list with its Java thread and stacks, and only its
    // running state is reset.
    if (thread.has(CvThreadFlag::KeepRecord)) {
        thread.flags = {};
        thread.flags.set(CvThreadFlag::KeepRecord);
        thread.savedMonitorCount = 0;
        thread.pendingException = {};
        thread.pendingExceptionClass = {};
        thread.currentFrame = nullptr;
        thread.staged.argumentWords = 0;
        thread.staged.staging = 0;
        thread.freeStackTop = cvJavaStackTop(thread);
        thread.resultTag = CvSlotTag::None;
        return;
    }
    // A record on the free list belongs to no Java thread: it must not stay the finaliser.
    if (gScheduler.finaliser == &thread)
        gScheduler.finaliser = nullptr;
    // Unlinking has to come first, since it reads the `next` that the free list is about to
    // overwrite.
    UnlinkFromAllThreads(thread);
    thread.next = cvRefOf(gScheduler.freeThreads);
    gScheduler.freeThreads = &thread;
}

void cvStopThreads() {
    CvThread* finaliser = gScheduler.finaliser;
    if (!finaliser)
        return;
    cvQueueRemove(*finaliser);
    // Nobody is woken: whoever would join the finaliser is gone with the virtual machine.
    if (CvObject* javaThread = finaliser->javaThread.get())
        javaThread->monitor = {};
    // With this flag cvEndThread resets the record in place, so `gScheduler.finaliser` goes on
    // pointing at it. Its second cvQueueRemove finds the links already cleared and does nothing.
    finaliser->flags.set(CvThreadFlag::KeepRecord);
    cvEndThread(*finaliser);
}

void cvShutdownThreads() {
    for (CvThread* list : {gScheduler.freeThreads, gScheduler.allThreads}) {
        while (list) {
            // The successor is read before the record that holds it is freed.
            CvThread* next = list->next.get();
            ReleaseRecord(list);
            list = next;
        }
    }
    cvArenaFree(gScheduler.queues);
    gScheduler = {};
}
