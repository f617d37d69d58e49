/*
 * Multiplies the available physical pages by the page size and lets cvFitsInFreeMemory judge the
 * request against that many bytes.
 */
#include "libjava/host/driver/free_memory.h"

#include <unistd.h>

#include "libjava/kernel/vm/host_calls.h"

bool cvHasFreeMemory(uint32_t bytes) {
    const long pages = sysconf(_SC_AVPHYS_PAGES);
    const long pageBytes = sysconf(_SC_PAGESIZE);
    // sysconf answers -1 on failure, which the unsigned casts could turn into a huge amount.
    if (pages <= 0 || pageBytes <= 0)
        return false;
    return cvFitsInFreeMemory(bytes,
                              static_cast<uint64_t>(pages) * static_cast<uint64_t>(pageBytes));
}
