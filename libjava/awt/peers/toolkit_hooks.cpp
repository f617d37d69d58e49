/*
 * Ties toolkit start to the font map and shut-down to the task bar and audio; the other hooks do
 * nothing.
 */
#include "libjava/awt/peers/toolkit_hooks.h"

#include "libjava/awt/peers/audio_hooks.h"
#include "libjava/awt/peers/font_map.h"
#include "libjava/awt/peers/task_bar.h"

void cvAwtToolkitStartHook() {
    cvAwtInitFontMap();
}

void cvAwtToolkitStopHook() {}

void cvAwtPreShutdown() {}

void cvAwtShutdown() {
    cvAwtRestoreTaskBar();
    cvAudioFreeDevice();
    cvAudioForgetPlayer();
}
