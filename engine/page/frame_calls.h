// What page asks of the frame, its window and its document above it: loads, what the window
// remembers, the document's image decoders and timers, and a deck's errors and new start. The
// engine lends these calls as it starts, before it opens a document.
#pragma once

#include <string_view>

#include "base/status.h"
#include "base/strings/str_handle.h"
#include "net/mime_types.h"
#include "net/url.h"

struct TAtom;
struct TDocMarqueeEntry;
struct TDocument;
struct TElementBox;
struct TFocusItem;
struct TFrame;
struct THttpContext;
struct TResourceRequest;

struct TPageFrameCalls {
    /// Asks for a load into the frame on behalf of `requester`; takes the request over.
    bool (*requestLoad)(TFrame&, TFrame* requester, TResourceRequest&);
    /// Shows `text` as a resource of that type at `url`. False when out of memory.
    bool (*loadString)(TFrame&, TUrl url, MimeType, std::string_view text);
    bool (*loadBlankPage)(TFrame&, TUrl url);
    /// A load that the frame asked for waits for the host to take it.
    bool (*hasQueuedLoad)(const TFrame&);
    THttpContext& (*httpContext)(TFrame&);

    /// The window's history holds what was typed into the frame's forms.
    bool (*hasSavedFormValues)(const TFrame&);
    /// The window's visited pages hold `page`, a URL without its fragment.
    bool (*isVisited)(const TFrame&, const TAtom& page);
    /// The frame's window was made by a script and reads its documents from its own list.
    bool (*readsScriptDocuments)(const TFrame&);

    /// Whether the document's class decodes images of that type.
    bool (*hasImageDecoder)(const TDocument&, MimeType);
    /// A marquee with its stopped timer; null when out of memory.
    TDocMarqueeEntry* (*addMarquee)(TDocument&, TElementBox& element);
    /// Makes a focus item move with the marquee's content.
    bool (*addToMarquee)(TDocMarqueeEntry&, TFocusItem&);
    bool (*addBlinkElement)(TDocument&, TElementBox& element);
    /// Starts, or starts again, the timer that wakes the frame for text that a script wrote
    /// after the parse. False when out of memory.
    bool (*scheduleWrittenDocument)(TDocument&, Millis delay);

    // What the host tells the user of a deck that went wrong. Handles handed over are the call's.
    /// The deck is not well-formed: the parser's message, where it stopped, and the deck's URL.
    void (*reportXmlError)(TFrame&, std::string_view message, int line, int column, TUrl url);
    /// The deck's access rule, its domain and path, refuses the page that led to it.
    void (*reportWmlAccessDenied)(TFrame&, TUrl url, TUrl referrer, std::string_view domain,
                                  TStrHandle path);
    /// A variable reference that the deck's text cannot resolve.
    void (*reportWmlBadVariable)(TFrame&, TStrHandle reference);
    /// Entering a card leads on to other cards without end.
    void (*reportWmlEndlessLoop)(TFrame&);

    /// Stops the frame's subtree before its document is built again in place.
    void (*stopForReformat)(TFrame&);
    /// The frame's visit is recorded and its window is loading again, until the visit that the
    /// new build records ends it.
    void (*restartVisit)(TFrame&);
};

/// The engine's calls, which live as long as the program. The same for every engine.
void TPage_LendFrameCalls(const TPageFrameCalls& calls);

/// What the engine lent; only documents call it, and an engine lends before it opens one.
inline const TPageFrameCalls& TPage_FrameCalls() {
    extern const TPageFrameCalls* gPageFrameCalls;
    return *gPageFrameCalls;
}
