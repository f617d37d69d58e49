// The host's answer to the heap's memory question, for tests that run the kernel alone: the
// machine has room unless a test says otherwise.

#include "libjava/kernel/vm/host_calls.h"

bool gFakeHostHasFreeMemory = true;

bool cvHasFreeMemory(uint32_t) {
    return gFakeHostHasFreeMemory;
}
