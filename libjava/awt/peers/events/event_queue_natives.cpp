// The natives of com/corvel/awt/XrwEvtQ, through which the Java event thread takes native events.

#include "libjava/awt/peers/events/native_event_queue.h"
#include "libjava/host/lang/java_fields.h"
#include "libjava/host/lang/native_results.h"
#include "libjava/kernel/vm/natives/native_table.h"

namespace {

constexpr uint32_t kEventArgument = 1;
constexpr uint32_t kCodeArgument = 2;

/// The int fields of com/corvel/awt/NEvt that an event is copied into.
struct NEvtField {
    const char* name;
    int32_t CvNativeEvent::*value;
};
constexpr NEvtField kNEvtFields[] = {
    {"wnd", &CvNativeEvent::target},
    {"x", &CvNativeEvent::x},
    {"y", &CvNativeEvent::y},
    {"data1", &CvNativeEvent::data1},
    {"data2", &CvNativeEvent::data2},
    {"keycode", &CvNativeEvent::keycode},
    {"keychar", &CvNativeEvent::keychar},
    {"modifiers", &CvNativeEvent::modifiers},
};
constexpr const char* kCodeField = "id";

void CopyInto(CvObject& nevt, const CvNativeEvent& event) {
    if (uint32_t* id = cvObjectField(nevt, kCodeField, "I"))
        *id = static_cast<uint32_t>(event.code);
    for (const NEvtField& field : kNEvtFields) {
        if (uint32_t* word = cvObjectField(nevt, field.name, "I"))
            *word = static_cast<uint32_t>(event.*field.value);
    }
}

}  // namespace

// Arguments: receiver, the NEvt to fill.
CV_NATIVE(Java_com_corvel_awt_XrwEvtQ_nextNEvt) {
    CvObject* nevt = cvNativeObjectArg(env, kEventArgument);
    if (!nevt)
        return cvNativeThrow(env, CvVmException::NullPointerException);
    cvSetEventThreadWaiting(false);
    CvNativeEventQueue* queue = cvNativeEventQueue();
    if (CvNativeEvent* event = queue ? cvTakeNativeEvent(*queue, true, 0) : nullptr) {
        CopyInto(*nevt, *event);
        cvFreeNativeEvent(event);
        return cvNativeReturnInt(env, 1);
    }
    if (queue && cvEventValidationDepth() > 0) {
        // Parked until the validation closes; it then asks again.
        cvSetEventThreadWaiting(true);
        cvParkEventThread(*env.thread);
        (void)cvNativeReturnInt(env, 0);
        return CvNativeRequestCode::Yield;
    }
    return cvNativeReturnInt(env, 0);
}

// Arguments: receiver, the NEvt to fill, the code looked for (0 for any).
CV_NATIVE(Java_com_corvel_awt_XrwEvtQ_peekNEvt) {
    CvObject* nevt = cvNativeObjectArg(env, kEventArgument);
    if (!nevt)
        return cvNativeThrow(env, CvVmException::NullPointerException);
    CvNativeEventQueue* queue = cvNativeEventQueue();
    if (!queue)
        return cvNativeReturnInt(env, 0);
    if (CvNativeEvent* event = cvTakeNativeEvent(*queue, false, cvNativeIntArg(env, kCodeArgument)))
        CopyInto(*nevt, *event);
    return cvNativeReturnInt(env, cvHasReadyNativeEvent(*queue) ? 1 : 0);
}

CV_NATIVE(Java_com_corvel_awt_XrwEvtQ_hasNEvt) {
    CvNativeEventQueue* queue = cvNativeEventQueue();
    if (!queue)
        return cvNativeReturnInt(env, -1);
    const int32_t wait = cvNativeEventWaitTime(*queue);
    if (wait != 0)
        cvSetEventThreadWaiting(true);
    return cvNativeReturnInt(env, wait);
}
