// MD5 and SHA-1, which cut and pad a message in the same way.
#include <bit>
#include <cmath>

#include "security/crypto/hash_functions.h"

namespace {

constexpr size_t kBlockWords = kHashBlockSize / sizeof(uint32_t);

// byteCount is both the message length and, modulo 64, the fill position in the block. A block is
// compressed as soon as it is full, so fewer than 64 bytes are pending between calls.
template <size_t Words, typename Compress>
void Update(TBlockHashState<Words>& state, Bytes bytes, Compress compress) {
    while (!bytes.empty()) {
        const size_t held = state.byteCount % kHashBlockSize;
        const size_t count = std::min(bytes.size(), kHashBlockSize - held);
        std::copy_n(bytes.begin(), count, state.block + held);
        state.byteCount += count;
        bytes = bytes.subspan(count);
        if (held + count == kHashBlockSize)
            compress(state);
    }
}

template <size_t Words, typename Compress>
TDigest Final(TBlockHashState<Words>& state, Compress compress, std::endian order) {
    const auto put = [order](ByteWriter& out, uint32_t word) {
        order == std::endian::big ? out.u32be(word) : out.u32le(word);
    };
    // The length is taken before the padding goes through Update, which adds to byteCount.
    const uint64_t bits = state.byteCount * 8;
    const uint32_t high = bits >> 32;
    const auto low = static_cast<uint32_t>(bits);

    // The longest padding is the byte 0x80, 63 zeros and 8 bytes of length, which is exactly 72.
    uint8_t trailer[kHashBlockSize + sizeof bits];
    ByteWriter padding{trailer};
    padding.u8(0x80);
    // Unsigned wraparound gives the distance to the next block end. After 3 bytes there are 52
    // zeros, as 3 + 1 + 52 + 8 = 64; after 60 there are 59, which fills a second block.
    padding.fill(0, (0 - state.byteCount - 1 - sizeof bits) % kHashBlockSize);
    put(padding, order == std::endian::big ? high : low);
    put(padding, order == std::endian::big ? low : high);
    Update(state, padding.written(), compress);

    TDigest digest;
    ByteWriter out{digest.resize(sizeof state.words)};
    for (uint32_t word : state.words)
        put(out, word);
    // The state is unusable after this until it is initialized again.
    TCrypto_Wipe(state);
    return digest;
}

// Entry i is the absolute sine of i + 1 radians, scaled by 2^32 and cut to an integer. The first
// is 0xD76AA478.
const std::array<uint32_t, 4 * kBlockWords> kMd5Sines = [] {
    std::array<uint32_t, 4 * kBlockWords> table{};
    for (size_t i = 0; i < table.size(); ++i)
        table[i] = static_cast<uint32_t>(std::ldexp(std::fabs(std::sin(double(i + 1))), 32));
    return table;
}();

void CompressMd5(TMd5& md5) {
    // Each round visits the sixteen words in its own order. The step is not reset between rounds,
    // since multiples of 16 vanish in the modulo: step 16 reads word (1 + 5 * 16) % 16 = 1, and
    // step 17 reads word 6.
    constexpr struct {
        size_t firstWord, wordStep;
        int rotations[4];
    } kRounds[] = {{0, 1, {7, 12, 17, 22}},
                   {1, 5, {5, 9, 14, 20}},
                   {5, 3, {4, 11, 16, 23}},
                   {0, 7, {6, 10, 15, 21}}};
    uint32_t words[kBlockWords];
    ByteReader block{md5.block};
    for (uint32_t& word : words)
        word = block.u32le();

    auto [a, b, c, d] = md5.words;
    for (size_t step = 0; step < kMd5Sines.size(); ++step) {
        const size_t round = step / kBlockWords;
        const uint32_t mixes[] = {(b & c) | (~b & d), (d & b) | (~d & c), b ^ c ^ d, c ^ (b | ~d)};
        const auto& [firstWord, wordStep, rotations] = kRounds[round];
        const uint32_t sum =
            a + mixes[round] + kMd5Sines[step] + words[(firstWord + wordStep * step) % kBlockWords];
        a = d;
        d = c;
        c = b;
        // `b` still has its old value here, so the new one is the old one plus the rotated sum.
        // The sum had to be formed before `a` was overwritten.
        b += std::rotl(sum, rotations[step % std::size(rotations)]);
    }
    md5.words = {md5.words[0] + a, md5.words[1] + b, md5.words[2] + c, md5.words[3] + d};
}

void CompressSha1(TSha1& sha1) {
    constexpr uint32_t kRoundConstants[] = {0x5A827999, 0x6ED9EBA1, 0x8F1BBCDC, 0xCA62C1D6};
    constexpr size_t kStepsPerRound = 20;
    uint32_t w[std::size(kRoundConstants) * kStepsPerRound];
    ByteReader block{sha1.block};
    // The first sixteen words are read in order from the block. Later ones mix four earlier words,
    // so i - 16 cannot go below 0.
    for (size_t i = 0; i < std::size(w); ++i)
        w[i] = i < kBlockWords ? block.u32be()
                               : std::rotl(w[i - 3] ^ w[i - 8] ^ w[i - 14] ^ w[i - 16], 1);

    // These are copies; the words in the state stay as they were for the addition after the last
    // step.
    auto [a, b, c, d, e] = sha1.words;
    for (size_t step = 0; step < std::size(w); ++step) {
        const size_t round = step / kStepsPerRound;
        const uint32_t mixes[] = {(b & c) | (~b & d), b ^ c ^ d, (b & c) | (b & d) | (c & d),
                                  b ^ c ^ d};
        const uint32_t sum = std::rotl(a, 5) + mixes[round] + e + kRoundConstants[round] + w[step];
        // The order matters: each variable takes its neighbour's old value before that neighbour
        // changes.
        e = d;
        d = c;
        c = std::rotl(b, 30);
        b = a;
        a = sum;
    }
    const auto& old = sha1.words;
    sha1.words = {old[0] + a, old[1] + b, old[2] + c, old[3] + d, old[4] + e};
}

}  // namespace

void TMd5_Init(TMd5& md5) {
    md5 = {{0x67452301, 0xEFCDAB89, 0x98BADCFE, 0x10325476}};
}

void TMd5_Update(TMd5& md5, Bytes bytes) {
    Update(md5, bytes, CompressMd5);
}

TDigest TMd5_Final(TMd5& md5) {
    // MD5 writes both the message length and the digest words with the least significant byte
    // first.
    return Final(md5, CompressMd5, std::endian::little);
}

void TSha1_Init(TSha1& sha1) {
    sha1 = {{0x67452301, 0xEFCDAB89, 0x98BADCFE, 0x10325476, 0xC3D2E1F0}};
}

void TSha1_Update(TSha1& sha1, Bytes bytes) {
    Update(sha1, bytes, CompressSha1);
}

TDigest TSha1_Final(TSha1& sha1) {
    // SHA-1 uses the opposite order for both, so the high half of the length comes first.
    return Final(sha1, CompressSha1, std::endian::big);
}
