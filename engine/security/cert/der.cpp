/*
 * Reads DER elements from a ByteReader and writes one structure, the DigestInfo of RSA signatures.
 * TDer_ParseAny takes an element apart, TDer_Parse and TDer_ParseOptional add the test of its tag,
 * and the typed readers build on those. Errors are kept in the reader instead of being returned,
 * so a result counts only once ok() has been asked. Nested structures are opened with TDer_Enter
 * and closed with TDer_Leave, which passes an inner failure outward. The table kAlgorithms serves
 * both reading and writing.
 */
#include "security/cert/der.h"

#include <algorithm>

#include "base/strings/str.h"

using namespace std::string_view_literals;

namespace {

constexpr uint8_t kClassBits = 0xC0;
constexpr uint8_t kNumberBits = 0x1F;
constexpr uint8_t kLongForm = 0x80;
constexpr uint8_t kSignBit = 0x80;

// The sv suffix is needed because each identifier ends in a zero octet; a plain literal would be
// cut off there. The column signs tells a hash from a signature made with it, as both carry the
// same HashId.
constexpr struct {
    Algorithm id;
    HashId hash;
    bool signs;
    std::string_view identifier;  ///< The object identifier and its NULL parameters.
} kAlgorithms[] = {
    {Algorithm::Md2, HashId::Md2, false, "\x06\x08\x2A\x86\x48\x86\xF7\x0D\x02\x02\x05\x00"sv},
    {Algorithm::Md5, HashId::Md5, false, "\x06\x08\x2A\x86\x48\x86\xF7\x0D\x02\x05\x05\x00"sv},
    {Algorithm::Sha1, HashId::Sha1, false, "\x06\x05\x2B\x0E\x03\x02\x1A\x05\x00"sv},
    {Algorithm::RsaEncryption, HashId::None, false,
     "\x06\x09\x2A\x86\x48\x86\xF7\x0D\x01\x01\x01\x05\x00"sv},
    {Algorithm::Md2WithRsa, HashId::Md2, true,
     "\x06\x09\x2A\x86\x48\x86\xF7\x0D\x01\x01\x02\x05\x00"sv},
    {Algorithm::Md5WithRsa, HashId::Md5, true,
     "\x06\x09\x2A\x86\x48\x86\xF7\x0D\x01\x01\x04\x05\x00"sv},
    {Algorithm::Sha1WithRsa, HashId::Sha1, true,
     "\x06\x09\x2A\x86\x48\x86\xF7\x0D\x01\x01\x05\x05\x00"sv},
    {Algorithm::OiwSha1WithRsa, HashId::Sha1, true, "\x06\x05\x2B\x0E\x03\x02\x1D\x05\x00"sv},
};

HashId HashOf(Algorithm algorithm, bool signs) {
    for (const auto& row : kAlgorithms) {
        if (row.id == algorithm && row.signs == signs)
            return row.hash;
    }
    return HashId::None;
}

size_t TDer_ParseLength(ByteReader& reader) {
    const uint8_t first = reader.u8();
    if (first < kLongForm)
        return first;
    // In the long form the low seven bits count the octets that follow: 82 01 0A has width 2 and
    // means 266. Width 0 would be the indefinite form, which DER does not allow.
    const size_t width = first - kLongForm;
    if (width == 0 || width > sizeof(uint32_t))
        reader.fail();
    return reader.bigEndian(width);
}

bool AllDigits(std::string_view text) {
    return std::all_of(text.begin(), text.end(), TChar_IsDigit);
}

constexpr size_t kMinutesEnd = std::size("YYMMDDhhmm"sv);
/// Each field of a time, and the seconds, has two digits.
constexpr size_t kFieldDigits = 2;

bool TDer_CheckUtcTime(std::string_view text) {
    if (text.size() <= kMinutesEnd || text.size() > std::size("YYMMDDhhmmss+hhmm"sv) ||
        !AllDigits(text.substr(0, kMinutesEnd)))
        return false;
    if (text.size() % kFieldDigits == 0)
        return true;
    // The ten or twelve digits before a zone are even in number, and Z or +hhmm adds 1 or 5, so a
    // zone makes the length odd. For 30Z the two digits of the seconds are dropped and Z is left.
    std::string_view zone = text.substr(kMinutesEnd);
    if (AllDigits(zone.substr(0, kFieldDigits)) && zone.size() > kFieldDigits)
        zone.remove_prefix(kFieldDigits);
    return zone == "Z" || (zone.size() == std::size("+hhmm"sv) &&
                           (zone[0] == '+' || zone[0] == '-') && AllDigits(zone.substr(1)));
}

TDate TDer_ParseUtcTime(std::string_view text) {
    constexpr int kFirstYear = 1970;
    constexpr int kCentury = 100;
    const auto field = [text](size_t index) {
        return TStr_ParseInt(text.substr(kFieldDigits * index, kFieldDigits));
    };
    const bool hasSeconds = text.size() % kFieldDigits != 0 && TChar_IsDigit(text[kMinutesEnd]);
    // Two-digit years fall in 1970 to 2069: 99 gives 1970 + 129 % 100 = 1999, and 05 gives 1970 +
    // 35 = 2005. Months are handed over counted from 0.
    return TDate_FromParts(
        {.year = kFirstYear + (field(0) + kCentury - kFirstYear % kCentury) % kCentury,
         .month = field(1) - 1,
         .day = field(2),
         .hour = field(3),
         .minute = field(4),
         .second = hasSeconds ? field(5) : 0});
}

}  // namespace

bool TDerElement::is(DerTag tag) const {
    const auto wanted = static_cast<uint8_t>(tag);
    // A context-specific tag is compared in full. For a universal one the class bits are masked
    // out, so 84 passes as OctetString (04), while 24 does not, because the constructed bit still
    // counts.
    return ((wanted & kClassBits) != 0 ? tagByte : tagByte & ~kClassBits) == wanted;
}

uint8_t TDerElement::tagNumber() const {
    return tagByte & kNumberBits;
}

uint8_t TDerBits::namedBits() const {
    uint8_t named = 0;
    // Bit 0 of the string is the first byte's highest.
    constexpr size_t kByteBits = 8;
    // For the octet 06 with 7 bits in use, bits 5 and 6 are set and the result is 0x60. A count of
    // 0 skips the loop, so bytes[0] is not touched in an empty string.
    for (size_t bit = 0; bit < std::min(count, kByteBits); ++bit)
        named |= (bytes[0] >> (kByteBits - 1 - bit) & 1) << bit;
    return named;
}

TDerElement TDer_ParseAny(ByteReader& reader) {
    const Bytes start = reader.rest();
    TDerElement element{reader.u8()};
    element.content = reader.bytes(TDer_ParseLength(reader));
    element.whole = start.first(start.size() - reader.remaining());
    return reader.ok() ? element : TDerElement{};
}

TDerElement TDer_Parse(ByteReader& reader, DerTag tag) {
    const TDerElement element = TDer_ParseAny(reader);
    if (element.is(tag))
        return element;
    reader.fail();
    return {};
}

std::optional<TDerElement> TDer_ParseOptional(ByteReader& reader, DerTag tag) {
    // Only the tag is looked at before the element is taken. If its length then proves wrong, the
    // answer is an empty element, not nullopt, and the reader has failed.
    if (reader.atEnd() || !TDerElement{reader.rest().front()}.is(tag))
        return std::nullopt;
    return TDer_ParseAny(reader);
}

ByteReader TDer_Enter(ByteReader& reader, DerTag tag) {
    ByteReader content{TDer_Parse(reader, tag).content};
    // Without this, a caller that asks only the inner reader would take an absent element for an
    // empty one.
    if (!reader.ok())
        content.fail();
    return content;
}

bool TDer_Leave(ByteReader& outer, const ByteReader& inner) {
    if (!inner.ok() || !inner.atEnd())
        outer.fail();
    return outer.ok();
}

Bytes TDer_ParseInteger(ByteReader& reader) {
    const Bytes content = TDer_Parse(reader, DerTag::Integer).content;
    if (content.empty())
        reader.fail();
    return content;
}

Bytes TDer_ParseNonNegativeInteger(ByteReader& reader) {
    const Bytes content = TDer_ParseInteger(reader);
    if (!content.empty() && (content.front() & kSignBit) != 0)
        reader.fail();
    return content;
}

Bytes TDer_ParseUnsignedInteger(ByteReader& reader) {
    Bytes content = TDer_ParseNonNegativeInteger(reader);
    // DER puts a zero octet before a positive number whose top bit is set, so 00 FF becomes FF.
    // Zero itself is stripped to nothing and fails.
    while (!content.empty() && content.front() == 0)
        content = content.subspan(1);
    if (content.empty())
        reader.fail();
    return content;
}

bool TDer_ParseOptionalBoolean(ByteReader& reader) {
    const Bytes content =
        TDer_ParseOptional(reader, DerTag::Boolean).value_or(TDerElement{}).content;
    return std::any_of(content.begin(), content.end(), [](uint8_t byte) { return byte != 0; });
}

TDerBits TDer_ParseBitString(ByteReader& reader) {
    ByteReader content = TDer_Enter(reader, DerTag::BitString);
    const size_t unused = content.u8();
    // The last test keeps the subtraction below from wrapping when no data follows: 7 unused bits
    // out of 0 fail. Two data octets with 3 unused bits give a count of 13.
    if (!content.ok() || unused >= 8 || unused > content.remaining() * 8) {
        reader.fail();
        return {};
    }
    return {content.rest(), content.remaining() * 8 - unused};
}

TDate TDer_ParseTime(ByteReader& reader) {
    const std::string_view text = AsText(TDer_Parse(reader, DerTag::UtcTime).content);
    if (TDer_CheckUtcTime(text))
        return TDer_ParseUtcTime(text);
    reader.fail();
    return {};
}

Algorithm TDer_ParseAlgorithmId(ByteReader& reader) {
    const std::string_view identifier = AsText(TDer_Parse(reader, DerTag::Sequence).content);
    for (const auto& row : kAlgorithms) {
        // The whole content is compared, parameters included, so an identifier without its NULL is
        // Unknown as well. A missing SEQUENCE, though, fails the reader.
        if (row.identifier == identifier)
            return row.id;
    }
    return Algorithm::Unknown;
}

HashId TAlgorithm_SignatureHash(Algorithm algorithm) {
    return HashOf(algorithm, true);
}

TDigestInfo TDer_ParseDigestInfo(ByteReader& reader) {
    ByteReader fields = TDer_Enter(reader);
    // Braces evaluate from left to right, and the order of the two reads depends on that. A
    // signature algorithm here gives HashId::None.
    const TDigestInfo info{HashOf(TDer_ParseAlgorithmId(fields), false),
                           TDer_Parse(fields, DerTag::OctetString).content};
    TDer_Leave(reader, fields);
    return info;
}

// Everything in a DigestInfo is short enough for one length octet.
TEncodedDigestInfo TDer_EncodeDigestInfo(HashId hash, const TDigest& digest) {
    const auto append = [](TEncodedDigestInfo& out, DerTag tag, Bytes content) {
        out.append({{static_cast<uint8_t>(tag), static_cast<uint8_t>(content.size())}});
        out.append(content);
    };
    // The structure is built from the inside out, since a length is written before its content.
    // For SHA-1 the fields take 11 + 22 = 33 octets and the result 35, within the buffer's 48.
    TEncodedDigestInfo fields;
    for (const auto& row : kAlgorithms) {
        if (row.hash == hash && !row.signs)
            append(fields, DerTag::Sequence, AsBytes(row.identifier));
    }
    append(fields, DerTag::OctetString, digest);
    TEncodedDigestInfo encoded;
    append(encoded, DerTag::Sequence, fields);
    return encoded;
}
