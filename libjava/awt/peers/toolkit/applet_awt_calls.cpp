/*
 * Bundles the AWT functions that the applet host calls into one constant table and hands out a
 * reference to it, so callers share the same table.
 */
#include "libjava/host/plugin/applet_host_needs.h"

#include "libjava/awt/peers/awt_peer.h"
#include "libjava/awt/peers/events/key_bindings.h"
#include "libjava/awt/peers/events/native_event_queue.h"
#include "libjava/awt/peers/toolkit/toolkit_hooks.h"

namespace {

// Entries match members by position; keep their order.
constexpr CvAppletAwtCalls kAppletAwtCalls{
    cvInitNativeEventQueue, cvPostAppletEvent, cvFlushAppletEvents, cvEventQueueIdle,
    cvRunDeferredCalls,     cvAwtPreShutdown,  cvAwtShutdown,       cvParseKeyBindings,
    cvFindKeyBinding,       cvFreeKeyBindings, cvKeyBindingId,
};

}  // namespace

const CvAppletAwtCalls& cvAwtAppletCalls() {
    return kAppletAwtCalls;
}
