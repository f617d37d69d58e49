// Reading certificates and keeping them: damaged input fails cleanly and loses nothing.
#include "security/cert/certificate.h"

#include <gtest/gtest.h>

#include "security/cert/cert_list.h"
#include "tests/security/test_authority.h"
#include "tests/support/hex.h"

namespace {

// Runs the certificate reader and the saved form of a certificate list on good input, then on the
// same input cut short or altered. Two tests in between try single DER values, a bit string and
// the forms of a length. Failure shows as an empty optional, a reader that is no longer ok, or a
// false result from a list that keeps what it had read so far.
TEST(Certificate, ReadsWhatOpensslWrote) {
    const std::string der = TestAuthority::Get().Der("localhost");
    const std::optional<TCertificate> certificate = TCertificate_Parse(AsBytes(der));
    ASSERT_TRUE(certificate);
    EXPECT_EQ(certificate->version, 3u);
    EXPECT_EQ(certificate->signatureAlgorithm, Algorithm::Sha1WithRsa);
    EXPECT_EQ(certificate->caFlag, CaFlag::NotCa);
    EXPECT_EQ(certificate->keyUsage,
              (Flags<KeyUsage>{KeyUsage::DigitalSignature, KeyUsage::KeyEncipherment}));
    // A DER INTEGER whose top bit is set has a zero byte in front; a 1024-bit modulus kept without
    // it is 128 bytes.
    EXPECT_EQ(certificate->publicKey.modulus.size(), 128u);
    EXPECT_EQ(AsText(certificate->publicKey.publicExponent), (std::string_view{"\x01\x00\x01", 3}));
    EXPECT_EQ(TCertificate_Parse(AsBytes(TestAuthority::Get().Der("v1issuer")))->version, 1u);
}

TEST(Certificate, FailsCleanlyWhenCutOrAltered) {
    const std::string der = TestAuthority::Get().Der("localhost");
    for (size_t size = 0; size < der.size(); ++size)
        EXPECT_FALSE(TCertificate_Parse(AsBytes(der).first(size))) << size;
    // A changed byte may still make a certificate; what matters is that reading it is safe.
    for (size_t i = 0; i < der.size(); ++i) {
        // Flips the lowest bit, the top bit or all eight. A flipped top bit turns a short length
        // such as 03 into 83, which announces three length bytes.
        for (uint8_t change : {0x01, 0x80, 0xFF}) {
            std::string altered = der;
            altered[i] = static_cast<char>(altered[i] ^ change);
            if (const std::optional<TCertificate> parsed = TCertificate_Parse(AsBytes(altered))) {
                EXPECT_LE(parsed->der.size(), altered.size());
            }
        }
    }
}

// The first content byte counts the unused bits: 07 before 80 leaves 8 - 7 = 1. It may be at most
// 7, and must be 0 when no data follows. The last row claims three bytes and has two.
TEST(Der, ChecksTheUnusedBitsOfABitString) {
    const struct {
        const char* hex;
        bool ok;
        size_t bits;
    } cases[] = {
        {"03 02 07 80", true, 1},  {"03 02 00 ff", true, 8}, {"03 01 00", true, 0},
        {"03 02 08 ff", false, 0}, {"03 01 03", false, 0},   {"03 00", false, 0},
        {"03 03 00 ff", false, 0},
    };
    for (const auto& [hex, ok, bits] : cases) {
        const std::string der = FromHex(hex);
        ByteReader reader{AsBytes(der)};
        const TDerBits parsed = TDer_ParseBitString(reader);
        EXPECT_EQ(reader.ok(), ok) << hex;
        if (ok) {
            EXPECT_EQ(parsed.count, bits) << hex;
        }
    }
}

// 81 05 is accepted although 05 alone would do. 80 gives no length, and 85 announces five length
// bytes, one too many. 84 ffffffff has an accepted form but asks for far more than the one byte
// left.
TEST(Der, ReadsOnlyDefiniteLengthsOfUpToFourBytes) {
    const struct {
        const char* hex;
        bool ok;
    } cases[] = {
        {"04 81 05 0102030405", true},    {"04 05 0102030405", true},
        {"04 80 0102030405 0000", false}, {"04 85 0000000005 0102030405", false},
        {"04 84 ffffffff 01", false},
    };
    for (const auto& [hex, ok] : cases) {
        const std::string der = FromHex(hex);
        ByteReader reader{AsBytes(der)};
        TDer_Parse(reader, DerTag::OctetString);
        EXPECT_EQ(reader.ok(), ok) << hex;
    }
}

TEST(CertList, KeepsAChainThroughItsSavedForm) {
    const TestAuthority& authority = TestAuthority::Get();
    TCertList chain{CertListKind::ServerChain};
    for (const char* name : {"underv1", "v1issuer", "root"})
        ASSERT_TRUE(TCertList_AddDer(chain, AsBytes(authority.Der(name))));
    TByteBuffer saved;
    ASSERT_TRUE(TCertList_Serialize(chain, saved));
    EXPECT_EQ(saved.size(), TCertList_GetSerializedSize(&chain));

    TCertList restored{CertListKind::ServerChain};
    ASSERT_TRUE(TCertList_Deserialize(restored, saved.bytes()));
    ASSERT_EQ(TCertList_GetCount(restored), 3u);
    for (size_t i = 0; i < 3; ++i)
        EXPECT_EQ(AsText(restored.elements[i].der()), AsText(chain.elements[i].der()));
}

TEST(CertList, StopsAtTheFirstDamageInItsSavedForm) {
    const TestAuthority& authority = TestAuthority::Get();
    TCertList chain{CertListKind::ServerChain};
    for (const char* name : {"localhost", "root"})
        ASSERT_TRUE(TCertList_AddDer(chain, AsBytes(authority.Der(name))));
    TByteBuffer saved;
    ASSERT_TRUE(TCertList_Serialize(chain, saved));

    std::string unmarked{saved.text()};
    unmarked.replace(8, 4, 4, '\0');  // The second certificate's flag word.
    TCertList one{CertListKind::ServerChain};
    EXPECT_FALSE(TCertList_Deserialize(one, AsBytes(unmarked)));
    // The first certificate was read before the damage and stays in the list.
    EXPECT_EQ(TCertList_GetCount(one), 1u);

    // The count and the lengths come from outside, so no cut may read past the block.
    for (size_t size = 0; size < saved.size(); ++size) {
        TCertList cut{CertListKind::ServerChain};
        EXPECT_FALSE(TCertList_Deserialize(cut, saved.bytes().first(size))) << size;
    }
    std::string boastful{saved.text()};
    // The first byte belongs to the count, which now claims far more certificates than the block
    // holds.
    boastful[0] = 100;
    TCertList many{CertListKind::ServerChain};
    EXPECT_FALSE(TCertList_Deserialize(many, AsBytes(boastful)));

    TCertList none{CertListKind::ServerChain};
    // Four zero bytes are a count of 0 and so a valid empty list, unlike the block of no bytes
    // that the first cut gives.
    EXPECT_TRUE(TCertList_Deserialize(none, AsBytes(std::string(4, '\0'))));
    EXPECT_EQ(TCertList_GetCount(none), 0u);
}

}  // namespace
