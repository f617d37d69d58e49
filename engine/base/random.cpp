#include "base/random.h"

#include <utility>

namespace {

constexpr uint32_t kRange = 0x80000000;
constexpr uint32_t kSize = TRandomState::kTableSize;
constexpr uint32_t kShortLag = 24;
constexpr uint32_t kSeedStride = 21;
constexpr int kWarmUpRounds = 5;

uint32_t Difference(uint32_t a, uint32_t b) {
    return (a - b) % kRange;
}

void TRandom_Refill(TRandomState& state) {
    for (uint32_t i = 0; i < kSize; ++i)
        state.table[i] = Difference(state.table[(i + kSize - kShortLag) % kSize], state.table[i]);
    state.index = 0;
}

}  // namespace

void TRandom_Seed(TRandomState& state, uint32_t seed) {
    seed %= kRange;
    uint32_t previous = state.table[0] = seed;
    uint32_t next = 1;
    for (uint32_t i = kSeedStride; i != 0; i = (i + kSeedStride) % kSize) {
        state.table[i] = next;
        seed = seed / 2 + seed % 2 * (kRange / 2);
        next = Difference(Difference(std::exchange(previous, next), next), seed);
    }
    for (int round = 0; round < kWarmUpRounds; ++round)
        TRandom_Refill(state);
}

uint32_t TRandom_Next(TRandomState& state) {
    if (state.index == kSize)
        TRandom_Refill(state);
    return state.table[state.index++];
}

uint32_t TRandom_Below(TRandomState& state, uint32_t limit) {
    limit = limit == 0 ? 1 : limit > kRange ? kRange : limit;
    uint32_t value = 0;
    do {
        value = TRandom_Next(state);
    } while (value >= kRange - kRange % limit);
    return value % limit;
}
