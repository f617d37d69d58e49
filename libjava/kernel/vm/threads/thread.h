#pragma once
// Green threads and their scheduler.
//
// Java threads are green threads: the virtual machine runs on one operating-system thread and
// switches between Java threads itself, only between steps of the run loop. Each Java thread has a
// CvThread record, a Java stack that its frames, staged calls and native slots are pushed on
// (exec/frames.h), and a machine stack on which the natives it calls run (machine_stack.h).
//
// There are no priorities: the run queue is served in order, except that the finaliser thread
// always runs first when it can. Monitors (monitor.h) use the same queues.
//
// Thread records and the scheduler's queue headers lie in the arena, because monitors on the Java
// heap link threads into their entry queues by 32-bit words. The stack fields of a record hold
// native pointers; everything that the heap can see is a CvRef.

#include <cstdint>

#include "libjava/kernel/vm/classes/class_model.h"
#include "libjava/kernel/vm/exec/slot_tag.h"
#include "libjava/kernel/vm/memory/arena.h"
#include "libjava/kernel/vm/threads/machine_stack.h"

struct CvFrame;
struct CvMonitor;
struct CvObject;
struct CvThread;

// ---------------------------------------------------------------------------------------------
// Queues

/// The two links of a node of a thread queue. A thread is a node (its first field); so are the two
/// ends of every queue header, which is what lets insertion and removal skip the empty-list tests.
struct CvQueueLinks {
    CvRef<CvQueueLinks> successor;
    CvRef<CvQueueLinks> predecessor;
};

/// A queue of threads: the run queue, the timed and wait queues, or one monitor's entry queue.
/// Its first two words act as the head node {successor = first, predecessor = 0} and its last two
/// as the tail node {successor = 0, predecessor = last}; an empty queue has first = the tail node
/// and last = the head node. A header therefore names itself: one that moves (a monitor's, when
/// the collector compacts) must be relinked with cvRelocateQueue.
struct CvThreadQueue {
    CvRef<CvQueueLinks> first;
    uint32_t endMark;  ///< always 0: the head node's predecessor and the tail node's successor
    CvRef<CvQueueLinks> last;
};
static_assert(sizeof(CvThreadQueue) == 12);

/// Makes `queue` empty, where it lies in the arena.
void cvInitQueue(CvThreadQueue& queue);
/// True when no thread is in `queue`.
bool cvQueueIsEmpty(const CvThreadQueue& queue);
/// The first thread of `queue`, or null.
CvThread* cvQueueFirst(const CvThreadQueue& queue);
/// The thread after `thread` in its queue, or null at the end.
CvThread* cvQueueNext(const CvThread& thread);
/// Appends `thread`, which must be in no queue.
void cvQueueAppend(CvThreadQueue& queue, CvThread& thread);
/// Puts `thread`, which must be in no queue, at the front.
void cvQueuePrepend(CvThreadQueue& queue, CvThread& thread);
/// Puts `thread`, which must be in no queue, before `before`, which is in one.
void cvQueueInsertBefore(CvThread& before, CvThread& thread);
/// Takes `thread` out of whatever queue it is in; nothing when it is in none.
void cvQueueRemove(CvThread& thread);
/// Before the header at `queue` is moved to arena offset `newOffset`: rewrites the links that
/// name it (its own, or its end threads') so that they are right once it lies there.
void cvRelocateQueue(CvThreadQueue& queue, uint32_t newOffset);

// ---------------------------------------------------------------------------------------------
// The thread record

/// Bits of a thread's flags.
enum class CvThreadFlag : uint32_t {
    /// The finaliser thread once it is set up; never counts as work that is left.
    System = 1,
    /// Keep the record when the thread ends (set at VM stop for the finaliser thread).
    KeepRecord = 2,
    Suspended = 4,
    Interrupted = 8,
    /// An exception is to be raised in the thread when it next runs.
    RaisePending = 16,
};

/// A thread's flags word.
struct CvThreadFlags {
    uint32_t bits = 0;

    bool has(CvThreadFlag flag) const { return (bits & static_cast<uint32_t>(flag)) != 0; }
    void set(CvThreadFlag flag) { bits |= static_cast<uint32_t>(flag); }
    void clear(CvThreadFlag flag) { bits &= ~static_cast<uint32_t>(flag); }
};

/// Where a thread is in its life.
enum class CvThreadState : uint32_t {
    /// Not started, or ended; in no queue.
    Inactive = 0,
    /// In the run queue, or the current thread.
    Runnable = 1,
    /// In a monitor's entry queue, waiting to own it.
    EnteringMonitor = 2,
    /// In the timed or the wait queue: sleeping, or waiting on an object.
    Waiting = 3,
};

/// A call staged by virtual-machine code (exec/frames.h, cvReserveCallArgs): argument words and
/// their tags carved below the free stack top until cvPushFrame takes them.
struct CvStagedCall {
    uint32_t active;  ///< 1 while a call is staged
    uint16_t argumentWords;
    uint16_t staging;  ///< used by the staging; cleared with the count
    uint32_t* arguments;
    CvSlotTag* tags;
};

/// One Java thread. Made by cvNewThread in the arena; on the list of all threads while it lives,
/// then on the free list, keeping its two stacks, until tear-down.
struct CvThread {
    /// The thread's place in the run, timed or wait queue or a monitor's entry queue; both links
    /// 0 when it is in none. Must stay the first field: a queue node is a thread.
    CvQueueLinks queue;
    /// The list of all threads, or the free list.
    CvRef<CvThread> next;
    CvThreadFlags flags;
    CvThreadState state;
    /// The recursion count, less one, that the thread gets back when it owns the monitor again
    /// after a wait; 0 when it blocked on entering.
    uint32_t savedMonitorCount;
    /// When a sleep or timed wait ends, in milliseconds since 1970 (vm_clock.h); 0, 0 for never.
    uint32_t wakeHigh;
    uint32_t wakeLow;

    // The objects that the thread holds: collector roots, updated when their objects move.
    CvRef<CvObject> javaThread;        ///< the java/lang/Thread (or a subclass)
    CvRef<CvObject> outOfMemoryError;  ///< made with the record, so the thread can always throw one
    CvRef<CvObject> waitingOn;         ///< the object of Object.wait; null otherwise
    CvRef<CvObject> pendingException;  ///< the object to throw; null when only the class is known
    CvRef<CvClass> pendingExceptionClass;

    // The Java stack: its frames grow down from the top towards stackBase.
    uint32_t* freeStackTop;
    CvFrame* currentFrame;
    CvStagedCall staged;

    /// The result of the last call: its tag (CvSlotTag::None for void) and words, low first.
    CvSlotTag resultTag;
    uint32_t result[2];

    /// The interpreter's remaining branch budget (exec/run_status.h, CV_RUN_SLICE_END).
    int32_t budget;

    /// The lowest usable word of the Java stack, which has cvJavaStackBytes() bytes.
    uint32_t* stackBase;
    /// The machine stack's key and its lowest usable byte.
    CvStackDonor* stackDonor;
    uint8_t* machineStackBase;

    bool has(CvThreadFlag flag) const { return flags.has(flag); }
};

/// The Java stack's last word, where the free stack top of a thread without frames stands.
uint32_t* cvJavaStackTop(const CvThread& thread);

/// Word slots of java/lang/Thread that the virtual machine reads; the class library keeps "peer"
/// its first field.
enum class CvThreadObjectField : uint32_t {
    /// A long: its first word holds the thread record's offset; 0 before start, -1 after the end.
    Peer = 0,
};

// ---------------------------------------------------------------------------------------------
// The scheduler

/// The scheduler's queue headers, in the arena: made by cvInitScheduler, freed by
/// cvShutdownThreads.
struct CvSchedulerQueues {
    CvThreadQueue run;    ///< runnable threads, in order
    CvThreadQueue timed;  ///< waiting with a wake time, by wake time; equal times in arrival order
    CvThreadQueue wait;   ///< waiting without a time-out, in arrival order
};

/// How many queues notify and notifyAll search, in this order: the timed queue, the wait queue.
inline constexpr int kWaitQueueCount = 2;

/// The scheduler; one per process.
struct CvScheduler {
    CvSchedulerQueues* queues;
    /// The timed queue, the wait queue and a null end mark.
    CvThreadQueue* waitQueueTable[kWaitQueueCount + 1];
    CvThread* allThreads;   ///< through the next link
    CvThread* freeThreads;  ///< ended records with their stacks, reused first
    CvThread* current;      ///< the thread that the run loop is running
    /// The thread whose Java object is a java/lang/Brevo, registered by Thread.start0.
    CvThread* finaliser;
    bool stopped;
    /// The configured stack size in words; the Java stack of each thread has twice its bytes.
    uint32_t stackWords;
};

/// The process's scheduler.
CvScheduler& cvScheduler();

/// Bytes of each thread's Java stack: twice the configured words' bytes, since frame records with
/// 8-byte pointers are nearly twice the size that the stack size was chosen for.
uint32_t cvJavaStackBytes();

/// Empties all queues and lists, clears the finaliser thread and the stopped flag and records the
/// stack size. The queue headers are made in the arena at the first set-up after tear-down:
/// OutOfMemoryError when they cannot be, else Done.
[[nodiscard]] CvJavaError cvInitScheduler(uint32_t stackWords);

/// A new thread record in state Inactive and in no queue, with its OutOfMemoryError made and its
/// Java Thread object read again from rootSlots[0] (making the error may collect, and the root
/// slots follow it). The caller pushes its first frame and makes it runnable. Null when the error,
/// the record or a stack cannot be had; the caller raises OutOfMemoryError.
[[nodiscard]] CvThread* cvNewThread(int32_t rootCount, uint32_t* rootSlots);

/// State Runnable, at the end of the run queue.
void cvMakeRunnable(CvThread& thread);
/// Taken out of its queue and put at the front of the run queue, runnable.
void cvMakeRunnableFirst(CvThread& thread);
/// The thread to run next, which becomes the current thread: the finaliser thread when it is
/// runnable and not suspended, else the first thread of the run queue that is not suspended.
/// Null, with the current thread left as it was, when there is none.
CvThread* cvNextRunnableThread();
/// Clears the current thread and appends `thread` to the run queue; its state is unchanged.
void cvYieldThread(CvThread& thread);
/// State Waiting until the wake time, in the timed queue; 0, 0 waits in the wait queue until an
/// interrupt or stop.
void cvSleepThread(CvThread& thread, uint32_t wakeHigh, uint32_t wakeLow);
/// Moves every thread whose wake time has come to where it continues: a sleeper to the run queue,
/// a timed waiter to its monitor (owner when it is free, else its entry queue).
void cvWakeTimedThreads();
/// 1 when a thread can run now; n > 1 the milliseconds until the next timed wake-up; -1 when only
/// suspended threads or threads waiting without time-out remain; 0 when the virtual machine has
/// stopped or nothing can ever run again (which also sets the stopped flag).
int32_t cvSchedulerState();

/// Sets the Suspended flag; a suspended runnable thread keeps its place and is skipped.
void cvSuspendThread(CvThread& thread);
/// Clears the Suspended flag.
void cvResumeThread(CvThread& thread);
/// For the run loop, as it takes `thread` to run: when RaisePending is set, clears it and answers
/// true, and the run loop dispatches the pending exception. An interrupt that woke the thread
/// becomes InterruptedException (and clears Interrupted), unless a stop's throwable is still
/// pending: that one is raised, and the thread stays interrupted.
bool cvTakeAsynchronousException(CvThread& thread);
/// interrupt() when `stop` is false: a sleeping or waiting thread is woken with Interrupted and
/// RaisePending; any other only gets Interrupted. With `stop`, delivers an asynchronous exception
/// (Thread.stop) whose throwable the caller has put in the pending exception: the thread is woken
/// likewise, resumed and not interrupted, and raises it when it next runs.
void cvInterruptThread(CvThread& thread, bool stop);
/// The Interrupted flag, cleared when `clear` (Thread.interrupted clears, isInterrupted does not).
bool cvTestInterrupted(CvThread& thread, bool clear);

/// The end of a thread: threads joining it are woken (at once when its Thread object's monitor is
/// free, else when the owner releases or waits), its Thread object's peer becomes -1 and the record
/// goes to the free list, or is emptied in place with KeepRecord.
void cvEndThread(CvThread& thread);
/// At VM stop: the finaliser thread is ended with KeepRecord and its Thread object's monitor
/// dropped, so that the exit pass can run native finalizers on its stack.
void cvStopThreads();
/// Sets the stopped flag.
void cv_vm_stop();
/// At tear-down, before the arena is reset: every record gives its stacks back and is freed, and
/// so are the queue headers; cvInitScheduler makes them again.
void cvShutdownThreads();

/// The thread record named by a java/lang/Thread's peer; null before start and after the end.
CvThread* cvThreadOfJavaThread(CvObject& javaThread);
/// Stores `thread` in a java/lang/Thread's peer, or -1 (ended) for null.
void cvSetThreadPeer(CvObject& javaThread, CvThread* thread);
