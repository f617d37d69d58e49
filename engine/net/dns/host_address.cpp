/*
 * Turns numeric host text into address bytes, in network order, and answers nothing for text of
 * another form. Text of digits and dots alone is read as IPv4, and the rest goes to the IPv6
 * parser, which can also be called directly. That parser writes the groups on both sides of a "::"
 * one after the other and then moves the right side to the end.
 */
#include "net/dns/host_address.h"

#include <algorithm>

#include "base/strings/str.h"
#include "base/strings/text_cursor.h"

namespace {

constexpr size_t kIpv4Bytes = 4;

/// Writes the groups of one side of a "::". False for a group that is not 1 to 4 digits.
bool WriteIpv6Groups(ByteWriter& writer, std::string_view text) {
    constexpr size_t kMaxGroupDigits = 4;
    TTextCursor groups{text};
    for (bool more = !text.empty(); more;) {
        more = TTextCursor_FindByte(groups, ':', Split::DropMatch);
        const std::string_view group = groups.token;
        if (group.empty() || group.size() > kMaxGroupDigits ||
            !std::all_of(group.begin(), group.end(), TChar_IsXDigit))
            return false;
        writer.u16be(static_cast<uint16_t>(TStr_ParseUInt(group, nullptr, kHex)));
    }
    return writer.ok();
}

}  // namespace

std::optional<THostAddr> THostAddr_ParseNumeric(std::string_view text) {
    // A host name such as "cafe" also goes this way. It is refused there, since its one group
    // fills 2 of the 16 bytes and it has no "::".
    if (text.find_first_not_of("0123456789.") != std::string_view::npos)
        return THostAddr_ParseIpv6(text);
    THostAddr result{AddrKind::IPv4};
    TTextCursor parts{text};
    for (size_t i = 0; i < kIpv4Bytes; ++i) {
        const bool more = TTextCursor_FindByte(parts, '.', Split::DropMatch);
        const int32_t value = TStr_ParseIntSaturated(parts.token);
        // A dot must follow each part but the last: "1.2.3" stops at the third part and
        // "1.2.3.4.5" at the fourth.
        if (parts.token.empty() || value > UINT8_MAX || more != (i + 1 < kIpv4Bytes))
            return std::nullopt;
        result.address[i] = static_cast<uint8_t>(value);
    }
    return result;
}

std::optional<THostAddr> THostAddr_ParseIpv6(std::string_view text) {
    if (text.starts_with('[') && text.ends_with(']'))
        text = text.substr(1, text.size() - 2);
    TTextCursor sides{text};
    const bool hasGap = TTextCursor_FindText(sides, "::", Split::DropMatch);
    THostAddr result{AddrKind::IPv6};
    ByteWriter writer{result.address};
    if (!WriteIpv6Groups(writer, sides.token))
        return std::nullopt;
    const auto gap = result.address.begin() + writer.size();
    if (!WriteIpv6Groups(writer, sides.rest) || (!hasGap && gap != result.address.end()))
        return std::nullopt;
    // For "1::2" the buffer starts with 00 01 00 02 and the gap is at 2. The rotation takes 00 02
    // to the last two bytes and brings the zeros between. Without a "::" the gap is the end, and
    // nothing moves.
    std::rotate(gap, result.address.begin() + writer.size(), result.address.end());
    return result;
}
