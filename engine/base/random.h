#pragma once

#include <cstdint>

/// A subtractive generator of 31-bit values, reproducible from its seed. Each user keeps its own.
/// Not for secrets: those come from `TPlat_GetRandomBytes`.
struct TRandomState {
    static constexpr uint32_t kTableSize = 55;
    uint32_t index = 0;
    uint32_t table[kTableSize] = {};
};

void TRandom_Seed(TRandomState& state, uint32_t seed);
uint32_t TRandom_Next(TRandomState& state);
/// Uniform in 0..limit-1. A limit of 0 counts as 1.
uint32_t TRandom_Below(TRandomState& state, uint32_t limit);
