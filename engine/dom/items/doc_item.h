// Document items: the behaviour that builders attach to an element's focus item. Each listens to
// some event types and does one thing.
#pragma once

#include <cstdint>
#include <string_view>

#include "base/strings/atom.h"
#include "dom/events/event.h"
#include "style/declarations.h"

struct TDocMarqueeEntry;
struct TDocName;
struct TDocNode;
struct TElementNode;
struct TJsObject;

enum class DocItemKind : uint8_t {
    Link,
    ServerMapLink,  ///< the link around an image with ISMAP
    MapUse,
    Radio,
    Checkbox,
    Label,
    Restyle,
    Highlight,
    ScriptHandler,
    Callback,
    MarqueeStart,
};

using TDocItemCallback = void (*)(TDomDocument& document, TDocItem& item, TDomEvent& event);

/// Only the fields of its kind are set.
struct TDocItem {
    DocItemKind kind = DocItemKind::Link;
    bool makesFocusable = false;
    bool disabled = false;  ///< is passed over by every search and by events
    DomEventMask events{};
    int handlerLine = 1;       ///< of `handlerText`
    TDocItem* next = nullptr;  ///< under the same focus item

    ScopedAtom url{};
    /// A link's target frame, a map use's map, or the ID of a label's control.
    ScopedAtom name{};
    TDocName* map = nullptr;          ///< found by `name` on first use
    TElementBox* labelled = nullptr;  ///< the same, or the control inside the label
    TFormControl* control = nullptr;
    TDocMarqueeEntry* marquee = nullptr;

    /// What a restyle gives the element; of a highlight, what scripts have set on it.
    TCssDeclRef declarations{};
    /// The element of a highlight, which is cascaded anew in each state, or of a callback.
    TElementNode* element = nullptr;

    ScopedStr handlerText{};
    TJsObject* handlerFunction = nullptr;  ///< set by a script in place of the text; locked

    TDocItemCallback callback = nullptr;
};

// The constructors answer null when out of memory. The document owns the item, which does nothing
// until it is given to TFocusItem_AddChild. Atoms get new references; a target may be null.
TDocItem* TDocItem_NewLink(TDomDocument& document, TAtom* url, TAtom* target);
/// A link that is sent the point of the click.
TDocItem* TDocItem_NewLinkAlt(TDomDocument& document, TAtom* url, TAtom* target);
/// `mapName` is without its '#'.
TDocItem* TDocItem_NewMapUse(TDomDocument& document, std::string_view mapName);
TDocItem* TDocItem_NewRadio(TDomDocument& document, TFormControl& control);
TDocItem* TDocItem_NewCheckbox(TDomDocument& document, TFormControl& control);
/// `controlId` is empty for a label that encloses its control.
TDocItem* TDocItem_NewLabel(TDomDocument& document, std::string_view controlId);
TDocItem* TDocItem_NewRestyle(TDomDocument& document, DomEventMask events,
                              TCssDeclRef declarations);
/// Tracks hover, active and focus. Without an element it only repaints.
TDocItem* TDocItem_NewHighlight(TDomDocument& document, DomEventMask events, TElementNode* element);
/// `attributeValue` is as written; its character references are decoded here.
TDocItem* TDocItem_NewScriptHandler(TDomDocument& document, DomEventMask events,
                                    std::string_view attributeValue, bool makesFocusable = false,
                                    int line = 1);
TDocItem* TDocItem_NewCallback(TDomDocument& document, DomEventMask events,
                               TDocItemCallback callback, TElementNode* element);
/// A tap starts the marquee again.
TDocItem* TDocItem_NewMouseDown(TDomDocument& document, TDocMarqueeEntry* marquee);

/// The first enabled item of that kind; null also when `focusItem` is null.
TDocItem* TDocItem_FindChildByKind(const TFocusItem* focusItem, DocItemKind kind);
TDocItem* TDocItem_FindChildByKindAndMask(const TFocusItem* focusItem, DocItemKind kind,
                                          DomEventMask events);

/// Does what the item is for. A script handler is only started.
void TDocItem_Activate(TDomDocument& document, TFocusItem& focusItem, TDocItem& item,
                       TQueuedEvent& queued);

/// Replaces a script handler's text or function. Takes over one lock of `function`, if there is
/// one.
void TDocItem_SetHandlerFunction(TDomDocument& document, TDocItem& item, TJsObject* function);
/// Frees all of the document's items as it closes. The focus items still point at them, and are
/// to be freed next.
void TDocItem_ReleaseAll(TDomDocument& document);
