// The input is a WML deck: its first byte picks the window's width, which soft keys to press and
// whether to let the cards' timers run out; the rest is the deck. Each press and each timer can
// move to another card, set variables or go back, and every card that shows is laid out.
#include <iterator>

#include "dom/events/host_input.h"
#include "fuzz/fuzzed_window.h"
#include "tools/headless/box_dump.h"

namespace {

constexpr int kWidths[] = {240, 100};
constexpr int kKeyShift = 1;
constexpr int kPresses = 3;
constexpr uint8_t kTimersBit = 0x80;
/// Longer than most cards' timers; a card whose timer leads to itself fires many times.
constexpr Millis kTimerWait{10'000};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1)
        return 0;
    const uint8_t choice = data[0];
    FuzzedWindow fuzzed{kWidths[choice % std::size(kWidths)]};
    HeadlessHost& host = fuzzed.host();
    HeadlessWindow& window = fuzzed.Show(
        "deck.wml", {reinterpret_cast<const char*>(data) + 1, size - 1}, "text/vnd.wap.wml");

    unsigned keys = choice >> kKeyShift;
    for (int press = 0; press < kPresses; ++press, keys /= 2) {
        if ((choice & kTimersBit) != 0)
            host.Advance(kTimerWait);
        const std::vector<HeadlessPage::Softkey>& softkeys = window.page.softkeys;
        if (softkeys.empty())
            break;
        THostInput input{.code = InputCode::WmlAction,
                         .target = softkeys[(keys + press) % softkeys.size()].action};
        input.frame = window.window->topFrame;
        TBrowser_SendInput(host.engine(), window.window, input);
        host.RunUntilIdle();
        DumpBoxes(*window.window->topFrame);
    }
    DumpBoxes(*window.window->topFrame);
    return 0;
}
