/*
 * Turns a 16-byte counter into output blocks, each made by hashing the counter and encrypting part
 * of the hash. Seed adds a block derived from system bytes to the counter instead of replacing it.
 * Generate serves bytes from the current block, calling Refill when it runs out and Seed when the
 * byte budget is spent.
 */
#include "security/crypto/crypto_random.h"

#include "base/port/system.h"
#include "security/crypto/cipher.h"
#include "security/crypto/hash_functions.h"

namespace {

using Block = TCryptoRandom::Block;

constexpr size_t kBytesPerSeeding = 512;
constexpr size_t kSeedSize = 32;

Block TCryptoRandom_NextBlock(Bytes input) {
    const TDigest hash = THash_DigestById(HashId::Sha1, {input});
    Block block;
    TRc4 rc4;
    // Of the 20 bytes of SHA-1, the first 4 are the key and the last 16 are encrypted.
    TRc4_SetKey(rc4, hash.bytes().first(hash.size() - block.size()));
    std::copy_n(hash.bytes().last(block.size()).begin(), block.size(), block.begin());
    TRc4_Crypt(rc4, block);
    TCrypto_Wipe(rc4);
    return block;
}

void Add(Block& sum, const Block& addend) {
    unsigned carry = 0;
    // Addition starts at the last byte, the least significant; a carry out of the first is
    // dropped.
    for (size_t i = sum.size(); i-- > 0; carry >>= 8) {
        carry += sum[i] + addend[i];
        sum[i] = static_cast<uint8_t>(carry);
    }
}

void TCryptoRandom_AddEntropy(TCryptoRandom& random, Bytes entropy) {
    Block block = TCryptoRandom_NextBlock(entropy);
    Add(random.state, block);
    TCrypto_Wipe(block);
}

void Refill(TCryptoRandom& random) {
    Block one{};
    one.back() = 1;
    random.block = TCryptoRandom_NextBlock(random.state);
    random.bytesLeft = random.block.size();
    Add(random.state, one);
}

}  // namespace

bool TCryptoRandom_Init(TCryptoRandom& random) {
    random = {};
    return TCryptoRandom_Seed(random);
}

bool TCryptoRandom_Seed(TCryptoRandom& random) {
    TCryptoBuffer<kSeedSize> seed;
    if (!TPlat_GetRandomBytes(seed.resize(kSeedSize)))
        return false;
    TCryptoRandom_AddEntropy(random, seed);
    random.bytesBeforeSeeding = kBytesPerSeeding;
    // Dropping the rest of the old block makes the next byte depend on the new seed.
    random.bytesLeft = 0;
    return true;
}

bool TCryptoRandom_Generate(TCryptoRandom& random, MutableBytes out) {
    for (uint8_t& byte : out) {
        if (random.bytesBeforeSeeding == 0 && !TCryptoRandom_Seed(random))
            return false;
        if (random.bytesLeft == 0)
            Refill(random);
        // With 16 bytes left this reads index 0, with 1 left index 15.
        byte = random.block[random.block.size() - random.bytesLeft--];
        --random.bytesBeforeSeeding;
    }
    return true;
}

void TCryptoRandom_Term(TCryptoRandom& random) {
    TCrypto_Wipe(random);
}
