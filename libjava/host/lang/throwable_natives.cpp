// The stack-trace natives of java/lang/Throwable and the frame inspection of
// java/lang/SecurityManager.

#include "libjava/host/lang/class_context.h"
#include "libjava/host/lang/java_fields.h"
#include "libjava/host/lang/native_results.h"
#include "libjava/kernel/vm/classes/member_lookup.h"
#include "libjava/kernel/vm/exec/frames.h"
#include "libjava/kernel/vm/heap/backtrace.h"
#include "libjava/kernel/vm/heap/class_objects.h"
#include "libjava/kernel/vm/heap/objects.h"
#include "libjava/kernel/vm/natives/native_table.h"
#include "libjava/kernel/vm/threads/thread.h"

namespace {

constexpr uint32_t kReceiver = 0;

// The continuation of fillInStackTrace: the marker exception carries the trace of the frames that
// made the receiver, which the receiver takes over.
CV_NATIVE(TakeBacktrace) {
    CvThread& thread = *env.thread;
    CvObject* marker = thread.pendingException.get();
    CvClass* markerClass = cvLibraryClass(kBackTraceCallClassName);
    // Any other exception, such as one raised while the marker was being made, stays pending and
    // passes on to the caller of fillInStackTrace.
    if (!marker || marker->classOrElement.asClass().get() != markerClass)
        return CvNativeRequestCode::ExceptionPending;
    CvObject& throwable = *cvNativeObjectArg(env, kReceiver);
    // Only the word that refers to the trace is copied, so the receiver takes over the trace
    // itself and not a duplicate.
    cvObjectWord(throwable, kThrowableBacktraceSlot) =
        cvObjectWord(*marker, kThrowableBacktraceSlot);
    // The marker has done its work; left pending, it would be thrown out of fillInStackTrace.
    thread.pendingException = {};
    thread.pendingExceptionClass = {};
    return cvNativeReturnObject(env, &throwable);
}

// Null passes through, so calls can be nested even where the chain of frames is short.
CvFrame* CallerOf(CvFrame* frame) {
    return frame ? frame->common.caller : nullptr;
}

}  // namespace

CV_NATIVE(Java_java_lang_Throwable_fillInStackTrace0) {
    // The throw is the result: the exception made here carries the trace that TakeBacktrace looks
    // for.
    return cvNativeThrow(env, CvLibraryException::BackTraceCall);
}

CV_NATIVE(Java_java_lang_Throwable_fillInStackTrace) {
    CvClass* throwableClass = cvLibraryClass("java/lang/Throwable");
    CvMethod* request =
        throwableClass ? cvFindMethod(*throwableClass, "fillInStackTrace0", "()V") : nullptr;
    if (!request)
        return cvNativeThrow(env, CvLibraryException::InternalError);
    if (cvNativeReserveSlots(env, 1) < 0)
        return cvNativeThrow(env, CvVmException::StackOverflowError);
    (void)cvNativePushRef(env, receiver);
    // Control goes on in TakeBacktrace when fillInStackTrace0 ends, which it does by throwing. The
    // receiver pushed above is that call's single argument.
    return cvNativeCallJavaThen(env, TakeBacktrace, 0, request, 1);
}

CV_NATIVE(Java_java_lang_SecurityManager_getClassContext) {
    return cvNativeClassContext(env, CallerOf(env.thread->currentFrame));
}

// Starts two frames above the current one, where getClassContext starts one above, so one more
// caller is left out.
CV_NATIVE(Java_java_lang_SecurityManager_getClassContext0) {
    return cvNativeClassContext(env, CallerOf(CallerOf(env.thread->currentFrame)));
}

CV_NATIVE(Java_java_lang_SecurityManager_classDepth) {
    return cvNativeThrow(env, CvLibraryException::UnsupportedOperationException);
}

CV_NATIVE(Java_java_lang_SecurityManager_currentLoadedClass0) {
    return cvNativeThrow(env, CvLibraryException::UnsupportedOperationException);
}
