#pragma once
// Audio clips and how the player mixes them: a clip is a run of 16-bit samples with a play
// position, and the active clips form a list that each buffer of output is mixed from. Nothing
// here locks: the device calls these under its lock.

#include <cstdint>
#include <span>
#include <vector>

/// Samples in each buffer that the player mixes and queues: 256 ms of sound.
inline constexpr uint32_t kCvAudioBufferSamples = 2048;

enum class CvAudioMode : uint32_t {
    Once,
    Loop,
};

/// One clip. Samples before `position` are not played; a clip is exhausted when the position
/// reaches the end. Owned by whoever made it (an AudioC's `id`, or the streaming player).
struct CvAudioClip {
    std::vector<int16_t> samples;
    uint32_t position = 0;
    CvAudioMode mode = CvAudioMode::Once;
    /// The next clip of the active list.
    CvAudioClip* next = nullptr;

    uint32_t total() const { return static_cast<uint32_t>(samples.size()); }
};

/// The G.711 μ-law expansion of one byte, in -32124 to 32124.
int16_t cvMulawToLinear(uint8_t byte);

/// A clip of `capacity` samples whose last `bytes.size()` are decoded from μ-law `bytes` and
/// which starts at the first of them; null when out of memory or when the bytes do not fit.
CvAudioClip* cvAudioNewClip(std::span<const uint8_t> bytes, uint32_t capacity);
/// Frees a clip that is in no list.
void cvAudioDeleteClip(CvAudioClip* clip);

/// Whether the clip is in the list that starts at `head`.
bool cvAudioListHolds(const CvAudioClip* head, const CvAudioClip* clip);
/// Takes the clip out of the list; a clip that is not in it is left alone.
void cvAudioUnlink(CvAudioClip*& head, CvAudioClip* clip);

/// Mixes the active clips into `buffer`, advancing them and unlinking the play-once clips that
/// end; answers the most samples that any clip gave, 0 (buffer untouched) with none active.
uint32_t cvAudioMixBuffer(CvAudioClip*& head, std::span<int16_t, kCvAudioBufferSamples> buffer);
