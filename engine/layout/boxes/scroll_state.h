// How a view scrolls and where it stands; the history saves and restores these.
#pragma once

enum class ScrollbarMode { Automatic, Always, Never };

/// The attributes of a FRAME or IFRAME that concern its view.
struct TScrollbarPolicy {
    static constexpr int kDefaultMargin = -1;

    int marginWidth = kDefaultMargin;
    int marginHeight = kDefaultMargin;
    ScrollbarMode mode = ScrollbarMode::Automatic;
};

/// What to restore once the document has grown far enough.
struct TPendingScroll {
    static constexpr int kNone = -1;

    int x = kNone;
    int y = kNone;
    int focusIndex = kNone;  ///< a position in the focus chain
};
