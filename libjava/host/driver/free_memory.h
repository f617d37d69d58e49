#pragma once
// How much physical memory the virtual machine may still take: heap growth and the collector ask
// before they take more, so that the Java heap never starves the device.

#include <cstdint>

/// Room that the device keeps for everything but the Java heap.
inline constexpr uint64_t kReservedPhysicalBytes = 2097152;

/// True when `bytes` more leave more than kReservedPhysicalBytes of `availableBytes`.
constexpr bool cvFitsInFreeMemory(uint32_t bytes, uint64_t availableBytes) {
    return uint64_t{bytes} + kReservedPhysicalBytes < availableBytes;
}
