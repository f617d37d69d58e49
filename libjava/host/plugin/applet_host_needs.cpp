#include "libjava/host/plugin/applet_host_needs.h"

namespace {

/// Answers what the host expects of an AWT that has nothing to do.
constexpr int32_t kNoEventQueue = -1;

constexpr CvAppletAwtCalls kNoAwt{
    [] { return kNoEventQueue; },
    [](CvAppletEventCode, CvHandle) { return false; },
    [](CvHandle) {},
    [] { return true; },
    [] {},
    [] {},
    [] {},
    [](std::string_view) { return false; },
    [](const char*) -> const CvKeyBinding* { return nullptr; },
    [] {},
    [](const CvKeyBinding*) { return 0; },
};

const CvAppletAwtCalls* gAwt = &kNoAwt;

}  // namespace

void cvSetAppletAwtCalls(const CvAppletAwtCalls* calls) {
    gAwt = calls ? calls : &kNoAwt;
}

const CvAppletAwtCalls& cvAppletAwt() {
    return *gAwt;
}
