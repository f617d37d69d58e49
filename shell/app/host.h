#pragma once

#include <memory>
#include <string>

#include "base/status.h"
#include "layout/canvas/graphics_funcs.h"
#include "layout/canvas/sub_window_funcs.h"
#include "shell/app/mru_list.h"
#include "shell/lists/helper_apps.h"

class CBrowserWindow;
class CHostMessageHandler;
class CPageWnd;
struct TBrowser;
struct TVisitedStore;
namespace platform {
struct Event;
}

inline constexpr size_t kMaxBrowserWindows = 2;

/// What has happened since the windows began to load.
struct LoadingPeriod {
    bool dialRefused = false;
    bool errorReported = false;  ///< The user sees one error box a period.
};

/// Owns the engine: starts it, drives it, gives it windows, and saves its stores.
class CBrowserHost {
public:
    CBrowserHost();
    virtual ~CBrowserHost();

    /// False, after telling the user, when the engine does not start. Terminate follows either way.
    [[nodiscard]] virtual bool Initialize();
    void Terminate();

    TBrowser& GetEngine() const { return *engine_; }
    TVisitedStore& GetHistoryStore() const;

    /// Answers one request of the engine or gives it a slice of work; says when to come back.
    Millis Tick();
    /// Also while a dialog that a tick opened is waiting for the user.
    bool IsTicking() const { return ticking_; }
    /// Only animates the documents.
    Millis TickWindows();

    void StopAllWindows();
    void ReportLowMemory();
    void SaveVisited();

    // The browser windows; see browser_window.cpp.

    /// Null when there are two already.
    CBrowserWindow* NewWindow();
    void CloseWindow(size_t index);
    void CloseWindowOfPage(const THostWindow* window);
    /// Places the tab strip and the windows. The page of `created` has nothing to lay out yet.
    void Layout(const CPageWnd* created = nullptr);

    /// What a key does to a page: it scrolls, moves the focus as the "Cursor Key" setting says,
    /// activates the focused element, or is an access key. False for any other key. See
    /// shell/frame/key_navigation.cpp.
    bool HandleKey(CBrowserWindow& window, const platform::Event& keyDown);

    /// The types that the engine shows itself, which no helper application is offered for.
    CBuiltinTypeTable builtinTypes;

    // What the user typed in the location bar and in the page search, entry 0 the most recent.
    // Each addition is written to its file at once.

    size_t GetTypedUrlCount() const { return typedUrls_.entries().size(); }
    const std::string& GetTypedUrl(size_t n) const { return typedUrls_.entries().at(n); }
    void SaveTypedUrl(std::string_view url) { typedUrls_.Add(url); }
    /// The typed URLs that begin with `prefix`, for completion.
    std::vector<std::string> FindTypedUrl(std::string_view prefix) const {
        return typedUrls_.FindPrefix(prefix);
    }
    size_t GetSearchWordCount() const { return searchWords_.entries().size(); }
    const std::string& GetSearchWord(size_t n) const { return searchWords_.entries().at(n); }
    void SaveSearchWord(std::string_view word) { searchWords_.Add(word); }

    bool loading = false;
    /// The engine ran out of memory; the user is told when the loads have ended.
    bool lowMemoryPending = false;
    LoadingPeriod period;

private:
    void ApplyFixedSettings();
    void RegisterPlugins(TBrowser& engine);
    void LoadStores();
    void LoadCookies();
    void LoadVisited();
    void SaveCookies();
    /// Writes the cookies, the visited links and the settings when they have changed.
    void SaveChangedStores();
    void WatchMemory();
    void DispatchHostMessages();

    THostGraphicsFuncs graphics_;
    THostSubWindowFuncs subWindows_;
    std::unique_ptr<TBrowser> engine_;
    std::unique_ptr<CHostMessageHandler> handler_;
    CMruList typedUrls_;
    CMruList searchWords_;
    bool started_ = false;
    bool ticking_ = false;
    // What the store files hold.
    std::string writtenCookies_;
    std::string writtenVisited_;
    ::Tick lastStoreSave_ = 0;
};

/// Adds the engine's content layer: XHTML Mobile Profile and WML.
class CContentBrowserHost : public CBrowserHost {
public:
    bool Initialize() override;
};
