/*
 * Reads RSA keys from DER and encrypts, signs and verifies with them. Both padded operations have
 * FormatBlock lay out a block, fill the padding it hands back, and pass the block through
 * TRsa_PublicOp or TRsa_PrivateOp to Exponentiate, which does the arithmetic. TRsa_VerifySignature
 * goes the other way: TRsa_PublicDecrypt strips the block, and the digest inside is compared with
 * a fresh one. A key only views its DER, which must outlive it.
 */
#include "security/crypto/rsa.h"

#include <algorithm>

#include "base/scope.h"

namespace {

enum class BlockType : uint8_t { Signature = 1, Encryption = 2 };

/// Two bytes of type, at least eight of padding, and the zero before the data.
constexpr size_t kPaddingOverhead = 11;
constexpr size_t kTypeSize = 2;
constexpr uint8_t kSignaturePadding = 0xFF;

/// A server chooses the exponent, and a long one would freeze the browser.
constexpr size_t kMaxPublicExponentSize = 8;

RsaResult Exponentiate(Bytes input, Bytes exponent, Bytes modulus, TRsaBlock& output) {
    struct {
        TBigNum base, exponent, modulus, result;
    } numbers;
    // Set up before the first return, so the exponent and the result are cleared on every path.
    const ScopeExit wipe{[&] { TCrypto_Wipe(numbers); }};
    // Clears the bytes too, so `input` must not point into `output`. A failure before the resize
    // below leaves the output empty.
    output = {};
    if (input.size() > modulus.size())
        return RsaResult::TooLong;
    if (!TBigNum_FromBytes(numbers.base, input) || !TBigNum_FromBytes(numbers.exponent, exponent) ||
        !TBigNum_FromBytes(numbers.modulus, modulus))
        return RsaResult::KeyTooLarge;
    const bool done =
        TBigNum_ModExp(numbers.result, numbers.base, numbers.exponent, numbers.modulus) &&
        TBigNum_ToBytes(numbers.result, output.resize(modulus.size()));
    return done ? RsaResult::Ok : RsaResult::Failed;
}

/// Lays the block out and leaves `padding` for the caller to fill.
RsaResult FormatBlock(const TRsaKey& key, BlockType type, Bytes data, TRsaBlock& block,
                      MutableBytes& padding) {
    const size_t size = key.modulus.size();
    if (size > kMaxModulusSize)
        return RsaResult::KeyTooLarge;
    // Adding on the left avoids the unsigned wrap of `size - kPaddingOverhead` for a tiny modulus.
    // A 64-byte modulus takes at most 53 bytes of data.
    if (data.size() + kPaddingOverhead > size)
        return RsaResult::TooLong;
    // Only the head at first: 16 bytes of data under a 64-byte modulus leave 48, which are 2 of
    // type, 45 of padding and the zero. That zero is never written, so the block must come in
    // fresh.
    const MutableBytes bytes = block.resize(size - data.size());
    // The type's high byte is zero, which keeps the block's value below a modulus that has no
    // leading zeros.
    ByteWriter{bytes}.u16be(static_cast<uint8_t>(type));
    padding = bytes.subspan(kTypeSize, bytes.size() - kTypeSize - 1);
    block.append(data);
    return RsaResult::Ok;
}

}  // namespace

std::optional<TRsaKey> TRsaKey_ParsePublic(Bytes der) {
    ByteReader reader{der};
    ByteReader fields = TDer_Enter(reader);
    // Braces evaluate from left to right, so the fields are read in the order of the DER.
    const TRsaKey key{TDer_ParseUnsignedInteger(fields), TDer_ParseUnsignedInteger(fields)};
    return TDer_Leave(reader, fields) ? std::optional{key} : std::nullopt;
}

std::optional<TRsaKey> TRsaKey_ParsePrivate(Bytes der) {
    constexpr int kChineseRemainderFields = 5;
    ByteReader reader{der};
    ByteReader fields = TDer_Enter(reader);
    TDer_ParseNonNegativeInteger(fields);  // The version.
    const TRsaKey key{TDer_ParseUnsignedInteger(fields), TDer_ParseUnsignedInteger(fields),
                      TDer_ParseUnsignedInteger(fields)};
    // Read only to get past them, since Exponentiate works with the whole private exponent.
    for (int i = 0; i < kChineseRemainderFields; ++i)
        TDer_ParseUnsignedInteger(fields);
    return TDer_Leave(reader, fields) ? std::optional{key} : std::nullopt;
}

RsaResult TRsa_PublicOp(const TRsaKey& key, Bytes input, TRsaBlock& output) {
    // Counted in bytes: the common exponent 65537 takes three.
    if (key.publicExponent.size() > kMaxPublicExponentSize)
        return RsaResult::KeyTooLarge;
    return Exponentiate(input, key.publicExponent, key.modulus, output);
}

RsaResult TRsa_PrivateOp(const TRsaKey& key, Bytes input, TRsaBlock& output) {
    return Exponentiate(input, key.privateExponent, key.modulus, output);
}

RsaResult TRsa_PadPkcs1Type2(const TRsaKey& key, TCryptoRandom& random, Bytes data,
                             TRsaBlock& output, Bytes paddingEnd) {
    TRsaBlock block;
    MutableBytes padding;
    if (const RsaResult result = FormatBlock(key, BlockType::Encryption, data, block, padding);
        result != RsaResult::Ok)
        return result;
    if (!TCryptoRandom_Generate(random, padding))
        return RsaResult::Failed;
    // A zero would end the padding early for the receiver.
    std::replace(padding.begin(), padding.end(), 0, 1);
    // Comes after the replacement, so these bytes go in unchanged and must hold no zeros
    // themselves. They end right before the separator, and the padding has room for eight even
    // with the longest data.
    std::copy_backward(paddingEnd.begin(), paddingEnd.end(), padding.end());
    return TRsa_PublicOp(key, block, output);
}

RsaResult TRsa_SignPkcs1(const TRsaKey& key, Bytes data, TRsaBlock& signature) {
    TRsaBlock block;
    MutableBytes padding;
    if (const RsaResult result = FormatBlock(key, BlockType::Signature, data, block, padding);
        result != RsaResult::Ok)
        return result;
    std::fill(padding.begin(), padding.end(), kSignaturePadding);
    return TRsa_PrivateOp(key, block, signature);
}

RsaResult TRsa_PublicDecrypt(const TRsaKey& key, Bytes signature, TRsaBlock& data) {
    if (key.modulus.size() < kPaddingOverhead)
        return RsaResult::TooLong;
    TRsaBlock block;
    if (const RsaResult result = TRsa_PublicOp(key, signature, block); result != RsaResult::Ok)
        return result;

    ByteReader reader{block};
    const bool typed = reader.u16be() == static_cast<uint8_t>(BlockType::Signature);
    uint8_t separator = kSignaturePadding;
    // Skips the run of 0xFF and stops at the first other byte, which has to be the zero separator.
    while (separator == kSignaturePadding)
        separator = reader.u8();
    if (!typed || separator != 0 || !reader.ok())
        return RsaResult::BadPadding;
    // Copies the data out, because `block` is wiped on return.
    data = reader.rest();
    return RsaResult::Ok;
}

bool TRsa_VerifySignature(const TRsaKey& key, Algorithm algorithm, Bytes data, Bytes signature) {
    const HashId hash = TAlgorithm_SignatureHash(algorithm);
    TRsaBlock signedData;
    if (hash == HashId::None || TRsa_PublicDecrypt(key, signature, signedData) != RsaResult::Ok)
        return false;
    ByteReader reader{signedData};
    const TDigestInfo info = TDer_ParseDigestInfo(reader);
    // Nothing may follow the digest info, and the hash it names must be the one the algorithm
    // calls for.
    return reader.ok() && reader.atEnd() && info.hash == hash &&
           TCrypto_Equal(info.digest, THash_DigestById(hash, {data}));
}
