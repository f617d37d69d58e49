// The packets of the name service (RFC 1035, section 4).
#include <algorithm>

#include "base/strings/str.h"
#include "base/strings/text_cursor.h"
#include "net/dns/dns.h"

namespace {

constexpr uint16_t kRecursionDesired = 0x0100;
constexpr uint16_t kIsResponse = 0x8000;
// Covers the operation and the result code, so that the authoritative, truncated and recursion
// bits have no part in the verdict. Flags of 0x8183 leave 3, which is kNoSuchName, and 0x8180
// leaves 0.
constexpr uint16_t kOpcodeAndResult = 0x780F;
constexpr uint16_t kNoError = 0;
constexpr uint16_t kNoSuchName = 3;

constexpr uint16_t kTypeA = 1;
constexpr uint16_t kClassInternet = 1;
constexpr size_t kIpv4Bytes = 4;
constexpr size_t kMaxLabel = 63;
constexpr uint8_t kPointerBits = 0xC0;

bool WriteQuestion(ByteWriter& packet, std::string_view name) {
    if (!TDns_EncodeName(packet, name))
        return false;
    packet.u16be(kTypeA);
    packet.u16be(kClassInternet);
    return packet.ok();
}

// Encodes the expected question anew and compares it with as many bytes of the reply, so that a
// match leaves the reader at the first answer. Names are equal in either case. A label's length is
// at most 63, below the code of 'A', so ignoring case affects letters alone.
bool RepeatsQuestion(ByteReader& reply, std::string_view name) {
    std::array<uint8_t, kMaxDnsPacket> buffer;
    ByteWriter question{buffer};
    return WriteQuestion(question, name) &&
           TStr_EqualsNoCase(reply.text(question.size()), AsText(question.written()));
}

void TDns_SkipName(ByteReader& reply) {
    for (uint8_t length; (length = reply.u8()) != 0;) {
        // A pointer is two bytes long and ends the name without a zero, so its second byte is
        // skipped and the loop is left.
        if ((length & kPointerBits) == kPointerBits)
            return reply.skip(1);
        if (length > kMaxLabel)
            return reply.fail();
        reply.skip(length);
    }
}

// Reads past records of other types, such as the aliases that can precede an address. Even an
// unwanted record is read to the end of its data, because the next one starts there.
std::optional<THostAddr> FirstAddress(ByteReader& reply, int records) {
    for (; records > 0 && reply.ok(); --records) {
        TDns_SkipName(reply);
        const uint16_t type = reply.u16be();
        const uint16_t recordClass = reply.u16be();
        reply.u32be();  // The time to live.
        const Bytes data = reply.bytes(reply.u16be());
        if (type == kTypeA && recordClass == kClassInternet && data.size() == kIpv4Bytes) {
            THostAddr address{AddrKind::IPv4};
            std::copy(data.begin(), data.end(), address.address.begin());
            return address;
        }
    }
    return std::nullopt;
}

}  // namespace

// "a.bc" becomes 1, 'a', 2, 'b', 'c', 0. An empty name and a leading, doubled or trailing dot each
// give an empty label and are refused. Labels before the bad one have been written by then, so the
// packet is of no use after false.
bool TDns_EncodeName(ByteWriter& packet, std::string_view name) {
    TTextCursor labels{name};
    for (bool more = true; more;) {
        more = TTextCursor_FindByte(labels, '.', Split::DropMatch);
        if (labels.token.empty() || labels.token.size() > kMaxLabel)
            return false;
        packet.u8(static_cast<uint8_t>(labels.token.size()));
        packet.text(labels.token);
    }
    packet.u8(0);
    return packet.ok();
}

bool TDns_WriteQuery(ByteWriter& packet, uint16_t id, std::string_view name) {
    packet.u16be(id);
    packet.u16be(kRecursionDesired);
    packet.u16be(1);                       // One question,
    packet.fill(0, 3 * sizeof(uint16_t));  // and no records in any of the three sections.
    return WriteQuestion(packet, name);
}

TDnsReply TDns_ReadReply(Bytes packet, uint16_t id, std::string_view name) {
    using Verdict = TDnsReply::Verdict;
    ByteReader reply{packet};
    const uint16_t replyId = reply.u16be();
    const uint16_t flags = reply.u16be();
    const uint16_t questions = reply.u16be();
    const uint16_t answers = reply.u16be();
    reply.skip(2 * sizeof(uint16_t));  // The counts of authority and additional records.
    if (replyId != id || !(flags & kIsResponse) || questions != 1 || !RepeatsQuestion(reply, name))
        return {Verdict::NotOurs};

    const uint16_t result = flags & kOpcodeAndResult;
    if (result != kNoError)
        return {result == kNoSuchName ? Verdict::NoAddress : Verdict::ServerFailed};
    const std::optional<THostAddr> address = FirstAddress(reply, answers);
    return address ? TDnsReply{Verdict::Found, *address} : TDnsReply{Verdict::NoAddress};
}
