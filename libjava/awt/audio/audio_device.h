#pragma once
// The process's one audio device: the sound output, its four queued buffers and the list of
// active clips, fed by a player thread that mixes the clips. Every function here runs on the
// virtual machine's thread; the device's lock is taken only inside activation, removal and the
// streaming write, which share the clips with the player.

#include <cstdint>
#include <span>

#include "libjava/awt/audio/audio_clips.h"

/// Samples that the streaming clip of sun/audio's AudioDevice queues at most.
inline constexpr uint32_t kCvAudioStreamSamples = 4096;

/// What the device calls answer.
enum class CvAudioStatus : int32_t {
    Done = 0,
    NoDevice = -1,
    /// The streaming clip is full (cvAudioPlayerWrite).
    QueueFull = -2,
};

/// Makes the device and starts its player, unless it exists. NoDevice when it cannot be made, and
/// then nothing of it is left.
[[nodiscard]] CvAudioStatus cvAudioOpenDevice();
/// Stops the player (waiting for it to end), closes the output and frees the device; nothing
/// without one. The clips stay their owners'.
void cvAudioFreeDevice();
bool cvAudioDeviceExists();

/// Removes the clip from the active list, then frees it. Null is ignored.
void cvAudioFreeClip(CvAudioClip* clip);

/// Puts the clip in the active list in `mode`, from its first sample when `restart`; a clip that
/// is already there changes in place. A clip of no samples is not listed.
CvAudioStatus cvAudioActivateClip(CvAudioClip& clip, CvAudioMode mode, bool restart);
inline CvAudioStatus cvAudioPlayClip(CvAudioClip& clip) {
    return cvAudioActivateClip(clip, CvAudioMode::Once, true);
}
inline CvAudioStatus cvAudioLoopClip(CvAudioClip& clip) {
    return cvAudioActivateClip(clip, CvAudioMode::Loop, true);
}
/// Takes the clip out of the active list; a clip that is not in it is left alone.
CvAudioStatus cvAudioRemoveClip(CvAudioClip& clip);
inline CvAudioStatus cvAudioStopClip(CvAudioClip& clip) {
    return cvAudioRemoveClip(clip);
}

/// Appends μ-law bytes to a streaming clip, as many as it has room for, and activates it: the
/// number taken, or NoDevice.
int32_t cvAudioStreamWrite(CvAudioClip& clip, std::span<const uint8_t> bytes);

// The users of the device: each AudioC from its constructor, and each open streaming player.

/// Counts one more user of the device, opening it; on failure no user is left.
void cvAudioUseDevice();
/// Releases one user; when the last goes the device is freed.
void cvAudioReleaseDevice();
int32_t cvAudioUserCount();

/// Opens the device for the streaming player and gives it its clip (the one it had, when it was
/// opened before and not closed): 1, or -1 when it failed.
int32_t cvAudioOpenPlayer();
/// Bytes of the streaming player taken (> 0), QueueFull when none could be, NoDevice when there
/// is no streaming clip or the write fails.
int32_t cvAudioPlayerWrite(std::span<const uint8_t> bytes);
/// Whether the streaming player's samples are still being mixed or queued buffers are still
/// going out: closing now would cut off the end of what was written.
bool cvAudioPlayerDraining();
/// Frees the streaming clip, then releases one user. The host calls it at plug-in shutdown too.
void cvAudioCloseDevice();

/// At shutdown, once the virtual machine has stopped: frees the streaming clip and forgets the
/// users, after cvAudioFreeDevice.
void cvAudioForgetPlayer();
