#include "core/frames/first_screen.h"

#include <algorithm>

#include "base/port/system.h"
#include "core/frame.h"
#include "core/frames/frame_gfx.h"
#include "core/window.h"

namespace {

/// A page that is slow to fill its window, such as one that waits for the network, is painted and
/// its images are decoded as they come once this has passed.
constexpr Millis kLongestFirstScreenWait = 250;

}  // namespace

void TFrame_BeginFirstScreen(TFrame& frame) {
    frame.flags.clear({FrameFlag::FirstScreenShown, FrameFlag::PaintHeld});
    frame.documentOpened = TPlat_GetTickCount();
}

bool TFrame_AwaitsFirstScreen(const TFrame& frame) {
    if (frame.flags.has(FrameFlag::FirstScreenShown) || !frame.shown || frame.isFrameset() ||
        frame.window->viewSwitches.has(ViewSwitch::DisplayOff))
        return false;
    const TView& view = frame.view;
    return !view.layout.flags.has(LayoutFlag::Complete) && !TView_IsScreenFilled(view) &&
           TPlat_MillisSince(frame.documentOpened) < kLongestFirstScreenWait;
}

bool TFrame_HoldPaint(TFrame& frame) {
    if (!frame.flags.has(FrameFlag::InTick))
        return false;
    if (TFrame_AwaitsFirstScreen(frame)) {
        frame.flags.set(FrameFlag::PaintHeld);
        return true;
    }
    // Everything is painted now, what waited with it.
    frame.flags.set(FrameFlag::FirstScreenShown);
    frame.flags.clear(FrameFlag::PaintHeld);
    return false;
}

Millis TFrame_EndFirstScreenTick(TFrame& frame, bool awaited, Millis wait) {
    const bool awaits = TFrame_AwaitsFirstScreen(frame);
    if (frame.flags.has(FrameFlag::PaintHeld) && (!awaits || wait > kTickNow)) {
        frame.flags.clear(FrameFlag::PaintHeld);
        TFrame_GfxRepaint(frame);
    }
    // The images that waited for the first screen are decoded in the next tick.
    if (awaited && !awaits)
        return kTickNow;
    if (awaits)
        return std::min(wait, kLongestFirstScreenWait - TPlat_MillisSince(frame.documentOpened));
    return wait;
}
