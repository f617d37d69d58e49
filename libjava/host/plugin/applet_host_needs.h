#pragma once
// What the applet host needs of the AWT's native side: the native event queue that carries applet
// events to the Java applet manager, the window calls put off to the start of a slice, the key
// bindings and the shut-down hooks.

#include <cstdint>
#include <string_view>

#include "libjava/kernel/vm/memory/handles.h"

struct CvKeyBinding;

/// The applet events, as the Java applet manager reads their codes.
enum class CvAppletEventCode : int32_t {
    New = 601,
    Kill = 602,
    Size = 607,
};

/// Makes the queue, once the virtual machine is up; 0 when it made it.
int32_t cvInitNativeEventQueue();
/// Queues an applet event whose x is the applet's handle, without coalescing; false when no
/// event record is free.
bool cvPostAppletEvent(CvAppletEventCode code, CvHandle applet);
/// Drops the queued applet events of one applet only, so that a page's other applets still start.
void cvFlushAppletEvents(CvHandle applet);
/// True when no event waits for an event thread.
bool cvEventQueueIdle();
/// Runs the window calls that natives put off; called at the start of each slice.
void cvRunDeferredCalls();
/// The toolkit's hooks around the virtual machine's stop; the second also frees the audio device.
void cvAwtPreShutdown();
void cvAwtShutdown();

/// Reads "keybind.conf"; what it cannot read binds nothing (false when it dropped every binding).
bool cvParseKeyBindings(std::string_view text);
/// The bindings of an applet's class, or none.
const CvKeyBinding* cvFindKeyBinding(const char* code);
void cvFreeKeyBindings();
