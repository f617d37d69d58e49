// What layout asks of the frame whose view it lays out and of the document that the frame shows.
// Both lie above layout, so the engine fills these calls in, in its layout options.
#pragma once

#include <string_view>

#include "base/charset/charset.h"
#include "base/strings/atom.h"
#include "style/window_switches.h"

struct TDocFont;
struct TDocMarqueeEntry;
struct TDocument;
struct TFontSpec;
struct TFrame;

/// The factors of a window, in parts of kUnitScale.
struct TWindowScales {
    int zoom = kUnitScale;
    int textSize = kUnitScale;
};

/// When a marquee's run is set up again.
enum class MarqueeSetup {
    Restart,       ///< after a layout
    KeepPosition,  ///< after a layout
    IfStopped,     ///< after a change of style
    CameIntoView,
};

struct TLayoutFrameCalls {
    ViewSwitches (*viewSwitches)(const TFrame&) = nullptr;
    TWindowScales (*windowScales)(const TFrame&) = nullptr;
    /// A length under the window's zoom, and back. One that is not 0 never becomes 0.
    int (*scaleZoom)(const TFrame&, int length) = nullptr;
    int (*unscaleZoom)(const TFrame&, int length) = nullptr;

    /// The document's font for the families and the spec; null when out of memory.
    TDocFont* (*getFont)(TDocument&, TAtom* families, const TFontSpec&, Charset) = nullptr;
    int (*measureText)(TDocument&, const TDocFont&, std::string_view text, Charset) = nullptr;
    /// Starts a marquee's run, or takes up where it stood, once its box has been laid out.
    void (*setupMarquee)(TDocument&, TDocMarqueeEntry&, MarqueeSetup) = nullptr;
    /// The focus chain learns where its elements' boxes moved.
    void (*updateFocusRects)(TDocument&) = nullptr;
};
