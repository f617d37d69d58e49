/*
 * Implements object locking by moving thread records between queues; nothing here switches threads
 * itself. A contended enter queues the thread on the monitor, a wait parks it with the scheduler,
 * and a notify moves it from there to the entry queue. Ownership then comes by hand-off: the next
 * owner and its count are written into the monitor before that thread is made runnable. A thread
 * has one pair of links and so can be in one queue only, hence the removal before each append.
 */
#include "libjava/kernel/vm/threads/monitor.h"

#include "libjava/kernel/vm/exec/frames.h"

namespace {

uint32_t HeaderBit(CvHeaderBit bit) {
    return static_cast<uint32_t>(bit);
}

CvMonitor* MonitorOf(CvObject& object) {
    return object.monitor.get();
}

// A waiter of the monitor's object joins the end of its entry queue; its saved count stays, so
// that it gets its full recursion count back with the monitor.
void MoveWaiter(CvMonitor& monitor, CvThread& thread) {
    cvQueueRemove(thread);
    thread.waitingOn = {};
    thread.wakeHigh = 0;
    thread.wakeLow = 0;
    thread.state = CvThreadState::EnteringMonitor;
    cvQueueAppend(monitor.entryQueue, thread);
}

// Carries out a notifyAll owed since the thread of this Thread object ended; false when none is.
bool CarryOutDeferredNotify(CvMonitor& monitor, CvObject& object) {
    if (!monitor.has(CvHeaderBit::DeferredNotify))
        return false;
    monitor.header &= ~HeaderBit(CvHeaderBit::DeferredNotify);
    cvMoveAllWaiters(monitor, object);
    return true;
}

}  // namespace

CvMonitor* cvGetMonitor(CvRef<CvObject>* objectSlot) {
    if (CvMonitor* monitor = MonitorOf(*objectSlot->get()))
        return monitor;
    // The allocation may move the object, so the slot is passed as the root and the object is read
    // from it again below; a pointer taken before this call could be stale.
    CvObject* block =
        cvAllocHeapBlock(CvBlockKind::Monitor, kMonitorWords, true, 1, &objectSlot->offset);
    if (!block)
        return nullptr;
    auto* monitor = reinterpret_cast<CvMonitor*>(block);
    cvInitQueue(monitor->entryQueue);
    objectSlot->get()->monitor = cvRefOf(monitor);
    return monitor;
}

CvMonitor* cvObjectMonitor(const CvObject& object) {
    return object.monitor.get();
}

bool cvThreadOwnsMonitor(const CvThread& thread, const CvObject& object) {
    CvMonitor* monitor = object.monitor.get();
    return monitor && monitor->owner == cvRefOf(&thread);
}

CvMonitorEntry cvMonitorEnter(CvThread& thread, CvObject& object) {
    CvMonitor& monitor = *MonitorOf(object);
    if (monitor.owner && monitor.owner != cvRefOf(&thread)) {
        cvQueueRemove(thread);
        // The hand-off sets the count to this plus one, so a thread that blocked on entering
        // starts with count 1.
        thread.savedMonitorCount = 0;
        thread.state = CvThreadState::EnteringMonitor;
        cvQueueAppend(monitor.entryQueue, thread);
        return CvMonitorEntry::MustBlock;
    }
    monitor.owner = cvRefOf(&thread);
    monitor.count++;
    return CvMonitorEntry::Entered;
}

void cvMonitorExit(CvThread& /*thread*/, CvObject& object) {
    CvMonitor& monitor = *MonitorOf(object);
    // Callers check ownership; a free monitor has no level to release.
    if (monitor.count == 0)
        return;
    if (--monitor.count > 0)
        return;
    monitor.owner = {};
    // Owed waiters must join the entry queue before the hand-off. The other way round, a monitor
    // with an empty queue would stay free while the waiters sat in it with no release to come that
    // hands it on.
    CarryOutDeferredNotify(monitor, object);
    cvHandOffMonitor(monitor);
}

CvMonitorWaitResult cvMonitorWait(CvThread& thread, CvObject& object, uint32_t wakeHigh,
                                  uint32_t wakeLow) {
    CvMonitor& monitor = *MonitorOf(object);
    // The notification that the caller would wait for is already due, so owner and count are left
    // as they are.
    if (CarryOutDeferredNotify(monitor, object))
        return CvMonitorWaitResult::ReturnAtOnce;
    thread.waitingOn = cvRefOf(&object);
    // Taken before the count is cleared. An owner three levels deep saves 2, and gets 2 + 1 = 3
    // back from cvHandOffMonitor or cvReacquireMonitor.
    thread.savedMonitorCount = monitor.count - 1;
    monitor.owner = {};
    monitor.count = 0;
    cvHandOffMonitor(monitor);
    cvSleepThread(thread, wakeHigh, wakeLow);
    return CvMonitorWaitResult::Waiting;
}

void cvMonitorNotify(CvObject& object) {
    CvMonitor* monitor = MonitorOf(object);
    if (!monitor)
        return;
    CvRef<CvObject> waitedOn = cvRefOf(&object);
    for (CvThreadQueue** queue = cvScheduler().waitQueueTable; *queue; queue++) {
        for (CvThread* thread = cvQueueFirst(**queue); thread; thread = cvQueueNext(*thread)) {
            if (thread->waitingOn == waitedOn) {
                MoveWaiter(*monitor, *thread);
                return;
            }
        }
    }
}

void cvMonitorNotifyAll(CvObject& object) {
    if (CvMonitor* monitor = MonitorOf(object))
        cvMoveAllWaiters(*monitor, object);
}

void cvMoveAllWaiters(CvMonitor& monitor, CvObject& object) {
    CvRef<CvObject> waitedOn = cvRefOf(&object);
    for (CvThreadQueue** queue = cvScheduler().waitQueueTable; *queue; queue++) {
        CvThread* thread = cvQueueFirst(**queue);
        while (thread) {
            // Read before the move, which relinks the thread into the entry queue; afterwards its
            // successor would be one from that queue.
            CvThread* next = cvQueueNext(*thread);
            if (thread->waitingOn == waitedOn)
                MoveWaiter(monitor, *thread);
            thread = next;
        }
    }
}

void cvHandOffMonitor(CvMonitor& monitor) {
    CvThread* next = cvQueueFirst(monitor.entryQueue);
    if (!next)
        return;
    cvQueueRemove(*next);
    monitor.owner = cvRefOf(next);
    monitor.count = next->savedMonitorCount + 1;
    next->savedMonitorCount = 0;
    cvMakeRunnable(*next);
}

void cvReacquireMonitor(CvThread& thread, CvMonitor& monitor) {
    cvQueueRemove(thread);
    thread.waitingOn = {};
    if (!monitor.owner) {
        monitor.owner = cvRefOf(&thread);
        monitor.count = thread.savedMonitorCount + 1;
        thread.savedMonitorCount = 0;
        cvMakeRunnable(thread);
        return;
    }
    // The saved count is kept here, unlike in the free case above, because cvHandOffMonitor still
    // needs it.
    thread.state = CvThreadState::EnteringMonitor;
    cvQueueAppend(monitor.entryQueue, thread);
}

void cvUnlockFrameMonitor(CvThread& thread, CvFrame& frame) {
    CvObject* locked = frame.common.lockedObject.get();
    if (!locked)
        return;
    if (cvThreadOwnsMonitor(thread, *locked)) {
        cvMonitorExit(thread, *locked);
        return;
    }
    // Left in an entry queue, the thread would later be made owner on behalf of a frame that has
    // been unwound.
    cvQueueRemove(thread);
    thread.waitingOn = {};
}
