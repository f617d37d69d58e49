/*
 * Narrows parsed numbers to 16-bit limits, and scales and takes logarithms of integers with a
 * defined result even for zero divisors.
 */
#include "base/strings/number.h"

#include <algorithm>
#include <bit>

#include "base/checked.h"
#include "base/strings/str.h"

int32_t TNum_ParseDecimalClamp16(std::string_view text, std::string_view* rest) {
    return std::clamp<int32_t>(TStr_ParseIntSaturated(text, rest), INT16_MIN, INT16_MAX);
}

int32_t TNum_ParseDecimalClamp15(std::string_view text, std::string_view* rest) {
    // A minus sign counts as no number: "-5" gives 0 and `rest` is the whole text.
    if (!TStr_SkipSpace(text).starts_with('-'))
        return TNum_ParseDecimalClamp16(text, rest);
    if (rest)
        *rest = text;
    return 0;
}

int32_t TNum_MulDiv(int32_t a, int32_t b, int32_t c) {
    const int64_t product = int64_t{a} * b;
    // The product's sign picks the limit: -3 * 4 / 0 gives INT32_MIN, and 0 / 0 gives 0.
    if (c == 0)
        return product > 0 ? INT32_MAX : product < 0 ? INT32_MIN : 0;
    return Saturate32(product / c);
}

uint32_t TNum_MulDivUnsigned(uint32_t a, uint32_t b, uint32_t c) {
    const uint64_t product = uint64_t{a} * b;
    if (c == 0)
        return product > 0 ? INT32_MAX : 0;
    // The ceiling is INT32_MAX although the result is unsigned.
    return std::min<uint64_t>(product / c, INT32_MAX);
}

int TMath_Log2Floor(uint32_t x) {
    return x == 0 ? 0 : static_cast<int>(std::bit_width(x)) - 1;
}

int TMath_LogFloor(uint32_t x, uint32_t base) {
    int log = 0;
    // 1000 in base 10 goes 100, 10, 1, 0 and gives 3. A base of 0 would divide by zero and 1 would
    // never end, so both give 0.
    while (base > 1 && (x /= base) > 0)
        ++log;
    return log;
}
