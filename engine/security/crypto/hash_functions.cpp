/*
 * Directs hashing to MD2, MD5 or SHA-1 by id, and builds HMAC on top. Init records the id in the
 * context, and Update and Final choose the algorithm by it. Final works on its own copy, so a
 * context can be finished and still be extended or finished again. HMAC depends on this: it
 * absorbs the key once and reuses both contexts for later digests.
 */
#include "security/crypto/hash_functions.h"

size_t THash_DigestSize(HashId id) {
    switch (id) {
    case HashId::Md2: return kMd2Size;
    case HashId::Md5: return kMd5Size;
    case HashId::Sha1: return kSha1Size;
    default: return 0;
    }
}

void THashContext_Init(THashContext& context, HashId id) {
    switch (context.id = id) {
    case HashId::Md2: return TMd2_Init(context.md2);
    case HashId::Md5: return TMd5_Init(context.md5);
    case HashId::Sha1: return TSha1_Init(context.sha1);
    case HashId::None: return;
    }
}

void THashContext_Update(THashContext& context, Bytes bytes) {
    switch (context.id) {
    case HashId::Md2: return TMd2_Update(context.md2, bytes);
    case HashId::Md5: return TMd5_Update(context.md5, bytes);
    case HashId::Sha1: return TSha1_Update(context.sha1, bytes);
    case HashId::None: return;
    }
}

// With the id None, the parts are ignored and the digest is empty.
TDigest THashContext_Final(THashContext context, std::initializer_list<Bytes> parts) {
    for (Bytes part : parts)
        THashContext_Update(context, part);
    switch (context.id) {
    case HashId::Md2: return TMd2_Final(context.md2);
    case HashId::Md5: return TMd5_Final(context.md5);
    case HashId::Sha1: return TSha1_Final(context.sha1);
    default: return {};
    }
}

TDigest THash_DigestById(HashId id, std::initializer_list<Bytes> parts) {
    THashContext context{};
    THashContext_Init(context, id);
    return THashContext_Final(context, parts);
}

void THmac_Init(THmac& hmac, HashId id, Bytes key) {
    // A key of more than 64 bytes is replaced by its digest; one of exactly 64 is used as it is.
    const TCryptoBuffer<kHashBlockSize> shortKey{
        key.size() > kHashBlockSize ? THash_DigestById(id, {key}).bytes() : key};
    const auto prime = [&](THashContext& context, uint8_t pad) {
        TCryptoBuffer<kHashBlockSize> block = shortKey;
        for (uint8_t& byte : block.resize(kHashBlockSize))
            byte ^= pad;
        THashContext_Init(context, id);
        THashContext_Update(context, block);
    };
    prime(hmac.inner, kInnerPad);
    prime(hmac.outer, kOuterPad);
}

TDigest THmac_Digest(const THmac& hmac, std::initializer_list<Bytes> parts) {
    // The inner digest is the one part hashed by the outer context.
    return THashContext_Final(hmac.outer, {THashContext_Final(hmac.inner, parts)});
}
