// RSA and its big numbers, checked against what `openssl` makes of the same keys.
#include "security/crypto/rsa.h"

#include <gtest/gtest.h>

#include "security/cert/certificate.h"
#include "tests/security/test_authority.h"
#include "tests/support/hex.h"

namespace {

const std::string_view kMessage = "A page that the server signed.";

struct Keys {
    std::string keyDer = TestAuthority::Get().KeyDer("localhost");
    std::string certificateDer = TestAuthority::Get().Der("localhost");
    TRsaKey privateKey = TRsaKey_ParsePrivate(AsBytes(keyDer)).value();
    TRsaKey publicKey = TCertificate_Parse(AsBytes(certificateDer)).value().publicKey;
};

TEST(Rsa, VerifiesWhatOpensslSigned) {
    const TestAuthority& authority = TestAuthority::Get();
    authority.Write("message", kMessage);
    for (const char* hash : {"md5", "sha1"}) {
        ASSERT_TRUE(authority.Run(std::string{"openssl dgst -"} + hash +
                                  " -sign localhost.key -out message.sig message"));
        const std::string signature = authority.Read("message.sig");
        const Algorithm algorithm =
            hash == std::string_view{"md5"} ? Algorithm::Md5WithRsa : Algorithm::Sha1WithRsa;
        Keys keys;
        EXPECT_TRUE(
            TRsa_VerifySignature(keys.publicKey, algorithm, AsBytes(kMessage), AsBytes(signature)))
            << hash;
        EXPECT_FALSE(TRsa_VerifySignature(keys.publicKey, algorithm, AsBytes("Another page."),
                                          AsBytes(signature)))
            << hash;
        EXPECT_FALSE(TRsa_VerifySignature(keys.publicKey, Algorithm::Md2WithRsa, AsBytes(kMessage),
                                          AsBytes(signature)))
            << hash;
    }
}

TEST(Rsa, SignsAsOpensslDoes) {
    // Signatures of PKCS #1 version 1.5 have no randomness, so the two must agree to the bit.
    const TestAuthority& authority = TestAuthority::Get();
    authority.Write("message", kMessage);
    ASSERT_TRUE(authority.Run("openssl dgst -sha1 -sign localhost.key -out message.sig message"));
    Keys keys;
    TRsaBlock signature;
    ASSERT_EQ(TRsa_SignPkcs1(keys.privateKey,
                             TDer_EncodeDigestInfo(
                                 HashId::Sha1, THash_DigestById(HashId::Sha1, {AsBytes(kMessage)})),
                             signature),
              RsaResult::Ok);
    EXPECT_EQ(ToHex(signature), ToHex(AsBytes(authority.Read("message.sig"))));
}

TEST(Rsa, EncryptsWhatOpensslCanDecrypt) {
    const TestAuthority& authority = TestAuthority::Get();
    Keys keys;
    TCryptoRandom random;
    ASSERT_TRUE(TCryptoRandom_Init(random));
    const std::string secret(48, '\x03');
    TRsaBlock encrypted;
    ASSERT_EQ(TRsa_PadPkcs1Type2(keys.publicKey, random, AsBytes(secret), encrypted),
              RsaResult::Ok);
    authority.Write("secret.enc", AsText(encrypted));
    ASSERT_TRUE(authority.Run(
        "openssl pkeyutl -decrypt -inkey localhost.key -in secret.enc -out secret.dec"));
    EXPECT_EQ(authority.Read("secret.dec"), secret);
}

TEST(Rsa, TakesAtMostElevenBytesLessThanTheModulus) {
    Keys keys;
    TCryptoRandom random;
    ASSERT_TRUE(TCryptoRandom_Init(random));
    const size_t k = keys.publicKey.modulus.size();
    TRsaBlock out;
    EXPECT_EQ(TRsa_PadPkcs1Type2(keys.publicKey, random, AsBytes(std::string(k - 11, 'x')), out),
              RsaResult::Ok);
    EXPECT_EQ(out.size(), k);
    EXPECT_EQ(TRsa_PadPkcs1Type2(keys.publicKey, random, AsBytes(std::string(k - 10, 'x')), out),
              RsaResult::TooLong);
    EXPECT_EQ(TRsa_SignPkcs1(keys.privateKey, AsBytes(std::string(k - 10, 'x')), out),
              RsaResult::TooLong);
}

TEST(Rsa, RefusesKeysTooSmallOrTooLargeToBeSafe) {
    const std::string tiny = FromHex("c5"), one = FromHex("03");
    const std::string huge(kMaxModulusSize + 1, '\xc5');
    const std::string longExponent(9, '\x01');
    const std::string modulus(128, '\xc5');
    TCryptoRandom random;
    ASSERT_TRUE(TCryptoRandom_Init(random));
    TRsaBlock out;
    // Below eleven bytes no padding fits, and the signature's room would go below zero.
    EXPECT_EQ(TRsa_PublicDecrypt({AsBytes(tiny), AsBytes(one)}, AsBytes(tiny), out),
              RsaResult::TooLong);
    EXPECT_EQ(TRsa_PadPkcs1Type2({AsBytes(tiny), AsBytes(one)}, random, {}, out),
              RsaResult::TooLong);
    // A server's huge numbers would keep the browser busy for minutes.
    EXPECT_EQ(TRsa_PublicOp({AsBytes(huge), AsBytes(one)}, AsBytes(tiny), out),
              RsaResult::KeyTooLarge);
    EXPECT_EQ(TRsa_PublicOp({AsBytes(modulus), AsBytes(longExponent)}, AsBytes(tiny), out),
              RsaResult::KeyTooLarge);
}

TEST(Rsa, OpensOnlyBlocksOfType1) {
    Keys keys;
    const size_t k = keys.publicKey.modulus.size();
    const struct {
        const char* what;
        std::string block;
        RsaResult result;
    } cases[] = {
        {"no padding at all", std::string{"\x00\x01\x00", 3} + std::string(k - 3, 'd'),
         RsaResult::Ok},
        {"only padding", std::string{"\x00\x01", 2} + std::string(k - 2, '\xff'),
         RsaResult::BadPadding},
        {"type 2", std::string{"\x00\x02\xff\x00", 4} + std::string(k - 4, 'd'),
         RsaResult::BadPadding},
    };
    for (const auto& [what, block, result] : cases) {
        TRsaBlock signature, opened;
        ASSERT_EQ(TRsa_PrivateOp(keys.privateKey, AsBytes(block), signature), RsaResult::Ok);
        EXPECT_EQ(TRsa_PublicDecrypt(keys.publicKey, signature, opened), result) << what;
    }
}

TEST(BigNum, PowersAgreeWithPython) {
    const TestAuthority& authority = TestAuthority::Get();
    const char* numbers[][3] = {
        {"02", "0400", "f123456789abcdef0123456789abcdef01"},
        {"ffffffffffffffffffffffffffffffff", "010001", "c5a1b2c3d4e5f60718293a4b5c6d7e8f9b"},
        {"0123456789", "03", "0100000000000000000000000001"},
        {"8000000000000000000000000000000000000000", "ffffffffffff",
         "ffffffffffffffffffff"
         "fffffffffffffffffffd"},
    };
    for (const auto& [base, exponent, modulus] : numbers) {
        authority.Write("pow.py", std::string{"print('%x' % pow(0x"} + base + ", 0x" + exponent +
                                      ", 0x" + modulus + "))");
        ASSERT_TRUE(authority.Run("python3 pow.py > pow.out"));
        std::string expected = authority.Read("pow.out");
        ASSERT_FALSE(expected.empty());
        expected.pop_back();
        TBigNum a, e, m, result;
        ASSERT_TRUE(TBigNum_FromBytes(a, AsBytes(FromHex(base))));
        ASSERT_TRUE(TBigNum_FromBytes(e, AsBytes(FromHex(exponent))));
        ASSERT_TRUE(TBigNum_FromBytes(m, AsBytes(FromHex(modulus))));
        ASSERT_TRUE(TBigNum_ModExp(result, a, e, m));
        uint8_t bytes[32];
        ASSERT_TRUE(TBigNum_ToBytes(result, bytes));
        std::string hex = ToHex(bytes);
        hex.erase(0, std::min(hex.find_first_not_of('0'), hex.size() - 1));
        EXPECT_EQ(hex, expected) << base;
    }
}

}  // namespace
