#pragma once
// What the placeholder AWT queue holds, for the applet host's tests. Goes with
// awt_placeholder.cpp.

#include <vector>

#include "libjava/host/plugin/applet_host_needs.h"

struct CvPendingAppletEvent {
    CvAppletEventCode code;
    CvHandle applet;
};

std::vector<CvPendingAppletEvent> cvPendingAppletEvents();
