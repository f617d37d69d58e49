#include "layout/canvas/doc_font.h"

#include <algorithm>

#include "base/charset/character.h"
#include "base/checked.h"
#include "layout/canvas/canvas.h"

namespace {

/// Printable ASCII stands for itself in every charset that a document is kept in.
bool IsPrintableAscii(uint8_t byte) {
    return byte >= ' ' && byte <= '~';
}

constexpr uint8_t kLastAscii = 0x7f;

// A byte of ASCII that is a character of its own means the same in every charset that a document
// is kept in, so its width is the font's alone and is asked for once.
int MeasureOnce(const TCanvas& canvas, const TDocFont& font, uint8_t byte, size_t length) {
    if (byte > kLastAscii || length != 1)
        return kUnmeasuredCharWidth;
    const char character = static_cast<char>(byte);
    const int width =
        TCanvas_GetTextWidth(canvas, font.hostFont, {&character, 1}, Charset::UsAscii);
    return font.widths[byte] = static_cast<int16_t>(width);
}

}  // namespace

int TCanvas_MeasureText(const TCanvas& canvas, const TDocFont& font, std::string_view text,
                        Charset charset) {
    if (!font.hasWidths)
        return TCanvas_GetTextWidth(canvas, font.hostFont, text, charset);

    int64_t total = 0;
    while (!text.empty()) {
        const uint8_t first = text.front();
        int width = font.widths[first];
        size_t length = 1;
        if (!IsPrintableAscii(first) && text.size() > 1) {
            const TCharsetChar character = TCharset_DecodeChar(charset, text);
            length = character.consumed > 0 ? character.consumed : text.size();
            if (character.length == TCharsetChar::kInvalid)
                width = 0;
        }
        if (width == kUnmeasuredCharWidth)
            width = MeasureOnce(canvas, font, first, length);
        const bool loneLeadByte =
            text.size() == 1 && TCharsetInfo_IsLeadByte(TCharset_GetInfo(charset), first);
        if (width < 0 && !loneLeadByte)
            width = TCanvas_GetTextWidth(canvas, font.hostFont, text.substr(0, length), charset);
        total += std::max(width, 0);
        text.remove_prefix(length);
    }
    return Saturate32(total);
}
