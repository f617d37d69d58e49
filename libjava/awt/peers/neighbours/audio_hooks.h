#pragma once
// What the toolkit's shut-down asks of audio playback.

/// Frees the audio device and forgets the player of the audio natives.
void cvAudioFreeDevice();
void cvAudioForgetPlayer();
