// The scripts that a document runs from its event queue: handlers, "javascript:" URLs and
// deferred SCRIPT elements.
#pragma once

#include <string_view>

#include "base/strings/str_handle.h"
#include "dom/events/event.h"

struct TDocNode;
struct TJsContext;
struct TJsObject;

/// The script that a queued event is waiting for.
struct TScriptRunRecord {
    ScopedStr text{};  ///< of a queued script that has not had its turn yet
    int line = 1;
    TJsContext* context = nullptr;
    TJsObject* eventObject = nullptr;  ///< shared by all handlers of the event; locked
};

struct TDeferredScript {
    ScopedStr text{};
    int line = 1;
};

/// Runs the text after the events that are queued already. False when the document is not open,
/// runs no scripts, or memory runs out.
bool TDocScript_Queue(TDomDocument& document, std::string_view text, int line);
/// Keeps a copy of the text for TDocScript_RunDeferred.
bool TDocScript_Defer(TDomDocument& document, std::string_view text, int line);
/// Queues the deferred texts, once, in their order.
void TDocScript_RunDeferred(TDomDocument& document);

/// Starts the item's handler for the event. Nothing happens when that is not possible.
void TDocScript_StartHandler(TDomDocument& document, TFocusItem& focusItem, TDocItem& item,
                             TQueuedEvent& queued);
// These give the event's script a time slice. True when it has ended, or there is none.
bool TDocScript_StepHandler(TDomDocument& document, TQueuedEvent& queued);
bool TDocScript_StepScript(TDomDocument& document, TScriptRunRecord& run);

/// Ends whatever script the record still holds.
void TDocScript_ReleaseRecord(TDomDocument& document, TScriptRunRecord& run);

/// True while one of the document's scripts waits for the user to answer a dialog.
bool TDocScript_AwaitsAnswer(const TDomDocument& document);
