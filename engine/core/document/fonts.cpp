/*
 * Turns a family list and a font spec into a host font, and keeps the result in the document's
 * list for later requests. A request that misses the list gets a pixel size and a face from the
 * host's table, then either borrows the face's ready font or has the frame create one. Entries
 * stay until TDocument_FreeFonts, which destroys only the created ones and ends the use of every
 * font pointer handed out.
 */
#include "core/document/fonts.h"

#include <algorithm>

#include "base/strings/str.h"
#include "core/frame.h"
#include "core/frames/frame_gfx.h"

namespace {

// A positive size is in pixels and is taken as it is, unzoomed. Zero and below index the host's
// size table: -2 gives sizes[2], and anything beyond the table gives its last entry. These sizes
// are zoomed and then scaled by the text size.
int PixelSize(const THostFontTable& table, const TFrame& frame, const TFontSpec& spec) {
    if (spec.size > 0)
        return spec.size;
    const int index = -std::max(spec.size, 1 - THostFontTable::kSizeCount);
    return TFrame_ScaleTextSize(frame, TFrame_ScaleZoom(frame, table.sizes[index]));
}

bool Serves(const THostFontEntry& entry, std::optional<std::string_view> name, int size,
            const TFontSpec& spec) {
    if (name && *name != entry.faceName)
        return false;
    // kAnySize as the minimum switches off the maximum as well; otherwise both limits are
    // inclusive.
    if (entry.minSize != THostFontEntry::kAnySize && (size < entry.minSize || size > entry.maxSize))
        return false;
    if (spec.weight < entry.minWeight || spec.weight > entry.maxWeight)
        return false;
    return entry.slants.empty() ||
           std::ranges::find(entry.slants, spec.slant) != entry.slants.end();
}

std::string_view Unquote(std::string_view name) {
    // The length check keeps a lone quote character, which is both first and last, from being cut.
    const bool quoted = name.size() >= 2 && name.front() == name.back() &&
                        (name.front() == '"' || name.front() == '\'');
    return quoted ? name.substr(1, name.size() - 2) : name;
}

void TakeReadyFont(TDocFont& font, const THostFontEntry& entry) {
    // The font stays the host's: ownsHostFont is not set here, so TDocument_FreeFonts leaves it
    // alone.
    font.hostFont = entry.readyFont;
    font.metrics = entry.readyMetrics;
    font.hasWidths = entry.readyWidths != nullptr;
    if (font.hasWidths)
        font.widths = *entry.readyWidths;
}

void CreateHostFont(TDocFont& font, TFrame& frame, const THostFontEntry& entry, Charset charset) {
    font.hostFont = TFrame_GfxCreateFont(frame, entry, font.pixelSize, TAtom_View(font.families),
                                         font.spec, charset);
    font.ownsHostFont = true;
    font.metrics = TFrame_GfxGetFontMetrics(frame, font.hostFont);
    font.hasWidths = TFrame_GfxGetCharWidths(frame, font.hostFont, charset, font.widths);
}

}  // namespace

TDocFont* TDocument_FindCachedFont(TDocument& document, TAtom* families, const TFontSpec& spec) {
    for (TDocFont& font : document.fonts) {
        // Family lists are compared as atoms, by pointer and not by text.
        if (font.families.get() == families && font.spec == spec)
            return &font;
    }
    return nullptr;
}

TDocFont* TDocument_GetFont(TDocument& document, TAtom* families, const TFontSpec& spec,
                            Charset charset) {
    if (TDocFont* cached = TDocument_FindCachedFont(document, families, spec))
        return cached;
    TDocFont* font = TList_Append(document.fonts);
    if (!font)
        return nullptr;
    font->families.reset(TAtom_Retain(families));
    font->spec = spec;

    TFrame& frame = *document.frame;
    const THostFontTable& table = TFrame_GetHostFontTable(frame);
    // Creating the host font reads the families, spec and pixel size from the entry, so they are
    // filled in first.
    font->pixelSize = PixelSize(table, frame, spec);
    const THostFontEntry& entry = TDocument_ChooseFontFace(table, frame, families, spec, charset);
    if (entry.readyFont)
        TakeReadyFont(*font, entry);
    else
        CreateHostFont(*font, frame, entry, charset);
    return font;
}

void TDocument_FreeFonts(TDocument& document) {
    for (TDocFont& font : document.fonts) {
        if (font.ownsHostFont)
            TFrame_GfxDestroyObject(*document.frame, font.hostFont);
    }
    TList_Clear(document.fonts);
}

const THostFontEntry& TDocument_ChooseFontFace(const THostFontTable& table, const TFrame& frame,
                                               TAtom* families, const TFontSpec& spec,
                                               Charset charset) {
    for (std::string_view rest = TAtom_View(families); !rest.empty();) {
        // The last name has no comma after it; find then gives npos, which is cut to the length.
        // For "A, ,'B'" the names tried are A and B, and the blank one is skipped.
        const size_t end = std::min(rest.find(','), rest.size());
        const std::string_view name = Unquote(TStr_TrimSpace(rest.substr(0, end)));
        rest.remove_prefix(std::min(end + 1, rest.size()));
        if (name.empty())
            continue;
        if (const THostFontEntry* entry =
                TDocument_MatchFontFace(table, frame, name, spec, charset))
            return *entry;
    }
    // Without a name the match falls back to the first default entry, so the result is not null as
    // long as the table has a default entry.
    return *TDocument_MatchFontFace(table, frame, std::nullopt, spec, charset);
}

const THostFontEntry* TDocument_MatchFontFace(const THostFontTable& table, const TFrame& frame,
                                              std::optional<std::string_view> name,
                                              const TFontSpec& spec, Charset charset) {
    const int size = PixelSize(table, frame, spec);
    for (const THostFontEntry& entry : table.entries) {
        if (entry.charset == charset && Serves(entry, name, size, spec))
            return &entry;
    }
    // A Latin face that has the name may still lack the charset's letters.
    if (name && !table.entries.empty())
        return nullptr;
    // A named request gets this far only if the host's main list is empty. The charset is not
    // compared here.
    for (const THostFontEntry& entry : table.defaultEntries) {
        if (Serves(entry, name, size, spec))
            return &entry;
    }
    return name ? nullptr : &table.defaultEntries.front();
}

int TDocument_MeasureText(TDocument& document, const TDocFont& font, std::string_view text,
                          Charset charset) {
    return TCanvas_MeasureText(TFrame_GetCanvas(*document.frame, nullptr), font, text, charset);
}
