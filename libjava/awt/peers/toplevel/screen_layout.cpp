#include "libjava/awt/peers/toplevel/screen_layout.h"

#include "libjava/awt/peers/toplevel/top_level_wnd.h"
#include "platform/application.h"
#include "platform/window.h"

namespace {

/// The task bar's height along the top, and the strip at the bottom that it shares with a
/// frame's menu bar when squeezed, where it is as wide as that strip is high.
constexpr int kTaskBarHeight = 26;
constexpr int kBottomStrip = 25;

CvAwtScreenLayout gLayout = CvAwtScreenLayout::Normal;

}  // namespace

CvAwtLayoutPlaces cvAwtLayoutPlaces(CvAwtScreenLayout layout, platform::Size screen) {
    if (layout == CvAwtScreenLayout::FullScreen) {
        const int stripTop = screen.height - kBottomStrip;
        // The squeezed bar keeps its full height below the screen's edge, as the device does.
        return {.taskBar = {0, stripTop, kBottomStrip, screen.height - 1},
                .workArea = {0, 0, screen.width, stripTop}};
    }
    return {.taskBar = {0, 0, screen.width, kTaskBarHeight},
            .workArea = {0, kTaskBarHeight, screen.width, screen.height - kTaskBarHeight}};
}

void cvAwtFullScreenLayout() {
    gLayout = CvAwtScreenLayout::FullScreen;
}

void cvAwtRestoreTaskBar() {
    gLayout = CvAwtScreenLayout::Normal;
}

CvAwtScreenLayout cvAwtCurrentLayout() {
    return gLayout;
}

CvAwtLayoutPlaces cvAwtCurrentPlaces() {
    return cvAwtLayoutPlaces(gLayout, platform::Screen().ClientSize());
}

void cvAwtCheckTaskBar() {
    if (CAwtTopLevelWnd::Active())
        cvAwtFullScreenLayout();
    else
        cvAwtRestoreTaskBar();
}
