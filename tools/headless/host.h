// A host without a screen: it runs an engine, answers its messages and keeps what it draws.
#pragma once

#include <chrono>
#include <functional>
#include <list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/port/system.h"
#include "core/browser.h"
#include "core/host/entry_points.h"
#include "tools/headless/page.h"

class HeadlessHost;

struct HeadlessWindow : THostWindow {
    HeadlessHost* host = nullptr;
    TWindow* window = nullptr;
    HeadlessPage page;
};

struct HeadlessOptions {
    TSize size{240, 320};
    int scrollBarSize = 0;
    /// Time stands still until Advance moves it. A script that never ends needs the real clock.
    bool fakeClock = true;
    bool recordDrawing = true;
    /// Real time after which a run gives up.
    std::chrono::seconds patience{60};
};

class HeadlessHost {
public:
    /// Starts an engine with the settings that the browser has at its first start. There can be
    /// only one at a time.
    explicit HeadlessHost(const HeadlessOptions& options = {});
    HeadlessHost(const HeadlessHost&) = delete;
    HeadlessHost& operator=(const HeadlessHost&) = delete;
    ~HeadlessHost();

    /// False when memory ran out during start-up; nothing else may be used then.
    bool started() const { return started_; }
    TBrowser& engine() { return *engine_; }
    std::list<HeadlessWindow>& windows() { return windows_; }

    /// Windows take most settings when they are opened.
    void Set(Setting item, int32_t value);
    void Set(ExtraSetting item, int32_t value);
    void SetText(Setting item, std::string_view text);

    /// Null when memory runs out.
    HeadlessWindow* OpenWindow();
    void CloseWindow(HeadlessWindow& window);

    /// Handles one message or else ticks once, and answers how soon the engine wants to go on.
    Millis Step();
    /// Runs until nothing loads and nothing is due. False when it ran out of patience.
    bool RunUntilIdle();
    /// False when the engine fell idle first.
    bool RunUntil(const std::function<bool()>& done);
    /// Lets time pass, running whatever falls due. On the real clock it ends early when nothing is
    /// going to.
    void Advance(Millis duration);

    /// Sees each message first. True means that it has replied or abandoned it.
    std::function<bool(THostMsg&)> onMessage;
    /// Sees each line of `dialogs` as it is added.
    std::function<void(const std::string&)> onDialog;
    bool confirmAnswer = true;
    std::optional<std::string> promptAnswer;  ///< nothing cancels

    std::vector<THostMsgKind> messages;
    std::vector<std::string> requestedUrls;  ///< of the load requests
    std::vector<std::string> dialogs;        ///< "alert: TEXT", "confirm: TEXT", "prompt: TEXT"
    std::vector<std::string> errors;         ///< a line for each error that was reported

private:
    void ConfigureEngine();
    void HandleMessage();
    THostAnswer Answer(THostMsg& msg);
    /// Whether an HTTP transfer, which takes real time, is under way.
    bool IsLoading();

    HeadlessOptions options_;
    TFakeClock clock_;
    THostGraphicsFuncs graphics_;
    std::unique_ptr<TBrowser> engine_;
    std::list<HeadlessWindow> windows_;
    bool started_ = false;
};
