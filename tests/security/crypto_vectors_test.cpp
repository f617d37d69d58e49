// The published test vectors of each hash and cipher. Every expected value comes from the standard
// or the paper that defines the algorithm.
#include <gtest/gtest.h>

#include "security/crypto/cipher.h"
#include "security/crypto/hash_functions.h"
#include "tests/support/hex.h"

namespace {

// Runs each hash, MAC and cipher on known input and compares the result with a published one, or
// with the same work done another way. Results are compared mostly as hex text, which keeps
// failures readable. The block ciphers are tried first on bare 64-bit blocks, which Block makes
// from hex, and then through TCipher, which chains blocks and takes data of other lengths. A key
// or hash has to be set up before data goes in, and contexts that carry state are made anew for
// each message.
std::string Digest(HashId hash, std::string_view text) {
    return ToHex(THash_DigestById(hash, {AsBytes(text)}));
}

// A million bytes are exactly 15,625 blocks of 64, so for MD5 and SHA-1 the padding takes a block
// of its own.
const std::string kMillionA(1'000'000, 'a');

// The texts are chosen by length too. The 80 digits run over one 64-byte block; the 56-character
// SHA-1 text fits in a block, but with its padding and length, 56 + 1 + 8 = 65, it does not.
TEST(Hashes, ReproduceTheVectorsOfTheirStandards) {
    const struct {
        HashId hash;
        std::string_view text;
        const char* digest;
    } cases[] = {
        // RFC 1319, appendix A.5.
        {HashId::Md2, "", "8350e5a3e24c153df2275c9f80692773"},
        {HashId::Md2, "a", "32ec01ec4a6dac72c0ab96fb34c0b5d1"},
        {HashId::Md2, "abc", "da853b0d3f88d99b30283a69e6ded6bb"},
        {HashId::Md2, "message digest", "ab4f496bfb2a530b219ff33031fe06b0"},
        {HashId::Md2, "abcdefghijklmnopqrstuvwxyz", "4e8ddff3650292ab5a4108c3aa47940b"},
        // RFC 1321, appendix A.5.
        {HashId::Md5, "", "d41d8cd98f00b204e9800998ecf8427e"},
        {HashId::Md5, "abc", "900150983cd24fb0d6963f7d28e17f72"},
        {HashId::Md5, "message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {HashId::Md5,
         "12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
        {HashId::Md5, kMillionA, "7707d6ae4e027c70eea2a935c2296f21"},
        // FIPS 180-1, appendices A to C.
        {HashId::Sha1, "", "da39a3ee5e6b4b0d3255bfef95601890afd80709"},
        {HashId::Sha1, "abc", "a9993e364706816aba3e25717850c26c9cd0d89d"},
        {HashId::Sha1, "abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "84983e441c3bd26ebaae4aa1f95129e5e54670f1"},
        {HashId::Sha1, kMillionA, "34aa973cd4c4daa4f61eeb2bdbad27316534016f"},
    };
    for (const auto& [hash, text, digest] : cases)
        EXPECT_EQ(Digest(hash, text), digest) << static_cast<int>(hash) << " of " << text.size();
}

TEST(Hashes, GiveTheSameDigestHoweverTheTextIsCut) {
    for (HashId hash : {HashId::Md2, HashId::Md5, HashId::Sha1}) {
        THashContext context{};
        THashContext_Init(context, hash);
        // Pieces of 999 bytes begin at shifting places in a 64-byte block, since 999 is 15 * 64 +
        // 39. After 1,001 of them one byte is left, and the min keeps the last piece within the
        // text.
        for (size_t start = 0; start < kMillionA.size(); start += 999)
            THashContext_Update(context, AsBytes(kMillionA).subspan(start).first(
                                             std::min<size_t>(999, kMillionA.size() - start)));
        EXPECT_EQ(ToHex(THashContext_Final(context)), Digest(hash, kMillionA));
    }
}

TEST(Hmac, ReproducesTheVectorsOfRfc2202) {
    // Longer than the 64-byte block, so HMAC hashes the key before use; the shorter keys are
    // filled up with zeros.
    const std::string longKey(80, '\xaa');
    const std::string_view longKeyText = "Test Using Larger Than Block-Size Key - Hash Key First";
    const struct {
        HashId hash;
        std::string key;
        std::string_view text;
        const char* mac;
    } cases[] = {
        {HashId::Md5, std::string(16, '\x0b'), "Hi There", "9294727a3638bb1c13f48ef8158bfc9d"},
        {HashId::Md5, "Jefe", "what do ya want for nothing?", "750c783e6ab0b503eaa86e310a5db738"},
        {HashId::Md5, longKey, longKeyText, "6b1ab7fe4bd7bf8f0b62e6ce61b9d0cd"},
        {HashId::Sha1, std::string(20, '\x0b'), "Hi There",
         "b617318655057264e28bc0b6fb378c8ef146be00"},
        {HashId::Sha1, "Jefe", "what do ya want for nothing?",
         "effcdf6ae5eb2fa2d27416d5f184df9c259a7c79"},
        {HashId::Sha1, longKey, longKeyText, "aa4ae5e15272d00e95705637ce8a3b55ed402112"},
    };
    for (const auto& [hash, key, text, mac] : cases) {
        THmac hmac{};
        THmac_Init(hmac, hash, AsBytes(key));
        EXPECT_EQ(ToHex(THmac_Digest(hmac, {AsBytes(text)})), mac) << key.size();
    }
}

// RC4 XORs a keystream into the buffer in place, so a text of zero bytes gives the keystream
// itself. The key is set for each call because the state moves on with every byte.
std::string Rc4(std::string_view key, std::string text) {
    TRc4 rc4;
    TRc4_SetKey(rc4, AsBytes(key));
    TRc4_Crypt(rc4, {reinterpret_cast<uint8_t*>(text.data()), text.size()});
    return ToHex(AsBytes(text));
}

TEST(Rc4, ReproducesThePublishedKeystreams) {
    // RFC 6229, the 40-bit key 0102030405 at offset 0, and the three vectors of the original post.
    EXPECT_EQ(Rc4(FromHex("0102030405"), std::string(16, '\0')),
              "b2396305f03dc027ccc3524a0a1118a8");
    EXPECT_EQ(Rc4("Key", "Plaintext"), "bbf316e8d940af0ad3");
    EXPECT_EQ(Rc4("Wiki", "pedia"), "1021bf0420");
    EXPECT_EQ(Rc4("Secret", "Attack at dawn"), "4543cb48deea40ac797757fb1333");
}

// The first hex digit is the most significant, so byte 0 of a block is the top byte of the number.
// A value over 64 bits makes stoull throw.
TCipherBlock Block(std::string_view hex) {
    return std::stoull(std::string{hex}, nullptr, 16);
}

// TRc2_SetKey is given no effective key size, so the size of the key decides: 64 bits for the
// first two rows and 128 for the third. The RFC's other vectors need a different setting.
TEST(Rc2, ReproducesTheVectorsOfRfc2268WhoseEffectiveBitsAreTheKeysBits) {
    const struct {
        const char *key, *plain, *cipher;
    } cases[] = {
        {"ffffffffffffffff", "ffffffffffffffff", "278b27e42e2f0d49"},
        {"3000000000000000", "1000000000000001", "30649edf9be7d2c2"},
        {"88bca90e90875a7f0f79c384627bafb2", "0000000000000000", "2269552ab0f85ca6"},
    };
    for (const auto& [key, plain, cipher] : cases) {
        TRc2 rc2;
        TRc2_SetKey(rc2, AsBytes(FromHex(key)));
        EXPECT_EQ(TRc2_Encrypt(rc2, Block(plain)), Block(cipher)) << key;
        EXPECT_EQ(TRc2_Decrypt(rc2, Block(cipher)), Block(plain)) << key;
    }
}

// Each row runs both ways on one key schedule. 0101010101010101 is a weak key, under which
// encrypting and decrypting are the same, so the last two rows hold in either direction.
TEST(Des, ReproducesThePublishedBlocks) {
    const struct {
        const char *key, *plain, *cipher;
    } cases[] = {
        {"133457799bbcdff1", "0123456789abcdef", "85e813540f0ab405"},
        {"0e329232ea6d0d73", "8787878787878787", "0000000000000000"},
        // NIST SP 800-17, the variable plaintext known answer test.
        {"0101010101010101", "95f8a5e5dd31d900", "8000000000000000"},
        {"0101010101010101", "dd7f121ca5015619", "4000000000000000"},
    };
    for (const auto& [key, plain, cipher] : cases) {
        TDes des;
        TDes_SetKey(des, AsBytes(FromHex(key)));
        EXPECT_EQ(TDes_Encrypt(des, Block(plain)), Block(cipher)) << key;
        EXPECT_EQ(TDes_Decrypt(des, Block(cipher)), Block(plain)) << key;
    }
}

// Works in place on its own copy of data with a fresh cipher, so the chain begins at iv.
// TCipher_Encrypt serves both directions; the one given to TCipher_Init decides. Block ciphers
// need whole blocks here, or the count would fall short of the size.
std::string Process(CipherId id, CipherDirection direction, std::string_view key,
                    std::string_view iv, std::string data) {
    TCipher cipher;
    TCipher_Init(cipher, id, direction, AsBytes(key), AsBytes(iv));
    const MutableBytes bytes{reinterpret_cast<uint8_t*>(data.data()), data.size()};
    EXPECT_EQ(TCipher_Encrypt(cipher, bytes, bytes), data.size());
    return data;
}

// The 24 characters are three blocks and the result has three, so no padding is added.
TEST(Des, ChainsBlocksAsFips81Shows) {
    const std::string key = FromHex("0123456789abcdef");
    const std::string iv = FromHex("1234567890abcdef");
    const std::string cipherText = FromHex("e5c7cdde872bf27c43e934008c389c0f683788499a7c05f6");
    EXPECT_EQ(ToHex(AsBytes(Process(CipherId::DesCbc, CipherDirection::Encrypt, key, iv,
                                    "Now is the time for all "))),
              ToHex(AsBytes(cipherText)));
    EXPECT_EQ(Process(CipherId::DesCbc, CipherDirection::Decrypt, key, iv, cipherText),
              "Now is the time for all ");
}

TEST(TripleDes, ReproducesTheExampleOfSp80067) {
    TDes3 des3;
    TDes3_SetKey(des3, AsBytes(FromHex("0123456789abcdef23456789abcdef01456789abcdef0123")));
    // The spelling belongs to the published example; "quick" would change the first block and so
    // its result.
    const std::string plain = "The qufck brown fox jump";
    const char* expected[] = {"a826fd8ce53b855f", "cce21c8112256fe6", "68d5c05dd9b6b900"};
    for (size_t i = 0; i < std::size(expected); ++i) {
        const TCipherBlock block = Block(ToHex(AsBytes(plain).subspan(8 * i, 8)));
        EXPECT_EQ(TDes3_Encrypt(des3, block), Block(expected[i])) << i;
        EXPECT_EQ(TDes3_Decrypt(des3, Block(expected[i])), block) << i;
    }
}

// Triple DES encrypts, decrypts and encrypts again, so with one key in all three places the middle
// step undoes the first.
TEST(TripleDes, WithThreeEqualKeysIsSingleDes) {
    const std::string key = FromHex("133457799bbcdff1");
    const std::string iv(8, '\x5a');
    const std::string text = "sixteen bytes!!!";
    EXPECT_EQ(Process(CipherId::Des3Cbc, CipherDirection::Encrypt, key + key + key, iv, text),
              Process(CipherId::DesCbc, CipherDirection::Encrypt, key, iv, text));
}

TEST(Ciphers, DecryptWhatTheyEncrypt) {
    const struct {
        CipherId id;
        size_t keySize;
    } cases[] = {{CipherId::Rc4, 16},
                 {CipherId::Rc2Cbc, 16},
                 {CipherId::Rc2Cbc, 5},
                 {CipherId::DesCbc, 8},
                 {CipherId::Des3Cbc, 24}};
    const std::string text = "a text of forty bytes, cut into blocks..";
    for (const auto& [id, keySize] : cases) {
        const std::string key(keySize, '\x42');
        const std::string iv = "initvect";
        const std::string sealed = Process(id, CipherDirection::Encrypt, key, iv, text);
        // A cipher that did nothing would pass the round trip below, so the sealed text must
        // differ.
        EXPECT_NE(sealed, text);
        EXPECT_EQ(Process(id, CipherDirection::Decrypt, key, iv, sealed), text)
            << static_cast<int>(id);
    }
}

TEST(Ciphers, KeepAPartBlockUntilTheNextCall) {
    const std::string key = FromHex("0123456789abcdef");
    const std::string iv = FromHex("1234567890abcdef");
    const std::string text = "twenty bytes of text";
    TCipher cipher;
    TCipher_Init(cipher, CipherId::DesCbc, CipherDirection::Encrypt, AsBytes(key), AsBytes(iv));
    uint8_t out[2 * kCipherBlockSize + 10];
    // Of the first 10 bytes, 8 come out and 2 wait. The next 10 make 12 with them: 8 more come out
    // and 4 wait. The chain has to carry over as well, which the last comparison with a single
    // 16-byte call shows.
    const size_t first = TCipher_Encrypt(cipher, AsBytes(text).first(10), out);
    const size_t second =
        TCipher_Encrypt(cipher, AsBytes(text).subspan(10), MutableBytes{out}.subspan(first));
    EXPECT_EQ(first, 8u);
    EXPECT_EQ(second, 8u);
    EXPECT_EQ(cipher.partialSize, 4u);
    EXPECT_EQ(ToHex({out, first + second}),
              ToHex(AsBytes(Process(CipherId::DesCbc, CipherDirection::Encrypt, key, iv,
                                    text.substr(0, 16)))));
}

}  // namespace
