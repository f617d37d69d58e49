#pragma once

#include <array>

#include "base/strings/bytes.h"

/// The source of keys, nonces and padding: a counter turned into blocks by SHA-1 and RC4, and
/// seeded anew from the system after every 512 bytes.
struct TCryptoRandom {
    using Block = std::array<uint8_t, 16>;

    size_t bytesBeforeSeeding = 0;
    Block state{};  ///< A big-endian number.
    size_t bytesLeft = 0;
    Block block{};
};

/// These three are false when the system gives no random bytes. Nothing is taken from the engine's
/// generator of ordinary random numbers, which scripts can watch.
[[nodiscard]] bool TCryptoRandom_Init(TCryptoRandom& random);
/// Mixes fresh bytes from the system into the state.
[[nodiscard]] bool TCryptoRandom_Seed(TCryptoRandom& random);
[[nodiscard]] bool TCryptoRandom_Generate(TCryptoRandom& random, MutableBytes out);
/// Forgets the state.
void TCryptoRandom_Term(TCryptoRandom& random);
