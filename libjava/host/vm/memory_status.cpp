// How much physical memory the device has left, as the virtual machine's heap asks before it grows.

#include <sys/sysinfo.h>

#include <cstdint>

#include "libjava/kernel/vm/host_calls.h"

namespace {

// The heap leaves this much physical memory to the rest of the device.
constexpr uint64_t kReservedPhysicalBytes = 2097152;

uint64_t AvailablePhysicalBytes() {
    struct sysinfo info {};
    if (sysinfo(&info) != 0)
        return 0;
    return (static_cast<uint64_t>(info.freeram) + info.bufferram) * info.mem_unit;
}

}  // namespace

bool cvHasFreeMemory(uint32_t bytes) {
    return static_cast<uint64_t>(bytes) + kReservedPhysicalBytes < AvailablePhysicalBytes();
}
