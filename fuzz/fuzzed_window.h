// A window of the headless host that shows one document made of fuzz input, served from memory.
// Scripts stay off, since one that never ends would only be a slow input.
#pragma once

#include <chrono>
#include <cstdlib>
#include <string_view>

#include "core/host/entry_points.h"
#include "tests/support/memory_site.h"
#include "tools/headless/host.h"

class FuzzedWindow {
public:
    /// Aborts when the engine cannot start, which no input can cause.
    explicit FuzzedWindow(int width) : host_{Options(width)} {
        if (!host_.started())
            std::abort();
        site_.Install(host_.engine());
        host_.Set(Setting::ScriptEngine, false);
    }

    HeadlessHost& host() { return host_; }

    /// Opens a window on `bytes`, served as `name` of `contentType`, and runs until it has loaded.
    HeadlessWindow& Show(std::string_view name, std::string_view bytes,
                         std::string_view contentType) {
        site_.Add(name, bytes, contentType);
        HeadlessWindow* window = host_.OpenWindow();
        if (!window)
            std::abort();
        TBrowser_OpenUrl(host_.engine(), window->window, MemorySite::UrlOf(name));
        host_.RunUntilIdle();
        return *window;
    }

private:
    static constexpr int kHeight = 320;
    static constexpr std::chrono::seconds kPatience{10};

    static HeadlessOptions Options(int width) {
        return {.size = {width, kHeight}, .patience = kPatience};
    }

    // First, so that the host it was installed in ends before it.
    MemorySite site_;
    HeadlessHost host_;
};
