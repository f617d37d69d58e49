/*
 * Owns the engine and drives it for the shell. Initialize sets up the engine with its settings,
 * stores, certificates and plug-ins; Terminate saves the stores and shuts it down. In between,
 * each call of Tick checks memory, then either handles the engine's waiting messages or does the
 * small periodic work and lets the engine run. The texts last written are kept beside the engine,
 * so that the periodic save can skip unchanged stores, and a flag in period keeps the memory
 * warnings from being repeated.
 */
#include "shell/app/host.h"

#include "base/port/system.h"
#include "base/scope.h"
#include "core/browser.h"
#include "core/host/entry_points.h"
#include "core/host/set_up.h"
#include "core/plugin/java_services.h"
#include "core/plugin/plugin_host.h"
#include "core/window.h"
#include "platform/drawn_window.h"
#include "platform/files.h"
#include "platform/text.h"
#include "security/cert/builtin_roots.h"
#include "security/cert/cert_list.h"
#include "shell/app/app.h"
#include "shell/app/browser_window.h"
#include "shell/app/first_screen.h"
#include "shell/app/paths.h"
#include "shell/app/plugin_libraries.h"
#include "shell/frame/main_frame.h"
#include "shell/frame/message_box.h"
#include "shell/host_tables/port_tables.h"
#include "shell/requests/download.h"
#include "shell/requests/message_handler.h"

namespace {

constexpr size_t kTypedUrlCapacity = 30;
constexpr size_t kSearchWordCapacity = 10;
constexpr std::string_view kCookieFile = "BL3.cok";
constexpr std::string_view kVisitedFile = "BL3.vis";
constexpr std::string_view kJavaPluginFile = "cvtpe.so";
constexpr Millis kReenteredTickDelay = 100;
/// A changed store is written this soon, so that a crash loses little of it.
constexpr Millis kStoreSavePeriod = 2 * kMillisPerSecond;

constexpr std::string_view kLinkStyleSheet =
    "A:link{text-decoration:underline;}\n"
    "A:visited{color:rgb(128,0,128);text-decoration:underline;}\n"
    "A:active {color:red;}";

constexpr struct {
    Setting item;
    int32_t value;
} kFixedSettings[] = {
    {Setting::HorizontalScrollBarHeight, platform::kScrollBarThickness},
    {Setting::VerticalScrollBarWidth, platform::kScrollBarThickness},
    {Setting::PageMarginWidth, 2},
    {Setting::PageMarginHeight, 2},
    {Setting::NavigationOption0, 19},
    {Setting::NavigationOption1, 30},
    {Setting::NavigationOption2, 19},
    {Setting::NavigationOption3, 30},
    {Setting::MaxImageWidth, 0},
    {Setting::MaxImageHeight, 0},
    {Setting::ForcedCharset, static_cast<int32_t>(Charset::Unknown)},
    {Setting::UnicodeConverter, static_cast<int32_t>(Converter::Latin)},
    {Setting::SelectRows, 1},
    {Setting::MultipleSelectRows, 4},
    {Setting::TextAreaRows, 4},
    {Setting::TextAreaColumns, 20},
    {Setting::AllowMixedContent, true},
};

constexpr MimeType kDownloadedTypes[] = {
    MimeType::Unknown,      MimeType::JavaScript, MimeType::Css,       MimeType::Xbm,
    MimeType::OctetStream,  MimeType::BasicAudio, MimeType::Midi,      MimeType::MpegAudio,
    MimeType::Aiff,         MimeType::Gsm,        MimeType::RealAudio, MimeType::Wav,
    MimeType::MpegVideo,    MimeType::QuickTime,  MimeType::Avi,       MimeType::Vrml,
    MimeType::FutureSplash, MimeType::Pdf,        MimeType::Zip,       MimeType::Director,
    MimeType::Flash,        MimeType::Tar,        MimeType::Xhtml,
};

/// Offered at every start, so that a root which the database lost or holds in an older form is
/// there again.
void AddBuiltinRoots(TBrowser& engine) {
    // A list obtained here is followed by a commit once the roots are added; with no list there is
    // nothing to commit.
    TCertList* roots = TBrowser_LockRootCertificates(engine);
    if (!roots)
        return;
    for (const TCertDbRecord& root : TBuiltinRoots)
        (void)TCertList_AddBuiltinRoot(*roots, root, true);
    TBrowser_CommitRootCertificates(engine);
}

/// Remembers what was written, so that only a change is written again.
bool WriteStore(std::string_view name, std::string_view bytes, std::string& written) {
    // On failure, written keeps its old text, so the next comparison still finds a difference and
    // the store is tried again.
    if (!platform::WriteFile(Shell_ProgramFile(name), bytes))
        return false;
    written.assign(bytes);
    return true;
}

void SaveStore(std::string_view name, std::string_view bytes, std::string& written,
               std::string_view failure) {
    if (!WriteStore(name, bytes, written))
        Shell_MessageBox(failure, "File Write Error", kStopBox);
}

std::string VisitedBytes(TBrowser& engine) {
    // Called with no room, the engine gives the size needed; the second call fills the buffer, and
    // its result trims the buffer to what was written.
    std::vector<uint8_t> bytes(TBrowser_SaveVisited(engine, {}));
    bytes.resize(TBrowser_SaveVisited(engine, bytes));
    return std::string{AsText(bytes)};
}

}  // namespace

CBrowserHost::CBrowserHost()
    : engine_{std::make_unique<TBrowser>()},
      handler_{std::make_unique<CHostMessageHandler>(*this)},
      typedUrls_{Shell_ProgramFile("BL3.his"), kTypedUrlCapacity},
      searchWords_{Shell_ProgramFile("BL3.fnd"), kSearchWordCapacity} {
    Shell_AddBuiltinTypes(builtinTypes);
}

CBrowserHost::~CBrowserHost() = default;

bool CBrowserHost::Initialize() {
    TBrowser& engine = *engine_;
    TPlat_ShowSoftKeyboard(false);
    Shell_InitPortTables(graphics_, subWindows_);
    // Terminate looks at started_: after a failure no store has been loaded, and saving then could
    // replace the files with an empty state.
    started_ = TBrowser_StandardInitialize(engine);
    if (!started_) {
        Shell_MessageBox("Initialize error in TBrowser_StandardInitialize()", "Initialize error",
                         kWarningBox);
        return false;
    }
    TBrowser_RegisterStandardSchemes(engine);
    TBrowser_SetHostFuncs(engine, graphics_, subWindows_);
    // The page windows' buffers have the handheld's 16 bits a pixel.
    TBrowser_SetColorMode(engine, PixelFormat::Rgb32, PixelFormat::Rgb565);
    TBrowser_SetColorMode(engine, PixelFormat::Argb32, PixelFormat::Rgb565Alpha);
    TBrowser_LoadBuiltinResources(engine);
    // The callback captures nothing and looks up the frame when it is called, so a main frame must
    // exist for as long as the engine may call it.
    TBrowser_SetWakeUpCallback(
        engine, [](void*) { Shell_GetMainFrame().WakeUp(); }, nullptr);
    // The limit on visited entries is among these settings, so it is given to the engine before
    // LoadStores brings in the visited pages.
    ApplyFixedSettings();
    TBrowser_SetUserAgent(engine, platform::Encode(Shell_GetPref().UserAgentName()));
    LoadStores();
    TBrowser_InstallPostConfirmation(engine);
    TBrowser_EnableAuthentication(engine);
    TBrowser_InstallCertificateCheck(engine);
    TBrowser_InstallCertificateSelection(engine);
    AddBuiltinRoots(engine);
    RegisterPlugins(engine);
    for (const MimeType type : kDownloadedTypes)
        TBrowser_SetContentTypeHandled(engine, type);
    return true;
}

// The content layer is added to an engine that is already set up, so a failure of the base class
// ends the work here.
bool CContentBrowserHost::Initialize() {
    if (!CBrowserHost::Initialize())
        return false;
    TBrowser_ApplyNavigationOptions(GetEngine());
    TBrowser_InitContentLayer(GetEngine());
    return true;
}

// The Java plug-in comes after the folder's libraries, with the engine's network and image
// services; without it applets are not shown.
void CBrowserHost::RegisterPlugins(TBrowser& engine) {
    TPluginHost& host = TBrowser_GetPluginHost(engine);
    if (const std::string builtins = Shell_BuiltinPluginFolder(); !builtins.empty())
        Shell_RegisterPluginFolder(host, builtins, true);
    Shell_RegisterPluginFolder(host, Shell_ProgramFile("Plugins\\"));
    TJavaHost_Init(engine);
    if (const std::string java = Shell_JavaPluginPath(kJavaPluginFile); !java.empty())
        Shell_RegisterPluginDll(host, java, TJavaHost_GetFuncs());
    // The engine takes the setting the other way round: usePlugin true gives disabled false.
    // CBrowserApp::ApplySettings sets it again later.
    TPluginHost_SetAllDisabled(host, !Shell_GetPref().usePlugin);
}

void CBrowserHost::ApplyFixedSettings() {
    // The fixed values, the style sheet and the one value from the preferences are gathered first
    // and given to the engine in a single call.
    TSettings items;
    for (const auto& [item, value] : kFixedSettings)
        items.set(item, value);
    items.setText(Setting::DefaultStyleSheet, kLinkStyleSheet);
    items.set(Setting::MaxVisitedEntries, Shell_GetPref().visitEntries);
    TBrowser_ApplySettings(*engine_, items);
}

void CBrowserHost::LoadStores() {
    LoadCookies();
    LoadVisited();
    typedUrls_.Load();
    searchWords_.Load();
}

void CBrowserHost::LoadCookies() {
    if (const auto cookies = platform::ReadFile(Shell_ProgramFile(kCookieFile))) {
        TBrowser_SetCookieData(*engine_, *cookies);
        // The file's own text counts as written, so cookies that have not changed are not written
        // back by the periodic save.
        writtenCookies_ = *cookies;
    }
}

void CBrowserHost::LoadVisited() {
    if (const auto visited = platform::ReadFile(Shell_ProgramFile(kVisitedFile))) {
        TBrowser_LoadVisited(*engine_, AsBytes(*visited));
        writtenVisited_ = *visited;
    }
}

void CBrowserHost::Terminate() {
    // Saving reads from the engine, so it has to come before TBrowser_Finalize. The calls that
    // shut down run even when initialization failed.
    if (started_) {
        SaveCookies();
        SaveVisited();
    }
    TJavaHost_Finalize();
    TBrowser_Finalize(*engine_);
    Shell_FreeGraphicsPort();
}

void CBrowserHost::SaveCookies() {
    if (const ScopedStr cookies = TBrowser_GetCookieData(*engine_))
        SaveStore(kCookieFile, TStrHandle_View(cookies), writtenCookies_, "Cannot save Cookie.");
}

void CBrowserHost::SaveVisited() {
    // Unlike SaveChangedStores, this writes without comparing and tells the user of a failure.
    SaveStore(kVisitedFile, VisitedBytes(*engine_), writtenVisited_, "Cannot save file.");
}

// Quietly: a store that cannot be written now is tried again, and at exit the user is told.
void CBrowserHost::SaveChangedStores() {
    const ::Tick now = TPlat_GetTickCount();
    // The period runs from the last attempt, not the last success: after one at 10000 ms the next
    // comes no sooner than 12000 ms, even if a write failed.
    if (TTick_Between(lastStoreSave_, now) < kStoreSavePeriod)
        return;
    lastStoreSave_ = now;
    if (const ScopedStr cookies = TBrowser_GetCookieData(*engine_);
        cookies && TStrHandle_View(cookies) != writtenCookies_)
        (void)WriteStore(kCookieFile, TStrHandle_View(cookies), writtenCookies_);
    if (const std::string visited = VisitedBytes(*engine_); visited != writtenVisited_)
        (void)WriteStore(kVisitedFile, visited, writtenVisited_);
    CBrowserApp& app = Shell_GetApp();
    app.pref.Save(app.registry);
    (void)app.registry.Save();  // Only when something has changed.
}

TVisitedStore& CBrowserHost::GetHistoryStore() const {
    return engine_->browserWindows.visited;
}

Millis CBrowserHost::Tick() {
    // A call made while a pass is still running, say from within a message handler, does no work
    // and asks for a delay of 100.
    if (std::exchange(ticking_, true))
        return kReenteredTickDelay;
    // Set up only after the check above, so that a nested call does not clear the flag of the pass
    // still running.
    const ScopeExit done{[this] { ticking_ = false; }};

    WatchMemory();
    // Messages take the whole pass: the engine is not ticked while one is waiting, and kTickNow is
    // returned in place of the engine's own wait.
    if (TBrowser_GetHostMsgCount(*engine_) > 0) {
        DispatchHostMessages();
        return kTickNow;
    }
    CMainFrame& frame = Shell_GetMainFrame();
    if (frame.refreshButtonBarAfterLoad &&
        TBrowser_GetWindowLoadState(*engine_, frame.GetCurrentEngineWindow()).isFinished()) {
        // Cleared so that the button bar is refreshed once for each time the flag is set, not on
        // every pass after a load.
        frame.refreshButtonBarAfterLoad = false;
        frame.buttonBar().UpdateButtons();
    }
    Shell_RunPendingDownload();
    SaveChangedStores();
    const Millis wait = TBrowser_Tick(*engine_);
    // Asked for after the tick, so that the first-screen check sees the layout as the tick has
    // left it.
    if (const TWindow* window = frame.GetCurrentEngineWindow())
        Shell_NoteFrameTicked(window->topFrame);
    return wait;
}

Millis CBrowserHost::TickWindows() {
    return TBrowser_TickDocuments(*engine_);
}

/// The messages that wait when the pass begins; those that handling them posts wait for the next.
void CBrowserHost::DispatchHostMessages() {
    for (int pending = TBrowser_GetHostMsgCount(*engine_); pending > 0; --pending) {
        THostMsg message{};
        if (!TBrowser_TakeHostMsg(*engine_, 0, message))
            return;
        handler_->Handle(message);
        // The message was taken from the engine, so it is freed here, once the handler is done
        // with it.
        THostMsg_Free(message);
    }
}

void CBrowserHost::WatchMemory() {
    // While loading is set the report waits. The mark is cleared before reporting, so that one
    // mark gives one report.
    if (lowMemoryPending && !loading) {
        lowMemoryPending = false;
        ReportLowMemory();
    }
    if (period.errorReported || !Shell_GetApp().memoryWatcher.IsLow())
        return;
    // Set before the box is shown; until the flag is cleared, neither this warning nor the one in
    // ReportLowMemory appears again.
    period.errorReported = true;
    StopAllWindows();
    // Loading stops in every window, but only the current one is blanked.
    TWindow_ShowBlankPage(*engine_, Shell_GetMainFrame().GetCurrentEngineWindow());
    Shell_MessageBox(
        "Cannot display page because available memory space reached the limit. Set smaller value "
        "in  [Memory Setting] in [Tool]-[Browser Setting]-[Memory], and try again.",
        "Warning", kInformationBox);
}

void CBrowserHost::ReportLowMemory() {
    StopAllWindows();
    // The windows are stopped on every call, while the message appears only if no memory error has
    // been reported in this period.
    if (std::exchange(period.errorReported, true))
        return;
    Shell_MessageBox(
        "Insufficient memory.\nClose additional windows\nif you have any, or the \n"
        "page may be too large to load.",
        "Browser Error", kStopBox);
    Shell_GetMainFrame().buttonBar().UpdateButtons();
}

void CBrowserHost::StopAllWindows() {
    for (const auto& window : Shell_GetMainFrame().windows)
        TWindow_Stop(*engine_, window->engineWindow);
}
