#pragma once
// The device's screen layout: where the task bar lies and what room the work area leaves. While
// one of the plug-in's top-level windows is active the task bar is squeezed into the bottom-left
// corner, so that the window can use the whole screen; otherwise it runs along the top.
//
// The desktop has no task bar window to move: here the layout is the plug-in's record of the
// device's work area, which top-level windows and their menu bars keep to.

#include "platform/geometry.h"

enum class CvAwtScreenLayout { Normal, FullScreen };

/// Where the task bar and the work area lie in a layout on a screen of that size.
struct CvAwtLayoutPlaces {
    platform::Rect taskBar;
    platform::Rect workArea;
    bool operator==(const CvAwtLayoutPlaces&) const = default;
};
CvAwtLayoutPlaces cvAwtLayoutPlaces(CvAwtScreenLayout layout, platform::Size screen);

/// Applies the full-screen layout.
void cvAwtFullScreenLayout();
/// Applies the normal layout: the task bar along the top, the work area below it. Also at the
/// toolkit's shut-down.
void cvAwtRestoreTaskBar();
CvAwtScreenLayout cvAwtCurrentLayout();
/// The current layout on the current screen.
CvAwtLayoutPlaces cvAwtCurrentPlaces();
/// The full-screen layout while one of the plug-in's top-level windows is active, else the normal.
void cvAwtCheckTaskBar();
