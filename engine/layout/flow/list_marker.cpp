/*
 * Writes the text of a list marker and measures the marker, whether it is an image, a shape drawn
 * by the host, or text. Formatting works in a buffer the caller owns: a writer for letters, roman
 * numerals or decimals returns the end of its output, then capitals and the closing period are
 * applied in place. Measuring tries the image first, then the shape, and formats text only when
 * neither applies, so that the measured width is that of the very string the formatter gives.
 */
#include "layout/flow/list_marker.h"

#include <algorithm>
#include <charconv>

#include "base/strings/char_class.h"
#include "layout/canvas/doc_font.h"
#include "layout/images/image_entry.h"
#include "layout/layout.h"

namespace {

constexpr int kLetterCount = 26;
constexpr int kLargestDigit = 9;
/// From here on, roman markers are too wide for a list's margin.
constexpr int kRomanLimit = 400;

// Each writer answers the end of what it wrote.

/// a to z, then aa to zz, and so on.
char* WriteLetters(char* out, int value) {
    // Letters come out last first, because there is no digit for zero: each step takes 1 off
    // before dividing. For 28 it writes 'b' (27 % 26 = 1), goes on with 27 / 26 = 1, writes 'a',
    // and the reversal gives "ab".
    char* end = out;
    for (; value > 0; value = (value - 1) / kLetterCount)
        *end++ = static_cast<char>('a' + (value - 1) % kLetterCount);
    std::reverse(out, end);
    return end;
}

char* WriteRoman(char* out, int value) {
    constexpr struct {
        int value;
        std::string_view letters;
    } kNumerals[] = {{100, "c"}, {90, "xc"}, {50, "l"}, {40, "xl"}, {10, "x"},
                     {9, "ix"},  {5, "v"},   {4, "iv"}, {1, "i"}};
    // The table must stay in descending order, with the subtractive pairs as entries of their own.
    // 94 takes "xc" once, leaving 4, which skips "v" and takes "iv": "xciv".
    for (const auto& numeral : kNumerals) {
        for (; value >= numeral.value; value -= numeral.value)
            out = std::copy(numeral.letters.begin(), numeral.letters.end(), out);
    }
    return out;
}

char* WriteDigits(CssKeyword type, int value, TMarkerTextBuffer& buffer) {
    char* out = buffer.data();
    switch (type) {
    case CssKeyword::LowerAlpha:
    case CssKeyword::LowerLatin:
    case CssKeyword::UpperAlpha:
    case CssKeyword::UpperLatin: return WriteLetters(out, value);
    case CssKeyword::LowerRoman:
    case CssKeyword::UpperRoman:
        if (value < kRomanLimit)
            return WriteRoman(out, value);
        // From the limit on, the value falls through to plain decimals, so 400 gives "400." in a
        // roman list.
        break;
    case CssKeyword::DecimalLeadingZero:
        // Only a single digit gets the zero, and `out` moves past it: 7 becomes "07", while 12 and
        // -3 stay as they are.
        if (value >= 0 && value <= kLargestDigit)
            *out++ = '0';
        break;
    default: break;
    }
    return std::to_chars(out, buffer.data() + buffer.size(), value).ptr;
}

/// The host draws its glyphs for text of its default size. A glyph grows and shrinks with the
/// font of its item, as the item's text does at any zoom or text size.
TListMarkerSize ScaledToFont(const TCanvas& canvas, const TListMarkerSize& glyph,
                             const TDocFont& font) {
    const int defaultSize = TCanvas_GetFontTable(canvas).sizes[0];
    if (defaultSize <= 0 || font.pixelSize <= 0 || font.pixelSize == defaultSize)
        return glyph;
    const auto scaled = [&](int length) {
        // The product is taken in 64 bits, as length times font size may not fit an int. With a
        // default of 16 and a font of 24, a width of 5 becomes 120 / 16 = 7.
        const int64_t size = int64_t{length} * font.pixelSize / defaultSize;
        // A length that was positive stays at least 1, so a tiny font can't round the glyph away.
        return length > 0 ? std::max(Saturate32(size), 1) : length;
    };
    return {scaled(glyph.width), scaled(glyph.height), scaled(glyph.descent)};
}

}  // namespace

ListMarkerKind TListMarker_GetGlyph(CssKeyword type) {
    if (type == CssKeyword::Circle)
        return ListMarkerKind::Circle;
    return type == CssKeyword::Square ? ListMarkerKind::Square : ListMarkerKind::Disc;
}

std::string_view TListMarker_FormatText(CssKeyword type, int value, TMarkerTextBuffer& buffer) {
    if (type == CssKeyword::None)
        return {};
    char* end = WriteDigits(type, value, buffer);
    if (type == CssKeyword::UpperAlpha || type == CssKeyword::UpperLatin ||
        type == CssKeyword::UpperRoman)
        std::transform(buffer.data(), end, buffer.data(), TChar_ToUpper);
    *end++ = '.';
    // The view points into `buffer` and holds only as long as the caller keeps that buffer
    // unchanged.
    return {buffer.data(), end};
}

TMarkerSize TStyle_GetReplacedIntrinsicSize(TLayout& layout, CssKeyword type, int value,
                                            TDocFont* font, TImageUse* image) {
    // An image of known size needs no font and sits on the baseline with no descent. On every path
    // below, `font` must not be null.
    if (TSize size; image && TImageEntry_GetDisplaySize(*layout.images, *image, size))
        return {size.width, size.height};
    const bool settled = !image;
    const TCanvas canvas = layout.options->canvas.measure(*layout.frame);
    if (TListMarker_IsGlyph(type)) {
        const TListMarkerSize glyph = ScaledToFont(
            canvas, TCanvas_GetListMarkerSize(canvas, TListMarker_GetGlyph(type)), *font);
        return {glyph.width, glyph.height, glyph.descent, settled};
    }
    TMarkerTextBuffer buffer;
    const std::string_view text = TListMarker_FormatText(type, value, buffer);
    return {TCanvas_GetTextWidth(canvas, font->hostFont, text, Charset::Latin1),
            font->metrics.ascent, font->metrics.descent, settled};
}
