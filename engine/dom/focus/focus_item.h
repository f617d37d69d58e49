// Focus items: one for each element that can take the focus or listens to events.
#pragma once

#include <cstdint>

#include "base/flags.h"
#include "base/geometry/rect.h"
#include "dom/events/event.h"
#include "markup/element_state.h"

struct TCssDeclRef;
struct TDocNode;
struct TCanvas;

enum class FocusFlag : uint16_t {
    Focusable = 0x1,
    NoVisibleBox = 0x2,    ///< its rectangle was empty after the last layout
    IncludesOwnBox = 0x4,  ///< the element's own box counts in the rectangle, not only its content
    Control = 0x8,
    Button = 0x10,  ///< a BUTTON element
    HasImageMap = 0x20,
    Area = 0x40,  ///< stands for one area of an image's map
    SubDocument = 0x80,
    Link = 0x100,
    Visited = 0x200,
    Hover = 0x400,
    Active = 0x800,
    Focus = 0x1000,
    Disabled = 0x2000,  ///< is passed over by navigation and by events
};
DECLARE_FLAGS(FocusFlag);

struct TFocusItem {
    Flags<FocusFlag> flags;
    TElementBox* box = nullptr;
    TDocNode* node = nullptr;  ///< `this` for its script handlers; may be null
    uint32_t accessKey = 0;
    int tabIndex = 0;  ///< only values above 0 count
    TDocItem* firstItem = nullptr;

    // Set after every layout, in document coordinates.
    TRect rect;
    int firstX = 0;                  ///< the left edge of its first piece
    int baseline = 0;                ///< the topmost one; the bottom edge of an area
    TFocusItem* previous = nullptr;  ///< in the navigation chain
    TFocusItem* next = nullptr;

    /// From an image with a map through the items of its areas, in the map's order.
    TFocusItem* nextArea = nullptr;
    TFocusItem* image = nullptr;  ///< of an area

    bool isShown() const {
        return flags.has(FocusFlag::Focusable) && !flags.has(FocusFlag::NoVisibleBox);
    }
};

/// Null when out of memory.
TFocusItem* TFocusItem_New(TDomDocument& document, TElementBox* box, TDocNode* node,
                           Flags<FocusFlag> flags);
/// The box's focus item, made on first use. Null when out of memory.
TFocusItem* TFocusItem_ForNode(TLayout& layout, TElementBox& box, TDocNode* node);
/// Appends a listener. A link makes the element focusable, and a map use gives it areas.
/// False when `item` is null, so that the result of its constructor can be passed unchecked.
bool TFocusItem_AddChild(TFocusItem& focusItem, TDocItem* item);

/// Applies an event to the hover, active and focus flags. True when they changed.
bool TFocusItem_UpdateState(TFocusItem& item, DomEventType type);
Flags<PseudoClass> TFocusItem_GetPseudoClasses(const TFocusItem& item);
/// Gives the element new declarations, when there are any, and repaints it with its focus frame.
void TFocusItem_RestyleAndRepaint(TDomDocument& document, TFocusItem& item,
                                  TCssDeclRef declarations);

/// Moves a shown item, and the items of its areas.
void TFocusItem_Offset(TFocusItem& item, int dx, int dy);
/// Draws the focus frame when the item has the window's focus and is of a kind that gets one.
/// Without a canvas it opens one of its own.
void TFocusItem_PaintFocus(TDomDocument& document, TFocusItem& item, const TCanvas* canvas);
