// Stand-ins for neighbours of the interpreter that are still being written: the thread-group call
// at a thread's end and the native invoker. Each is weak,
// so that the real definition replaces it as soon as it is linked; this file goes when they land.

#include "libjava/kernel/vm/exec/native_env.h"
#include "libjava/kernel/vm/exec/thread_exit.h"

#define CV_PLACEHOLDER __attribute__((weak))

CV_PLACEHOLDER void cvNotifyThreadGroupOnExit(CvThread&, bool, CvMethod&) {}

CV_PLACEHOLDER CvRunStatus cvInvokeNative(CvThread&) {
    return CV_RUN_VM_STOPPED;
}
