/*
 * Runs the browser engine without a screen, playing the part of the program around it. The
 * constructor sets the engine up and windows are then opened on it; all further work happens in
 * Step, which either handles one message from the engine or gives it one tick. RunUntil,
 * RunUntilIdle and Advance repeat Step under different conditions for stopping. Messages, errors,
 * dialogs and requested URLs are recorded on the way for the caller to look at, and callbacks may
 * watch or replace the answers. With the fake clock, the engine's time moves on in Advance, while
 * the limits on patience use real time.
 */
#include "tools/headless/host.h"

#include <algorithm>
#include <thread>

#include "core/host/default_host.h"
#include "core/host/set_up.h"
#include "core/loading/frame_load.h"
#include "core/loading/network.h"

namespace {

using Clock = std::chrono::steady_clock;

// Counted in days from 1 January 1970: 33 years of 365 days and 8 leap days.
constexpr TDate kFakeClockStart{.day = 12'053};  // 1 January 2003
// Short enough not to slow a load down noticeably, yet it keeps the wait for the network from
// using a whole processor.
constexpr std::chrono::microseconds kNetworkNap{200};
constexpr std::string_view kNoDiskCache = "";

constexpr std::string_view kUserAgent = "Mozilla/4.0 (PDA; Windows CE/1.0.0) Brimlark/3.0";
constexpr std::string_view kLinkStyleSheet =
    "A:link{text-decoration:underline;}\n"
    "A:visited{color:rgb(128,0,128);text-decoration:underline;}\n"
    "A:active {color:red;}";

constexpr int32_t kMemoryCacheBytes = 512 * 1024;
constexpr Millis kNetworkTimeout = 120'000;

/// The browser's values at its first start, but for the disk cache, which stays empty.
constexpr struct {
    Setting item;
    int32_t value;
} kFirstStartSettings[] = {
    {Setting::PageMarginWidth, 2},
    {Setting::PageMarginHeight, 2},
    {Setting::UnicodeConverter, static_cast<int32_t>(Converter::Latin)},
    {Setting::AllowMixedContent, true},
    {Setting::ScriptEngine, true},
    {Setting::CookieMode, static_cast<int32_t>(CookieMode::Accept)},
    {Setting::CacheMode, static_cast<int32_t>(CacheMode::PreferCache)},
    {Setting::KeepHttpVersionThroughProxy, true},
    {Setting::MemoryCacheEntries, 200},
    {Setting::MemoryCacheTotalBytes, kMemoryCacheBytes},
    {Setting::MemoryCacheBodyBytes, kMemoryCacheBytes},
    {Setting::HistoryLength, 30},
    {Setting::MaxVisitedDays, 7},
    {Setting::FormsInTableStructure, true},
    {Setting::BreakEmptyListItems, true},
    {Setting::SendTimeout, kNetworkTimeout},
    {Setting::ReceiveTimeout, kNetworkTimeout},
    {Setting::ParserTimeSlice, kMillisPerSecond},
    {Setting::BuilderTimeSlice, kMillisPerSecond},
    {Setting::LayoutTimeSlice, kMillisPerSecond},
    {Setting::BackgroundLayoutTimeSlice, kMillisPerSecond},
};

void FillFirstStartSettings(TSettings& block) {
    for (const auto& [item, value] : kFirstStartSettings)
        block.set(item, value);
    block.setText(Setting::DefaultStyleSheet, kLinkStyleSheet);
    block.setText(Setting::UserAgent, kUserAgent);
    block.setText(Setting::Language, "en");
    block.setText(Setting::Platform, "Pocket PC");
}

// Holds because OpenWindow hands the engine the address of a HeadlessWindow as its host window.
HeadlessWindow& WindowOf(THostWindow* window) {
    return *static_cast<HeadlessWindow*>(window);
}

std::string DescribeDocumentError(const TDocumentErrorMsg& report) {
    // Indexed by the value of the error, so the texts must stay in the order of the enumeration,
    // and a new error needs a text here.
    static constexpr const char* kTexts[] = {
        "out of memory",
        "out of memory for images",
        "the page is too large",
        "unknown URL scheme",
        "content of this type cannot be shown",
        "insecure content in a secure page",
        "too much form text to remember",
        "a required input is empty",
        "a file to be sent cannot be read",
    };
    const std::string text = kTexts[static_cast<size_t>(report.error)];
    return report.url ? text + ": " + report.url->c_str() : text;
}

/// Nothing for a message that reports no error.
std::optional<std::string> DescribeError(const THostMsg& msg) {
    using std::to_string;
    switch (msg.kind) {
    case HostMsg_LoadError:
        return "cannot load " + std::string{TAtom_View(msg.loadError.url)} + ": error " +
               to_string(static_cast<int>(msg.loadError.error));
    case HostMsg_DocumentError: return DescribeDocumentError(msg.documentError);
    case HostMsg_XmlError:
        return "XML error in line " + to_string(msg.xmlError.line) + ": " +
               std::string{TStrHandle_View(msg.xmlError.text)};
    case HostMsg_WmlError: return "WML error " + to_string(static_cast<int>(msg.wmlError.kind));
    case HostMsg_FrameText:
        return "input does not match the format " +
               std::string{TStrHandle_View(msg.frameText.mask)};
    default: return std::nullopt;
    }
}

}  // namespace

HeadlessHost::HeadlessHost(const HeadlessOptions& options)
    : options_(options),
      clock_{.start = kFakeClockStart},
      graphics_(MakeHeadlessGraphics(options.scrollBarSize)),
      engine_(std::make_unique<TBrowser>()) {
    // The slots take plain functions that cannot capture `this`, so the host is found through the
    // window. A window that cannot be opened gives null.
    graphics_.OpenWindow = [](TWindow& opener, std::string_view) -> TWindow* {
        HeadlessWindow* opened = WindowOf(opener.hostWindow).host->OpenWindow();
        return opened ? opened->window : nullptr;
    };
    graphics_.CloseWindow = [](THostWindow* window) {
        WindowOf(window).host->CloseWindow(WindowOf(window));
    };
    // The clock is replaced before the engine starts, so that no time taken during its start comes
    // from the real one.
    if (options.fakeClock)
        TPlat_ReplaceClock(&clock_);
    // The content layer is set up only if the first step succeeded. If either fails, the engine
    // stays without its configuration and started_ is false.
    started_ =
        TBrowser_StandardInitialize(*engine_, kNoDiskCache) && TBrowser_InitContentLayer(*engine_);
    if (started_)
        ConfigureEngine();
}

HeadlessHost::~HeadlessHost() {
    // CloseWindow takes the window out of the list, which is what ends this loop. The windows go
    // first, since closing them still needs the engine.
    while (!windows_.empty())
        CloseWindow(windows_.back());
    TBrowser_Finalize(*engine_);
    // clock_ is a member and ends with this object, so the platform must not go on using it. This
    // comes after the engine's last work, which may still ask for the time.
    TPlat_ReplaceClock(nullptr);
}

// Called once, from the constructor and after a successful start, so the settings are in place
// before the first window opens.
void HeadlessHost::ConfigureEngine() {
    TBrowser& engine = *engine_;
    TBrowser_RegisterStandardSchemes(engine);
    TBrowser_SetHostFuncs(engine, graphics_, TDefaultHostSubWindowFuncs);
    TBrowser_ApplyNavigationOptions(engine);
    TBrowser_InstallPostConfirmation(engine);
    TBrowser_EnableAuthentication(engine);
    TBrowser_InstallCertificateCheck(engine);
    TBrowser_InstallCertificateSelection(engine);
    TBrowser_LoadBuiltinResources(engine);

    TSettings settings;
    FillFirstStartSettings(settings);
    TBrowser_ApplySettings(engine, settings);
    // As the installer leaves the registry: words wrap whole, with the Japanese line rules.
    TExtraSettings extra;
    extra.set(ExtraSetting::WordWrap, true);
    extra.set(ExtraSetting::JapaneseLineBreaking, true);
    TBrowser_ApplyExtraSettings(engine, extra);
}

// The block is new and holds this one item, so the values that were set at the start are not
// repeated.
void HeadlessHost::Set(Setting item, int32_t value) {
    TSettings block;
    block.set(item, value);
    TBrowser_ApplySettings(*engine_, block);
}

void HeadlessHost::Set(ExtraSetting item, int32_t value) {
    TExtraSettings block;
    block.set(item, value);
    TBrowser_ApplyExtraSettings(*engine_, block);
}

void HeadlessHost::SetText(Setting item, std::string_view text) {
    TSettings block;
    block.setText(item, text);
    TBrowser_ApplySettings(*engine_, block);
}

// The entry is made first because the engine is given its address and that of its page. windows_
// is a list, so these addresses stay good while other windows come and go.
HeadlessWindow* HeadlessHost::OpenWindow() {
    HeadlessWindow& window = windows_.emplace_back();
    window.host = this;
    window.page.bounds = {0, 0, options_.size.width, options_.size.height};
    window.page.scrollBarSize = options_.scrollBarSize;
    window.page.recording = options_.recordDrawing;
    window.window = TBrowser_CreateWindow(*engine_, &window, &window.page, &window.page);
    if (window.window)
        return &window;
    // The engine made no window, so the entry is taken out again and windows_ holds only windows
    // that can be closed.
    windows_.pop_back();
    return nullptr;
}

// The engine lets go of the window before its entry is destroyed. The reference is dead after this
// call.
void HeadlessHost::CloseWindow(HeadlessWindow& window) {
    TBrowser_CloseWindow(*engine_, window.window);
    windows_.remove_if([&](const HeadlessWindow& each) { return &each == &window; });
}

// Gives the answer when onMessage has not dealt with the message. Most kinds are simply accepted;
// dialogs are logged first and then answered from the values the caller has set.
THostAnswer HeadlessHost::Answer(THostMsg& msg) {
    const auto logDialog = [&](const std::string& kind) {
        // The text of a script is in the charset of the document that runs it, so it is converted
        // for the log.
        const Charset charset = TDocument_GetCharset(msg.frame->document);
        dialogs.push_back(kind + ": " + ToUtf8(TStrHandle_View(msg.script.text), charset));
        if (onDialog)
            onDialog(dialogs.back());
    };
    switch (msg.kind) {
    case HostMsg_LoadRequest:
        requestedUrls.emplace_back(TAtom_View(msg.loadRequest.request.url));
        // The URL is recorded even if it is refused.
        return {.accepted = !requestedUrls.back().starts_with("mailto:")};
    case HostMsg_ScriptAlert: logDialog("alert"); return {.accepted = true};
    case HostMsg_ScriptConfirm: logDialog("confirm"); return {.accepted = confirmAnswer};
    case HostMsg_ScriptPrompt:
        logDialog("prompt");
        // Without a prepared text the prompt gets a default answer.
        return promptAnswer ? THostAnswer{.accepted = true, .text = *promptAnswer} : THostAnswer{};
    case HostMsg_OpenWindow: {
        const TOpenWindowMsg& open = msg.openWindow;
        return {.accepted = true,
                .frame = TFrame_OpenInNewWindow(*msg.frame, open.name, open.features, open.origin)};
    }
    case HostMsg_CloseWindow:
        // As in the browser, the last window stays.
        if (windows_.size() == 1)
            return {};
        // The window and its page are gone after this, so nothing below may use them.
        CloseWindow(WindowOf(msg.hostWindow));
        return {.accepted = true};
    case HostMsg_Authenticate:
    case HostMsg_ConfirmCertificate:
    case HostMsg_SelectCertificate: return {};
    default: return {.accepted = true};
    }
}

// Takes one message from the queue, which must not be empty; Step checks that.
void HeadlessHost::HandleMessage() {
    THostMsg msg;
    TBrowser_TakeHostMsg(*engine_, 0, msg);
    messages.push_back(msg.kind);
    if (const std::optional<std::string> error = DescribeError(msg))
        errors.push_back(*error);
    // A callback that returns true has taken over, and no reply is sent from here. It then has to
    // reply itself if the engine needs an answer.
    if (!onMessage || !onMessage(msg))
        TBrowser_ReplyHostMsg(*engine_, msg, Answer(msg));
    // Freed only after the reply, as the answer is made from the message's contents. A callback
    // must copy whatever it wants to keep.
    THostMsg_Free(msg);
}

// Messages go before ticks, so the engine does not run on while a question is open. Returns how
// long the engine can wait for its next tick; after a message it should be called again at once.
Millis HeadlessHost::Step() {
    if (TBrowser_GetHostMsgCount(*engine_) == 0)
        return TBrowser_Tick(*engine_);
    HandleMessage();
    return kTickNow;
}

bool HeadlessHost::IsLoading() {
    for (const TResource& resource : engine_->resources.active) {
        // Only unfinished transfers over HTTP count, since these need real time to pass. Resources
        // with another handler do not keep the loop waiting.
        if (!resource.has(ResourceFlag::Finished) && resource.handler == &engine_->network->http)
            return true;
    }
    return false;
}

// Returns true as soon as `done` holds. If the engine comes to rest first, the answer is whatever
// `done` says then; if patience runs out, it is false and an error is recorded.
bool HeadlessHost::RunUntil(const std::function<bool()>& done) {
    // A builder that waits for a stalled transfer asks to run again at once, for ever.
    constexpr int kStepsOfAStall = 2000;
    const Clock::time_point deadline = Clock::now() + options_.patience;
    int stalledSteps = 0;
    while (!done()) {
        if (Clock::now() > deadline) {
            errors.push_back("the page did not come to rest");
            return false;
        }
        const uint64_t allocations = TMem_AllocationCount();
        const Millis wait = Step();
        // A step counts as stalled if it allocated nothing while resources are active and the
        // network has nothing to do yet. This is looked at only with the fake clock, where waiting
        // in the loop would not bring a timer nearer.
        const bool stalled = options_.fakeClock && !engine_->resources.active.empty() &&
                             allocations == TMem_AllocationCount() &&
                             TBrowser_GetNetworkWait(*engine_) > kTickNow;
        // Only stalled steps in a row count; a single step that gets something done starts the
        // count again.
        stalledSteps = stalled ? stalledSteps + 1 : 0;
        if (IsLoading()) {
            // Sleeps in real time even with the fake clock, as the server on the other side needs
            // it.
            if (wait > kTickNow || stalled)
                std::this_thread::sleep_for(kNetworkNap);
        } else if (wait > kTickNow || stalledSteps > kStepsOfAStall) {
            // Asked once more, because the last step may have brought about what the caller waits
            // for.
            return done();
        }
    }
    return true;
}

bool HeadlessHost::RunUntilIdle() {
    // RunUntil gives false here both at rest and on running out of patience, so its result cannot
    // tell them apart. This deadline is taken just before its own, so a run that timed out is past
    // it too.
    const Clock::time_point deadline = Clock::now() + options_.patience;
    RunUntil([] { return false; });
    return Clock::now() <= deadline;
}

// Lets `duration` pass for the engine, coming to rest before each timer. With the fake clock, 500
// ms and timers due after 200 and then 1000 ms, the clock moves by 200 and then by the remaining
// 300.
void HeadlessHost::Advance(Millis duration) {
    const Tick start = TPlat_GetTickCount();
    const auto left = [&] { return duration - TPlat_MillisSince(start); };
    while (RunUntilIdle() && left() > 0) {
        const Millis wait = Step();
        // Never moves beyond the time left, so a timer that is due later does not run early. On
        // the real clock such a timer ends the loop without a sleep.
        if (options_.fakeClock)
            clock_.ticks += std::min(wait, left());
        else if (wait <= left())
            std::this_thread::sleep_for(std::chrono::milliseconds{wait});
        else
            break;
    }
}
