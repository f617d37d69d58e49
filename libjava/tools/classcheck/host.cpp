// What the virtual machine asks of its host, answered for a program that runs no Java: it
// allocates only symbols, class records and their tables.

#include "libjava/kernel/vm/host_calls.h"

bool cvHasFreeMemory(uint32_t) {
    return true;
}
