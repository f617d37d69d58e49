#pragma once
// Monitors: the lock and the wait set of a Java object.
//
// An object gets a monitor only when it is first locked, waited on or notified; the monitor is a
// small block on the Java heap hung on word 3 of the object's header, and it lives as long as the
// object (the collector marks and moves it with the object). Releasing a monitor hands it straight
// to the first thread queued on it, so a released monitor can never be taken by a thread that did
// not queue for it. Object.wait parks the owner in the scheduler's timed or wait queue; notify and
// notifyAll move waiters from there into the monitor's entry queue.
//
// Callers check ownership and raise IllegalMonitorStateException themselves (monitorexit, the
// return of a synchronized method, wait, notify, notifyAll); the operations here assume it.

#include <cstdint>

#include "libjava/kernel/vm/heap/heap.h"
#include "libjava/kernel/vm/threads/thread.h"

/// A monitor: a heap block of kind Monitor. The header word's DeferredNotify bit is set while a
/// notifyAll is owed to the waiters of its object: the thread whose Thread object this is ended
/// while another thread owned the monitor.
struct CvMonitor {
    uint32_t header;
    uint32_t sizeWords;
    uint32_t forwarding;
    CvRef<CvThread> owner;  ///< null exactly when count is 0
    uint32_t count;         ///< how many times the owner has entered
    /// Threads in state EnteringMonitor, in the order they queued. The collector moves this header
    /// with the monitor: see cvRelocateQueue.
    CvThreadQueue entryQueue;

    bool has(CvHeaderBit bit) const { return (header & static_cast<uint32_t>(bit)) != 0; }
};
static_assert(sizeof(CvMonitor) == 32);
inline constexpr uint32_t kMonitorWords = sizeof(CvMonitor) / sizeof(uint32_t);

/// The monitor of the object held in `objectSlot`, made when it has none. Making it may collect:
/// the slot is the allocation's one root, so the caller reads the object again from it afterwards.
/// Null when no monitor can be made; the caller raises OutOfMemoryError.
[[nodiscard]] CvMonitor* cvGetMonitor(CvRef<CvObject>* objectSlot);
/// The object's monitor, or null while it has none.
CvMonitor* cvObjectMonitor(const CvObject& object);

/// True when the object has a monitor and `thread` owns it.
bool cvThreadOwnsMonitor(const CvThread& thread, const CvObject& object);

/// What cvMonitorEnter did.
enum class CvMonitorEntry : int32_t {
    /// The thread owns the monitor, one level deeper.
    Entered = 0,
    /// Another thread owns it: the thread is queued on it, in state EnteringMonitor, and must stop
    /// running; it continues as owner, count 1, once the monitor is handed to it.
    MustBlock = 1,
};
/// Enters the object's monitor, which must exist.
CvMonitorEntry cvMonitorEnter(CvThread& thread, CvObject& object);
/// Releases one level of the object's monitor, which `thread` owns; at the last level it carries
/// out an owed notifyAll and hands the monitor to the first queued thread.
void cvMonitorExit(CvThread& thread, CvObject& object);

/// What cvMonitorWait did.
enum class CvMonitorWaitResult : int32_t {
    /// A notifyAll was owed (the thread to be joined has ended): it was carried out, and the
    /// caller keeps the monitor and returns at once.
    ReturnAtOnce = 0,
    /// The caller released the monitor and waits, in the timed queue or, for a wake time of 0, 0,
    /// the wait queue; the native blocks the thread.
    Waiting = 1,
};
/// Object.wait by the owner of the object's monitor, until the absolute wake time or without a
/// time-out for 0, 0. The owner gets back its full recursion count when it owns the monitor again.
CvMonitorWaitResult cvMonitorWait(CvThread& thread, CvObject& object, uint32_t wakeHigh,
                                  uint32_t wakeLow);
/// Moves the first waiter of the object (a timed waiter before any untimed one) to the end of the
/// monitor's entry queue; nothing when none waits.
void cvMonitorNotify(CvObject& object);
/// Moves every waiter of the object, the timed ones first by wake time, then the untimed ones in
/// arrival order.
void cvMonitorNotifyAll(CvObject& object);

struct CvFrame;
/// For a synchronized frame being unwound: releases one level of its locked object's monitor when
/// `thread` owns it; otherwise takes the thread out of whatever queue it is in and forgets the
/// object it waited on.
void cvUnlockFrameMonitor(CvThread& thread, CvFrame& frame);

// Shared with the scheduler's wake-up, interrupt and thread-end paths.

/// The thread that waited on the monitor's object takes it again: owner with its saved count
/// when the monitor is free, else queued on it.
void cvReacquireMonitor(CvThread& thread, CvMonitor& monitor);
/// Every waiter of `object`, timed queue first, joins the end of the monitor's entry queue.
void cvMoveAllWaiters(CvMonitor& monitor, CvObject& object);
/// The first thread queued on the monitor becomes its owner and is made runnable; nothing when
/// none is queued.
void cvHandOffMonitor(CvMonitor& monitor);
