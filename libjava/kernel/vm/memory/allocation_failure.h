#pragma once
// A test's way to see how the virtual machine lives through memory running out at any one
// place: every allocation outside and inside the arena is counted while the machine is up, and
// the one whose number the environment names answers null, as though memory had run out there.

#include <cstdint>

/// The environment variable that, set to N > 0 when the machine is created, fails its Nth
/// allocation: a block of cvMalloc or cvRealloc, of the arena, or of the Java heap. Set to 0 it
/// fails none and only counts.
inline constexpr const char* kFailAllocationVariable = "BRIMLARK_JAVA_FAIL_ALLOCATION";

/// Starts counting from 1 when kFailAllocationVariable is set; otherwise nothing is counted.
void cvArmAllocationFailure();
/// Stops counting; answers how many allocations were counted since cvArmAllocationFailure.
uint64_t cvDisarmAllocationFailure();
/// Counts one allocation; true when it is the one that must fail. Called by each allocator.
[[nodiscard]] bool cvAllocationMustFail();
