#include "libjava/kernel/vm/memory/allocation_failure.h"

#include <atomic>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace {

// The player thread of the audio allocates beside the machine's own thread.
std::atomic<bool> gArmed{false};
std::atomic<uint64_t> gCounted{0};
uint64_t gFailing = 0;

}  // namespace

void cvArmAllocationFailure() {
    gCounted = 0;
    gFailing = 0;
    const char* value = std::getenv(kFailAllocationVariable);
    if (!value)
        return;
    const std::string_view text{value};
    uint64_t failing = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), failing);
    if (error != std::errc{} || end != text.data() + text.size())
        return;
    gFailing = failing;
    gArmed = true;
}

uint64_t cvDisarmAllocationFailure() {
    if (!gArmed.exchange(false))
        return 0;
    // Counting alone is how a sweep learns how far it must go.
    if (gFailing == 0)
        std::fprintf(stderr, "%s: %llu allocations\n", kFailAllocationVariable,
                     static_cast<unsigned long long>(gCounted.load()));
    return gCounted;
}

bool cvAllocationMustFail() {
    if (!gArmed.load(std::memory_order_relaxed))
        return false;
    return ++gCounted == gFailing;
}
