// The host's answer to the heap's memory question, for tests that run the kernel alone: the
// machine always has room.

#include "libjava/kernel/vm/host_calls.h"

bool cvHasFreeMemory(uint32_t) {
    return true;
}
