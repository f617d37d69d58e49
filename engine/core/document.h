// The context of what a frame shows. Its tree belongs to the frame's parse job and its boxes to the
// frame's view; here is everything else that lives and dies with a page.
#pragma once

#include <cstdint>
#include <string_view>

#include "base/containers/list.h"
#include "base/containers/node_pool.h"
#include "base/containers/vector.h"
#include "base/flags.h"
#include "base/status.h"
#include "core/document/fonts.h"
#include "core/document/resources.h"
#include "core/document/style_imports.h"
#include "core/document/timers.h"
#include "dom/doc_state.h"
#include "dom/host/script_engine.h"
#include "layout/canvas/graphics_funcs.h"
#include "layout/images/doc_images.h"
#include "style/css_parser.h"
#include "style/declarations.h"

struct TDocumentClass;
struct TFrame;

/// What a META element asked for. The countdown starts when the document is complete.
struct TDocRefresh {
    static constexpr Millis kNone = -1;

    Millis delay = kNone;
    TUrl url = nullptr;  ///< one reference
    Tick start = 0;
};

/// The host windows of one inline frame. They are null once that frame has been destroyed.
struct TDocFrameWindow {
    TSize size;
    THostFrameWindow host;
    TFrame* frame = nullptr;  ///< owns the windows once TFrame_CreateInlineFrame has made it
};

/// The frame, flags, style parser and declarations, object model and script slot are dom's part
/// (`dom/doc_state.h`).
struct TDocument : TDomDocument {
    TDocumentClass* documentClass = nullptr;

    /// The pool of the sub-resources, with their entries, and the image uses.
    TDocImages images;

    TVector<ScopedAtom> ownedAtoms;
    TVector<ScopedHandle> ownedHandles;
    TList<TDocFont> fonts;
    TList<TDocFrameWindow> frameWindows;

    TImportChain imports;

    TDocTimers timers;
    TDocRefresh refresh;
};

/// The engine's document whose dom part this is.
inline TDocument& TDocument_Of(TDomDocument& document) {
    return static_cast<TDocument&>(document);
}
inline const TDocument& TDocument_Of(const TDomDocument& document) {
    return static_cast<const TDocument&>(document);
}

void TDocument_PreInit(TDocument& document, TDocumentClass& documentClass, TFrame& frame);
/// With `reusePool`, the sub-resources that the last close kept serve again.
[[nodiscard]] bool TDocument_Open(TDocument& document, bool reusePool);
void TDocument_Close(TDocument& document, bool keepLoads);
/// Suspends the document for good, or else only stops its sub-resource loads and its refresh.
void TDocument_Suspend(TDocument& document, bool suspendOnly);

enum class DocumentPass {
    Full,
    Timers,  ///< images and timers only: all that may run behind a modal dialog
};

Millis TDocument_Tick(TDocument& document, DocumentPass pass);

/// For the builder to call when the document is complete.
void TDocument_StartRefreshCountdown(TDocument& document);
void TDocument_ReloadForRefresh(TDocument& document);

/// An atom that lives as long as the document; null when out of memory.
TAtom* TDocument_KeepString(TDocument& document, std::string_view text);
/// The document takes the object over; on failure it is released.
[[nodiscard]] bool TDocument_AddOwnedObject(TDocument& document, ScopedAtom atom);
[[nodiscard]] bool TDocument_AddOwnedObject(TDocument& document, ScopedHandle handle);
/// Resolves an attribute value to a URL that lives as long as the document.
[[nodiscard]] Status TDocument_ResolveUrl(TDocument& document, TUrl base, std::string_view text,
                                          TUrl& url);
/// The character set of the document's text and attribute values.
Charset TDocument_GetCharset(const TDocument& document);

/// Null when this document may run no scripts, or `create` could not make its environment.
TScriptSlot* TDocument_GetScriptSlot(TDocument& document, bool create);
/// Gives scripts their slice. With `finishing`, the parse job waits for the slot's pending script,
/// and is released when that has ended.
Millis TDocument_TickContentEngines(TDocument& document, bool finishing);

/// Hidden host windows for an inline frame, zoomed; null on failure.
TDocFrameWindow* TDocument_CreateFrameWindow(TDocument& document, int width, int height);
void TDocument_HideFrameWindow(TDocument& document, TDocFrameWindow& window);
void TDocument_HideFrameWindows(TDocument& document);
