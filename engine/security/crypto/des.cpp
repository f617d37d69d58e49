// The tables are those of FIPS 46, whose bits are numbered from 1 at the top.
#include <bit>
#include <utility>

#include "security/crypto/cipher.h"

namespace {

// Each entry names the input bit that goes to that output position: the top output bit is input
// bit 58.
constexpr uint8_t kInitialPermutation[] = {
    58, 50, 42, 34, 26, 18, 10, 2,  60, 52, 44, 36, 28, 20, 12, 4,  62, 54, 46, 38, 30, 22,
    14, 6,  64, 56, 48, 40, 32, 24, 16, 8,  57, 49, 41, 33, 25, 17, 9,  1,  59, 51, 43, 35,
    27, 19, 11, 3,  61, 53, 45, 37, 29, 21, 13, 5,  63, 55, 47, 39, 31, 23, 15, 7};
constexpr uint8_t kRoundPermutation[] = {16, 7, 20, 21, 29, 12, 28, 17, 1,  15, 23,
                                         26, 5, 18, 31, 10, 2,  8,  24, 14, 32, 27,
                                         3,  9, 19, 13, 30, 6,  22, 11, 4,  25};
// Bits 8, 16 and so on up to 64 are absent, so the lowest bit of each key byte has no effect and
// 56 bits remain.
constexpr uint8_t kPermutedChoice1[] = {57, 49, 41, 33, 25, 17, 9,  1,  58, 50, 42, 34, 26, 18,
                                        10, 2,  59, 51, 43, 35, 27, 19, 11, 3,  60, 52, 44, 36,
                                        63, 55, 47, 39, 31, 23, 15, 7,  62, 54, 46, 38, 30, 22,
                                        14, 6,  61, 53, 45, 37, 29, 21, 13, 5,  28, 20, 12, 4};
constexpr uint8_t kPermutedChoice2[] = {
    14, 17, 11, 24, 1,  5,  3,  28, 15, 6,  21, 10, 23, 19, 12, 4,  26, 8,  16, 7,  27, 20, 13, 2,
    41, 52, 31, 37, 47, 55, 30, 40, 51, 45, 33, 48, 44, 49, 39, 56, 34, 53, 46, 42, 50, 36, 29, 32};
// The rotations add up to 28, the width of a key half, so after sixteen rounds both halves are
// back where they began.
constexpr int kKeyRotations[] = {1, 1, 2, 2, 2, 2, 2, 2, 1, 2, 2, 2, 2, 2, 2, 1};

constexpr int kBlockBits = 64;
constexpr int kHalfBits = 32;
constexpr int kKeyHalfBits = 28;
constexpr int kBoxCount = 8;
constexpr int kBoxInputBits = 6;
constexpr int kBoxOutputBits = 4;
constexpr uint32_t kBoxInputs = 1 << kBoxInputBits;

/// Each row of an S-box is sixteen hexadecimal digits.
constexpr uint64_t kBoxes[kBoxCount][4] = {
    {0xE4D12FB83A6C5907, 0x0F74E2D1A6CB9538, 0x41E8D62BFC973A50, 0xFC8249175B3EA06D},
    {0xF18E6B34972DC05A, 0x3D47F28EC01A69B5, 0x0E7BA4D158C6932F, 0xD8A13F42B67C05E9},
    {0xA09E63F51DC7B428, 0xD709346A285ECBF1, 0xD6498F30B12C5AE7, 0x1AD069874FE3B52C},
    {0x7DE3069A1285BC4F, 0xD8B56F03472C1AE9, 0xA690CB7DF13E5284, 0x3F06A1D8945BC72E},
    {0x2C417AB6853FD0E9, 0xEB2C47D150FA3986, 0x421BAD78F9C5630E, 0xB8C71E2D6F09A453},
    {0xC1AF92680D34E75B, 0xAF427C9561DE0B38, 0x9EF528C3704A1DB6, 0x432C95FABE17608D},
    {0x4B2EF08D3C975A61, 0xD0B7491AE35C2F86, 0x14BDC37EAF680592, 0x6BD814A7950FE23C},
    {0xD2846FB1A93E50C7, 0x1FD8A374C56B0E92, 0x7B419CE206ADF358, 0x21E74A8DFC90356B},
};

// The output is built from its top bit down and is as wide as the table is long. For the 4-bit
// input 0001, a table of {4, 1} gives 10: bit 4 is set and bit 1 is not.
constexpr uint64_t Permute(uint64_t input, int inputBits, Bytes table) {
    uint64_t output = 0;
    for (uint8_t bit : table)
        output = output << 1 | (input >> (inputBits - bit) & 1);
    return output;
}

// Inverts the initial permutation. Its first entry is 58, so entry 57 here, counted from 0,
// becomes 1 and bit 1 returns to position 58.
constexpr auto kFinalPermutation = [] {
    std::array<uint8_t, kBlockBits> inverse{};
    for (int bit = 1; bit <= kBlockBits; ++bit)
        inverse[kInitialPermutation[bit - 1] - 1] = bit;
    return inverse;
}();

/// What each input of each S-box gives after the round's permutation.
constexpr auto kPermutedBoxes = [] {
    std::array<std::array<uint32_t, kBoxInputs>, kBoxCount> boxes{};
    for (int box = 0; box < kBoxCount; ++box) {
        for (uint32_t input = 0; input < kBoxInputs; ++input) {
            // The outer two bits of the input choose the row and the inner four the column. Input
            // 100001 selects row 3, column 0, which in the first box is the digit F.
            const uint32_t row = (input >> 4 & 2) | (input & 1);
            const uint32_t column = input >> 1 & 0xF;
            // The left shift pushes out the digits before the column, and the right shift brings
            // the wanted one down to the lowest four bits.
            const uint64_t digit =
                kBoxes[box][row] << kBoxOutputBits * column >> (kBlockBits - kBoxOutputBits);
            // The digit is put in its box's place, the first box on top, before the permutation
            // spreads its bits.
            boxes[box][input] = Permute(digit << kBoxOutputBits * (kBoxCount - 1 - box), kHalfBits,
                                        kRoundPermutation);
        }
    }
    return boxes;
}();

uint32_t Feistel(uint32_t half, uint64_t subKey) {
    uint32_t output = 0;
    for (int box = 0; box < kBoxCount; ++box) {
        // The expansion gives each box four bits and their neighbours on both sides.
        const uint32_t expanded = std::rotl(half, kBoxOutputBits * (box + 1) + 1);
        const uint64_t key = subKey >> kBoxInputBits * (kBoxCount - 1 - box);
        // The modulo keeps the six bits meant for this box; for box 0 these are bit 32 and bits 1
        // to 5 of the half. The boxes' outputs occupy different bits, so OR joins them without
        // loss.
        output |= kPermutedBoxes[box][(expanded ^ key) % kBoxInputs];
    }
    return output;
}

/// The sixteen rounds, without the permutations around them, which cancel inside triple DES.
TCipherBlock Rounds(const TDes& des, CipherDirection direction, TCipherBlock block) {
    uint32_t left = block >> kHalfBits;
    auto right = static_cast<uint32_t>(block);
    for (size_t round = 0; round < des.size(); ++round) {
        // Decryption is the same sequence of rounds with the subkeys in reverse order.
        const size_t key = direction == CipherDirection::Encrypt ? round : des.size() - 1 - round;
        // The new right half is computed from both old halves before the exchange, which then
        // moves the old right half to the left.
        left = std::exchange(right, left ^ Feistel(right, des[key]));
    }
    // The halves are returned swapped, undoing the swap of the last round. Without this, running
    // the rounds with reversed keys would not restore the block.
    return TCipherBlock{right} << kHalfBits | left;
}

TCipherBlock Enter(TCipherBlock block) {
    return Permute(block, kBlockBits, kInitialPermutation);
}

TCipherBlock Leave(TCipherBlock block) {
    return Permute(block, kBlockBits, kFinalPermutation);
}

}  // namespace

void TDes_SetKey(TDes& des, Bytes key) {
    constexpr uint64_t kHalfMask = (1 << kKeyHalfBits) - 1;
    ByteReader reader{key};
    // The first word is read in a statement of its own, because the order of two reads within one
    // expression would be unspecified.
    const uint64_t high = reader.u32be();
    uint64_t halves = Permute(high << kHalfBits | reader.u32be(), kBlockBits, kPermutedChoice1);
    for (size_t round = 0; round < des.size(); ++round) {
        const auto rotated = [by = kKeyRotations[round]](uint64_t half) {
            // Bits pushed past the 28th return at the bottom, and the mask removes them from the
            // top. Rotating 0x8000000 by 1 gives 1.
            return (half << by | half >> (kKeyHalfBits - by)) & kHalfMask;
        };
        // The two halves rotate separately, and the rotations accumulate from round to round.
        halves = rotated(halves >> kKeyHalfBits) << kKeyHalfBits | rotated(halves & kHalfMask);
        des[round] = Permute(halves, 2 * kKeyHalfBits, kPermutedChoice2);
    }
}

TCipherBlock TDes_Encrypt(const TDes& des, TCipherBlock block) {
    return Leave(Rounds(des, CipherDirection::Encrypt, Enter(block)));
}

TCipherBlock TDes_Decrypt(const TDes& des, TCipherBlock block) {
    return Leave(Rounds(des, CipherDirection::Decrypt, Enter(block)));
}

void TDes3_SetKey(TDes3& des3, Bytes key) {
    // The reader moves on by eight bytes for each schedule, so the key is 24 bytes long.
    ByteReader keys{key};
    for (TDes& des : des3)
        TDes_SetKey(des, keys.bytes(kDesKeySize));
}

// The middle pass decrypts, so three equal keys give the same result as single DES. The block
// stays in its permuted form between the passes.
TCipherBlock TDes3_Encrypt(const TDes3& des3, TCipherBlock block) {
    block = Rounds(des3[0], CipherDirection::Encrypt, Enter(block));
    block = Rounds(des3[1], CipherDirection::Decrypt, block);
    return Leave(Rounds(des3[2], CipherDirection::Encrypt, block));
}

// Undoes the passes from last to first, each with the opposite direction.
TCipherBlock TDes3_Decrypt(const TDes3& des3, TCipherBlock block) {
    block = Rounds(des3[2], CipherDirection::Decrypt, Enter(block));
    block = Rounds(des3[1], CipherDirection::Encrypt, block);
    return Leave(Rounds(des3[0], CipherDirection::Decrypt, block));
}
