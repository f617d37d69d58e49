// Making fonts, and measuring and drawing the engine's text.
#include <numeric>

#include "shell/host_tables/conversion.h"
#include "shell/host_tables/draw_context.h"
#include "shell/host_tables/font.h"
#include "shell/host_tables/font_table.h"
#include "shell/host_tables/port_tables.h"

using platform::Script;

namespace {

// Every weight above Normal counts as bold, since the font description knows only bold or not.
bool IsBold(const TFontSpec& spec) {
    return spec.weight > FontWeight::Normal;
}

// `entry.face` must point to a FontFace, as the cast is unchecked. The family name comes from that
// face, and the name passed by the engine is ignored.
THostFont* Shell_GfxCreateFont(THostPage*, const THostFontEntry& entry, int height,
                               std::string_view, const TFontSpec& spec, Charset charset) {
    const auto& face = *static_cast<const FontFace*>(entry.face);
    // A Latin face that stands in for another script has no widths for that script's bytes.
    const bool standsIn = face.script == Script::Latin && charset >= Charset::Windows874 &&
                          charset <= Charset::Gb2312;
    return new CBL3Font{{.family = face.family.name,
                         .height = height,
                         .bold = IsBold(spec),
                         .italic = spec.slant != FontSlant::Normal,
                         .fixedPitch = face.family.fixedPitch},
                        standsIn ? std::nullopt : std::optional{face.script}};
}

void Shell_GfxDestroyObject(THostFont* font) {
    delete static_cast<CBL3Font*>(font);
}

TFontMetrics Shell_GfxGetFontMetrics(THostPage*, THostFont* font) {
    const platform::Font& face = CBL3Font::FaceOf(font);
    // The third value, the line height, is just ascent plus descent, with no extra space between
    // lines.
    return {face.ascent(), face.descent(), face.ascent() + face.descent(), face.xHeight()};
}

bool Shell_GfxGetCharWidths(THostPage*, THostFont* font, Charset, TCharWidths& widths) {
    // Without a font the answer is false and `widths` is left as it was.
    return font && static_cast<CBL3Font*>(font)->GetCharWidths(widths);
}

int Shell_GfxGetTextWidth(THostPage*, THostFont* font, std::string_view text, Charset charset) {
    // A null font is allowed: the text is then converted and measured with the face that FaceOf
    // gives for null.
    return font ? static_cast<CBL3Font*>(font)->GetTextWidth(text, charset)
                : CBL3Font::FaceOf(font).Width(Shell_MultiByteToWide(text, charset));
}

// Only the top left of `box` is used here. Its width and height do not limit the text.
void Shell_SubWinDrawText(THostSubWindow*, THostDrawContext* context, THostFont* font,
                          std::string_view text, Charset charset, const TRect& box, TColor color) {
    CDrawContext::Of(context).Text({box.x, box.y}, Shell_MultiByteToWide(text, charset),
                                   CBL3Font::FaceOf(font), color);
}

void Shell_GfxDrawText(THostPage*, THostDrawContext* context, THostFont* font,
                       std::string_view text, Charset charset, const TRect& box, TColor color) {
    // The sub-window's function does the drawing once the box is marked dirty. It gets null for
    // the window, so it must go on leaving that parameter unused.
    if (CDrawContext::Of(context).AddDirtyRect(box))
        Shell_SubWinDrawText(nullptr, context, font, text, charset, box, color);
}

// Gives the bytes that stand for `code` in the charset, or an empty view when there is no
// replacement. The views point to literals or to the static table, so they stay valid after the
// return.
std::string_view Shell_GfxMapSpecialChar(uint32_t code, Charset charset) {
    constexpr uint32_t kWindowsBullet = 0x95;
    constexpr uint32_t kFirstWindowsCode = 0x80;
    static constexpr auto kWindowsBytes = [] {
        std::array<char, 0x20> bytes;
        std::iota(bytes.begin(), bytes.end(), static_cast<char>(kFirstWindowsCode));
        return bytes;
    }();

    if (charset == Charset::ShiftJis) {
        switch (code) {
        case U'©': return "(c)";
        case U'®': return "(R)";
        case kWindowsBullet:
        case U'·':
        case U'•': return "\x81\x45";  // The katakana middle dot.
        default: return {};
        }
    }
    const bool takesWindowsCodes = charset == Charset::Latin1 || charset == Charset::Big5;
    // The subtraction is unsigned, so one comparison checks both ends. 0x95 gives 0x15 and the
    // single byte 0x95, 0xa0 gives 0x20 and is out, and 0x41 wraps to a huge number and is out as
    // well.
    if (takesWindowsCodes && code - kFirstWindowsCode < kWindowsBytes.size())
        return {&kWindowsBytes[code - kFirstWindowsCode], 1};
    return {};
}

// A positive size is the height itself. Sizes from -1 to -7 pick an entry of a table: -3 reads
// index 2, which is 24 in the larger table and 18 in the smaller.
int SubWindowFontHeight(int size, Charset charset) {
    static constexpr int kLargerSizes[] = {48, 32, 24, 18, 16, 13, 10};
    static constexpr int kSmallerSizes[] = {32, 24, 18, 16, 13, 10, 8};
    if (size > 0)
        return size;
    // std::ssize is signed, so its negation is -7 and not a huge unsigned number. The check uses
    // only one table's length, so both must have equally many entries.
    if (size == 0 || size < -std::ssize(kLargerSizes))
        return kDefaultFontHeight;
    const bool larger = charset == Charset::Latin1 || charset == Charset::Windows874 ||
                        charset == Charset::Koi8r || charset == Charset::EucKr;
    return (larger ? kLargerSizes : kSmallerSizes)[-size - 1];
}

THostFont* Shell_SubWinCreateFont(std::string_view face, const TFontSpec& spec, Charset charset) {
    // This too relies on the enumerators' order: anything but Latin1 and the range from Windows874
    // to Gb2312 counts as Japanese. It matters only when no face is named.
    const bool japanese =
        charset != Charset::Latin1 && (charset < Charset::Windows874 || charset > Charset::Gb2312);
    if (face.empty())
        face = japanese ? "MS UI Gothic" : kPreferredFace;
    // Unlike Shell_GfxCreateFont, this passes no script at all and takes only FontSlant::Italic
    // for italic, not every slant other than Normal.
    return new CBL3Font{{.family = Shell_MultiByteToWide(face),
                         .height = SubWindowFontHeight(spec.size, charset),
                         .bold = IsBold(spec),
                         .italic = spec.slant == FontSlant::Italic},
                        std::nullopt};
}

}  // namespace

void Shell_FillTextSlots(THostGraphicsFuncs& graphics, THostSubWindowFuncs& subWindows) {
    graphics.MapSpecialChar = Shell_GfxMapSpecialChar;
    graphics.CreateFont = Shell_GfxCreateFont;
    graphics.DestroyObject = Shell_GfxDestroyObject;
    graphics.GetFontMetrics = Shell_GfxGetFontMetrics;
    graphics.GetCharWidths = Shell_GfxGetCharWidths;
    graphics.GetTextWidth = Shell_GfxGetTextWidth;
    graphics.DrawText = Shell_GfxDrawText;
    subWindows.CreateFont = Shell_SubWinCreateFont;
    // Both tables share one function for destroying, since both CreateFont functions return a
    // CBL3Font.
    subWindows.DestroyObject = Shell_GfxDestroyObject;
    subWindows.DrawText = Shell_SubWinDrawText;
}
