// RSA with the block formats of PKCS #1 version 1.5.
#pragma once

#include <optional>

#include "security/cert/der.h"
#include "security/crypto/big_num.h"
#include "security/crypto/crypto_random.h"

/// Big-endian numbers without leading zeros, which point into the DER that they were read from.
struct TRsaKey {
    Bytes modulus;
    Bytes publicExponent;
    Bytes privateExponent;  ///< Empty in a public key.
};

std::optional<TRsaKey> TRsaKey_ParsePublic(Bytes der);
std::optional<TRsaKey> TRsaKey_ParsePrivate(Bytes der);

enum class RsaResult {
    Ok = 0,
    Failed = -1,  ///< No random bytes, or a key with a zero in it.
    TooLong = -100,
    BadPadding = -200,
    KeyTooLarge = -300,
};

using TRsaBlock = TCryptoBuffer<kMaxModulusSize>;

/// The bare operations. The output is as long as the modulus.
[[nodiscard]] RsaResult TRsa_PublicOp(const TRsaKey& key, Bytes input, TRsaBlock& output);
[[nodiscard]] RsaResult TRsa_PrivateOp(const TRsaKey& key, Bytes input, TRsaBlock& output);

/// Encrypts `data` for the holder of the private key. Up to eight bytes of `paddingEnd` replace the
/// last of the random padding.
[[nodiscard]] RsaResult TRsa_PadPkcs1Type2(const TRsaKey& key, TCryptoRandom& random, Bytes data,
                                           TRsaBlock& output, Bytes paddingEnd = {});
[[nodiscard]] RsaResult TRsa_SignPkcs1(const TRsaKey& key, Bytes data, TRsaBlock& signature);
/// Recovers what `TRsa_SignPkcs1` signed.
[[nodiscard]] RsaResult TRsa_PublicDecrypt(const TRsaKey& key, Bytes signature, TRsaBlock& data);
bool TRsa_VerifySignature(const TRsaKey& key, Algorithm algorithm, Bytes data, Bytes signature);
