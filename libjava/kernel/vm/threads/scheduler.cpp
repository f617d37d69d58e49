// Which green thread runs next, and how threads leave and rejoin the run queue.

#include "libjava/kernel/vm/exec/vm_exceptions.h"
#include "libjava/kernel/vm/heap/heap.h"
#include "libjava/kernel/vm/support/vm_clock.h"
#include "libjava/kernel/vm/threads/monitor.h"
#include "libjava/kernel/vm/threads/thread.h"

namespace {

// The scheduler's state answers a wait longer than this with this.
constexpr int32_t kLongestWaitMs = 0x7FFFFFFF;

// The state answers for "run now", "only waiting without a time-out" and "nothing ever again".
constexpr int32_t kCanRunNow = 1;
// Also the answer when a suspended thread that is not a system thread is in the run queue and no
// timed wait is pending.
constexpr int32_t kOnlyUntimedWaits = -1;
constexpr int32_t kNothingLeft = 0;

uint64_t WakeTime(const CvThread& thread) {
    // Widened before the shift, since a 32-bit value cannot be shifted by 32. High 1 and low 5
    // give 4294967301.
    return (uint64_t{thread.wakeHigh} << 32) | thread.wakeLow;
}

uint64_t Now() {
    uint32_t high = 0;
    uint32_t low = 0;
    cvCurrentTimeMillis(high, low);
    return (uint64_t{high} << 32) | low;
}

CvSchedulerQueues& Queues() {
    return *cvScheduler().queues;
}

// Equal wake times keep their arrival order.
void InsertTimed(CvThread& thread) {
    uint64_t wake = WakeTime(thread);
    // Stops at the first strictly later thread. With 100, 200, 200 queued, a wake time of 150 goes
    // before the first 200, and another 200 goes to the end.
    for (CvThread* queued = cvQueueFirst(Queues().timed); queued; queued = cvQueueNext(*queued)) {
        if (WakeTime(*queued) > wake) {
            cvQueueInsertBefore(*queued, thread);
            return;
        }
    }
    cvQueueAppend(Queues().timed, thread);
}

// A thread taken out of the timed or wait queue continues: a sleeper runs again, a waiter takes
// its object's monitor back or queues for it.
void Resume(CvThread& thread) {
    thread.wakeHigh = 0;
    thread.wakeLow = 0;
    // Null for a plain sleeper, which goes straight to the run queue. For a waiter,
    // cvReacquireMonitor clears the field and decides between owning and queueing.
    CvObject* waitedOn = thread.waitingOn.get();
    CvMonitor* monitor = waitedOn ? cvObjectMonitor(*waitedOn) : nullptr;
    if (monitor) {
        cvReacquireMonitor(thread, *monitor);
        return;
    }
    thread.waitingOn = {};
    cvMakeRunnable(thread);
}

}  // namespace

void cvMakeRunnable(CvThread& thread) {
    // Does nothing for a thread in no queue, so callers may pass one whether or not they have
    // unlinked it.
    cvQueueRemove(thread);
    thread.state = CvThreadState::Runnable;
    cvQueueAppend(Queues().run, thread);
}

void cvMakeRunnableFirst(CvThread& thread) {
    cvQueueRemove(thread);
    thread.state = CvThreadState::Runnable;
    cvQueuePrepend(Queues().run, thread);
}

CvThread* cvNextRunnableThread() {
    CvScheduler& scheduler = cvScheduler();
    CvThread* finaliser = scheduler.finaliser;
    if (finaliser && !finaliser->has(CvThreadFlag::Suspended) &&
        finaliser->state == CvThreadState::Runnable) {
        // The chosen thread leaves the run queue but keeps state Runnable, so that state alone
        // does not mean that it is queued. cvYieldThread puts it back without having to set the
        // state.
        cvQueueRemove(*finaliser);
        scheduler.current = finaliser;
        return finaliser;
    }
    for (CvThread* thread = cvQueueFirst(Queues().run); thread; thread = cvQueueNext(*thread)) {
        if (thread->has(CvThreadFlag::Suspended))
            continue;
        cvQueueRemove(*thread);
        scheduler.current = thread;
        return thread;
    }
    return nullptr;
}

void cvYieldThread(CvThread& thread) {
    cvScheduler().current = nullptr;
    cvQueueRemove(thread);
    cvQueueAppend(Queues().run, thread);
}

void cvSleepThread(CvThread& thread, uint32_t wakeHigh, uint32_t wakeLow) {
    cvQueueRemove(thread);
    // The wake time must be in the record before the queue is chosen, because WakeTime and
    // InsertTimed read it from there.
    thread.wakeHigh = wakeHigh;
    thread.wakeLow = wakeLow;
    thread.state = CvThreadState::Waiting;
    if (WakeTime(thread) == 0)
        cvQueueAppend(Queues().wait, thread);
    else
        InsertTimed(thread);
}

void cvWakeTimedThreads() {
    uint64_t now = Now();
    while (CvThread* thread = cvQueueFirst(Queues().timed)) {
        // The queue is sorted by wake time, so the first thread not yet due ends the scan. Resume
        // puts threads in other queues, so the loop shortens this one on every pass.
        if (WakeTime(*thread) > now)
            break;
        cvQueueRemove(*thread);
        Resume(*thread);
    }
}

int32_t cvSchedulerState() {
    CvScheduler& scheduler = cvScheduler();
    if (scheduler.stopped)
        return kNothingLeft;
    int32_t note = kNothingLeft;
    for (CvThread* thread = cvQueueFirst(Queues().run); thread; thread = cvQueueNext(*thread)) {
        if (thread->has(CvThreadFlag::System))
            continue;
        if (!thread->has(CvThreadFlag::Suspended))
            return kCanRunNow;
        // Remembered rather than returned, because a timed wait found below gives a more exact
        // answer. It also keeps the stopped flag from being set while a suspended thread could
        // still be resumed.
        note = kOnlyUntimedWaits;
    }
    if (CvThread* next = cvQueueFirst(Queues().timed)) {
        uint64_t now = Now();
        uint64_t wake = WakeTime(*next);
        // Tested before the subtraction, which is unsigned: a wake time already past would wrap to
        // a huge wait.
        if (wake <= now)
            return kCanRunNow;
        uint64_t wait = wake - now;
        // A wait of 3000000000 ms does not fit the result and is answered as 2147483647.
        return wait > kLongestWaitMs ? kLongestWaitMs : static_cast<int32_t>(wait);
    }
    for (CvThread* thread = cvQueueFirst(Queues().wait); thread; thread = cvQueueNext(*thread)) {
        if (!thread->has(CvThreadFlag::System))
            return kOnlyUntimedWaits;
    }
    // Threads queued on monitors are not counted: when only they are left, they wait for each
    // other for ever.
    if (note == kNothingLeft)
        scheduler.stopped = true;
    return note;
}

void cvSuspendThread(CvThread& thread) {
    // Only the flag changes. A suspended sleeper is still woken on time, then stays in the run
    // queue, passed over, until the flag is cleared.
    thread.flags.set(CvThreadFlag::Suspended);
}

void cvResumeThread(CvThread& thread) {
    thread.flags.clear(CvThreadFlag::Suspended);
}

bool cvTakeAsynchronousException(CvThread& thread) {
    if (!thread.has(CvThreadFlag::RaisePending))
        return false;
    thread.flags.clear(CvThreadFlag::RaisePending);
    // If a stop is followed by an interrupt before the thread runs, both are pending: the stop's
    // throwable wins, and Interrupted stays set for the thread to see later.
    bool stopPending = thread.pendingException || thread.pendingExceptionClass;
    if (thread.has(CvThreadFlag::Interrupted) && !stopPending) {
        thread.flags.clear(CvThreadFlag::Interrupted);
        cvRaise(thread, CvVmException::InterruptedException);
    }
    return true;
}

void cvInterruptThread(CvThread& thread, bool stop) {
    // A thread queued on a monitor is not woken, even by a stop; it keeps its place, and the flags
    // take effect once it owns the monitor and runs.
    if (thread.state == CvThreadState::Waiting) {
        cvQueueRemove(thread);
        // A waiter may go from here into its monitor's entry queue, so the exception is raised
        // only after it owns the monitor again.
        Resume(thread);
        thread.flags.set(CvThreadFlag::RaisePending);
    }
    thread.flags.set(CvThreadFlag::Interrupted);
    if (stop) {
        thread.flags.clear(CvThreadFlag::Interrupted);
        // cvNextRunnableThread skips suspended threads, so a stopped one could not run to raise
        // its exception with this flag set.
        thread.flags.clear(CvThreadFlag::Suspended);
        thread.flags.set(CvThreadFlag::RaisePending);
    }
}

bool cvTestInterrupted(CvThread& thread, bool clear) {
    // Read before the clear, so the caller learns the old value.
    bool interrupted = thread.has(CvThreadFlag::Interrupted);
    if (clear)
        thread.flags.clear(CvThreadFlag::Interrupted);
    return interrupted;
}

void cv_vm_stop() {
    // From now on cvSchedulerState answers 0 before looking at a queue; cvInitScheduler resets the
    // flag.
    cvScheduler().stopped = true;
}
