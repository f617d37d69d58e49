#pragma once
// The status that the virtual machine's host ends with: 0 until an exception that nothing caught
// ends the main thread, or a program asks for its own by Runtime.exit.

#include <cstdint>

/// What a program that ran to its end reports.
inline constexpr int32_t kVmExitNormal = 0;
/// What a program reports after an exception escaped its main.
inline constexpr int32_t kVmExitUncaughtException = 1;

/// The status so far; set-up clears it.
int32_t cvVmExitStatus();

void cvSetVmExitStatus(int32_t status);
