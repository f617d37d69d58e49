// The records of SSL 2.0: a length, a padding count if there is padding, then MAC, data and
// padding.
#include "base/checked.h"
#include "security/ssl/record_layer.h"

namespace {

// Reads and writes SSL 2.0 records in place in the buffers of the record layer. Reading fills the
// buffer up to the header and then the whole record, decrypts it, checks the MAC and leaves the
// data in the layer's payload; writing goes the other way. Each direction keeps its own suite,
// cipher, MAC and sequence number.
constexpr size_t kShortHeaderSize = 2;
constexpr size_t kLongHeaderSize = 3;
constexpr uint16_t kShortHeaderFlag = 0x8000;
constexpr size_t kMaxUnpaddedBody = 0x7FFF;
constexpr size_t kMaxPaddedBody = 0x3FFF;

size_t BlockSize(const TSslProtection& side) {
    return side.suite->cipher.isBlockCipher() ? kCipherBlockSize : 1;
}

TDigest NextMac(TSslProtection& side, Bytes paddedData) {
    uint8_t sequence[sizeof(uint32_t)];
    // The number counts records even while no MAC is in use, and wraps after 32 bits. It has to
    // advance exactly once a record, or the two sides drift apart.
    ByteWriter{sequence}.u32be(static_cast<uint32_t>(side.sequence++));
    return THashContext_Final(side.mac.inner, {paddedData, sequence});
}

}  // namespace

SslResult TSsl2_ReadRecord(TSslRecordLayer& layer) {
    layer.payload = {};
    // Three bytes can be asked for at once, because even the shortest record has a two-byte header
    // and one byte of body.
    if (const SslResult result = TSslRecordLayer_Fill(layer, kLongHeaderSize);
        result != SslResult::Ok)
        return result;
    ByteReader header{layer.incoming.bytes()};
    const uint16_t word = header.u16be();
    const bool padded = (word & kShortHeaderFlag) == 0;
    const size_t bodySize = word & (padded ? kMaxPaddedBody : kMaxUnpaddedBody);
    const size_t paddingSize = padded ? header.u8() : 0;
    const size_t recordSize = header.position() + bodySize;

    TSslProtection& side = layer.reading;
    const size_t macSize = side.suite->macSize();
    // A body needs at least one byte of data besides MAC and padding, which also keeps the
    // subtraction below from wrapping. With a 16-byte MAC and 7 bytes of padding, 24 is the least.
    if (bodySize <= macSize + paddingSize || bodySize % BlockSize(side) != 0 ||
        recordSize < layer.received)
        return SslResult::Failed;
    if (const SslResult result = TSslRecordLayer_Fill(layer, recordSize); result != SslResult::Ok)
        return result;
    layer.received = 0;

    const MutableBytes body = layer.incoming.span().first(recordSize).last(bodySize);
    TCipher_Encrypt(side.cipher, body, body);
    if (!TCrypto_Equal(NextMac(side, body.subspan(macSize)), body.first(macSize)))
        return SslResult::BadMac;
    layer.payload = body.subspan(macSize, bodySize - macSize - paddingSize);
    return SslResult::Ok;
}

SslResult TSsl2_WriteRecord(TSslRecordLayer& layer, Bytes payload) {
    TSslProtection& side = layer.writing;
    const size_t macSize = side.suite->macSize();
    // With a 16-byte MAC, 17 bytes of payload and blocks of 8, the body grows from 33 to 40 bytes
    // and the padding is 7.
    const size_t bodySize = RoundUp(macSize + payload.size(), BlockSize(side));
    const size_t paddingSize = bodySize - macSize - payload.size();
    if (bodySize > (paddingSize > 0 ? kMaxPaddedBody : kMaxUnpaddedBody))
        return SslResult::TooLarge;
    const MutableBytes record = TSslRecordLayer_Extend(
        layer, (paddingSize > 0 ? kLongHeaderSize : kShortHeaderSize) + bodySize);
    if (record.empty())
        return SslResult::OutOfMemory;

    ByteWriter out{record};
    out.u16be(paddingSize > 0 ? bodySize : bodySize | kShortHeaderFlag);
    if (paddingSize > 0)
        out.u8(paddingSize);
    const MutableBytes body = record.last(bodySize);
    // The payload goes in first, since the MAC that is put before it is computed over payload and
    // padding.
    ByteWriter{body.subspan(macSize)}.bytes(payload);
    out.bytes(NextMac(side, body.subspan(macSize)));
    TCipher_Encrypt(side.cipher, body, body);
    return SslResult::Ok;
}

// A record too long for the header with a padding count is cut where it needs no padding.
size_t TSsl2_FitPayload(const TSslRecordLayer& layer, size_t size) {
    const size_t macSize = layer.writing.suite->macSize();
    const size_t blockSize = BlockSize(layer.writing);
    if (RoundUp(macSize + size, blockSize) <= kMaxPaddedBody)
        return size;
    // With a 16-byte MAC and blocks of 8, a payload of 16365 would need a padded body of 16384,
    // one too many, so it is cut to 16360, which makes 16376 without padding.
    return std::min(macSize + size, kMaxUnpaddedBody) / blockSize * blockSize - macSize;
}
