/*
 * Builds, at compile time, the tables behind the header's inline class tests and case mappings.
 * Rows of byte ranges and of single characters are ORed into one 32-bit entry per byte, so classes
 * may overlap and a class may draw on both lists. The two case tables come from one builder with
 * the alphabets swapped.
 */
#include "base/strings/char_class.h"

#include <string_view>

namespace {

// Both ends are inclusive. CtlSpaceOrEquals gets 0x00-0x20 here and its '=' from kSets.
constexpr struct {
    CharClass bit;
    uint8_t first, last;
} kRanges[] = {
    {CharClass::Upper, 'A', 'Z'},       {CharClass::Lower, 'a', 'z'},
    {CharClass::Control, 0x00, 0x1F},   {CharClass::Control, 0x7F, 0xFF},
    {CharClass::OctalDigit, '0', '7'},  {CharClass::Digit, '0', '9'},
    {CharClass::CtlOrSpace, 0x00, ' '}, {CharClass::CtlSpaceOrEquals, 0x00, ' '},
    {CharClass::NonAscii, 0x80, 0xFF},
};

constexpr struct {
    CharClass bit;
    std::string_view members;
} kSets[] = {
    {CharClass::Space, "\t\n\v\f\r "},
    {CharClass::HexDigit, "0123456789ABCDEFabcdef"},
    {CharClass::Punct, "!\"#$%&'()*+,-./:;<=>?@[\\]^_`{|}~"},
    {CharClass::SpaceChar, " "},
    {CharClass::LineBreak, "\n\r"},
    {CharClass::Hyphen, "-"},
    {CharClass::Underscore, "_"},
    {CharClass::CtlSpaceOrEquals, "="},
    {CharClass::CssSelectorDelim, "#.:["},
    {CharClass::CommaOrOpenBrace, ",{"},
    {CharClass::SemicolonOrCloseBrace, ";}"},
    {CharClass::CssValueEnd, "!;}"},
    {CharClass::CssAttrOperator, "=]|~"},
    {CharClass::FormSafePunct, "*-.@_"},
    {CharClass::UriMark, "!'()*-._~"},
    {CharClass::UriReserved, "$&+,/:;=?@"},
    {CharClass::MailSpecial, "()<>@,;:\\\".[]"},
};

constexpr std::array<uint32_t, 256> BuildClassTable() {
    std::array<uint32_t, 256> table{};
    for (const auto& [bit, first, last] : kRanges) {
        // The counter is an int because a uint8_t would wrap from 0xFF to 0 and never pass a
        // `last` of 0xFF.
        for (int c = first; c <= last; ++c)
            table[c] |= static_cast<uint32_t>(bit);
    }
    for (const auto& [bit, members] : kSets) {
        for (uint8_t c : members)
            table[c] |= static_cast<uint32_t>(bit);
    }
    return table;
}

constexpr std::array<uint8_t, 256> BuildCaseTable(int fromA, int toA) {
    std::array<uint8_t, 256> table{};
    // Shifts the 26 letters from `fromA` on and maps other bytes to themselves: 'Q' becomes 81 -
    // 65 + 97 = 113, 'q'.
    for (int c = 0; c < static_cast<int>(table.size()); ++c)
        table[c] = c >= fromA && c <= fromA + ('z' - 'a') ? c - fromA + toA : c;
    return table;
}

}  // namespace

// The header's extern declarations give these constants external linkage; constexpr alone would
// keep them local to this file.
constexpr std::array<uint32_t, 256> TCharClassTable = BuildClassTable();
constexpr std::array<uint8_t, 256> TCharLowerTable = BuildCaseTable('A', 'a');
constexpr std::array<uint8_t, 256> TCharUpperTable = BuildCaseTable('a', 'A');
