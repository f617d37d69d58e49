/*
 * Keeps one Watch for the process and consults it on each paint and tick until the first report,
 * which prints the time and quits. Without the variable set, both entry points do nothing. A paint
 * records the page's URL and a report needs that record, so a tick alone cannot report a page.
 */
#include "shell/app/first_screen.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "core/frame.h"
#include "platform/application.h"

namespace {

constexpr const char* kExitVariable = "BRIMLARK_EXIT_AT_FIRST_SCREEN";

using Clock = std::chrono::steady_clock;
/// Near enough to when the process began, as the statics are made before main.
const Clock::time_point kStarted = Clock::now();

struct Watch {
    bool wanted = std::getenv(kExitVariable) != nullptr;
    bool shown = false;
    TUrl painted = nullptr;  ///< The page last painted; compared, never followed.
};

Watch& TheWatch() {
    static Watch watch;
    return watch;
}

bool IsPage(const TFrame& frame) {
    return !frame.parent && TFrame_GetUrl(frame);
}

void ReportIfShown(Watch& watch, const TFrame& frame) {
    const bool laidOut = frame.view.layout.flags.has(LayoutFlag::Complete);
    // The URL must still be that of the last paint: after a move to another page, a tick has to
    // wait until the new one is painted.
    if (watch.painted != TFrame_GetUrl(frame) || !(laidOut || TView_IsScreenFilled(frame.view)))
        return;
    watch.shown = true;
    const std::chrono::duration<double, std::milli> elapsed = Clock::now() - kStarted;
    const std::string_view url = TAtom_View(watch.painted);
    std::fprintf(stderr, "brimlark: first screen of %.*s shown after %.0f ms\n",
                 static_cast<int>(url.size()), url.data(), elapsed.count());
    platform::Quit();
}

}  // namespace

void Shell_NoteFramePainted(const TFrame& frame) {
    Watch& watch = TheWatch();
    if (!watch.wanted || watch.shown || !IsPage(frame))
        return;
    // Recorded before the check, which compares against it.
    watch.painted = TFrame_GetUrl(frame);
    ReportIfShown(watch, frame);
}

void Shell_NoteFrameTicked(const TFrame* frame) {
    Watch& watch = TheWatch();
    if (watch.wanted && !watch.shown && frame && IsPage(*frame))
        ReportIfShown(watch, *frame);
}
