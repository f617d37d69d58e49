/*
 * Computes modular powers on numbers of 32-bit digits, with conversions from and to big-endian
 * bytes on either side. ModExp squares and multiplies through MulMod, where Mul builds a
 * double-length product in a local number and Mod reduces it before it is copied back. Mod shifts
 * both operands left, subtracts a guessed multiple of the divisor at each position and shifts the
 * remainder down again. Normalize restores the nonzero top digit that bit lengths and the
 * divisor's shift rely on.
 */
#include "security/crypto/big_num.h"

#include <algorithm>
#include <bit>
#include <cassert>

namespace {

using Digit = TBigNum::Digit;
using Wide = uint64_t;
using Digits = std::span<Digit>;
using ConstDigits = std::span<const Digit>;

constexpr int kDigitBits = 32;

void TBigNum_Normalize(TBigNum& number, size_t length) {
    while (length > 0 && number.digits[length - 1] == 0)
        --length;
    number.length = length;
}

/// Leaves one digit more, which may be 0.
void TBigNum_ShiftLeftBits(Digit* result, const TBigNum& number, int bits) {
    Wide carry = 0;
    for (size_t i = 0; i < number.length; ++i, carry >>= kDigitBits) {
        // The carry holds fewer than `bits` bits, so it fits under the shifted digit. With bits =
        // 4, the digit 0x80000001 stores 0x00000010 and carries 8. Each digit is read before its
        // slot is written, which lets Mod shift a number onto itself.
        carry |= Wide{number.digits[i]} << bits;
        result[i] = static_cast<Digit>(carry);
    }
    result[number.length] = static_cast<Digit>(carry);
}

void TBigNum_ShiftRightBits(TBigNum& number, size_t length, int bits) {
    for (size_t i = 0; i < length; ++i) {
        const Wide above = i + 1 < length ? number.digits[i + 1] : 0;
        number.digits[i] = static_cast<Digit>((above << kDigitBits | number.digits[i]) >> bits);
    }
    TBigNum_Normalize(number, length);
}

/// Both work on a window one digit longer than the divisor, and answer whether it wrapped around.
bool SubtractMultiple(Digits window, ConstDigits divisor, Digit factor) {
    Wide owed = 0;
    for (size_t i = 0; i < window.size(); ++i) {
        // The largest product plus an owed of 2^32 - 1 still fits in 64 bits.
        owed += i < divisor.size() ? Wide{divisor[i]} * factor : 0;
        const auto low = static_cast<Digit>(owed);
        // The comparison needs the digit from before the subtraction. Taking 5 from 3 stores
        // 0xFFFFFFFE and owes 1 to the next digit.
        owed = (owed >> kDigitBits) + (window[i] < low);
        window[i] -= low;
    }
    return owed != 0;
}

bool AddBack(Digits window, ConstDigits divisor) {
    Wide carry = 0;
    for (size_t i = 0; i < window.size(); ++i, carry >>= kDigitBits) {
        carry += Wide{window[i]} + (i < divisor.size() ? divisor[i] : 0);
        window[i] = static_cast<Digit>(carry);
    }
    // A carry out of the window cancels the earlier wrap, so the window holds a true remainder
    // again.
    return carry != 0;
}

void MulMod(TBigNum& number, const TBigNum& factor, const TBigNum& modulus) {
    // Mul must not write into its factors, and the local product allows `number` and `factor` to
    // be the same object when ModExp squares.
    TBigNum product;
    TBigNum_Mul(product, number, factor);
    TBigNum_Mod(product, modulus);
    std::copy_n(product.digits, number.length = product.length, number.digits);
}

}  // namespace

bool TBigNum_FromBytes(TBigNum& number, Bytes bytes) {
    if (bytes.size() > kMaxModulusSize)
        return false;
    size_t length = 0;
    while (!bytes.empty()) {
        const size_t width = std::min(bytes.size(), sizeof(Digit));
        // Digits are cut from the end: the bytes 01 02 03 04 05 become 0x02030405 and then 0x01.
        number.digits[length++] = ByteReader{bytes.last(width)}.bigEndian(width);
        bytes = bytes.first(bytes.size() - width);
    }
    TBigNum_Normalize(number, length);
    return true;
}

bool TBigNum_ToBytes(const TBigNum& number, MutableBytes bytes) {
    if (TBigNum_BitLength(number) > bytes.size() * 8)
        return false;
    for (size_t i = 0; i < bytes.size(); ++i) {
        const Digit digit =
            i / sizeof(Digit) < number.length ? number.digits[i / sizeof(Digit)] : 0;
        bytes[bytes.size() - 1 - i] = static_cast<uint8_t>(digit >> 8 * (i % sizeof(Digit)));
    }
    return true;
}

size_t TBigNum_BitLength(const TBigNum& number) {
    if (number.length == 0)
        return 0;
    return number.length * kDigitBits - std::countl_zero(number.digits[number.length - 1]);
}

void TBigNum_Mul(TBigNum& product, const TBigNum& a, const TBigNum& b) {
    // The strict comparison keeps one digit spare for the left shift in Mod. Two numbers of 256
    // digits give 512, below the capacity of 513.
    assert(a.length + b.length < TBigNum::kCapacity);
    // Clearing the low digits is enough, because row i stores digit i + b.length before row i + 1
    // adds to it.
    std::fill_n(product.digits, b.length, 0);
    for (size_t i = 0; i < a.length; ++i) {
        Wide carry = 0;
        for (size_t j = 0; j < b.length; ++j, carry >>= kDigitBits) {
            carry += Wide{a.digits[i]} * b.digits[j] + product.digits[i + j];
            product.digits[i + j] = static_cast<Digit>(carry);
        }
        product.digits[i + b.length] = static_cast<Digit>(carry);
    }
    TBigNum_Normalize(product, a.length + b.length);
}

// Long division. With the divisor's top bit set, a quotient digit guessed from the top digits alone
// is too large by two at most (Knuth, The Art of Computer Programming, 4.3.1).
void TBigNum_Mod(TBigNum& number, const TBigNum& modulus) {
    const size_t n = modulus.length;
    // A shorter number is already the remainder, and returning here keeps the unsigned subtraction
    // below from wrapping.
    if (number.length < n)
        return;
    const int shift = std::countl_zero(modulus.digits[n - 1]);
    Digit shifted[TBigNum::kCapacity];
    TBigNum_ShiftLeftBits(shifted, modulus, shift);
    TBigNum_ShiftLeftBits(number.digits, number, shift);
    const ConstDigits divisor{shifted, n};

    // With 4 digits over 2, the windows start at digits 2, 1 and 0. The first one takes in the
    // extra digit left by the shift.
    for (size_t position = number.length - n + 1; position-- > 0;) {
        const Digits window{number.digits + position, n + 1};
        const Wide top = Wide{window[n]} << kDigitBits | window[n - 1];
        // The quotient of the top digits can reach 2^32 when window[n] equals the divisor's top
        // digit, so it is capped to fit a digit.
        const Digit guess = std::min<Wide>(top / divisor.back(), UINT32_MAX);
        for (bool negative = SubtractMultiple(window, divisor, guess); negative;)
            negative = !AddBack(window, divisor);
    }
    TBigNum_ShiftRightBits(number, n, shift);
}

bool TBigNum_ModExp(TBigNum& result, const TBigNum& base, const TBigNum& exponent,
                    const TBigNum& modulus) {
    if (exponent.length == 0 || modulus.length == 0)
        return false;
    result.length = 1;
    result.digits[0] = 1;
    // Bits are taken from the top. The exponent 5, binary 101, takes the result through base,
    // base^2 and base^4 * base. `result` is overwritten first, so it must not be one of the
    // inputs.
    for (size_t bit = TBigNum_BitLength(exponent); bit-- > 0;) {
        MulMod(result, result, modulus);
        if (exponent.digits[bit / kDigitBits] >> bit % kDigitBits & 1)
            MulMod(result, base, modulus);
    }
    return true;
}
