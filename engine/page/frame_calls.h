// What page asks of the frame, its window and its document above it: what the frame is showing,
// loads, child frames, what the window remembers, plug-ins, the document's sub-resources, sheets,
// scripts and timers, and a deck's errors and new start. The engine lends these calls as it
// starts, before it opens a document.
#pragma once

#include <string_view>

#include "base/charset/charset.h"
#include "base/containers/node_pool.h"
#include "base/flags.h"
#include "base/geometry/rect.h"
#include "base/status.h"
#include "base/strings/str_handle.h"
#include "net/mime_types.h"
#include "net/resource/doc_resource.h"
#include "net/resource/resource_flags.h"
#include "net/url.h"
#include "style/css_parser.h"

struct TAtom;
struct TBox;
struct TDocFrameWindow;
struct TDocMarqueeEntry;
struct TDocTimer;
struct TDocument;
struct TEmbedDescription;
struct TElementBox;
struct TFocusItem;
struct TFrame;
struct THttpContext;
struct TPageFrame;
struct TPluginInstance;
struct TResourceHandle;
struct TResourceRequest;
struct TSavedViewState;
struct TScriptSlot;
struct TScrollbarPolicy;

struct TPageFrameCalls {
    /// The parts of the frame that page reaches, and those of the frame that shows the document.
    TPageFrame& (*page)(TFrame&);
    TPageFrame& (*documentPage)(TDocument&);

    /// The shown URL without its fragment and without a new reference; null when nothing is shown.
    TUrl (*url)(const TFrame&);
    /// The handles of the shown resource, and of the one that is to replace it; either may be null.
    TResourceHandle* (*shown)(const TFrame&);
    TResourceHandle* (*pending)(const TFrame&);
    /// The cache-mode bits, and the request-kind bits, of the shown resource.
    ResourceFlags (*cacheMode)(const TFrame&);
    ResourceFlags (*contentFlags)(const TFrame&);
    /// The character set in which the document's URLs are encoded; unknown until it is fixed.
    Charset (*documentCharset)(const TFrame&);
    void (*setTitle)(TFrame&, std::string_view title, Charset charset);
    void (*setScrollbarPolicy)(TFrame&, const TScrollbarPolicy&);

    /// Asks for a load into the frame on behalf of `requester`; takes the request over.
    bool (*requestLoad)(TFrame&, TFrame* requester, TResourceRequest&);
    /// Shows `text` as a resource of that type at `url`. False when out of memory.
    bool (*loadString)(TFrame&, TUrl url, MimeType, std::string_view text);
    bool (*loadBlankPage)(TFrame&, TUrl url);
    THttpContext& (*httpContext)(TFrame&);

    // The frame's child frames, in the order of its frameset's cells or its inline frames.
    /// Whether the window may hold another frame.
    bool (*hasFreeFrameSlot)(const TFrame&);
    TFrame* (*firstChild)(const TFrame&);
    TFrame* (*nextSibling)(const TFrame&);
    /// Every child frame has shown its document, complete, and had its "load".
    bool (*childFramesLoaded)(const TFrame&);
    void (*setName)(TFrame&, TAtom* name);
    /// Divides the frame by the frameset that `state` describes, which it takes over, and makes
    /// its child frames; all of them or none. `nested` for an inner FRAMESET of its document.
    bool (*divideFrame)(TFrame&, TSavedViewState& state, bool nested);
    /// Hidden host windows for an inline frame, zoomed, and the frame made in them; null on
    /// failure.
    TDocFrameWindow* (*createFrameWindow)(TDocument&, int width, int height);
    TFrame* (*createInlineFrame)(TFrame& parent, const TRect& rect, TDocFrameWindow& windows);

    /// The window's history holds what was typed into the frame's forms.
    bool (*hasSavedFormValues)(const TFrame&);
    /// The window's visited pages hold `page`, a URL without its fragment.
    bool (*isVisited)(const TFrame&, const TAtom& page);
    /// The frame's window was made by a script and reads its documents from its own list.
    bool (*readsScriptDocuments)(const TFrame&);
    /// The window's history has a page before the shown one, and goes back to it.
    bool (*hasPreviousPage)(const TFrame&);
    bool (*goBack)(TFrame&);
    /// The window's history forgets every page but the shown one.
    void (*forgetOtherPages)(TFrame&);

    // Plug-ins.
    /// Whether an enabled plug-in takes content of this type.
    bool (*hasPluginFor)(TFrame&, std::string_view mimeType);
    /// Starts an instance, or parks it until its stream tells the type. The frame's document owns
    /// it. Any failure but Status::OutOfMemory means that the element stays without an instance.
    Status (*newPluginInstance)(TFrame&, const TEmbedDescription&, TPluginInstance*& instance);
    /// Tells an instance the box that it is shown in.
    void (*setPluginBox)(TPluginInstance&, TBox&);
    void (*bindPluginStream)(TDocResourceEntry& stream, TPluginInstance&);

    // The document.
    /// Closes the frame's document and view, stopping its subtree, and opens them again, keeping
    /// what they had loaded. False when they could not be opened.
    bool (*reopenDocument)(TFrame&);
    /// Whether the document's SCRIPT elements and event attributes are run.
    bool (*runsScripts)(TDocument&);
    /// Null when this document may run no scripts, or `create` could not make its environment.
    TScriptSlot* (*scriptSlot)(TDocument&, bool create);
    /// Gives scripts their slice. With `finishing`, the parse job waits for the slot's pending
    /// script, and is released when that has ended.
    Millis (*tickContentEngines)(TDocument&, bool finishing);
    /// A generated page around a lone image or plug-in content, which shows the frame's own
    /// resource.
    bool (*showsOwnResource)(const TDocument&);
    void (*setShowsOwnResource)(TDocument&);
    /// What a META element asks for: a load of `url` after `delay`. Only the first one counts.
    bool (*hasRefresh)(const TDocument&);
    void (*setRefresh)(TDocument&, Millis delay, TUrl url);
    /// For the builder to call when the document is complete.
    void (*startRefreshCountdown)(TDocument&);

    // The document's sub-resources; see core/document/resources.h.
    TChildRange<TDocResourceEntry> (*resources)(TDocument&);
    TDocResourceEntry* (*findResource)(TDocument&, DocResourceKind kind, TUrl url);
    /// The text of a finished style sheet or script in the charset that it is stored in; null when
    /// out of memory.
    TStrHandle (*readResourceText)(TDocument&, TResourceHandle& handle, Charset& charset);
    TDocResourceResult (*loadScript)(TDocument&, TUrl url);
    TDocResourceResult (*loadObjectData)(TDocument&, TUrl base, std::string_view text);
    /// Starts loading `url` (an attribute value) as a plug-in stream. Null when the load cannot
    /// start.
    TDocResourceEntry* (*newPluginResource)(TDocument&, TAtom* base, std::string_view url);
    /// A stream for a resource that is open already; it takes over `handle`, also on failure.
    TDocResourceEntry* (*newPluginStreamEntry)(TDocument&, TAtom* url, TResourceHandle* handle);
    /// The first stream of that URL that has no instance yet, or null.
    TDocResourceEntry* (*findPluginStream)(TDocument&, TAtom* base, std::string_view url);

    // The document's style sheets.
    bool (*mediaMatches)(const TDocument&, Flags<CssMedia> media);
    /// For a STYLE element.
    Status (*addStyleSheetText)(TDocument&, std::string_view text, TUrl sheetUrl);
    /// For a LINK element. A sheet that is refused or fails to load counts as done.
    Status (*loadStyleSheetUrl)(TDocument&, TUrl url);
    /// Starts a linked sheet's load ahead of loadStyleSheetUrl.
    void (*prefetchStyleSheet)(TDocument&, TUrl url);

    /// A stopped timer for a card's ONTIMER, which lives until the document closes; null when out
    /// of memory.
    TDocTimer* (*newCardTimer)(TDocument&, TElementBox* card);
    void (*startTimer)(TDocument&, TDocTimer& timer, Millis delay);
    /// Null is ignored.
    void (*cancelTimer)(TDocument&, TDocTimer* timer);
    /// How long until the timer is due; 0 when it is stopped or overdue.
    Millis (*timeLeft)(const TDocTimer& timer);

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
