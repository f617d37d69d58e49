/*
 * Finds the available physical memory, first from the kernel's own estimate and failing that from
 * the free pages, and checks requests against it. The figure is read anew on each call; if neither
 * source answers it is 0, and cvHasFreeMemory then refuses any size.
 */
#include "libjava/host/runtime/free_memory.h"

#include <unistd.h>

#include <cstdio>
#include <cstring>

#include "libjava/kernel/vm/host_calls.h"

namespace {

constexpr const char* kMemInfoPath = "/proc/meminfo";
constexpr const char* kAvailableKey = "MemAvailable:";
constexpr uint64_t kBytesPerKilobyte = 1024;
constexpr int kLineBytes = 128;

bool ReadMemAvailable(uint64_t& bytes) {
    FILE* file = std::fopen(kMemInfoPath, "r");
    if (!file)
        return false;
    char line[kLineBytes];
    bool found = false;
    // The loop ends at the first line that has both the key and a number; sscanf skips the blanks
    // between them.
    while (!found && std::fgets(line, sizeof line, file)) {
        unsigned long long kilobytes = 0;
        if (std::strncmp(line, kAvailableKey, std::strlen(kAvailableKey)) == 0 &&
            std::sscanf(line + std::strlen(kAvailableKey), "%llu", &kilobytes) == 1) {
            bytes = uint64_t{kilobytes} * kBytesPerKilobyte;
            found = true;
        }
    }
    std::fclose(file);
    return found;
}

}  // namespace

uint64_t cvAvailablePhysicalBytes() {
    uint64_t bytes = 0;
    if (ReadMemAvailable(bytes))
        return bytes;
    long pages = sysconf(_SC_AVPHYS_PAGES);
    long pageBytes = sysconf(_SC_PAGESIZE);
    if (pages <= 0 || pageBytes <= 0)
        return 0;
    // Both factors are widened first, so the product does not overflow where long has 32 bits.
    return uint64_t(pages) * uint64_t(pageBytes);
}

bool cvHasFreeMemory(uint32_t bytes) {
    return cvFitsInAvailableMemory(bytes, cvAvailablePhysicalBytes());
}
