// The fields of a certificate that the checks and the certificate viewer read.
#include <gtest/gtest.h>

#include "security/cert/certificate.h"
#include "tests/security/test_authority.h"
#include "tests/support/hex.h"

namespace {

// Feeds hand-made DER to the certificate parser and checks the fields that come out, then has
// openssl make whole certificates that the parser must refuse. Hex text is built from the inside
// out: Extension wraps a value, List wraps the extensions, FromHex makes bytes and Extensions
// parses them. The parsers take a view of the bytes, so a string must outlive what is read from
// it. Lengths are written as one byte, which holds for contents under 128 bytes.
TDateParts ParseTime(std::string_view hex, bool& ok) {
    const std::string der = FromHex(hex);
    ByteReader reader{AsBytes(der)};
    const TDate date = TDer_ParseTime(reader);
    ok = reader.ok() && reader.atEnd();
    return TDate_ToParts(date);
}

std::string Utc(std::string_view text) {
    return "17" + ToHex(AsBytes(std::string(1, static_cast<char>(text.size())))) +
           ToHex(AsBytes(text));
}

// Months count from 0 and days from 1, so December 31 is 11 and 31. Two-digit years from 70 on
// fall in the 1900s, those up to 69 in the 2000s. Ten digits without a zone are refused, while
// twelve, which include the seconds, may end without one.
TEST(Der, ReadsUtcTimesOfEveryAllowedLength) {
    const struct {
        std::string der;
        bool ok;
        int year, month, day, hour, minute, second;
    } cases[] = {
        {Utc("991231235959Z"), true, 1999, 11, 31, 23, 59, 59},
        {Utc("490101000000Z"), true, 2049, 0, 1, 0, 0, 0},
        {Utc("6901010000Z"), true, 2069, 0, 1, 0, 0, 0},
        {Utc("7001010000Z"), true, 1970, 0, 1, 0, 0, 0},
        // A zone offset is read but not applied.
        {Utc("0001010000+0100"), true, 2000, 0, 1, 0, 0, 0},
        {Utc("000101000030-0500"), true, 2000, 0, 1, 0, 0, 30},
        {Utc("000101000000"), true, 2000, 0, 1, 0, 0, 0},
        {Utc("0001010000"), false},
        {Utc("00010100000Z"), true, 2000, 0, 1, 0, 0, 0},
        {Utc("0001010000*0100"), false},
        {Utc("00a1010000Z"), false},
        // GeneralizedTime, which the parser does not take.
        {"180f" + ToHex(AsBytes("20500101000000Z")), false},
    };
    for (const auto& [der, ok, year, month, day, hour, minute, second] : cases) {
        bool parsed = false;
        const TDateParts parts = ParseTime(der, parsed);
        EXPECT_EQ(parsed, ok) << der;
        if (ok && parsed) {
            EXPECT_EQ(std::tie(parts.year, parts.month, parts.day, parts.hour, parts.minute,
                               parts.second),
                      std::tie(year, month, day, hour, minute, second))
                << der;
        }
    }
}

/// The fields point into `der`, which the caller keeps.
TCertificate Extensions(const std::string& der) {
    TCertificate certificate;
    certificate.version = kCertVersion3;
    TCertificate_ParseExtensions(AsBytes(der), certificate);
    return certificate;
}

/// A SEQUENCE of one extension with this OID (after 55 1D) and value.
std::string Extension(std::string_view oid, std::string_view value) {
    // The OID's length is fixed at 3, so oid must be one byte. Sizes are halved because two hex
    // digits make a byte. Key usage 0f with 030205a0 gives 0603551d0f 04 04 030205a0, eleven
    // bytes, hence 300b in front.
    const std::string body = "0603551d" + std::string{oid} + "04" +
                             ToHex(AsBytes(std::string(1, static_cast<char>(value.size() / 2)))) +
                             std::string{value};
    return "30" + ToHex(AsBytes(std::string(1, static_cast<char>(body.size() / 2)))) + body;
}

std::string List(const std::string& extensions) {
    return "30" + ToHex(AsBytes(std::string(1, static_cast<char>(extensions.size() / 2)))) +
           extensions;
}

// Bit n of the string, counted from the top, becomes 1 << n. In 030205a0 five bits are unused and
// a0 sets bits 0 and 2, giving 0x05; 86 sets bits 0, 5 and 6, giving 0x61. Decipher only is bit 8,
// for which a uint8_t has no room.
TEST(Extensions, GiveTheBitsOfKeyUsage) {
    const struct {
        const char *value, *what;
        uint8_t bits;
    } cases[] = {
        {"030205a0", "digital signature and key encipherment", 0x05},
        {"0303070080", "decipher only, which is not kept", 0x00},
        {"030100", "no bit at all", 0x00},
        {"03020186", "key certificate signing and cRL signing", 0x61},
    };
    for (const auto& [value, what, bits] : cases)
        EXPECT_EQ(Extensions(FromHex(List(Extension("0f", value)))).keyUsage.bits(), bits) << what;
}

// A missing limit is nullopt and differs from 0, which allows no authority below. Both 01 and ff
// count as true. An extension that is present without the flag gives NotCa, and its limit is
// dropped.
TEST(Extensions, GiveTheBasicConstraints) {
    const struct {
        const char *value, *what;
        CaFlag ca;
        std::optional<uint16_t> pathLength;
    } cases[] = {
        {"3006010101020100", "an authority with no room below", CaFlag::Ca, 0},
        {"3007010101020201 00", "an authority with room for 256", CaFlag::Ca, 256},
        {"30030101ff", "an authority without limit", CaFlag::Ca, std::nullopt},
        {"3000", "empty", CaFlag::NotCa, std::nullopt},
        {"3003020105", "a limit without the flag", CaFlag::NotCa, std::nullopt},
    };
    for (const auto& [value, what, ca, pathLength] : cases) {
        std::string compact = value;
        std::erase(compact, ' ');
        const TCertificate certificate = Extensions(FromHex(List(Extension("13", compact))));
        EXPECT_EQ(certificate.caFlag, ca) << what;
        EXPECT_EQ(certificate.pathLength, pathLength) << what;
    }
}

TEST(Extensions, KeepTheKnownPurposesAndTheFirstPolicy) {
    // serverAuth, and an object identifier that means nothing here.
    const TCertificate purposes =
        Extensions(FromHex(List(Extension("25", "300d06082b06010505070301060155"))));
    EXPECT_EQ(purposes.purposes.bits(), 0x01);

    // Two policies, each an OID of three bytes.
    const std::string der = FromHex(List(Extension("20", "300e300506032a0304300506032a0305")));
    // The policy's OID points into der, so der is a named string; the other extension tests read
    // plain values and can pass a temporary.
    const TCertificate policies = Extensions(der);
    ASSERT_TRUE(policies.policy);
    EXPECT_EQ(ToHex(policies.policy->oid), "2a0304");
}

TEST(Extensions, StopAtTheFirstThatIsMalformedWithoutFailingTheCertificate) {
    // The middle entry has an OID but no value, which Extension cannot build, so it is written out
    // by hand. Unstated below means that the basic constraints were not reached; had they been
    // read, the flag would be Ca.
    const TCertificate certificate = Extensions(
        FromHex(List(Extension("0f", "030205a0") + "3003060155" + Extension("13", "30030101ff"))));
    EXPECT_EQ(certificate.keyUsage.bits(), 0x05);
    EXPECT_EQ(certificate.caFlag, CaFlag::Unstated) << "what follows is not read";
}

// The rows differ in the string's tag and its three characters. PrintableString has a limited
// alphabet without * and @, while a UTF8String may hold the same asterisk. The last two rows hold
// plain text and fail for their tags, 1a and 12.
TEST(Der, ReadsOnlyNamesOfStringsItKnows) {
    const struct {
        const char *what, *hex;
        bool ok;
    } cases[] = {
        {"a PrintableString", "300e310c300a06035504031303612d62", true},
        {"a PrintableString with an asterisk", "300e310c300a06035504031303612a62", false},
        {"a PrintableString with an at sign", "300e310c300a06035504031303614062", false},
        {"a UTF8String with an asterisk", "300e310c300a06035504030c03612a62", true},
        {"a VisibleString", "300e310c300a06035504031a03616263", false},
        {"a NumericString", "300e310c300a06035504031203313233", false},
    };
    for (const auto& [what, hex, ok] : cases) {
        const std::string der = FromHex(hex);
        ByteReader reader{AsBytes(der)};
        TDer_ParseName(reader);
        EXPECT_EQ(reader.ok() && reader.atEnd(), ok) << what;
    }
}

// The rows reuse the names x.key, x.pem and x.der, so each result is read before the next command
// runs.
TEST(Certificate, RefusesWhatItCannotRepresent) {
    const TestAuthority& authority = TestAuthority::Get();
    const struct {
        const char *what, *command;
    } cases[] = {
        {"two attributes in one name part",
         "openssl req -x509 -newkey rsa:1024 -nodes -keyout x.key -out x.pem -subj "
         "'/CN=localhost+O=Brimlark' -multivalue-rdn"},
        {"an end of validity after 2049, in GeneralizedTime",
         "openssl req -x509 -newkey rsa:1024 -nodes -keyout x.key -out x.pem -days 10000 -subj "
         "'/CN=localhost'"},
        {"an elliptic-curve key",
         "openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:P-256 -nodes -keyout x.key "
         "-out x.pem -subj '/CN=localhost'"},
    };
    for (const auto& [what, command] : cases) {
        ASSERT_TRUE(authority.Run(std::string{command} +
                                  " && openssl x509 -in x.pem -outform DER -out x.der"))
            << what;
        const std::string der = authority.Read("x.der");
        // An empty input would be refused as well, so without this line a failed command could
        // pass for a correct refusal.
        ASSERT_FALSE(der.empty()) << what;
        EXPECT_FALSE(TCertificate_Parse(AsBytes(der))) << what;
    }
}

}  // namespace
