#pragma once
// What the AWT asks of the applet host that drives it, and the host's window ids. The plug-in's
// host answers each call; a test may put calls of its own in their place.

#include <cstdint>

namespace platform {
class Window;
}

/// Calls in the place of the host's; a null one leaves the host's.
struct CvAwtHostCalls {
    uint32_t (*tickCount)();
    void (*armTimerNow)();
    void (*runSliceNow)();
};
void cvAwtSetHostCalls(const CvAwtHostCalls& calls);

/// Arms the host's timer for a slice as soon as the browser can run one.
void cvAwtArmHostTimer();
/// Runs one slice of the virtual machine now, so that Java sees input at once; nothing while the
/// plug-in has no virtual machine.
void cvAwtRunSliceNow();
/// Has the slice driver wake the event thread between run-loop calls. The applet host has it run
/// the deferred window calls (cvRunDeferredCalls) at the start of each slice.
void cvAwtInstallSliceHooks();

/// The tick count of the host calls.
uint32_t cvAwtTicks();

/// The 32-bit id of a platform window, as Java and the applet host hold it; 0 when the table is
/// full. The id names the window until cvAwtForgetWindow, which its owner calls before it goes.
uint32_t cvAwtWindowId(platform::Window& window);
/// The window of a live id, or null.
platform::Window* cvAwtFindWindow(uint32_t id);
void cvAwtForgetWindow(uint32_t id);
