#pragma once
// How much of the machine's physical memory the virtual machine may still take.

#include <cstdint>

/// Memory that heap growth always leaves to the rest of the device.
inline constexpr uint64_t kReservedPhysicalBytes = 2097152;

/// True when `bytes` more leave more than kReservedPhysicalBytes of `availableBytes`.
constexpr bool cvFitsInAvailableMemory(uint32_t bytes, uint64_t availableBytes) {
    return uint64_t{bytes} + kReservedPhysicalBytes < availableBytes;
}

/// The physical memory that the system can still give without swapping: MemAvailable of
/// /proc/meminfo, or the free pages where the kernel does not report it.
uint64_t cvAvailablePhysicalBytes();
