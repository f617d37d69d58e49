// What the object model keeps for one document.
#pragma once

#include "base/containers/list.h"
#include "base/flags.h"
#include "base/status.h"
#include "dom/events/doc_script.h"
#include "dom/events/event.h"
#include "dom/focus/focus_item.h"
#include "dom/forms/form_control.h"
#include "dom/host/script_engine.h"
#include "dom/items/doc_item.h"
#include "dom/items/doc_name.h"
#include "style/css_parser.h"
#include "style/declarations.h"

struct TDomFrame;
struct TFrame;
struct TLayout;

/// An event in a document's queue, with how far its dispatch has come.
struct TQueuedEvent {
    TDomEvent event;
    TScriptRunRecord run;
};

/// What the focus items owe the boxes since the last layout or restyle, in growing order.
enum class FocusChainUpkeep : uint8_t {
    None,
    Rects,  ///< the boxes moved: the items' rectangles and keys are measured again
    Chain,  ///< the boxes were laid out: the chain is also linked again
};

/// In TDomDocument. It owns every record listed here; they do not move, and die at the close.
struct TDocDom {
    TList<TFocusItem> focusItems;  ///< in the order of their creation
    /// Holds the handlers of the window and the document, which a script can set before there is
    /// any box. It becomes the focus item of the root element's box.
    TFocusItem* rootItem = nullptr;
    /// The chain and the rectangles are brought up to date when they are next read, so that a page
    /// that is laid out in many passes measures its items once rather than once for each pass.
    FocusChainUpkeep chainUpkeep = FocusChainUpkeep::None;
    TFocusItem* firstInChain = nullptr;
    bool chainIsTabOrdered = false;

    TList<TDocItem> items;
    TDocNames names;

    TList<TForm> forms;  ///< the first holds the controls that are outside any FORM
    TList<TFormControl> controls;
    bool formChanged = false;  ///< some control was found to differ from its saved state

    TElementBox* hovered = nullptr;
    TList<TQueuedEvent> events;
    /// How soon the script of the event at the head of the queue wants to go on.
    Millis headWait = kTickNow;
    TList<TDeferredScript> deferredScripts;
    /// The page is built, and its "load" waits for its images and frames.
    bool loadWaits = false;
};

enum class DocumentFlag : uint32_t {
    Active = 0x1,  ///< open
    RefreshPending = 0x2,
    Suspended = 0x4,   ///< the tick does nothing more
    BlinkPhase = 0x8,  ///< blinking text is hidden
    ScriptsDisabled = 0x20,
    ShowsOwnResource = 0x40,  ///< a generated page around a lone image or plug-in content
};

/// The part of a frame's document that dom reads and writes: its flags, style parser and
/// declarations, object model and script slot, with links to its frame and the frame's layout. The
/// engine's document is one, and fills it in as its frame is made.
struct TDomDocument {
    TFrame* frame = nullptr;  ///< whose document it is; dom hands it back to the frame's calls
    TDomFrame* domFrame = nullptr;  ///< the same frame, as dom sees it
    TLayout* layout = nullptr;      ///< the frame's, which lays the document out
    Flags<DocumentFlag> flags;

    TCssParser cssParser;
    TCssDeclStore declStore;

    TDocDom dom;
    TScriptSlot scriptSlot;

    bool isActive() const { return flags.has(DocumentFlag::Active); }
};

/// Makes the root item and the first form. False, with nothing left, when out of memory.
[[nodiscard]] bool TDocDom_Open(TDomDocument& document);

/// Dispatches queued events for one time slice. Answers how soon it wants to go on.
Millis TDocDom_DispatchEvents(TDomDocument& document);
/// True when an event can be dispatched at once: the queue is not held up by a script that waits
/// for the host.
bool TDocDom_HasEventsDue(const TDomDocument& document);

/// Frees everything and destroys the native controls. Call it while the document's script
/// environment still exists. Harmless on a document that is not open.
void TDocDom_Close(TDomDocument& document);
