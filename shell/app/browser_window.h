#pragma once

#include "shell/app/page_wnd.h"
#include "shell/app/pref.h"

/// Percentages are given to the engine over this.
inline constexpr int kFullScale = 100;

/// One of the browser's windows: an engine window and the page window of its top frame.
class CBrowserWindow : public THostWindow {
public:
    explicit CBrowserWindow(platform::Window& view) : container{view} {}

    /// The page window of the frame that has the focus; null when none has.
    CPageWnd* GetPageWnd();

    TWindow* engineWindow = nullptr;
    CContainerWnd container;
    CPageWnd page{container};
    int zoom = kFullScale;
    TextSize textSize = TextSize::Medium;
};
