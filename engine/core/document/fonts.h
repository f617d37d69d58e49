// A document's fonts, and measuring text in them.
#pragma once

#include <optional>
#include <string_view>

#include "base/strings/atom.h"
#include "layout/canvas/doc_font.h"
#include "layout/canvas/font_table.h"

struct TDocument;
struct TFrame;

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

/// Measures with the frame's canvas; layout measures with the canvas that it is handed.
int TDocument_MeasureText(TDocument& document, const TDocFont& font, std::string_view text,
                          Charset charset);
