// Natural numbers as large as RSA needs them. They are held in place, so nothing here allocates.
#pragma once

#include "base/strings/bytes.h"

inline constexpr size_t kMaxModulusBits = 8192;
inline constexpr size_t kMaxModulusSize = kMaxModulusBits / 8;

struct TBigNum {
    using Digit = uint32_t;
    /// The product of two of the largest numbers, and a digit for long division to shift into.
    static constexpr size_t kCapacity = 2 * kMaxModulusSize / sizeof(Digit) + 1;

    size_t length = 0;        ///< The top digit is never 0, so zero has none.
    Digit digits[kCapacity];  ///< Least significant first.
};

/// Big-endian. False for more than `kMaxModulusSize` bytes.
[[nodiscard]] bool TBigNum_FromBytes(TBigNum& number, Bytes bytes);
/// Big-endian with zeros in front. False when the number does not fit.
[[nodiscard]] bool TBigNum_ToBytes(const TBigNum& number, MutableBytes bytes);
size_t TBigNum_BitLength(const TBigNum& number);

/// The product is neither of the factors.
void TBigNum_Mul(TBigNum& product, const TBigNum& a, const TBigNum& b);
/// Replaces the number by its remainder. The modulus is not zero.
void TBigNum_Mod(TBigNum& number, const TBigNum& modulus);
/// False when the exponent or the modulus is zero.
[[nodiscard]] bool TBigNum_ModExp(TBigNum& result, const TBigNum& base, const TBigNum& exponent,
                                  const TBigNum& modulus);
