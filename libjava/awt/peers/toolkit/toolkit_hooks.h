#pragma once
// The toolkit's hooks: at every toolkit start and stop, and around the virtual machine's
// shut-down, which the applet host calls.

struct CvAppletAwtCalls;

/// Builds the logical font map.
void cvAwtToolkitStartHook();
void cvAwtToolkitStopHook();
/// Before the virtual machine stops.
void cvAwtPreShutdown();
/// After it stopped: the peers' state and the event queue are reset, the task bar and work area
/// come back, the audio device is freed.
void cvAwtShutdown();

/// The AWT's side of the applet host, for cvSetAppletAwtCalls: the plug-in installs it at its
/// start, the AWT module when it loads.
const CvAppletAwtCalls& cvAwtAppletCalls();
