#pragma once

#include <cstdint>
#include <string_view>

/// A decimal number held to -32768..32767. `rest` is as for `TStr_ParseInt`.
int32_t TNum_ParseDecimalClamp16(std::string_view text, std::string_view* rest = nullptr);
/// A decimal number without a minus sign, held to 0..32767.
int32_t TNum_ParseDecimalClamp15(std::string_view text, std::string_view* rest = nullptr);

/// a * b / c, exact, truncated and saturated. Dividing by 0 saturates too.
int32_t TNum_MulDiv(int32_t a, int32_t b, int32_t c);
uint32_t TNum_MulDivUnsigned(uint32_t a, uint32_t b, uint32_t c);

/// Both are 0 for 0.
int TMath_Log2Floor(uint32_t x);
int TMath_LogFloor(uint32_t x, uint32_t base);
