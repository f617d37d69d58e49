// The input is a whole page: its first byte picks the window's width and the word-wrap option, the
// rest is HTML with whatever style sheets it holds. The page is loaded and laid out as a window
// shows it, and its boxes are walked.
#include <iterator>

#include "fuzz/fuzzed_window.h"
#include "tools/headless/box_dump.h"

namespace {

constexpr int kWidths[] = {240, 480, 100, 32};
constexpr uint8_t kWordWrapBit = 0x80;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1)
        return 0;
    FuzzedWindow fuzzed{kWidths[data[0] % std::size(kWidths)]};
    fuzzed.host().Set(ExtraSetting::WordWrap, (data[0] & kWordWrapBit) != 0);
    HeadlessWindow& window =
        fuzzed.Show("index.html", {reinterpret_cast<const char*>(data) + 1, size - 1}, "text/html");
    DumpBoxes(*window.window->topFrame);
    return 0;
}
