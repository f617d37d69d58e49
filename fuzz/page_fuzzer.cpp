// The input is a whole page: its first byte picks the window's width and the word-wrap option, the
// rest is HTML with whatever style sheets it holds. The page is loaded and laid out as a window
// shows it, and its boxes are walked. Scripts stay off, since one that never ends would only be a
// slow input.
#include <chrono>
#include <cstdlib>
#include <iterator>
#include <string_view>

#include "core/host/entry_points.h"
#include "tests/support/memory_site.h"
#include "tools/headless/box_dump.h"
#include "tools/headless/host.h"

namespace {

constexpr int kWidths[] = {240, 480, 100, 32};
constexpr int kHeight = 320;
constexpr uint8_t kWordWrapBit = 0x80;
constexpr std::chrono::seconds kPatience{10};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1)
        return 0;
    const HeadlessOptions options{
        .size = {kWidths[data[0] % std::size(kWidths)], kHeight},
        .patience = kPatience,
    };
    MemorySite site;
    HeadlessHost host{options};
    if (!host.started())
        std::abort();
    site.Install(host.engine());
    host.Set(Setting::ScriptEngine, false);
    host.Set(ExtraSetting::WordWrap, (data[0] & kWordWrapBit) != 0);
    site.Add("index.html", {reinterpret_cast<const char*>(data) + 1, size - 1}, "text/html");
    HeadlessWindow* window = host.OpenWindow();
    if (!window)
        std::abort();
    TBrowser_OpenUrl(host.engine(), window->window, MemorySite::UrlOf("index.html"));
    host.RunUntilIdle();
    DumpBoxes(*window->window->topFrame);
    return 0;
}
