#include "libjava/awt/peers/events/native_event_queue.h"

#include <array>
#include <utility>

#include "libjava/awt/peers/awt_host.h"
#include "libjava/awt/peers/awt_peer.h"
#include "libjava/host/lang/java_fields.h"
#include "libjava/host/plugin/applet_host_needs.h"
#include "libjava/kernel/vm/classes/member_lookup.h"
#include "libjava/kernel/vm/exec/frames.h"
#include "libjava/kernel/vm/heap/heap.h"
#include "libjava/kernel/vm/heap/objects.h"
#include "libjava/kernel/vm/memory/allocator.h"
#include "libjava/kernel/vm/threads/thread.h"

namespace {

constexpr const char* kEventQueueClass = "com/corvel/awt/XrwEvtQ";
constexpr const char* kNotifyMethod = "eventThreadNotify";
constexpr const char* kNotifyDescriptor = "()V";
constexpr const char* kThreadClass = "java/lang/Thread";

struct EventPool {
    std::array<CvNativeEvent, kNativeEventCapacity> records{};
    int32_t nextIndex = 0;
    int32_t inUse = 0;
    bool initialised = false;
};

struct QueueState {
    CvNativeEventQueue* queue = nullptr;
    /// The event thread waits on the queue's monitor and must be woken by the next post.
    bool waiting = true;
    /// A post found the event thread waiting; the next run-loop step makes the waking thread.
    bool wakeAsked = false;
    int32_t validationDepth = 0;
    CvThread* suspendedThread = nullptr;
};

EventPool gPool;
QueueState gState;

int32_t Now() {
    return static_cast<int32_t>(cvAwtTicks());
}

// Tick counts wrap; what matters is which of two lies ahead of the other.
bool IsLater(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b)) > 0;
}

void Unlink(CvNativeEvent*& head, CvNativeEvent*& tail, CvNativeEvent& event) {
    (event.prev ? event.prev->next : head) = event.next;
    (event.next ? event.next->prev : tail) = event.prev;
    event.next = event.prev = nullptr;
}

void Append(CvNativeEvent*& head, CvNativeEvent*& tail, CvNativeEvent& event) {
    event.next = nullptr;
    event.prev = tail;
    (tail ? tail->next : head) = &event;
    tail = &event;
}

void InsertBefore(CvNativeEvent*& head, CvNativeEvent& before, CvNativeEvent& event) {
    event.next = &before;
    event.prev = before.prev;
    (before.prev ? before.prev->next : head) = &event;
    before.prev = &event;
}

void PutTimed(CvNativeEventQueue& queue, CvNativeEvent& event) {
    // After every event due earlier, before every one due at the same time or later.
    CvNativeEvent* after = queue.timedTail;
    while (after && !IsLater(event.due, after->due))
        after = after->prev;
    if (!after) {
        if (queue.timedHead)
            InsertBefore(queue.timedHead, *queue.timedHead, event);
        else
            Append(queue.timedHead, queue.timedTail, event);
    } else if (after == queue.timedTail) {
        Append(queue.timedHead, queue.timedTail, event);
    } else {
        InsertBefore(queue.timedHead, *after->next, event);
    }
    queue.earliestDue = queue.timedHead->due;
}

// An auto-repeated key press collapses into the press still pending; a release between them
// means the key went up, and the new press stands.
bool CoalesceKeyPress(CvNativeEventQueue& queue, CvNativeEvent& event) {
    for (CvNativeEvent* e = queue.readyTail; e; e = e->prev) {
        const bool keyEvent =
            e->code == CvNativeEventCode::KeyPress || e->code == CvNativeEventCode::KeyRelease;
        if (keyEvent && e->keycode == event.keycode && e->keychar == event.keychar)
            return e->code == CvNativeEventCode::KeyPress;
    }
    return false;
}

// Two scroll bars of one pane, or two items of one list, are separate adjustments: only the same
// bar (x) or the same item (data1) merges.
bool SameSubject(const CvNativeEvent& queued, const CvNativeEvent& event) {
    switch (event.code) {
    case CvNativeEventCode::CtrlAdjustment: return queued.x == event.x;
    case CvNativeEventCode::CtrlItemState: return queued.data1 == event.data1;
    default: return true;
    }
}

CvNativeEvent* FindMergeable(CvNativeEventQueue& queue, const CvNativeEvent& event) {
    for (CvNativeEvent* e = queue.readyTail; e; e = e->prev) {
        if (e->code == event.code && e->target == event.target && SameSubject(*e, event))
            return e;
    }
    return nullptr;
}

void MoveDueEvents(CvNativeEventQueue& queue) {
    if (queue.earliestDue == 0 || IsLater(queue.earliestDue, Now()))
        return;
    const int32_t now = Now();
    while (queue.timedHead && !IsLater(queue.timedHead->due, now)) {
        CvNativeEvent& event = *queue.timedHead;
        Unlink(queue.timedHead, queue.timedTail, event);
        Append(queue.readyHead, queue.readyTail, event);
    }
    queue.earliestDue = queue.timedHead ? queue.timedHead->due : 0;
}

void ReleaseAll(CvNativeEventQueue& queue) {
    for (CvNativeEvent** head : {&queue.readyHead, &queue.timedHead}) {
        for (CvNativeEvent* e = *head; e;) {
            CvNativeEvent* next = e->next;
            cvFreeNativeEvent(e);
            e = next;
        }
    }
}

// A Thread object without a constructor run, whose one frame notifies the queue's monitor.
bool StartWakingThread() {
    CvClass* queueClass = cvLibraryClass(kEventQueueClass);
    CvClass* threadClass = cvLibraryClass(kThreadClass);
    CvMethod* notify =
        queueClass ? cvFindMethod(*queueClass, kNotifyMethod, kNotifyDescriptor) : nullptr;
    if (!notify || !threadClass)
        return false;
    CvObject* object = cvAllocObject(threadClass, true, 0, nullptr);
    if (!object)
        return false;
    uint32_t javaThread = cvReferenceOf(object);
    CvThread* thread = cvNewThread(1, &javaThread);
    if (!thread)
        return false;
    cvSetThreadPeer(*cvObjectAt(javaThread), thread);
    if (cvReserveCallArgs(*thread, 0) != CvStageResult::Staged ||
        cvPushFrame(*thread, *notify, 0) != CvPushResult::Pushed) {
        cvEndThread(*thread);
        return false;
    }
    cvMakeRunnableFirst(*thread);
    return true;
}

}  // namespace

int32_t cvInitNativeEventQueue() {
    cvAwtInstallSliceHooks();
    gState.validationDepth = 0;
    gState.suspendedThread = nullptr;
    gState.waiting = true;
    gState.wakeAsked = false;
    if (!gPool.initialised) {
        gPool.records = {};
        gPool.nextIndex = 0;
        gPool.inUse = 0;
        gPool.initialised = true;
    }
    if (gState.queue)
        return -1;
    gState.queue = cvNewNativeEventQueue();
    return gState.queue ? 0 : -1;
}

void cvShutdownNativeEventQueue() {
    gState.validationDepth = 0;
    gState.suspendedThread = nullptr;
    gState.wakeAsked = false;
    gState.waiting = true;
    cvDeleteNativeEventQueue(std::exchange(gState.queue, nullptr));
    gPool.initialised = false;
}

void cvFlushNativeEvents() {
    if (gState.queue)
        cvClearNativeEventQueue(*gState.queue);
}

void cvFlushNativeEventsWhere(bool (*drop)(const CvNativeEvent&, const void*),
                              const void* context) {
    CvNativeEventQueue* queue = gState.queue;
    if (!queue)
        return;
    for (auto [head, tail] : {std::pair{&queue->readyHead, &queue->readyTail},
                              std::pair{&queue->timedHead, &queue->timedTail}}) {
        for (CvNativeEvent* e = *head; e;) {
            CvNativeEvent* next = e->next;
            if (drop(*e, context)) {
                Unlink(*head, *tail, *e);
                cvFreeNativeEvent(e);
            }
            e = next;
        }
    }
    queue->earliestDue = queue->timedHead ? queue->timedHead->due : 0;
}

CvNativeEvent* cvNewNativeEvent(const CvNativeEventFields& fields) {
    if (!gPool.initialised || gPool.inUse >= kNativeEventCapacity)
        return nullptr;
    while (gPool.records[static_cast<size_t>(gPool.nextIndex)].inUse)
        gPool.nextIndex = (gPool.nextIndex + 1) % kNativeEventCapacity;
    CvNativeEvent& event = gPool.records[static_cast<size_t>(gPool.nextIndex)];
    gPool.inUse++;
    event = CvNativeEvent{.next = nullptr,
                          .prev = nullptr,
                          .target = fields.target,
                          .code = fields.code,
                          .due = fields.due,
                          .x = fields.x,
                          .y = fields.y,
                          .keycode = fields.keycode,
                          .keychar = fields.keychar,
                          .modifiers = fields.modifiers,
                          .data1 = fields.data1,
                          .data2 = fields.data2,
                          .inUse = true};
    return &event;
}

void cvFreeNativeEvent(CvNativeEvent* event) {
    if (!event || !event->inUse)
        return;
    if (event->target)
        cvAwtForgetPendingEvent(event->target, *event);
    event->inUse = false;
    event->next = event->prev = nullptr;
    gPool.inUse--;
}

void cvPutNativeEvent(CvNativeEventQueue& queue, CvNativeEvent* event, CvCoalesce coalesce) {
    if (event->due != 0 && IsLater(event->due, Now())) {
        PutTimed(queue, *event);
        return;
    }
    event->due = 0;
    if (coalesce == CvCoalesce::Yes) {
        if (event->code == CvNativeEventCode::KeyPress) {
            if (CoalesceKeyPress(queue, *event)) {
                cvFreeNativeEvent(event);
                return;
            }
        } else if (CvNativeEvent* queued = FindMergeable(queue, *event)) {
            queued->x = event->x;
            queued->y = event->y;
            queued->keycode = event->keycode;
            queued->keychar = event->keychar;
            queued->modifiers = event->modifiers;
            queued->data1 = event->data1;
            queued->data2 = event->data2;
            cvFreeNativeEvent(event);
            return;
        }
    }
    Append(queue.readyHead, queue.readyTail, *event);
}

int32_t cvQueueNativeEvent(CvNativeEvent* event, CvCoalesce coalesce) {
    if (!event)
        return 0;
    if (!gState.queue) {
        cvFreeNativeEvent(event);
        return 0;
    }
    cvPutNativeEvent(*gState.queue, event, coalesce);
    if (gState.waiting)
        gState.wakeAsked = true;
    cvAwtArmHostTimer();
    return 0;
}

bool cvPostNativeEvent(const CvNativeEventFields& fields, CvCoalesce coalesce) {
    CvNativeEvent* event = cvNewNativeEvent(fields);
    if (!event)
        return false;
    (void)cvQueueNativeEvent(event, coalesce);
    return true;
}

bool cvPostAppletEvent(CvAppletEventCode code, CvHandle applet) {
    return cvPostNativeEvent(
        {.target = 0, .code = static_cast<CvNativeEventCode>(code), .x = applet.word},
        CvCoalesce::No);
}

void cvFlushAppletEvents(CvHandle applet) {
    cvFlushNativeEventsWhere(
        [](const CvNativeEvent& event, const void* context) {
            const bool appletEvent = event.code > CvNativeEventCode::AppletEventStart &&
                                     event.code < CvNativeEventCode::AppletEventEnd;
            return appletEvent && event.target == 0 &&
                   event.x == static_cast<const CvHandle*>(context)->word;
        },
        &applet);
}

void cvWakeEventThreadIfAsked() {
    if (!gState.wakeAsked)
        return;
    gState.wakeAsked = false;
    if (!gState.waiting || !gState.queue)
        return;
    // A failure leaves the flag set, so that the next post tries again.
    if (StartWakingThread())
        gState.waiting = false;
}

CvNativeEvent* cvTakeNativeEvent(CvNativeEventQueue& queue, bool remove, int32_t code) {
    MoveDueEvents(queue);
    CvNativeEvent* found = queue.readyHead;
    if (code != 0) {
        while (found && static_cast<int32_t>(found->code) != code)
            found = found->next;
    }
    if (found && remove && found == queue.readyHead)
        Unlink(queue.readyHead, queue.readyTail, *found);
    return found;
}

bool cvHasReadyNativeEvent(const CvNativeEventQueue& queue) {
    return queue.readyHead != nullptr;
}

int32_t cvNativeEventWaitTime(CvNativeEventQueue& queue) {
    MoveDueEvents(queue);
    if (queue.readyHead)
        return 0;
    if (!queue.timedHead)
        return -1;
    const int32_t wait = static_cast<int32_t>(static_cast<uint32_t>(queue.earliestDue) -
                                              static_cast<uint32_t>(Now()));
    return wait > 0 ? wait : 0;
}

void cvBeginEventValidation() {
    gState.validationDepth++;
}

void cvEndEventValidation() {
    if (gState.validationDepth <= 0)
        return;
    if (--gState.validationDepth == 0 && gState.suspendedThread) {
        cvResumeThread(*gState.suspendedThread);
        gState.suspendedThread = nullptr;
    }
}

bool cvEventQueueIdle() {
    const bool ready = gState.queue && cvHasReadyNativeEvent(*gState.queue);
    return !(gState.suspendedThread && ready);
}

int32_t cvNativeEventsInUse() {
    return gPool.inUse;
}

int32_t cvQueuedNativeEventCount() {
    int32_t count = 0;
    if (gState.queue) {
        for (const CvNativeEvent* head : {gState.queue->readyHead, gState.queue->timedHead}) {
            for (const CvNativeEvent* e = head; e; e = e->next)
                count++;
        }
    }
    return count;
}

CvNativeEventQueue* cvNativeEventQueue() {
    return gState.queue;
}

CvNativeEventQueue* cvNewNativeEventQueue() {
    auto* queue = static_cast<CvNativeEventQueue*>(cvMalloc(sizeof(CvNativeEventQueue)));
    if (queue) {
        *queue = CvNativeEventQueue{};
        queue->capacity = kNativeEventCapacity;
    }
    return queue;
}

void cvClearNativeEventQueue(CvNativeEventQueue& queue) {
    ReleaseAll(queue);
    queue = CvNativeEventQueue{};
    queue.capacity = kNativeEventCapacity;
}

void cvDeleteNativeEventQueue(CvNativeEventQueue* queue) {
    if (!queue)
        return;
    ReleaseAll(*queue);
    cvFree(queue);
}

void cvSetEventThreadWaiting(bool waiting) {
    gState.waiting = waiting;
}

bool cvEventThreadWaiting() {
    return gState.waiting;
}

int32_t cvEventValidationDepth() {
    return gState.validationDepth;
}

void cvParkEventThread(CvThread& thread) {
    if (gState.suspendedThread)
        return;
    cvSuspendThread(thread);
    gState.suspendedThread = &thread;
}
