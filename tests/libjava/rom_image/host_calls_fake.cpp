// What the kernel asks of the host, for tests that run the kernel alone: the machine always has
// room, and a thread that ends has no thread group to tell.

#include "libjava/kernel/vm/exec/thread_exit.h"
#include "libjava/kernel/vm/host_calls.h"

bool cvHasFreeMemory(uint32_t) {
    return true;
}

void cvNotifyThreadGroupOnExit(CvThread&, bool, CvMethod&) {}
