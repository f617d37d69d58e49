// What the virtual machine asks of its host, answered for a build step: the generator runs the
// kernel alone, on a build machine that has room for a class library.

#include "libjava/kernel/vm/host_calls.h"

bool cvHasFreeMemory(uint32_t) {
    return true;
}
