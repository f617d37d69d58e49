#include "libjava/awt/peers/toolkit/toolkit_hooks.h"

#include "libjava/awt/draw/fonts.h"
#include "libjava/awt/peers/awt_peer.h"
#include "libjava/awt/peers/neighbours/audio_hooks.h"
#include "libjava/awt/peers/toplevel/modal_dialogs.h"
#include "libjava/awt/peers/toplevel/screen_layout.h"

void cvAwtToolkitStartHook() {
    cvAwtInitFontMap();
}

void cvAwtToolkitStopHook() {}

void cvAwtPreShutdown() {}

// The plug-in may be unloaded and loaded again: nothing of this run's queue, validation, deferred
// calls, key releases or input state may outlive it.
void cvAwtShutdown() {
    cvAwtEndAllModalStates();
    cvAwtStopPeers();
    cvAwtRestoreTaskBar();
    cvAudioFreeDevice();
    cvAudioForgetPlayer();
}
