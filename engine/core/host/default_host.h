// Host tables that draw nothing, for windows that nobody sees.
//
// They report a screen of 640 x 480 on which every character is one pixel wide, so that loading
// and layout run as they do on a real one. A host may copy them and replace what it needs.
#pragma once

#include "layout/canvas/sub_window_funcs.h"

struct TBrowser;

extern const THostGraphicsFuncs TDefaultHostGraphicsFuncs;
extern const THostSubWindowFuncs TDefaultHostSubWindowFuncs;

/// Makes them the engine's HostTables::Offscreen.
void TBrowser_InstallDefaultHostFuncs(TBrowser& engine);
