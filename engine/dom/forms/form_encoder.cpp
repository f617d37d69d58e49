/*
 * Builds the body of a submitted form as URL-encoded pairs, plain text lines or multipart parts.
 * The caller creates an encoder, writes its fields and files in order and calls
 * TFormEncoder_Finish once at the end, since that call appends the closing boundary of a multipart
 * body. Failed writes are remembered in the body's `failed` flag and come out in
 * TFormEncoder_Finish, so most writers return nothing. Names and values are expected to have gone
 * through TFormEncoder_ToCharset already.
 */
#include "dom/forms/form_encoder.h"

#include <array>

#include "base/port/file.h"
#include "base/port/system.h"
#include "base/strings/str.h"

namespace {

constexpr std::string_view kLineEnd = "\r\n";
constexpr std::string_view kBoundaryPrefix = "-----------------------------";
constexpr size_t kBoundaryRandomBytes = 16;
constexpr size_t kFileBlockSize = 4096;

// Taking the byte unsigned keeps both indices within 0 to 15, even for characters above 0x7F. Byte
// 10 gives "0A".
void WriteHexByte(TStrWriter& writer, uint8_t byte) {
    constexpr std::string_view kDigits = "0123456789ABCDEF";
    TStrWriter_Write(writer, kDigits[byte / kHex], kDigits[byte % kHex]);
}

void WriteEscaped(TStrWriter& writer, uint8_t byte) {
    TStrWriter_WriteChar(writer, '%');
    WriteHexByte(writer, byte);
}

// The 16 random bytes become 32 hex digits after the prefix. Null when no random bytes can be had.
TStrHandle NewBoundary() {
    std::array<uint8_t, kBoundaryRandomBytes> random;
    if (!TPlat_GetRandomBytes(random))
        return nullptr;
    TStrBuilder boundary;
    TStrWriter_WriteBytes(boundary, kBoundaryPrefix);
    for (uint8_t byte : random)
        WriteHexByte(boundary, byte);
    return boundary.finish();
}

// A quote or line break in the text would end the quoted string or the header line, so it is
// escaped: a"b is written as "a%22b".
void WriteQuoted(TStrWriter& writer, std::string_view text) {
    TStrWriter_WriteChar(writer, '"');
    for (char c : text) {
        if (c == '"' || TChar_IsLineBreak(c))
            WriteEscaped(writer, c);
        else
            TStrWriter_WriteChar(writer, c);
    }
    TStrWriter_WriteChar(writer, '"');
}

void BeginPart(TFormEncoder& encoder, std::string_view name) {
    TStrWriter_Write(encoder.body, "--", TStrHandle_View(encoder.boundary), kLineEnd,
                     "Content-Disposition: form-data; name=");
    WriteQuoted(encoder.body, name);
}

bool CopyFile(TStrWriter& writer, std::string_view path) {
    const ScopedFile file{path, FileOpen::Read};
    if (!file)
        return false;
    std::array<uint8_t, kFileBlockSize> block;
    int64_t count = 0;
    while (!writer.failed && (count = TFile_Read(file.get(), block)) > 0)
        TStrWriter_WriteBytes(writer, AsText(Bytes{block}.first(count)));
    // Only a read error counts here. If the loop ended because the writer failed,
    // TFormEncoder_Finish reports it.
    return count != kFileError;
}

}  // namespace

TFormEncoder::TFormEncoder(FormEncoding bodyEncoding) : encoding(bodyEncoding) {
    if (encoding == FormEncoding::Multipart) {
        boundary.reset(NewBoundary());
        // A constructor returns no result, so a missing boundary is treated like a failed write.
        body.failed |= !boundary;
    }
}

// CR, LF and CR LF each come out as one %0D%0A. In "a\r\nb" the CR writes it, and the LF is
// dropped because `previous` is a CR; "\n\n" still gives two.
void TFormEncoder_UrlEncode(TStrWriter& writer, std::string_view text) {
    char previous = 0;
    for (char c : text) {
        if (TChar_IsFormSafe(c))
            TStrWriter_WriteChar(writer, c);
        else if (c == ' ')
            TStrWriter_WriteChar(writer, '+');
        else if (!TChar_IsLineBreak(c))
            WriteEscaped(writer, c);
        else if (c == '\r' || previous != '\r')
            TStrWriter_WriteBytes(writer, "%0D%0A");
        previous = c;
    }
}

void TFormEncoder_WriteField(TFormEncoder& encoder, std::string_view name, std::string_view value) {
    if (name.empty())
        return;
    TStrWriter& body = encoder.body;
    switch (encoder.encoding) {
    case FormEncoding::UrlEncoded:
        // The separator goes before every pair but the first, as in a=1&b=2.
        if (!encoder.body.text().empty())
            TStrWriter_WriteChar(body, '&');
        TFormEncoder_UrlEncode(body, name);
        TStrWriter_WriteChar(body, '=');
        TFormEncoder_UrlEncode(body, value);
        break;
    case FormEncoding::PlainText: TStrWriter_Write(body, name, '=', value, kLineEnd); break;
    case FormEncoding::Multipart:
        BeginPart(encoder, name);
        TStrWriter_Write(body, kLineEnd, kLineEnd, value, kLineEnd);
        break;
    }
}

bool TFormEncoder_WriteMultipartFile(TFormEncoder& encoder, std::string_view name,
                                     std::string_view path) {
    BeginPart(encoder, name);
    TStrWriter_WriteBytes(encoder.body, "; filename=");
    WriteQuoted(encoder.body, path);
    TStrWriter_Write(encoder.body, kLineEnd, "Content-Type: application/octet-stream", kLineEnd,
                     kLineEnd);
    // After a failed read the part is left without its end, so the caller has to give up the body.
    if (!path.empty() && !CopyFile(encoder.body, path))
        return false;
    TStrWriter_WriteBytes(encoder.body, kLineEnd);
    return true;
}

std::optional<std::string_view> TFormEncoder_Finish(TFormEncoder& encoder) {
    if (encoder.encoding == FormEncoding::Multipart)
        TStrWriter_Write(encoder.body, "--", TStrHandle_View(encoder.boundary), "--", kLineEnd);
    return encoder.body.failed ? std::nullopt : std::optional{encoder.body.text()};
}

TStrHandle TFormEncoder_ToCharset(std::string_view text, Charset from, Charset to) {
    // Even unchanged text is copied, so the caller owns the result in either case.
    if (from == to || TCharset_GetInfo(from).converterIndex == Converter::None)
        return TStrHandle_FromBytes(text);
    // The converter takes the target charset before the source.
    return TCharset_ConvertToHandle(text, to, from);
}
