#pragma once
// The native event queue: what the windows of AWT components, the menus and the applet host tell
// the Java event thread. Window procedures run on the user-interface thread between and during
// slices and never call Java; each writes a small record from a fixed pool of 200 and queues it
// here, and the event thread takes the records through the natives of com/corvel/awt/XrwEvtQ.
//
// Posting coalesces pointer motion, auto-repeated keys and repeated notifications of one
// component. When the event thread waits, a post wakes it by starting a short Java thread that
// notifies the queue's monitor; that thread is made at the next run-loop step or slice, never
// inside the post, since posters run inside natives that hold heap pointers. While a container
// validation is open the event thread is parked by suspension instead.

#include <cstdint>

#include "libjava/host/plugin/applet_host_needs.h"

/// The codes of native events. Java's XrwEvtQ names the same numbers.
enum class CvNativeEventCode : int32_t {
    MousePress = 101,
    MouseRelease = 102,
    MouseMove = 103,
    MouseDrag = 104,
    MouseEnter = 105,
    MouseExit = 106,
    MouseClick = 107,
    KeyPress = 201,
    KeyRelease = 202,
    KeyType = 203,
    FocusGained = 303,
    FocusLost = 304,
    Paint = 305,
    Update = 306,
    WindowActivate = 401,
    WindowResize = 402,
    WindowMove = 403,
    WindowDeactivate = 404,
    WindowIconify = 405,
    WindowDeiconify = 406,
    WindowClose = 409,
    CtrlAction = 501,
    CtrlItemState = 502,
    CtrlAdjustment = 503,
    CtrlTextChanged = 504,
    CtrlMenuSelect = 505,
    DialogFinished = 506,
    /// The applet codes lie strictly between these two; neither is posted.
    AppletEventStart = 600,
    AppletNew = 601,
    AppletKill = 602,
    AppletStart = 603,
    AppletStop = 604,
    AppletGotFocus = 605,
    AppletUrl = 606,
    AppletSize = 607,
    AppletEventEnd = 608,
    LowMemory = 610,
};

/// Records in the pool, and so the most events that can be queued at once.
inline constexpr int32_t kNativeEventCapacity = 200;

/// One queued event. `target` is the handle of the component's peer (the `id` of its Java peer
/// object), 0 for applet events.
struct CvNativeEvent {
    CvNativeEvent* next;
    CvNativeEvent* prev;
    int32_t target;
    CvNativeEventCode code;
    /// The tick count at which the event becomes deliverable; 0 means now.
    int32_t due;
    int32_t x;
    int32_t y;
    int32_t keycode;
    int32_t keychar;
    int32_t modifiers;
    int32_t data1;
    int32_t data2;
    bool inUse;
};

/// The fields of a new event, as the posting Parts name them.
struct CvNativeEventFields {
    int32_t target = 0;
    CvNativeEventCode code = CvNativeEventCode::MouseMove;
    int32_t due = 0;
    int32_t x = 0;
    int32_t y = 0;
    int32_t keycode = 0;
    int32_t keychar = 0;
    int32_t modifiers = 0;
    int32_t data1 = 0;
    int32_t data2 = 0;
};

/// The queue: deliverable events oldest first, and events due later by due time.
struct CvNativeEventQueue {
    CvNativeEvent* readyHead;
    CvNativeEvent* readyTail;
    int32_t capacity;
    /// The due time of the first timed event; 0 when there is none.
    int32_t earliestDue;
    CvNativeEvent* timedHead;
    CvNativeEvent* timedTail;
};

/// Whether a post may merge the event into one already queued.
enum class CvCoalesce : int32_t { No = 0, Yes = 1 };

/// Resets validation and the waiting state, readies the pool and makes the queue. Answers 0 when
/// it made the queue, -1 when one existed or it could not be made (then no events are queued).
int32_t cvInitNativeEventQueue();
/// Forgets the suspended event thread, deletes the queue with its events, and leaves the pool
/// uninitialised.
void cvShutdownNativeEventQueue();
/// Returns every queued event to the pool.
void cvFlushNativeEvents();
/// Returns to the pool every queued event for which `drop` answers true.
void cvFlushNativeEventsWhere(bool (*drop)(const CvNativeEvent& event, const void* context),
                              const void* context);

/// A record from the pool, filled; null when all 200 are in use (the caller drops its event).
CvNativeEvent* cvNewNativeEvent(const CvNativeEventFields& fields);
/// Queues the event, or releases it when there is no queue; the event thread is woken if it waits.
/// Answers 0.
int32_t cvQueueNativeEvent(CvNativeEvent* event, CvCoalesce coalesce);
/// Queues an applet event whose x is the applet's handle, without coalescing; false when no
/// event record is free. The applet host posts it through its table of AWT calls.
bool cvPostAppletEvent(CvAppletEventCode code, CvHandle applet);
/// Drops the queued applet events of one applet only, so that a page's other applets still start.
void cvFlushAppletEvents(CvHandle applet);
/// Makes and queues an event; false when the pool was exhausted.
bool cvPostNativeEvent(const CvNativeEventFields& fields, CvCoalesce coalesce);
void cvFreeNativeEvent(CvNativeEvent* event);

/// Container validation: while one is open an event thread that finds nothing is suspended, and
/// it runs again when the outermost closes.
void cvBeginEventValidation();
void cvEndEventValidation();
/// False when an event thread is suspended for a validation and an event is ready; else true.
bool cvEventQueueIdle();

/// Makes the thread that wakes the event thread, when a post asked for one. The slice driver calls
/// it at the start of every slice and before every run-loop call, outside any native.
void cvWakeEventThreadIfAsked();

/// How many pool records are in use, and how many events are queued, ready or timed.
int32_t cvNativeEventsInUse();
int32_t cvQueuedNativeEventCount();

// The queue's primitives, for the natives of XrwEvtQ.
CvNativeEventQueue* cvNativeEventQueue();
/// An empty queue from cvMalloc, or null.
CvNativeEventQueue* cvNewNativeEventQueue();
/// Releases its events and frees it; null is ignored.
void cvDeleteNativeEventQueue(CvNativeEventQueue* queue);
/// Releases its events and empties it.
void cvClearNativeEventQueue(CvNativeEventQueue& queue);
void cvPutNativeEvent(CvNativeEventQueue& queue, CvNativeEvent* event, CvCoalesce coalesce);
/// The first ready event (of `code`, or any when 0), after due timed events are moved to the
/// ready list; unlinked when `remove` (only the head is ever removed). Null when there is none.
CvNativeEvent* cvTakeNativeEvent(CvNativeEventQueue& queue, bool remove, int32_t code);
bool cvHasReadyNativeEvent(const CvNativeEventQueue& queue);
/// 0 when an event is ready; the milliseconds until the first timed event; -1 when empty.
int32_t cvNativeEventWaitTime(CvNativeEventQueue& queue);

/// The event thread's side of waiting and parking.
void cvSetEventThreadWaiting(bool waiting);
bool cvEventThreadWaiting();
int32_t cvEventValidationDepth();
/// Suspends `thread` as the parked event thread, unless one is parked already.
struct CvThread;
void cvParkEventThread(CvThread& thread);
