// Loading pages that nobody sees, to save them or to learn their links.
#pragma once

#include <string_view>

#include "base/containers/vector.h"
#include "base/status.h"
#include "base/strings/atom.h"
#include "net/resource/resource_flags.h"

struct TBrowser;
struct TWindow;

/// A browser window that draws with the default host tables; null on failure.
TWindow* TBrowser_CreateOffscreenWindow(TBrowser& engine);
void TBrowser_DestroyOffscreenWindow(TBrowser& engine, TWindow* window);
/// BadArgument for a text that is no absolute URL of a known scheme.
Status TBrowser_LoadUrlOffscreen(TBrowser& engine, TWindow& window, std::string_view text);

/// One step of a modal loop that stands in for the host: it grants every load and refuses every
/// question, of whichever window. TryLater until the window's loads have ended. `shown` is set
/// when its top frame shows a new document.
Status TBrowser_PumpOffscreen(TBrowser& engine, TWindow& window, bool* shown = nullptr);

struct TPageFetcher {
    TBrowser* engine = nullptr;
    TWindow* window = nullptr;
    bool loading = false;  ///< the last start succeeded
    bool done = false;     ///< the window shows its page
    CacheMode savedCacheMode = CacheMode::Default;
    Status (*stepHook)(TBrowser&, TWindow&, bool* shown) = TBrowser_PumpOffscreen;
    TVector<ScopedAtom> links;  ///< of all pages so far, each once and without its fragment
};

/// Until the close, `mode` is the engine's cache mode, unless it is Default or SavedPage.
[[nodiscard]] bool TPageFetcher_Open(TPageFetcher& fetcher, TBrowser& engine, CacheMode mode);
Status TPageFetcher_Start(TPageFetcher& fetcher, std::string_view url);
/// TryLater while the page loads, Ok when it is complete, Failed when there will be none.
Status TPageFetcher_Step(TPageFetcher& fetcher);
TWindow* TPageFetcher_GetWindow(const TPageFetcher& fetcher);
void TPageFetcher_Close(TPageFetcher& fetcher);
