/*
 * Samples the free memory on a timer and compares the last sample with the limit given to Start.
 * While the timer is stopped IsLow is false, however old or low that sample is.
 */
#pragma once

#include <algorithm>
#include <cstdint>

#include "platform/application.h"
#include "platform/process.h"

/// Looks at the free memory once a second.
class CMemoryWatcher {
public:
    /// Does nothing while the watcher runs.
    void Start(int32_t limitMb) {
        constexpr int kIntervalMs = 1000;
        constexpr uint64_t kBytesPerMb = 1 << 20;
        if (timer_.IsRunning())
            return;
        // A negative limit becomes 0, below which no amount lies. The cast comes before the
        // product, which for 4096 MB no longer fits 32 bits.
        limit_ = static_cast<uint64_t>(std::max(limitMb, 0)) * kBytesPerMb;
        Sample();
        timer_.Start(kIntervalMs, [this] { Sample(); });
    }
    void Stop() { timer_.Stop(); }
    bool IsLow() const { return timer_.IsRunning() && available_ < limit_; }
    bool IsRunning() const { return timer_.IsRunning(); }

private:
    void Sample() { available_ = platform::AvailableMemory(); }

    platform::Timer timer_;
    uint64_t available_ = 0;
    uint64_t limit_ = 0;
};
