/*
 * Computes MD2 in sixteen-byte blocks. TMd2_Update gathers input in the context's block and calls
 * Compress whenever it fills, which folds the block into both the running state and the running
 * checksum. TMd2_Final sends padding and then the checksum down the same path, so the digest is
 * the state after the last block.
 */
#include "security/crypto/hash_functions.h"

namespace {

constexpr int kRounds = 18;

/// The permutation of RFC 1319, made from the digits of pi.
constexpr uint8_t kSubstitution[256] = {
    41,  46,  67,  201, 162, 216, 124, 1,   61,  54,  84,  161, 236, 240, 6,   19,  98,  167, 5,
    243, 192, 199, 115, 140, 152, 147, 43,  217, 188, 76,  130, 202, 30,  155, 87,  60,  253, 212,
    224, 22,  103, 66,  111, 24,  138, 23,  229, 18,  190, 78,  196, 214, 218, 158, 222, 73,  160,
    251, 245, 142, 187, 47,  238, 122, 169, 104, 121, 145, 21,  178, 7,   63,  148, 194, 16,  137,
    11,  34,  95,  33,  128, 127, 93,  154, 90,  144, 50,  39,  53,  62,  204, 231, 191, 247, 151,
    3,   255, 25,  48,  179, 72,  165, 181, 209, 215, 94,  146, 42,  172, 86,  170, 198, 79,  184,
    56,  210, 150, 164, 125, 182, 118, 252, 107, 226, 156, 116, 4,   241, 69,  157, 112, 89,  100,
    113, 135, 32,  134, 91,  207, 101, 230, 45,  168, 2,   27,  96,  37,  173, 174, 176, 185, 246,
    28,  70,  97,  105, 52,  64,  126, 15,  85,  71,  163, 35,  221, 81,  175, 58,  195, 92,  249,
    206, 186, 197, 234, 38,  44,  83,  13,  110, 133, 40,  132, 9,   211, 223, 205, 244, 65,  129,
    77,  82,  106, 220, 55,  200, 108, 193, 171, 250, 36,  225, 123, 8,   12,  189, 177, 74,  120,
    136, 149, 139, 227, 99,  232, 109, 233, 203, 213, 254, 59,  0,   29,  57,  242, 239, 183, 14,
    102, 88,  208, 228, 166, 119, 114, 248, 235, 117, 75,  10,  49,  68,  80,  180, 143, 237, 31,
    26,  219, 153, 141, 51,  159, 17,  131, 20};

void Compress(TMd2& md2) {
    uint8_t work[3 * kMd2Size];
    // The checksum chain goes on from the last byte that the previous block left, so it is read
    // before the loop overwrites it.
    uint8_t last = md2.checksum[kMd2Size - 1];
    for (size_t i = 0; i < kMd2Size; ++i) {
        work[i] = md2.state[i];
        work[kMd2Size + i] = md2.block[i];
        work[2 * kMd2Size + i] = md2.state[i] ^ md2.block[i];
        last = md2.checksum[i] ^= kSubstitution[md2.block[i] ^ last];
    }
    uint8_t carried = 0;
    for (int round = 0; round < kRounds; ++round) {
        for (uint8_t& byte : work)
            carried = byte ^= kSubstitution[carried];
        // Wraps at 256, which keeps it an index into the table: 250 plus round 17 gives 11.
        carried += round;
    }
    std::copy_n(work, kMd2Size, md2.state);
}

}  // namespace

void TMd2_Init(TMd2& md2) {
    md2 = {};
}

void TMd2_Update(TMd2& md2, Bytes bytes) {
    for (uint8_t byte : bytes) {
        md2.block[md2.blockLength] = byte;
        md2.blockLength = (md2.blockLength + 1) % kMd2Size;
        if (md2.blockLength == 0)
            Compress(md2);
    }
}

TDigest TMd2_Final(TMd2& md2) {
    // From 1 to 16, and each padding byte holds the count: 13 pending bytes get three 3s, and a
    // message that ends on a block boundary gets a whole block of 16s.
    const uint8_t padding = kMd2Size - md2.blockLength;
    for (uint8_t i = 0; i < padding; ++i)
        TMd2_Update(md2, {&padding, 1});
    // The padding has emptied the block, so these sixteen bytes fill it exactly once.
    TMd2_Update(md2, TDigest{md2.checksum});
    const TDigest digest{md2.state};
    TCrypto_Wipe(md2);
    return digest;
}
