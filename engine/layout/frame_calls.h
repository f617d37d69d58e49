// What layout asks of the frame whose view it lays out and of the document that the frame shows.
// Both lie above layout, so the engine fills these calls in, in its layout options.
#pragma once

#include <optional>
#include <string_view>

#include "base/charset/charset.h"
#include "base/geometry/rect.h"
#include "base/strings/atom.h"
#include "style/window_switches.h"

struct TBox;
struct TDocFont;
struct TDocFrameWindow;
struct TDocMarqueeEntry;
struct TDocument;
struct TFontSpec;
struct TFormControl;
struct TFrame;
struct TLayout;
struct TPluginInstance;
struct TView;
enum class LayoutRequest;

/// When a marquee's run is set up again.
enum class MarqueeSetup {
    Restart,       ///< after a layout
    KeepPosition,  ///< after a layout
    IfStopped,     ///< after a change of style
    CameIntoView,
};

struct TLayoutFrameCalls {
    /// Whether the frame shows a resource; one that shows nothing is not laid out in slices.
    bool (*showsResource)(const TFrame&) = nullptr;
    ViewSwitches (*viewSwitches)(const TFrame&) = nullptr;
    ContentSwitches (*contentSwitches)(const TFrame&) = nullptr;
    /// The factors of the frame's window, which live as long as the frame.
    const TWindowScales& (*windowScales)(const TFrame&) = nullptr;
    /// A length under the window's zoom, and back. One that is not 0 never becomes 0.
    int (*scaleZoom)(const TFrame&, int length) = nullptr;
    int (*unscaleZoom)(const TFrame&, int length) = nullptr;

    /// The document's font for the families and the request; null when out of memory.
    TDocFont* (*getFont)(TDocument&, TAtom* families, const TFontSpec&, Charset) = nullptr;
    /// Starts a marquee's run, or takes up where it stood, once its box has been laid out.
    void (*setupMarquee)(TDocument&, TDocMarqueeEntry&, MarqueeSetup) = nullptr;
    /// The focus chain learns where its elements' boxes moved.
    void (*updateFocusRects)(TDocument&) = nullptr;
    /// Whether blinking text is out in this phase of its blink.
    bool (*isBlinkedOut)(const TDocument&) = nullptr;

    /// After a pass, before the view is painted again: the native windows, the scroll bars, a
    /// pending scroll, the focus chain and the blinking text follow the boxes.
    void (*followLayout)(TFrame&, LayoutRequest) = nullptr;
    /// After that paint: what blinks or moves in the visible part of the content goes on.
    void (*resumeMotion)(TDocument&, const TRect& visible) = nullptr;
    /// Restores the pending position once the content is tall enough, or else scrolls to the
    /// URL's fragment. True when it scrolled.
    bool (*applyPendingScroll)(TView&) = nullptr;
    /// Sends "load" to the element of a box whose image has come whole.
    void (*fireImageLoad)(TLayout&, TBox& owner) = nullptr;
};

/// The host windows that layout sizes and places: those of form controls, of inline frames and of
/// plug-ins. Rectangles are in the view.
struct TNativeWindowCalls {
    /// The size that the host gives a control's widget; none without a widget.
    std::optional<TSize> (*controlSize)(const TFormControl&) = nullptr;
    void (*showControl)(TFrame&, const TFormControl&, const TRect& content) = nullptr;
    /// Tells the control that its widget is not shown.
    void (*hideControl)(TDocument&, TFormControl&) = nullptr;

    /// Asks for a new size of an inline frame's window, and answers the size that it has
    /// afterwards: not every host can change it.
    TSize (*resizeFrameWindow)(TDocFrameWindow&, TSize) = nullptr;
    void (*showFrameWindow)(TDocFrameWindow&, const TRect& content) = nullptr;
    void (*hideFrameWindow)(TDocument&, TDocFrameWindow&) = nullptr;

    TSize (*pluginSize)(const TPluginInstance&) = nullptr;
    void (*resizePlugin)(TPluginInstance&, TSize) = nullptr;
    void (*showPlugin)(TFrame&, const TPluginInstance&, const TRect& content) = nullptr;
    void (*hidePlugin)(TPluginInstance&) = nullptr;
};
