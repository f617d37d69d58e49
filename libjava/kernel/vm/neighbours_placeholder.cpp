// Weak stand-ins; see neighbours_placeholder.h. They do the least that keeps the virtual machine
// honest: no JNI tables are needed while no JNI native can run, an exception that nobody can
// dispatch ends its thread as an uncaught one does, and a native that cannot be invoked raises
// UnsatisfiedLinkError.

#include "libjava/kernel/vm/neighbours_placeholder.h"

#include "libjava/kernel/vm/exec/frames.h"
#include "libjava/kernel/vm/exec/native_env.h"
#include "libjava/kernel/vm/exec/thread_exit.h"
#include "libjava/kernel/vm/exec/vm_exceptions.h"
#include "libjava/kernel/vm/threads/thread.h"

#define CV_PLACEHOLDER [[gnu::weak]]

CV_PLACEHOLDER CvJavaError cvInitJni() {
    return CvJavaError::Done;
}

CV_PLACEHOLDER void cvFreeJniRefTables() {}

/// Without handler search every exception escapes: the thread's frames are dropped and its
/// pending exception stays for whoever reports the thread's end.
CV_PLACEHOLDER void cvDispatchException(CvThread& thread) {
    thread.currentFrame = nullptr;
    thread.freeStackTop = cvJavaStackTop(thread);
}

CV_PLACEHOLDER CvRunStatus cvInvokeNative(CvThread& thread) {
    cvRaise(thread, CvVmException::UnsatisfiedLinkError);
    return CV_RUN_EXCEPTION;
}

CV_PLACEHOLDER void cvNotifyThreadGroupOnExit(CvThread&, bool, CvMethod&) {}
