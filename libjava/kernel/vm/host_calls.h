#pragma once
// The points where the virtual machine calls the plug-in's host side. They are declared here,
// in the kernel, and defined by the host.

#include <cstdint>

/// True when `bytes` more may be taken without starving the device of physical memory.
bool cvHasFreeMemory(uint32_t bytes);
