// The stack-trace natives of java/lang/Throwable and the frame inspection of
// java/lang/SecurityManager.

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
    if (!marker || marker->classOrElement.asClass().get() != markerClass)
        return CvNativeRequestCode::ExceptionPending;
    CvObject& throwable = *cvNativeObjectArg(env, kReceiver);
    cvObjectWord(throwable, kThrowableBacktraceSlot) =
        cvObjectWord(*marker, kThrowableBacktraceSlot);
    thread.pendingException = {};
    thread.pendingExceptionClass = {};
    return cvNativeReturnObject(env, &throwable);
}

// The Class objects of the declaring classes of the frames from `first` outwards.
CvNativeRequestCode ClassContext(CvNativeEnv& env, CvFrame* first) {
    int32_t count = 0;
    for (CvFrame* frame = first; frame; frame = frame->common.caller)
        count++;
    CvClass* classClass = cvHeapClasses().classClass;
    CvRef<CvObject> array =
        cvNativeNewArray(env, CvTypeWord::of(cvRefOf(classClass)), count, 0, nullptr);
    if (!array)
        return CvNativeRequestCode::ExceptionPending;
    int32_t i = 0;
    for (CvFrame* frame = first; frame; frame = frame->common.caller, i++) {
        const CvTypeWord cls = CvTypeWord::of(frame->common.method->declaringClass);
        cvObjectWord(*array.get(), static_cast<uint32_t>(i)) =
            cvReferenceOf(cvClassObjectOfSlot(cls));
    }
    return cvNativeReturnRef(env, array);
}

CvFrame* CallerOf(CvFrame* frame) {
    return frame ? frame->common.caller : nullptr;
}

}  // namespace

CV_NATIVE(Java_java_lang_Throwable_fillInStackTrace0) {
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
    return cvNativeCallJavaThen(env, TakeBacktrace, 0, request, 1);
}

CV_NATIVE(Java_java_lang_SecurityManager_getClassContext) {
    return ClassContext(env, CallerOf(env.thread->currentFrame));
}

CV_NATIVE(Java_java_lang_SecurityManager_getClassContext0) {
    return ClassContext(env, CallerOf(CallerOf(env.thread->currentFrame)));
}

CV_NATIVE(Java_java_lang_SecurityManager_classDepth) {
    return cvNativeThrow(env, CvLibraryException::UnsupportedOperationException);
}

CV_NATIVE(Java_java_lang_SecurityManager_currentLoadedClass0) {
    return cvNativeThrow(env, CvLibraryException::UnsupportedOperationException);
}
