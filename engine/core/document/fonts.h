// A document's fonts, and measuring text in them.
#pragma once

#include <optional>
#include <string_view>

#include "base/strings/atom.h"
#include "layout/canvas/font_table.h"

struct TDocument;
struct TFrame;

/// Lives until its document closes.
struct TDocFont {
    ScopedAtom families;  ///< the CSS font-family text, or none
    TFontSpec spec;
    THostFont* hostFont = nullptr;
    bool ownsHostFont = false;
    int pixelSize = 0;  ///< what the host was asked for, after zoom and text size
    TFontMetrics metrics;
    bool hasWidths = false;  ///< otherwise the host measures every run
    /// The host may leave ASCII unmeasured; measuring text fills those widths in as it meets them.
    mutable TCharWidths widths{};
};

/// Null when out of memory.
TDocFont* TDocument_GetFont(TDocument& document, TAtom* families, const TFontSpec& spec,
                            Charset charset);
TDocFont* TDocument_FindCachedFont(TDocument& document, TAtom* families, const TFontSpec& spec);
void TDocument_FreeFonts(TDocument& document);

/// The first of `families` that the host has, else its first face that suits the request.
const THostFontEntry& TDocument_ChooseFontFace(const THostFontTable& table, const TFrame& frame,
                                               TAtom* families, const TFontSpec& spec,
                                               Charset charset);
const THostFontEntry* TDocument_MatchFontFace(const THostFontTable& table, const TFrame& frame,
                                              std::optional<std::string_view> name,
                                              const TFontSpec& spec, Charset charset);

int TDocument_MeasureText(TDocument& document, const TDocFont& font, std::string_view text,
                          Charset charset);
