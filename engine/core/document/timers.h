// A document's timers, and the blinking and marquee elements that they drive.
#pragma once

#include <cstdint>

#include "base/containers/list.h"
#include "base/containers/vector.h"
#include "base/geometry/rect.h"
#include "base/status.h"
#include "layout/frame_calls.h"

struct TDocMarqueeEntry;
struct TDocument;
struct TElementBox;
struct TFocusItem;

enum class DocTimerKind : uint8_t {
    Blink,
    WmlCard,
    Marquee,
    /// Wakes the frame when text that a script wrote after the parse is to become its document.
    WrittenDocument,
};

struct TDocTimer {
    DocTimerKind kind = DocTimerKind::Blink;
    bool running = false;
    Tick due = 0;
    TElementBox* element = nullptr;  ///< the marquee element, or a card timer's task
    TDocMarqueeEntry* marquee = nullptr;
};

struct TDocBlinkEntry {
    TElementBox* element = nullptr;
    TRect rect;  ///< in document coordinates
    bool stopped = false;
    Tick stopTick = 0;
};

/// Where a marquee's content is on its way.
struct TMarqueeTimer {
    static constexpr int kEndless = -1;

    bool started = false;
    bool vertical = false;
    bool forward = false;  ///< rightwards or downwards
    int low = 0;           ///< the two ends of the way
    int high = 0;
    TPoint position;
    int loopsLeft = kEndless;
};

struct TDocMarqueeEntry {
    TDocTimer* timer = nullptr;
    bool waitsForView = false;
    TMarqueeTimer travel;
    TVector<TFocusItem*> focusItems;  ///< they move with the content
};

struct TDocTimers {
    TList<TDocTimer> list;  ///< the running ones first, in the order in which they are due
    TDocTimer* blinkTimer = nullptr;
    TList<TDocBlinkEntry> blinking;
    TList<TDocMarqueeEntry> marquees;
};

/// A stopped timer that lives until the document closes; null when out of memory.
TDocTimer* TDocument_NewTimer(TDocument& document, DocTimerKind kind,
                              TElementBox* element = nullptr);
TDocTimer* TDocument_FindTimer(TDocument& document, DocTimerKind kind);
void TDocument_StartTimer(TDocument& document, TDocTimer& timer, Millis delay);
/// Null is ignored.
void TDocument_CancelTimer(TDocument& document, TDocTimer* timer);
/// Fires at most one timer, and answers how soon the next is due.
Millis TDocument_RunTimers(TDocument& document);

/// Drops what blinks or moves for an element box that is about to be freed.
void TDocument_ForgetElementBox(TDocument& document, TElementBox& element);

TDocTimer* TDocument_NewBlinkTimer(TDocument& document);
bool TDocument_AddBlinkElement(TDocument& document, TElementBox& element);
/// After a layout.
void TDocument_UpdateBlinkRects(TDocument& document);
/// After a scroll or a layout: text blinks only while some of it is in `visible`.
void TDocument_RepaintBlinking(TDocument& document, const TRect& visible);
void TDocument_StepBlink(TDocument& document);

TDocTimer* TDocument_NewMarqueeTimer(TDocument& document, TElementBox& element);
TDocMarqueeEntry* TDocument_AddMarquee(TDocument& document, TDocTimer& timer);
/// Makes a focus item move with the marquee's content.
bool TDocument_AddToList(TDocMarqueeEntry& marquee, TFocusItem& item);
void TDocument_SetupMarquee(TDocument& document, TDocMarqueeEntry& marquee, MarqueeSetup mode);
/// Sets up the marquees that overlap `visible`.
void TDocument_RestartMarquees(TDocument& document, MarqueeSetup mode, const TRect& visible);
TRect TDocument_GetMarqueeRect(TDocument& document, const TDocMarqueeEntry& marquee);
void TDocument_MoveMarqueeContent(TDocument& document, TDocMarqueeEntry& marquee, TPoint position);
void TDocument_StepMarquee(TDocument& document, TDocMarqueeEntry& marquee);
