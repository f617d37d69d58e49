#pragma once
// What the applet host needs of the AWT's native side: the native event queue that carries applet
// events to the Java applet manager, the window calls put off to the start of a slice, the key
// bindings and the shut-down hooks. The host reaches them through one table, which the AWT fills:
// a program may link the host alone and load the AWT only when a Java program first needs it.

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

struct CvAppletAwtCalls {
    /// Makes the queue, once the virtual machine is up; 0 when it made it.
    int32_t (*initNativeEventQueue)();
    /// Queues an applet event whose x is the applet's handle, without coalescing; false when no
    /// event record is free.
    bool (*postAppletEvent)(CvAppletEventCode code, CvHandle applet);
    /// Drops the queued applet events of one applet only, so that a page's other applets still
    /// start.
    void (*flushAppletEvents)(CvHandle applet);
    /// True when no event waits for an event thread.
    bool (*eventQueueIdle)();
    /// Runs the window calls that natives put off; called at the start of each slice.
    void (*runDeferredCalls)();
    /// The toolkit's hooks around the virtual machine's stop; the second also frees the audio
    /// device.
    void (*preShutdown)();
    void (*shutdown)();
    /// Reads "keybind.conf"; what it cannot read binds nothing (false when it dropped every
    /// binding).
    bool (*parseKeyBindings)(std::string_view text);
    /// The bindings of an applet's class, or none.
    const CvKeyBinding* (*findKeyBinding)(const char* code);
    void (*freeKeyBindings)();
    /// A binding as Java holds it: its place in the list from 1, 0 for none.
    int32_t (*keyBindingId)(const CvKeyBinding* binding);
};

/// Installs the AWT's table (cvAwtAppletCalls, where the AWT is linked); null for none.
void cvSetAppletAwtCalls(const CvAppletAwtCalls* calls);
/// The installed table. Without one the host goes without an AWT: the queue is never made, no
/// applet event is queued, nothing is put off and no key is bound.
const CvAppletAwtCalls& cvAppletAwt();
