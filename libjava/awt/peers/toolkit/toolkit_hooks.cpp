#include "libjava/awt/peers/toolkit/toolkit_hooks.h"

#include "libjava/awt/draw/fonts.h"
#include "libjava/awt/peers/neighbours/audio_hooks.h"
#include "libjava/awt/peers/neighbours/task_bar.h"
#include "libjava/host/files/system_language.h"

void cvAwtToolkitStartHook() {
    cvAwtInitFontMap(cvOsUserIsJapanese());
}

void cvAwtToolkitStopHook() {}

void cvAwtPreShutdown() {}

void cvAwtShutdown() {
    cvAwtRestoreTaskBar();
    cvAudioFreeDevice();
    cvAudioForgetPlayer();
}
