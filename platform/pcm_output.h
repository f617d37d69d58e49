#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <span>

// Sound output of 16-bit signed samples, one channel, 8000 a second. Buffers are queued and
// played in order; each is marked done when its samples have gone out, and its owner polls the
// mark to know when it may fill the buffer again.
//
// Where the sound goes is chosen when an output opens, by BRIMLARK_AUDIO:
//   (unset)  the ALSA default device; where it does not open, samples are discarded at the pace
//            at which they would have been heard, so that callers see the same timing;
//   NONE     discarded at that pace, without trying a device;
//   FILE     written at that pace to a WAV file, at the path in BRIMLARK_AUDIO_FILE (by
//            default "brimlark-audio.wav" in the current folder).

namespace platform {

inline constexpr uint32_t kPcmSamplesPerSecond = 8000;

/// One buffer of samples queued on an output. The samples stay the caller's and must live until
/// the buffer is done.
struct PcmBuffer {
    std::span<const int16_t> samples;
    /// Set by the output once the samples are played (or dropped by Reset); cleared by Queue.
    std::atomic<bool> done{false};
};

/// Where the samples of an output go.
enum class PcmSinkKind : uint8_t {
    Device,   // the sound device
    Discard,  // nowhere, at the real pace
    File,     // a WAV file, at the real pace
};

class PcmOutput {
public:
    virtual ~PcmOutput() = default;

    /// Queues a buffer behind those already queued. False when the output can play no more.
    [[nodiscard]] virtual bool Queue(PcmBuffer& buffer) = 0;
    /// Stops at once: every queued buffer is marked done, played or not.
    virtual void Reset() = 0;

    virtual PcmSinkKind sink() const = 0;
};

/// Opens the output that BRIMLARK_AUDIO chooses; null when a WAV file cannot be created. Closing
/// (destroying) the output drops what is queued and finishes the file.
std::unique_ptr<PcmOutput> OpenPcmOutput();

}  // namespace platform
