/*
 * Measures text for the engine, taking widths from the glyph cache where it holds the font and
 * from the platform's font where it doesn't. RecentFont shares platform fonts between CBL3Font
 * objects with the same specification. GetCharWidths also loads the double-byte widths, so
 * GetTextWidth can use them only after that call; before it, each text is measured by the face.
 */
#include "shell/host_tables/font.h"

#include <map>

#include "shell/host_tables/conversion.h"

using platform::Script;

namespace {

constexpr size_t kRecentFontLimit = 64;
/// Circled digits and unit signs, which come from whichever font has them.
constexpr uint8_t kSymbolLead = 0x87;

using FontKey = std::tuple<std::string, int, bool, bool, bool>;
std::map<FontKey, platform::Font> recentFonts;

// Clearing the map ends the life of the returned reference, so whoever keeps the font must copy
// it, as face_ does.
const platform::Font& RecentFont(const platform::FontSpec& spec) {
    const FontKey key{spec.family, spec.height, spec.bold, spec.italic, spec.plainAdvances};
    // All fonts are dropped when a new one would exceed the limit. A font already in the map never
    // triggers this.
    if (recentFonts.size() >= kRecentFontLimit && !recentFonts.contains(key))
        recentFonts.clear();
    return recentFonts.try_emplace(key, spec).first->second;
}

// The cache derives every style of a Japanese font from one measurement.
platform::FontSpec MatchingTheCache(platform::FontSpec spec, std::optional<Script> script) {
    // The flag is part of FontKey, so one face may be held twice, once for Japanese and once for
    // another script.
    spec.plainAdvances = script == Script::Japanese && TGlyphCache_HoldsFace(spec);
    return spec;
}

}  // namespace

CBL3Font::CBL3Font(const platform::FontSpec& spec, std::optional<Script> script)
    : script_{script}, face_{RecentFont(MatchingTheCache(spec, script))} {}

const platform::Font& CBL3Font::FaceOf(const THostFont* font) {
    return font ? static_cast<const CBL3Font*>(font)->face_
                : RecentFont({std::string{kPreferredFace}, kDefaultFontHeight});
}

void CBL3Font::ForgetRecentFonts() {
    recentFonts.clear();
}

bool CBL3Font::GetCharWidths(TCharWidths& widths) {
    const platform::FontSpec& spec = face_.spec();
    if (script_ == Script::Latin) {
        const bool cached = TGlyphCache_HoldsLatinWidths(spec);
        widths =
            cached ? TGlyphCache_GetWidthsA(spec) : Shell_MeasureLatin(face_, Measuring::OnDemand);
        // Only cached widths are lent; measured ones came from the face in the first place.
        if (cached)
            TGlyphCache_LendAdvances(face_, widths, platform::CodePage::Western);
        return true;
    }
    const bool cached = TGlyphCache_HoldsFace(spec);
    if (script_ != Script::Japanese)
        return false;
    widths =
        cached ? TGlyphCache_GetWidthsB(spec) : Shell_MeasureJapanese(face_, Measuring::OnDemand);
    // Lent before the entries below are overwritten, so that the face gets real widths and not
    // kAskForWidth.
    if (cached)
        TGlyphCache_LendAdvances(face_, widths, platform::CodePage::Japanese);
    // For a fixed-pitch font the table stays empty, and GetTextWidth measures through the face.
    if (cached && !spec.fixedPitch)
        doubleByteWidths_ = TGlyphCache_GetWidthsC(spec);
    // Even in a fixed-pitch font these may be half as wide as an ideograph.
    std::fill(&widths[kFirstNarrowLead], &widths[kLastNarrowLead + 1], kAskForWidth);
    widths[kSymbolLead] = kAskForWidth;
    return true;
}

int CBL3Font::GetTextWidth(std::string_view bytes, Charset charset) {
    if (doubleByteWidths_ && charset == Charset::ShiftJis) {
        // Bytes without an index in the table fall through to the measurement at the end.
        if (const auto index = TGlyphCache_IndexOf(bytes)) {
            const int16_t width = (*doubleByteWidths_)[*index];
            if (!lentDoubleBytes_.test(*index)) {
                lentDoubleBytes_.set(*index);
                TGlyphCache_LendAdvance(face_, bytes, width);
            }
            return width;
        }
    }
    return face_.Width(Shell_MultiByteToWide(bytes, charset));
}
