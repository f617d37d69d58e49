// Classes of 8-bit characters: every test is one table read and a mask. Only ASCII has case.
#pragma once

#include <array>
#include <cstdint>

// Each single class owns one bit, so one table entry can record every class of a byte: 'A' has
// Upper (1) and HexDigit (64), making 65. A new single class needs a free bit, from 24 up, and a
// row in the builder's lists; without the row it matches nothing.
enum class CharClass : uint32_t {
    Upper = 1 << 0,
    Lower = 1 << 1,
    // Takes in 0x7F-0xFF as well as 0x00-0x1F, so a NonAscii byte is a Control byte too.
    Control = 1 << 2,
    OctalDigit = 1 << 3,
    Digit = 1 << 4,
    // Tab, line feed, vertical tab, form feed, carriage return and space: narrower than
    // CtlOrSpace.
    Space = 1 << 5,
    HexDigit = 1 << 6,
    Punct = 1 << 7,
    SpaceChar = 1 << 8,
    CtlOrSpace = 1 << 9,  ///< The engine's white space: 0x00-0x20.
    LineBreak = 1 << 10,
    NonAscii = 1 << 11,
    Hyphen = 1 << 12,
    Underscore = 1 << 13,
    CtlSpaceOrEquals = 1 << 14,
    CssSelectorDelim = 1 << 15,
    CommaOrOpenBrace = 1 << 16,
    SemicolonOrCloseBrace = 1 << 17,
    CssValueEnd = 1 << 18,
    CssAttrOperator = 1 << 19,
    FormSafePunct = 1 << 20,
    UriMark = 1 << 21,
    UriReserved = 1 << 22,
    MailSpecial = 1 << 23,

    // Unions of the bits above: a byte belongs when it has at least one of them, so these need no
    // rows of their own.
    Alpha = Upper | Lower,
    Alnum = Alpha | Digit,
    // HexDigit already holds 0-9, so this accepts the same bytes as HexDigit.
    XDigit = HexDigit | Digit,
    Graph = Alnum | Punct,
    Print = Graph | SpaceChar,
    AlphaOrNonAscii = Alpha | NonAscii,
    // With NonAscii in the mask, the bytes of a multi-byte character pass one by one, without
    // decoding.
    CssNameChar = Alnum | Hyphen | Underscore | NonAscii,
    PrintOrNonAscii = Print | NonAscii,
    CssSelectorOrBlockDelim = CssSelectorDelim | CommaOrOpenBrace,
    FormSafe = Alnum | FormSafePunct,
    UriUnreserved = Alnum | UriMark,
};

extern const std::array<uint32_t, 256> TCharClassTable;
extern const std::array<uint8_t, 256> TCharLowerTable;
extern const std::array<uint8_t, 256> TCharUpperTable;

// One shared bit is enough. '7' has OctalDigit, Digit and HexDigit (8 + 16 + 64 = 88), Alnum is
// 19, and 88 & 19 = 16, so the answer is true. The uint8_t parameter turns a negative char into
// 128-255, which keeps the index within the 256 entries.
inline bool TChar_HasClass(uint8_t c, CharClass mask) {
    return (TCharClassTable[c] & static_cast<uint32_t>(mask)) != 0;
}

// Bytes other than 'A'-'Z' come back unchanged, 0x80-0xFF included.
inline char TChar_ToLower(uint8_t c) {
    return static_cast<char>(TCharLowerTable[c]);
}

inline char TChar_ToUpper(uint8_t c) {
    return static_cast<char>(TCharUpperTable[c]);
}

/// The value of a digit in bases up to 36, or -1.
constexpr int TChar_DigitValue(uint8_t c) {
    // Calculated without the tables, which this header only declares and a constant expression
    // therefore can't read. 'f' gives 102 - 97 + 10 = 15; the caller still has to compare the
    // result with its base.
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'z')
        return c - 'a' + 10;
    return c >= 'A' && c <= 'Z' ? c - 'A' + 10 : -1;
}

using TCharPredicate = bool (*)(uint8_t);

// Fixing the mask as a template argument leaves a plain bool(uint8_t) function, which fits
// TCharPredicate.
template <CharClass Mask>
bool TChar_Is(uint8_t c) {
    return TChar_HasClass(c, Mask);
}

// References to functions, so each name can be called directly or passed where a TCharPredicate is
// expected.
inline constexpr auto& TChar_IsUpper = TChar_Is<CharClass::Upper>;
inline constexpr auto& TChar_IsLower = TChar_Is<CharClass::Lower>;
inline constexpr auto& TChar_IsControl = TChar_Is<CharClass::Control>;
inline constexpr auto& TChar_IsOctalDigit = TChar_Is<CharClass::OctalDigit>;
inline constexpr auto& TChar_IsDigit = TChar_Is<CharClass::Digit>;
inline constexpr auto& TChar_IsSpace = TChar_Is<CharClass::Space>;
inline constexpr auto& TChar_IsHexDigit = TChar_Is<CharClass::HexDigit>;
inline constexpr auto& TChar_IsPunct = TChar_Is<CharClass::Punct>;
inline constexpr auto& TChar_IsSpaceChar = TChar_Is<CharClass::SpaceChar>;
inline constexpr auto& TChar_IsCtlOrSpace = TChar_Is<CharClass::CtlOrSpace>;
inline constexpr auto& TChar_IsLineBreak = TChar_Is<CharClass::LineBreak>;
inline constexpr auto& TChar_IsNonAscii = TChar_Is<CharClass::NonAscii>;
inline constexpr auto& TChar_IsHyphen = TChar_Is<CharClass::Hyphen>;
inline constexpr auto& TChar_IsUnderscore = TChar_Is<CharClass::Underscore>;
inline constexpr auto& TChar_IsCtlSpaceOrEquals = TChar_Is<CharClass::CtlSpaceOrEquals>;
inline constexpr auto& TChar_IsCssSelectorDelim = TChar_Is<CharClass::CssSelectorDelim>;
inline constexpr auto& TChar_IsCommaOrOpenBrace = TChar_Is<CharClass::CommaOrOpenBrace>;
inline constexpr auto& TChar_IsSemicolonOrCloseBrace = TChar_Is<CharClass::SemicolonOrCloseBrace>;
inline constexpr auto& TChar_IsCssValueEnd = TChar_Is<CharClass::CssValueEnd>;
inline constexpr auto& TChar_IsCssAttrOperator = TChar_Is<CharClass::CssAttrOperator>;
inline constexpr auto& TChar_IsFormSafePunct = TChar_Is<CharClass::FormSafePunct>;
inline constexpr auto& TChar_IsUriMark = TChar_Is<CharClass::UriMark>;
inline constexpr auto& TChar_IsUriReserved = TChar_Is<CharClass::UriReserved>;
inline constexpr auto& TChar_IsMailSpecial = TChar_Is<CharClass::MailSpecial>;
inline constexpr auto& TChar_IsAlpha = TChar_Is<CharClass::Alpha>;
inline constexpr auto& TChar_IsAlnum = TChar_Is<CharClass::Alnum>;
inline constexpr auto& TChar_IsXDigit = TChar_Is<CharClass::XDigit>;
inline constexpr auto& TChar_IsGraph = TChar_Is<CharClass::Graph>;
inline constexpr auto& TChar_IsPrint = TChar_Is<CharClass::Print>;
inline constexpr auto& TChar_IsAlphaOrNonAscii = TChar_Is<CharClass::AlphaOrNonAscii>;
inline constexpr auto& TChar_IsCssNameChar = TChar_Is<CharClass::CssNameChar>;
inline constexpr auto& TChar_IsPrintOrNonAscii = TChar_Is<CharClass::PrintOrNonAscii>;
inline constexpr auto& TChar_IsCssSelectorOrBlockDelim =
    TChar_Is<CharClass::CssSelectorOrBlockDelim>;
inline constexpr auto& TChar_IsFormSafe = TChar_Is<CharClass::FormSafe>;
inline constexpr auto& TChar_IsUriUnreserved = TChar_Is<CharClass::UriUnreserved>;
