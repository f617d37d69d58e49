#include "security/crypto/cipher.h"

#include <cassert>
#include <numeric>
#include <utility>

namespace {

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
void TCbcCipher_Process(TCipher& cipher, MutableBytes data, const Key& key,
                        TCipherBlock (*encrypt)(const Key&, TCipherBlock),
                        TCipherBlock (*decrypt)(const Key&, TCipherBlock)) {
    assert(data.size() % kCipherBlockSize == 0);
    for (; !data.empty(); data = data.subspan(kCipherBlockSize)) {
        const MutableBytes bytes = data.first(kCipherBlockSize);
        const TCipherBlock block = LoadBlock(bytes);
        if (cipher.direction == CipherDirection::Encrypt)
            StoreBlock(cipher.chain = encrypt(key, block ^ cipher.chain), bytes);
        else
            StoreBlock(decrypt(key, block) ^ std::exchange(cipher.chain, block), bytes);
    }
}

}  // namespace

void TRc4_SetKey(TRc4& rc4, Bytes key) {
    auto& table = rc4.permutation;
    std::iota(std::begin(table), std::end(table), 0);
    uint8_t j = 0;
    for (size_t i = 0; i < std::size(table); ++i) {
        j += table[i] + key[i % key.size()];
        std::swap(table[i], table[j]);
    }
    rc4.i = rc4.j = 0;
}

void TRc4_Crypt(TRc4& rc4, MutableBytes data) {
    auto& [table, i, j] = rc4;
    for (uint8_t& byte : data) {
        j += table[++i];
        std::swap(table[i], table[j]);
        byte ^= table[static_cast<uint8_t>(table[i] + table[j])];
    }
}

void TCipher_Init(TCipher& cipher, CipherId id, CipherDirection direction, Bytes key, Bytes iv) {
    cipher.direction = direction;
    cipher.chain = LoadBlock(iv);
    switch (cipher.id = id) {
    case CipherId::None: return;
    case CipherId::Rc4: return TRc4_SetKey(cipher.rc4, key);
    case CipherId::Rc2Cbc: return TRc2_SetKey(cipher.rc2, key);
    case CipherId::DesCbc: return TDes_SetKey(cipher.des, key);
    case CipherId::Des3Cbc: return TDes3_SetKey(cipher.des3, key);
    }
}

void TCipher_Encrypt(TCipher& cipher, MutableBytes data) {
    switch (cipher.id) {
    case CipherId::None: return;
    case CipherId::Rc4: return TRc4_Crypt(cipher.rc4, data);
    case CipherId::Rc2Cbc:
        return TCbcCipher_Process(cipher, data, cipher.rc2, TRc2_Encrypt, TRc2_Decrypt);
    case CipherId::DesCbc:
        return TCbcCipher_Process(cipher, data, cipher.des, TDes_Encrypt, TDes_Decrypt);
    case CipherId::Des3Cbc:
        return TCbcCipher_Process(cipher, data, cipher.des3, TDes3_Encrypt, TDes3_Decrypt);
    }
}
