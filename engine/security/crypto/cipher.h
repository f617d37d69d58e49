// RC4, and RC2 (RFC 2268), DES (FIPS 46) and triple DES in CBC mode.
#pragma once

#include <array>

#include "base/strings/bytes.h"

inline constexpr size_t kCipherBlockSize = 8;
inline constexpr size_t kDesKeySize = 8;

/// A block with its first byte in the top bits.
using TCipherBlock = uint64_t;

struct TRc4 {
    uint8_t permutation[256];
    uint8_t i, j;
};
void TRc4_SetKey(TRc4& rc4, Bytes key);
void TRc4_Crypt(TRc4& rc4, MutableBytes data);

/// All bits of the key are effective.
using TRc2 = std::array<uint16_t, 64>;
void TRc2_SetKey(TRc2& rc2, Bytes key);
TCipherBlock TRc2_Encrypt(const TRc2& rc2, TCipherBlock block);
TCipherBlock TRc2_Decrypt(const TRc2& rc2, TCipherBlock block);

using TDes = std::array<uint64_t, 16>;
void TDes_SetKey(TDes& des, Bytes key);
TCipherBlock TDes_Encrypt(const TDes& des, TCipherBlock block);
TCipherBlock TDes_Decrypt(const TDes& des, TCipherBlock block);

using TDes3 = std::array<TDes, 3>;
void TDes3_SetKey(TDes3& des3, Bytes key);
TCipherBlock TDes3_Encrypt(const TDes3& des3, TCipherBlock block);
TCipherBlock TDes3_Decrypt(const TDes3& des3, TCipherBlock block);

enum class CipherId : uint8_t { None, Rc4, Rc2Cbc, DesCbc, Des3Cbc };
enum class CipherDirection : uint8_t { Decrypt, Encrypt };

struct TCipher {
    CipherId id = CipherId::None;
    CipherDirection direction = CipherDirection::Encrypt;
    TCipherBlock chain = 0;                  ///< The last block of ciphertext.
    uint8_t partial[kCipherBlockSize] = {};  ///< Input that does not yet make a whole block.
    size_t partialSize = 0;
    union {
        TRc4 rc4;
        TRc2 rc2;
        TDes des;
        TDes3 des3;
    };
};

constexpr bool TCipher_IsBlockCipher(CipherId id) {
    return id != CipherId::None && id != CipherId::Rc4;
}

/// The key and IV have the lengths that the algorithm takes.
void TCipher_Init(TCipher& cipher, CipherId id, CipherDirection direction, Bytes key, Bytes iv);
/// Encrypts, or decrypts, in the direction chosen at Init, and answers how many bytes it wrote to
/// `out`, which has room for `in` and one block more. A block cipher writes whole blocks and keeps
/// the rest of the input for the next call. `in` may be `out` while nothing is kept, as in a record
/// of whole blocks.
size_t TCipher_Encrypt(TCipher& cipher, Bytes in, MutableBytes out);
/// Wipes the keys.
void TCipher_Clear(TCipher& cipher);
