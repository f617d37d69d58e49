// A font as a document uses it: the host's font, its metrics and the widths measured so far. The
// document makes and frees them (core/document/fonts.h); layout reads them, and measures text in
// them with the canvas that it is handed.
#pragma once

#include <string_view>

#include "base/strings/atom.h"
#include "layout/canvas/font_table.h"

struct TCanvas;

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

/// The width of `text` in pixels: from the font's widths where it has them, filling in those of
/// ASCII that the host left unmeasured, and otherwise asking the canvas's host.
int TCanvas_MeasureText(const TCanvas&, const TDocFont&, std::string_view text, Charset);
