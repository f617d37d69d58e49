// MD2 (RFC 1319), MD5 (RFC 1321), SHA-1 (FIPS 180-1) and HMAC (RFC 2104).
//
// A context can be copied to fork a hash in progress. Each Final wipes its context.
#pragma once

#include <array>
#include <initializer_list>

#include "security/crypto/secrets.h"

inline constexpr size_t kMd2Size = 16;
inline constexpr size_t kMd5Size = 16;
inline constexpr size_t kSha1Size = 20;
inline constexpr size_t kHashBlockSize = 64;

using TDigest = TCryptoBuffer<kSha1Size>;

/// What MD5 and SHA-1 keep between calls.
template <size_t Words>
struct TBlockHashState {
    std::array<uint32_t, Words> words;
    uint64_t byteCount;
    uint8_t block[kHashBlockSize];
};

using TMd5 = TBlockHashState<kMd5Size / sizeof(uint32_t)>;
void TMd5_Init(TMd5& md5);
void TMd5_Update(TMd5& md5, Bytes bytes);
TDigest TMd5_Final(TMd5& md5);

using TSha1 = TBlockHashState<kSha1Size / sizeof(uint32_t)>;
void TSha1_Init(TSha1& sha1);
void TSha1_Update(TSha1& sha1, Bytes bytes);
TDigest TSha1_Final(TSha1& sha1);

struct TMd2 {
    uint8_t state[kMd2Size];
    uint8_t checksum[kMd2Size];
    uint8_t block[kMd2Size];
    size_t blockLength;
};
void TMd2_Init(TMd2& md2);
void TMd2_Update(TMd2& md2, Bytes bytes);
TDigest TMd2_Final(TMd2& md2);

enum class HashId : uint8_t { None, Md2, Md5, Sha1 };

/// Any of the three, or none, whose digest is empty.
struct THashContext {
    HashId id = HashId::None;
    union {
        TMd2 md2;
        TMd5 md5;
        TSha1 sha1;
    };
};

size_t THash_DigestSize(HashId id);
void THashContext_Init(THashContext& context, HashId id);
void THashContext_Update(THashContext& context, Bytes bytes);
/// The digest of what the context has seen followed by `parts`. The context goes on as it was.
TDigest THashContext_Final(THashContext context, std::initializer_list<Bytes> parts = {});
TDigest THash_DigestById(HashId id, std::initializer_list<Bytes> parts);

inline constexpr uint8_t kInnerPad = 0x36;
inline constexpr uint8_t kOuterPad = 0x5C;

/// Two hashes primed with the key, so that a message costs no work on the key.
struct THmac {
    THashContext inner;
    THashContext outer;
};

void THmac_Init(THmac& hmac, HashId id, Bytes key);
TDigest THmac_Digest(const THmac& hmac, std::initializer_list<Bytes> parts);
