// Placeholder until audio clip playback arrives: no device is opened, so none is freed.

#include "libjava/awt/peers/neighbours/audio_hooks.h"

void cvAudioFreeDevice() {}
void cvAudioForgetPlayer() {}
