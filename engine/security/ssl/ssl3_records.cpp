// The records of SSL 3.0 and TLS 1.0: type, version, length, then payload, MAC and padding.
#include "base/checked.h"
#include "security/ssl/record_layer.h"

namespace {

// Turns payloads into SSL 3.0 and TLS 1.0 records and back. Reading gathers the header and then
// the body, over several calls if need be, decrypts in place and shows the payload in the layer
// only once padding and MAC have passed. Writing lays out header, payload, MAC and padding,
// encrypts all but the header and leaves the record queued for a later flush. Both directions
// share one MAC helper that uses up a sequence number on every call, so it must run exactly once
// per record, in wire order.
constexpr size_t kHeaderSize = 5;
constexpr size_t kMaxBodySize = kMaxPlaintextSize + kSha1Size + UINT8_MAX + 1;

TDigest NextMac(TSslProtection& side, SslVersion version, ContentType type,
                SslVersion recordVersion, Bytes payload) {
    uint8_t bytes[sizeof side.sequence + kHeaderSize];
    ByteWriter prefix{bytes};
    prefix.u32be(side.sequence >> 32);
    prefix.u32be(static_cast<uint32_t>(side.sequence++));
    prefix.u8(static_cast<uint8_t>(type));
    if (version == SslVersion::Tls1)
        prefix.u16be(static_cast<uint16_t>(recordVersion));
    prefix.u16be(payload.size());
    return THmac_Digest(side.mac, {prefix.written(), payload});
}

/// The size of the padding with its length byte, or 0 when it is wrong.
size_t PaddingSize(Bytes padded, SslVersion version) {
    const uint8_t length = padded.back();
    // The length byte does not count itself: a final 7 means eight bytes of padding, so at least
    // eight must be there.
    if (length >= padded.size())
        return 0;
    uint8_t difference = 0;
    if (version == SslVersion::Tls1) {
        for (uint8_t byte : padded.last(length + 1))
            difference |= byte ^ length;
    }
    return difference == 0 ? length + 1 : 0;
}

// Bad padding and a bad MAC take the same road to the same answer. Told apart, they would let an
// attacker decrypt.
TRecordOutcome Open(TSslRecordLayer& layer, SslVersion recordVersion, MutableBytes body) {
    TSslProtection& side = layer.reading;
    const size_t macSize = side.suite->macSize();
    const bool padded = side.suite->cipher.isBlockCipher();
    if (padded ? body.size() <= macSize || body.size() % kCipherBlockSize != 0
               : body.size() < macSize)
        return {SslResult::Failed, Alert::DecryptionFailed};

    TCipher_Encrypt(side.cipher, body, body);
    // Skipping the first `macSize` bytes reserves room for the MAC. Of 32 bytes with a 20-byte
    // MAC, padding can claim at most 12, so the payload size below cannot wrap.
    const size_t paddingSize = padded ? PaddingSize(body.subspan(macSize), layer.version) : 0;
    const Bytes payload = body.first(body.size() - paddingSize - macSize);
    const bool authentic =
        TCrypto_Equal(NextMac(side, layer.version, layer.type, recordVersion, payload),
                      body.subspan(payload.size(), macSize));
    if (!authentic || (padded && paddingSize == 0))
        return {SslResult::BadMac, Alert::BadRecordMac};
    layer.payload = payload;
    return {SslResult::Ok};
}

}  // namespace

TRecordOutcome TSsl3_ReadRecord(TSslRecordLayer& layer) {
    layer.payload = {};
    if (const SslResult result = TSslRecordLayer_Fill(layer, kHeaderSize); result != SslResult::Ok)
        return {result};
    ByteReader header{layer.incoming.bytes()};
    layer.type = static_cast<ContentType>(header.u8());
    const auto version = static_cast<SslVersion>(header.u16be());
    const size_t bodySize = header.u16be();
    if (layer.type < ContentType::ChangeCipherSpec || layer.type > ContentType::ApplicationData ||
        (version != SslVersion::Ssl3 && version != SslVersion::Tls1))
        return {SslResult::Failed, Alert::HandshakeFailure, true};
    if (bodySize > kMaxBodySize)
        return {SslResult::TooLarge, Alert::RecordOverflow};

    // The size counts from the start of the record. After `TryLater` the next call parses the same
    // header again and goes on filling.
    if (const SslResult result = TSslRecordLayer_Fill(layer, kHeaderSize + bodySize);
        result != SslResult::Ok)
        return {result};
    // The next fill starts a new record, even if this one fails to open.
    layer.received = 0;
    return Open(layer, version, layer.incoming.span().subspan(kHeaderSize, bodySize));
}

SslResult TSsl3_WriteRecord(TSslRecordLayer& layer, ContentType type, Bytes payload) {
    if (payload.size() > kMaxPlaintextSize)
        return SslResult::TooLarge;
    TSslProtection& side = layer.writing;
    const size_t unpadded = payload.size() + side.suite->macSize();
    // The added 1 is the length byte. With 8-byte blocks, 100 bytes and a 20-byte MAC make 120,
    // and 121 rounds up to 128: eight bytes of value 7.
    const size_t bodySize =
        side.suite->cipher.isBlockCipher() ? RoundUp(unpadded + 1, kCipherBlockSize) : unpadded;
    const MutableBytes record = TSslRecordLayer_Extend(layer, kHeaderSize + bodySize);
    if (record.empty())
        return SslResult::OutOfMemory;

    ByteWriter out{record};
    out.u8(static_cast<uint8_t>(type));
    out.u16be(static_cast<uint16_t>(layer.version));
    out.u16be(bodySize);
    out.bytes(payload);
    out.bytes(NextMac(side, layer.version, type, layer.version, payload));
    out.fill(bodySize - unpadded - 1, bodySize - unpadded);
    TCipher_Encrypt(side.cipher, record.last(bodySize), record.last(bodySize));
    return SslResult::Ok;
}
