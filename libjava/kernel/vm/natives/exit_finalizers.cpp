/*
 * Runs one native finaliser by borrowing the finaliser thread: its stack is emptied, the receiver
 * staged as the only argument, a frame pushed and the native called, and the stack is emptied
 * again.
 */
#include "libjava/kernel/vm/natives/exit_finalizers.h"

#include "libjava/kernel/vm/classes/class_model.h"
#include "libjava/kernel/vm/exec/frames.h"
#include "libjava/kernel/vm/exec/native_env.h"
#include "libjava/kernel/vm/heap/objects.h"
#include "libjava/kernel/vm/threads/thread.h"

namespace {

constexpr uint32_t kReceiverWords = 1;

// Nothing of the call outlives it: no frame, no staged words, no result, no exception.
void EmptyStack(CvThread& thread) {
    thread.currentFrame = nullptr;
    thread.staged = {};
    thread.freeStackTop = cvJavaStackTop(thread);
    thread.resultTag = CvSlotTag::None;
    thread.pendingException = {};
    thread.pendingExceptionClass = {};
}

}  // namespace

bool cvRunExitFinalizer(CvObject& object, CvMethod& finalizer) {
    CvThread* thread = cvScheduler().finaliser;
    if (!thread)
        return false;
    EmptyStack(*thread);
    if (cvReserveCallArgs(*thread, kReceiverWords) == CvStageResult::Staged) {
        thread->staged.arguments[0] = cvRefOf(&object).offset;
        thread->staged.tags[0] = CvSlotTag::Reference;
        // The frame is popped only when the native reports its last return. After any other result
        // the closing EmptyStack drops it, together with a pending exception.
        if (cvPushFrame(*thread, finalizer, kReceiverWords) == CvPushResult::Pushed &&
            cvInvokeNative(*thread) == CV_RUN_LAST_RETURN)
            (void)cvPopFrame(*thread);
    }
    EmptyStack(*thread);
    return true;
}
