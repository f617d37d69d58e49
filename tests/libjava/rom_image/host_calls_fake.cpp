// The host's answers for tests that run the kernel alone: the machine always has room, and no
// thread of theirs ends with a call of its group.

#include "libjava/kernel/vm/exec/thread_exit.h"
#include "libjava/kernel/vm/host_calls.h"

bool cvHasFreeMemory(uint32_t) {
    return true;
}

bool cvNotifyThreadGroupOnExit(CvThread&, bool, CvMethod&) {
    return false;
}
