/*
 * Checks the text that the certificate viewer shows, without opening a dialog. The first test
 * builds a certificate by hand, with names encoded as DER by small helpers, and compares the whole
 * description. The second passes single name values in several string types and checks which
 * characters appear as they are and which are escaped.
 */
#include <gmock/gmock.h>

#include <deque>

#include "base/dates/date.h"
#include "shell/requests/certificate_dialog.h"

namespace {

using ::testing::HasSubstr;

/// A DER element: short lengths are enough here.
std::string Element(uint8_t tag, std::string_view content) {
    // The single length byte holds only up to 127; from 128 on, DER uses a longer form.
    return std::string{static_cast<char>(tag), static_cast<char>(content.size())}.append(content);
}

// A set holding a sequence of identifier and string. The bytes 55 04 stand for 2.5.4, the arc of
// the X.500 attribute types. Country "JP" becomes 31 0B 30 09 06 03 55 04 06 13 02 4A 50.
std::string Attribute(uint8_t oidLast, uint8_t stringTag, std::string_view value) {
    const std::string oid = Element(0x06, std::string{"\x55\x04", 2} + static_cast<char>(oidLast));
    return Element(0x31, Element(0x30, oid + Element(stringTag, value)));
}

constexpr uint8_t kCountry = 0x06, kOrganization = 0x0a, kUnit = 0x0b, kCommonName = 0x03;
constexpr uint8_t kPrintable = 0x13;

// The certificate's fields only view their bytes. A deque does not move its elements when it grows
// at the end, so earlier views stay valid.
Bytes Keep(std::string text) {
    static std::deque<std::string> kept;
    kept.push_back(std::move(text));
    return AsBytes(kept.back());
}

TEST(CertificateViewer, DescribesEachSectionInItsOrder) {
    TCertificate certificate;
    certificate.version = 3;
    certificate.signatureAlgorithm = Algorithm::Sha1WithRsa;
    certificate.serialNumber = Keep(std::string{"\x00\xc1", 2});
    // Encoded in another order than the description uses; the two units keep their order among
    // themselves.
    certificate.issuer = Keep(Element(0x30, Attribute(kUnit, kPrintable, "Unit one") +
                                                Attribute(kCommonName, kPrintable, "Example CA") +
                                                Attribute(kOrganization, kPrintable, "Example") +
                                                Attribute(kUnit, kPrintable, "Unit two") +
                                                Attribute(kCountry, kPrintable, "JP")));
    certificate.subject =
        Keep(Element(0x30, Attribute(kCommonName, kPrintable, "www.example.com")));
    // Months count from zero: 0 is January and 11 December.
    certificate.notBefore =
        TDate_FromParts({.year = 2026, .month = 0, .day = 2, .hour = 3, .minute = 4, .second = 5});
    certificate.notAfter = TDate_FromParts({.year = 2027, .month = 11, .day = 31});
    // 1000 bits, behind a zero byte that does not count.
    certificate.publicKey.modulus = Keep(std::string(1, '\0') + std::string(125, '\xff'));

    EXPECT_EQ(Shell_DescribeCertificate(certificate),
              "Version :V3\r\n"
              "Signature Algorithm :sha1RSA\r\n"
              "Serial Number :\r\n00:C1 \r\n"
              "Issued By :\r\nCN = Example CA\r\nOU = Unit one\r\nOU = Unit two\r\n"
              "O = Example\r\nC = JP\r\n"
              "Issued On :\r\nFri Jan 02 03:04:05 GMT 2026\r\n"
              "Expires On :\r\nFri Dec 31 00:00:00 GMT 2027\r\n"
              "Subject :\r\nCN = www.example.com\r\n"
              "Public Key Bits :1000\r\n");
}

TEST(CertificateViewer, ShowsEveryCharacterOfANameValue) {
    const struct {
        DerTag type;
        std::string value;
        std::string shown;
    } cases[] = {
        {DerTag::PrintableString, "bank.example", "bank.example"},
        {DerTag::PrintableString, std::string{"bank\0.evil.example", 18}, "bank\\x00.evil.example"},
        {DerTag::Ia5String, "a\r\nb", "a\\x0D\\x0Ab"},
        {DerTag::Utf8String, "caf\xc3\xa9", "caf\xc3\xa9"},
        {DerTag::Utf8String,
         "\xff"
         "a",
         "\\xFFa"},
        {DerTag::Utf8String, "\xf0\x9f\x98\x80", "\xf0\x9f\x98\x80"},
        {DerTag::Utf8String, "a\xc2\x85", "a\\x85"},
        {DerTag::Utf8String, "a\xe3\x81", "a\\xE3\\x81"},
        {DerTag::Utf8String, "\xed\xa0\x80", "\\xED\\xA0\\x80"},
        {DerTag::BmpString, std::string{"\x00h\x00i\x30\x42", 6}, "hi\xe3\x81\x82"},
        {DerTag::BmpString, std::string{"\x00h\x00", 3}, "h\\x00"},
        {DerTag::UniversalString, std::string{"\x00\x00\x00z", 4}, "z"},
    };
    // A control character is escaped by its code, so C2 85 gives \x85, while a broken sequence is
    // escaped byte by byte. BmpString takes two bytes per character, and an odd last byte is
    // escaped.
    for (const auto& [type, value, shown] : cases)
        EXPECT_EQ(Shell_ShowNameValue(type, AsBytes(value)), shown) << shown;
}

}  // namespace
