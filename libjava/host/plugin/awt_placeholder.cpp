// The AWT's native side until its event queue, deferred calls and toolkit land: applet events
// wait in a plain list that nothing reads, there are no deferred calls, and the shut-down hooks
// have nothing to close. This file goes when they land.

#include <algorithm>
#include <vector>

#include "libjava/host/plugin/applet_host_needs.h"
#include "libjava/host/plugin/awt_placeholder.h"

namespace {

std::vector<CvPendingAppletEvent>& Queue() {
    static std::vector<CvPendingAppletEvent> queue;
    return queue;
}

}  // namespace

void cvInitNativeEventQueue() {
    Queue().clear();
}

bool cvPostAppletEvent(CvAppletEventCode code, CvHandle applet) {
    Queue().push_back({code, applet});
    return true;
}

void cvFlushAppletEvents(CvHandle applet) {
    std::erase_if(Queue(),
                  [&](const CvPendingAppletEvent& event) { return event.applet == applet; });
}

bool cvEventQueueIdle() {
    return true;
}

void cvRunDeferredCalls() {}
void cvAwtPreShutdown() {}

void cvAwtShutdown() {
    Queue().clear();
}

void cvAudioCloseDevice() {}

std::vector<CvPendingAppletEvent> cvPendingAppletEvents() {
    return Queue();
}

void cvParseKeyBindings(std::string_view) {}

const CvKeyBinding* cvFindKeyBinding(const char*) {
    return nullptr;
}

void cvFreeKeyBindings() {}
