/*
 * Describes a certificate as text and shows it in a dialog beside the title and address of the
 * current page. The text is built by a row of appenders, each adding its own heading and lines to
 * one string. Names pass through a decoder chosen by their string type, which escapes control
 * characters and malformed bytes, so a value cannot add line breaks of its own. The dialog
 * describes only the first certificate of the chain it is given.
 */
#include "shell/requests/certificate_dialog.h"

#include <array>
#include <cstdio>

#include "base/charset/character.h"
#include "base/dates/date.h"
#include "core/host/entry_points.h"
#include "platform/form.h"
#include "platform/text.h"
#include "security/cert/cert_list.h"
#include "security/cert/cert_name.h"
#include "shell/app/app.h"
#include "shell/frame/main_frame.h"
#include "shell/frame/message_box.h"
#include "shell/host_tables/conversion.h"
#include "shell/requests/page_dialogs.h"

namespace {

constexpr std::string_view kLineEnd = "\r\n";
// Counted in bytes before decoding. A two-byte string cut here keeps 511 characters and one odd
// byte, which is shown escaped.
constexpr size_t kLongestValue = 1023;
constexpr int kBitsPerByte = 8;
// Validity is kept in UTC, and said so.
constexpr std::string_view kDateFormat = "%a %b %d %H:%M:%S GMT %Y";

// The order here is the order of the lines shown, whatever the order inside the name. An attribute
// without a row is not shown.
constexpr struct {
    CertAttr id;
    std::string_view label;
} kNameLabels[] = {
    {CertAttr::Email, "E = "},
    {CertAttr::CommonName, "CN = "},
    {CertAttr::OrganizationalUnit, "OU = "},
    {CertAttr::Organization, "O = "},
    {CertAttr::Street, "ST = "},
    {CertAttr::Locality, "L = "},
    {CertAttr::State, "S = "},
    {CertAttr::Country, "C = "},
};

constexpr struct {
    Algorithm algorithm;
    std::string_view name;
} kSignatureNames[] = {
    {Algorithm::RsaEncryption, "RSA"},          {Algorithm::Md2WithRsa, "md2RSA"},
    {Algorithm::Md5WithRsa, "md5RSA"},          {Algorithm::Sha1WithRsa, "sha1RSA"},
    {Algorithm::OiwSha1WithRsa, "sha1RSAsign"},
};

void AppendEscaped(std::string& text, uint32_t byte) {
    // Holds the four characters of an escape such as "\x1B" and the closing zero.
    char escaped[8];
    std::snprintf(escaped, sizeof escaped, "\\x%02X", byte & 0xffu);
    text += escaped;
}

void AppendCharacter(std::string& text, char32_t c) {
    constexpr char32_t kFirstPrintable = 0x20;
    constexpr char32_t kDelete = 0x7f;
    constexpr char32_t kLastC1 = 0x9f;
    constexpr char32_t kLastCodePoint = 0x10ffff;
    // Escapes the control characters below 0x20 and from 0x7f to 0x9f, the surrogates, and values
    // past the last code point, which have no UTF-8 form.
    if (c < kFirstPrintable || (c >= kDelete && c <= kLastC1) || c > kLastCodePoint ||
        (c >= 0xd800 && c <= 0xdfff)) {
        // AppendEscaped keeps only the low byte, so larger values need the longer form.
        if (c > 0xff)
            text += "\\u{" + std::to_string(static_cast<uint32_t>(c)) + "}";
        else
            AppendEscaped(text, c);
        return;
    }
    text += TCharset_EncodeCodePoint(c, Charset::Utf8).text();
}

/// Big-endian units of `width` bytes; a cut unit at the end is shown byte by byte.
void DecodeWide(std::string& text, Bytes value, size_t width) {
    size_t at = 0;
    // With a width of 2, the bytes 00 41 give 0x41, "A". Five bytes give two characters, and the
    // fifth goes to the loop below. Each unit stands alone, so the halves of a surrogate pair are
    // escaped one by one.
    for (; at + width <= value.size(); at += width) {
        char32_t c = 0;
        for (size_t i = 0; i < width; ++i)
            c = (c << kBitsPerByte) | value[at + i];
        AppendCharacter(text, c);
    }
    for (; at < value.size(); ++at)
        AppendEscaped(text, value[at]);
}

/// The bytes read as UTF-8; a byte that does not start a whole sequence is escaped.
void DecodeUtf8(std::string& text, Bytes value) {
    const std::string_view bytes = AsText(value);
    size_t at = 0;
    while (at < bytes.size()) {
        const TCharsetChar character = TCharset_DecodeChar(Charset::Utf8, bytes.substr(at));
        // Control characters of the upper range are escaped as well.
        if (character.valid() && platform::IsUtf8(character.text())) {
            AppendCharacter(text, *TCharset_CharToCodePoint(character));
            at += character.consumed;
        } else {
            AppendEscaped(text, static_cast<uint8_t>(bytes[at]));
            // Moves on by a single byte, so that a good character right after a bad byte is still
            // found.
            at += 1;
        }
    }
}

std::string VersionName(uint32_t version) {
    return "V" + std::to_string(version);
}

std::string SignatureName(Algorithm algorithm) {
    for (const auto& row : kSignatureNames) {
        if (row.algorithm == algorithm)
            return std::string{row.name};
    }
    return "Unkown Sign Algorithm";
}

std::string SerialNumber(Bytes serial) {
    // Also needed for the last step, since back() must not be called on an empty string.
    if (serial.empty())
        return "Unknown";
    std::string text;
    for (const uint8_t byte : serial) {
        char hex[4];
        std::snprintf(hex, sizeof hex, "%02X:", byte);
        text += hex;
    }
    // Turns the last colon into a space: the bytes 01 A3 give "01:A3 ".
    text.back() = ' ';
    return text;
}

void AppendNameLines(Bytes name, std::string& text) {
    for (const auto& [id, label] : kNameLabels) {
        // The name is walked from its start for each label, so an attribute that occurs twice gets
        // two lines, one after the other.
        TCertNameIter iter = TCertNameIter_Begin(name, id);
        while (const auto attribute = TCertNameIter_Next(iter))
            text.append(label)
                .append(Shell_ShowNameValue(
                    attribute->stringType,
                    attribute->value.first(std::min(attribute->value.size(), kLongestValue))))
                .append(kLineEnd);
    }
}

void AppendDate(std::string_view heading, TDate date, std::string& text) {
    std::array<char, 256> buffer{};
    const size_t length = TDate_Format(buffer, kDateFormat, TDate_ToParts(date));
    text.append(heading).append(kLineEnd);
    // The length is capped at the buffer's size, so the text never reaches past it.
    text.append(buffer.data(), std::min(length, buffer.size())).append(kLineEnd);
}

size_t KeyBits(Bytes modulus) {
    // A DER integer has a zero byte in front when its top bit is set. A modulus of 129 bytes that
    // starts with 00 thus counts as 128 bytes, 1024 bits. An empty or all-zero modulus gives 0.
    while (!modulus.empty() && modulus.front() == 0)
        modulus = modulus.subspan(1);
    // Whole bytes are counted, so a first byte of 01 still adds 8 bits.
    return modulus.size() * kBitsPerByte;
}

}  // namespace

std::string Shell_ShowNameValue(DerTag stringType, Bytes value) {
    constexpr size_t kBmpWidth = 2;
    constexpr size_t kUniversalWidth = 4;
    std::string text;
    // Types without a case of their own are read as UTF-8, which leaves plain ASCII strings
    // unchanged except for control characters.
    switch (stringType) {
    case DerTag::BmpString: DecodeWide(text, value, kBmpWidth); break;
    case DerTag::UniversalString: DecodeWide(text, value, kUniversalWidth); break;
    case DerTag::TeletexString:
        // Read as Latin-1, the common use of this type.
        for (const uint8_t byte : value)
            AppendCharacter(text, byte);
        break;
    default: DecodeUtf8(text, value); break;
    }
    return text;
}

// The appenders share one signature, so that Shell_DescribeCertificate can call them through a
// list of pointers.
void CCertificateDlg::AppendVersion(const TCertificate& certificate, std::string& text) {
    text.append("Version :").append(VersionName(certificate.version)).append(kLineEnd);
}

void CCertificateDlg::AppendSignatureAlgorithm(const TCertificate& certificate, std::string& text) {
    text.append("Signature Algorithm :")
        .append(SignatureName(certificate.signatureAlgorithm))
        .append(kLineEnd);
}

// Writes the serial number; no digest is computed here.
void CCertificateDlg::AppendFingerprint(const TCertificate& certificate, std::string& text) {
    text.append("Serial Number :").append(kLineEnd);
    text.append(SerialNumber(certificate.serialNumber)).append(kLineEnd);
}

void CCertificateDlg::AppendIssuer(const TCertificate& certificate, std::string& text) {
    text.append("Issued By :").append(kLineEnd);
    AppendNameLines(certificate.issuer, text);
}

// Both dates go through AppendDate, which puts the heading and the date on separate lines.
void CCertificateDlg::AppendValidFrom(const TCertificate& certificate, std::string& text) {
    AppendDate("Issued On :", certificate.notBefore, text);
}

void CCertificateDlg::AppendValidTo(const TCertificate& certificate, std::string& text) {
    AppendDate("Expires On :", certificate.notAfter, text);
}

void CCertificateDlg::AppendSubject(const TCertificate& certificate, std::string& text) {
    text.append("Subject :").append(kLineEnd);
    AppendNameLines(certificate.subject, text);
}

void CCertificateDlg::AppendKeyBits(const TCertificate& certificate, std::string& text) {
    text.append("Public Key Bits :")
        .append(std::to_string(KeyBits(certificate.publicKey.modulus)))
        .append(kLineEnd);
}

std::string Shell_DescribeCertificate(const TCertificate& certificate) {
    std::string text;
    // The order of this list is the order of the sections in the text. A new appender shows up
    // only once it is added here.
    for (const auto append :
         {&CCertificateDlg::AppendVersion, &CCertificateDlg::AppendSignatureAlgorithm,
          &CCertificateDlg::AppendFingerprint, &CCertificateDlg::AppendIssuer,
          &CCertificateDlg::AppendValidFrom, &CCertificateDlg::AppendValidTo,
          &CCertificateDlg::AppendSubject, &CCertificateDlg::AppendKeyBits})
        append(certificate, text);
    return text;
}

void CCertificateDlg::BuildDescription(platform::Edit& description,
                                       const TCertificate& certificate) {
    description.SetText(Shell_DescribeCertificate(certificate));
}

CCertificateDlg::CCertificateDlg(const TCertList& chain)
    : Dialog{"Certificate", platform::DialogStyle::FullScreen}, chain_{chain} {
    description_.SetReadOnly(true);
    // Set on each gain of focus, so coming back to the field also moves the caret to the top.
    description_.onFocus = [this](bool gained) {
        if (gained)
            OnDescriptionSetFocus();
    };
    platform::Form{*this}
        .Field("Title :", title_)
        .Field("Address (URL) :", address_)
        .Text("Description :")
        .Fill(description_);
}

void CCertificateDlg::OnInitDialog() {
    TBrowser& engine = Shell_GetEngine();
    TWindow* window = Shell_GetMainFrame().GetCurrentEngineWindow();
    // Without a window or an address both fields stay as they are, and the certificate is still
    // described.
    if (const ScopedAtom url = window ? TWindow_GetUrl(engine, window) : ScopedAtom{}) {
        const ScopedStr title = TWindow_GetTitle(engine, window);
        // A page without a title gets an empty field.
        title_.SetText(title ? Shell_MultiByteToWide(TStrHandle_View(title)) : "");
        address_.SetText(Shell_AddressToWide(TAtom_View(url)));
    }
    // Index 0 is the first certificate of the chain; if there is none, the description stays
    // blank.
    if (const auto certificate = TCertList_GetCertificate(chain_, 0))
        BuildDescription(description_, *certificate);
}

// The caret starts at the top, with nothing selected.
void CCertificateDlg::OnDescriptionSetFocus() {
    description_.SetSelection(0, 0);
}

// Returns once the dialog is closed, so the chain has to stay alive only for this call.
void Shell_ShowCertificate(TCertList& chain) {
    CCertificateDlg{chain}.DoModal();
}
