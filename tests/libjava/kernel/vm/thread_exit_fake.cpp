// The thread-group call at a thread's end belongs to the host's java.lang natives, which these
// tests do not always link: without them, a thread that ends calls nothing more. The definition
// is weak, so that the host's own replaces it wherever the host is linked.

#include "libjava/kernel/vm/exec/thread_exit.h"

__attribute__((weak)) bool cvNotifyThreadGroupOnExit(CvThread&, bool, CvMethod&) {
    return false;
}
