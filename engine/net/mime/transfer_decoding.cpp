/*
 * Undoes the transfer encoding of one line and appends the result to the caller's buffer: the
 * buffer grows by the line's length, a decoder writes into the new tail, and the tail is cut to
 * what was written.
 */
#include "net/mime/transfer_decoding.h"

#include "base/strings/str.h"
#include "net/mime/base64.h"
#include "net/mime/mime_lexer.h"

namespace {

void TMimeDecode_QuotedPrintableLine(ByteWriter& out, std::string_view text, bool ended) {
    constexpr size_t kEscapeLength = 3;
    // The blank goes before the test for '=', so that "abc= " still counts as a soft break and
    // joins the next line.
    if (text.ends_with(' ') || text.ends_with('\t'))
        text.remove_suffix(1);
    const bool softBreak = text.ends_with('=');
    text.remove_suffix(softBreak ? 1 : 0);
    while (!text.empty()) {
        const char c = text.front();
        // "=3D" becomes '=', while "=3" or "=ZZ" passes through as it stands. The size test comes
        // first to keep text[1] and text[2] in range.
        const bool escape = c == '=' && text.size() >= kEscapeLength && TChar_IsXDigit(text[1]) &&
                            TChar_IsXDigit(text[2]);
        if (escape)
            out.u8(TChar_DigitValue(text[1]) * kHex + TChar_DigitValue(text[2]));
        else if (c == '\t' || !TMimeLex_IsCtl(c))
            out.u8(c);
        text.remove_prefix(escape ? kEscapeLength : 1);
    }
    if (ended && !softBreak)
        out.text(kMimeLineEnd);
}

}  // namespace

Status TMimeDecode_Line(std::string_view line, TransferEncoding encoding, TByteBuffer& out) {
    if (encoding == TransferEncoding::Unknown)
        return Status::Failed;
    // No decoding makes a line longer.
    const size_t start = out.size();
    if (!out.resize(start + line.size()))
        return Status::OutOfMemory;
    ByteWriter writer{out.span().subspan(start)};
    const bool ended = line.ends_with(kMimeLineEnd);
    const std::string_view text = line.substr(0, line.size() - (ended ? kMimeLineEnd.size() : 0));

    if (encoding == TransferEncoding::Base64) {
        // The decoder bypasses `writer`, whose size is still 0 here, so its own count sets the new
        // end.
        out.truncate(start + TBase64_Decode(out.chars() + start, text));
        return Status::Ok;
    }
    if (encoding == TransferEncoding::QuotedPrintable) {
        TMimeDecode_QuotedPrintableLine(writer, text, ended);
    } else if (encoding == TransferEncoding::Binary) {
        writer.text(line);
    } else {
        writer.text(text);
        writer.text(ended ? "\n" : "");
    }
    out.truncate(start + writer.size());
    return Status::Ok;
}
