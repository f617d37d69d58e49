/*
 * Runs RC4 and three block ciphers in CBC mode behind one context. Init stores the direction, the
 * IV and the key schedule; Encrypt completes a kept part block, moves the remaining input to the
 * output and transforms it there in place. The chain, the part block and the RC4 position carry
 * over between calls, so the pieces of a stream must come in order. No padding is added or removed
 * here, and a trailing part block stays in the context.
 */
#include "security/crypto/cipher.h"

#include <cassert>
#include <cstring>
#include <numeric>
#include <utility>

#include "security/crypto/secrets.h"

namespace {

// An empty span gives 0, and the bytes 01 02 give 0x0102.
TCipherBlock LoadBlock(Bytes bytes) {
    TCipherBlock block = 0;
    for (uint8_t byte : bytes)
        block = block << 8 | byte;
    return block;
}

void StoreBlock(TCipherBlock block, MutableBytes bytes) {
    for (size_t i = bytes.size(); i-- > 0; block >>= 8)
        bytes[i] = static_cast<uint8_t>(block);
}

template <typename Key>
void TCbcCipher_Encrypt(TCipher& cipher, MutableBytes data, const Key& key,
                        TCipherBlock (*encrypt)(const Key&, TCipherBlock),
                        TCipherBlock (*decrypt)(const Key&, TCipherBlock)) {
    assert(data.size() % kCipherBlockSize == 0);
    for (; !data.empty(); data = data.subspan(kCipherBlockSize)) {
        const MutableBytes bytes = data.first(kCipherBlockSize);
        const TCipherBlock block = LoadBlock(bytes);
        // Both directions chain on ciphertext. Encryption keeps the block it has just made;
        // decryption XORs with the previous ciphertext while the exchange keeps the current one,
        // which was loaded before its bytes are overwritten.
        if (cipher.direction == CipherDirection::Encrypt)
            StoreBlock(cipher.chain = encrypt(key, block ^ cipher.chain), bytes);
        else
            StoreBlock(decrypt(key, block) ^ std::exchange(cipher.chain, block), bytes);
    }
}

void ProcessInPlace(TCipher& cipher, MutableBytes data) {
    switch (cipher.id) {
    case CipherId::None: return;
    case CipherId::Rc4: return TRc4_Crypt(cipher.rc4, data);
    case CipherId::Rc2Cbc:
        return TCbcCipher_Encrypt(cipher, data, cipher.rc2, TRc2_Encrypt, TRc2_Decrypt);
    case CipherId::DesCbc:
        return TCbcCipher_Encrypt(cipher, data, cipher.des, TDes_Encrypt, TDes_Decrypt);
    case CipherId::Des3Cbc:
        return TCbcCipher_Encrypt(cipher, data, cipher.des3, TDes3_Encrypt, TDes3_Decrypt);
    }
}

/// Completes a kept part block from the front of `in`, writing it once it is whole, and keeps
/// what is left after the last whole block of `in`. `in` is left with the whole blocks.
size_t TCbcCipher_Process(TCipher& cipher, Bytes& in, MutableBytes out) {
    size_t written = 0;
    if (cipher.partialSize > 0) {
        const size_t taken = std::min(in.size(), kCipherBlockSize - cipher.partialSize);
        std::copy_n(in.begin(), taken, cipher.partial + cipher.partialSize);
        cipher.partialSize += taken;
        in = in.subspan(taken);
        // All of the input went into the part block, so `in` is empty and the caller has nothing
        // more to process.
        if (cipher.partialSize < kCipherBlockSize)
            return 0;
        // The kept block precedes the rest of the input, so it must go through the chain first.
        ProcessInPlace(cipher, cipher.partial);
        std::copy_n(cipher.partial, kCipherBlockSize, out.begin());
        cipher.partialSize = 0;
        written = kCipherBlockSize;
    }
    // With 3 bytes kept and 15 arriving, 5 complete the old block, 8 form a whole one and 2 are
    // kept. The call then writes 16 bytes.
    const size_t whole = in.size() - in.size() % kCipherBlockSize;
    std::copy(in.begin() + whole, in.end(), cipher.partial);
    cipher.partialSize = in.size() - whole;
    in = in.first(whole);
    return written;
}

}  // namespace

void TRc4_SetKey(TRc4& rc4, Bytes key) {
    auto& table = rc4.permutation;
    std::iota(std::begin(table), std::end(table), 0);
    uint8_t j = 0;
    for (size_t i = 0; i < std::size(table); ++i) {
        // The key repeats over the 256 entries and must not be empty, because its size is the
        // divisor. `j` wraps at 256, the size of the table.
        j += table[i] + key[i % key.size()];
        std::swap(table[i], table[j]);
    }
    rc4.i = rc4.j = 0;
}

void TRc4_Crypt(TRc4& rc4, MutableBytes data) {
    // The names refer to the stored state, so the next call continues the keystream where this one
    // ends.
    auto& [table, i, j] = rc4;
    for (uint8_t& byte : data) {
        j += table[++i];
        std::swap(table[i], table[j]);
        byte ^= table[static_cast<uint8_t>(table[i] + table[j])];
    }
}

void TCipher_Init(TCipher& cipher, CipherId id, CipherDirection direction, Bytes key, Bytes iv) {
    cipher.direction = direction;
    cipher.partialSize = 0;
    cipher.chain = LoadBlock(iv);
    switch (cipher.id = id) {
    case CipherId::None: return;
    case CipherId::Rc4: return TRc4_SetKey(cipher.rc4, key);
    case CipherId::Rc2Cbc: return TRc2_SetKey(cipher.rc2, key);
    case CipherId::DesCbc: return TDes_SetKey(cipher.des, key);
    case CipherId::Des3Cbc: return TDes3_SetKey(cipher.des3, key);
    }
}

size_t TCipher_Encrypt(TCipher& cipher, Bytes in, MutableBytes out) {
    size_t written = 0;
    if (TCipher_IsBlockCipher(cipher.id))
        written = TCbcCipher_Process(cipher, in, out);
    const MutableBytes processed = out.subspan(written, in.size());
    // The input may overlap the output, hence memmove. The check avoids handing it a null pointer
    // from an empty span, which is undefined even for zero bytes.
    if (!in.empty())
        std::memmove(processed.data(), in.data(), in.size());
    ProcessInPlace(cipher, processed);
    return written + in.size();
}

void TCipher_Clear(TCipher& cipher) {
    TCrypto_Wipe(cipher);
}
