// The input is a byte that picks a protocol, a cipher suite and whether the rest is sealed here,
// then what a peer sends once keys are in force. Sealed, the rest is cut at each 0xFF byte into
// payloads, which must open to what was sealed; raw, it is read as it stands.
#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <vector>

#include "security/ssl/record_layer.h"

namespace {

constexpr SslSuite kSuites[] = {
    SslSuite::NullMd5,       SslSuite::NullSha,      SslSuite::Rc4ExportMd5,  SslSuite::Rc4Md5,
    SslSuite::Rc4Sha,        SslSuite::Rc2ExportMd5, SslSuite::DesExportSha,  SslSuite::DesSha,
    SslSuite::Des3Sha,       SslSuite::Ssl2Rc4,      SslSuite::Ssl2Rc4Export, SslSuite::Ssl2Rc2,
    SslSuite::Ssl2Rc2Export, SslSuite::Ssl2Des,      SslSuite::Ssl2Des3,
};
constexpr uint8_t kSealedBit = 0x80;
constexpr uint8_t kTls1Bit = 0x40;
constexpr uint8_t kSuiteBits = 0x3F;
constexpr uint8_t kCut = 0xFF;

bool IsSsl2(SslSuite suite) {
    return static_cast<uint32_t>(suite) > UINT16_MAX;
}

Bytes unread;

int32_t Receive(TSocket, MutableBytes buffer) {
    if (unread.empty())
        return kSockWouldBlock;
    // Odd pieces, so that headers and bodies are also read in parts.
    constexpr size_t kPiece = 11;
    const size_t count = std::min({unread.size(), buffer.size(), kPiece});
    std::copy_n(unread.begin(), count, buffer.begin());
    unread = unread.subspan(count);
    return static_cast<int32_t>(count);
}

/// Keys of the right sizes for the suite, the same in both directions.
TSslKeyState KeysFor(const TSslSuiteInfo& suite) {
    static constexpr uint8_t kKeyBytes[kMaxCipherKeySize + kCipherBlockSize + kSha1Size] = {
        0x3c, 0x91, 0x07, 0xe2, 0x5a, 0x48, 0xd3, 0x6f, 0x1b, 0xa4, 0x88, 0x20, 0x7d,
        0xc6, 0x59, 0x02, 0xee, 0x34, 0x9b, 0x71, 0x0f, 0xd8, 0x63, 0xb5, 0x2a, 0x47,
        0x90, 0x1e, 0xc3, 0x6a, 0xf4, 0x85, 0x11, 0x5c, 0xa9, 0x3e, 0xd0, 0x72, 0x06,
        0xbb, 0x98, 0x4d, 0xe7, 0x29, 0x53, 0x8c, 0x14, 0xf1, 0x6e, 0xa0, 0x37, 0xc8};
    const Bytes bytes{kKeyBytes};
    TSslKeyState keys;
    keys.key = TCryptoBuffer<kMaxCipherKeySize>{bytes.first(suite.cipher.keySize)};
    keys.iv =
        TCryptoBuffer<kCipherBlockSize>{bytes.subspan(kMaxCipherKeySize, suite.cipher.ivSize())};
    keys.macSecret = TDigest{bytes.last(suite.macSize())};
    return keys;
}

TSslRecordLayer LayerFor(SslVersion version, SslSuite suite, CipherDirection direction) {
    TSslRecordLayer layer;
    layer.version = version;
    layer.receive = Receive;
    TSslRecordLayer_ActivateKeys(layer, direction, suite, KeysFor(TSslSuite_GetInfo(suite)));
    return layer;
}

std::vector<Bytes> Pieces(Bytes rest) {
    std::vector<Bytes> pieces;
    while (!rest.empty()) {
        const size_t length = std::find(rest.begin(), rest.end(), kCut) - rest.begin();
        pieces.push_back(rest.first(length));
        rest = rest.subspan(std::min(length + 1, rest.size()));
    }
    return pieces;
}

/// Seals each piece and reads them back.
void RoundTrip(SslVersion version, SslSuite suite, Bytes rest) {
    TSslRecordLayer writer = LayerFor(version, suite, CipherDirection::Encrypt);
    std::vector<Bytes> sealed;
    for (const Bytes piece : Pieces(rest)) {
        // The client sends no empty record in SSL 2.0, where it would carry nothing.
        const Bytes payload = version == SslVersion::Ssl2
                                  ? piece.first(TSsl2_FitPayload(writer, piece.size()))
                                  : piece;
        if (payload.empty() && version == SslVersion::Ssl2)
            continue;
        const SslResult result =
            version == SslVersion::Ssl2
                ? TSsl2_WriteRecord(writer, payload)
                : TSsl3_WriteRecord(writer, ContentType::ApplicationData, payload);
        if (result != SslResult::Ok)
            std::abort();
        sealed.push_back(payload);
    }

    TSslRecordLayer reader = LayerFor(version, suite, CipherDirection::Decrypt);
    unread = writer.outgoing.bytes();
    for (const Bytes payload : sealed) {
        const SslResult result = version == SslVersion::Ssl2 ? TSsl2_ReadRecord(reader)
                                                             : TSsl3_ReadRecord(reader).result;
        if (result != SslResult::Ok || !std::ranges::equal(reader.payload, payload))
            std::abort();
    }
    if (!unread.empty())
        std::abort();
}

/// Reads records until the bytes run out or one fails.
void ReadRaw(SslVersion version, SslSuite suite, Bytes rest) {
    TSslRecordLayer reader = LayerFor(version, suite, CipherDirection::Decrypt);
    unread = rest;
    for (SslResult result = SslResult::Ok; result == SslResult::Ok;) {
        result = version == SslVersion::Ssl2 ? TSsl2_ReadRecord(reader)
                                             : TSsl3_ReadRecord(reader).result;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0)
        return 0;
    const uint8_t choice = data[0];
    const SslSuite suite = kSuites[(choice & kSuiteBits) % std::size(kSuites)];
    const SslVersion version = IsSsl2(suite)              ? SslVersion::Ssl2
                               : (choice & kTls1Bit) != 0 ? SslVersion::Tls1
                                                          : SslVersion::Ssl3;
    const Bytes rest{data + 1, size - 1};
    if ((choice & kSealedBit) != 0)
        RoundTrip(version, suite, rest);
    else
        ReadRaw(version, suite, rest);
    return 0;
}
