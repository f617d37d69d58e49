#include "libjava/awt/audio/audio_clips.h"

#include <algorithm>
#include <array>
#include <limits>
#include <new>

namespace {

constexpr uint8_t kMulawSignBit = 0x80;
constexpr int kMulawExponentShift = 4;
constexpr uint8_t kMulawExponentMask = 0x07;
constexpr uint8_t kMulawMantissaMask = 0x0f;
constexpr int kMulawMantissaShift = 3;
// G.711 adds this bias before it compresses a sample, so the expansion takes it off again.
constexpr int32_t kMulawBias = 132;

/// (bias << exponent) - bias, the smallest magnitude of each of the eight segments.
constexpr std::array<int32_t, 8> kMulawSegmentBases = [] {
    std::array<int32_t, 8> bases{};
    for (int exponent = 0; exponent < 8; ++exponent)
        bases[exponent] = (kMulawBias << exponent) - kMulawBias;
    return bases;
}();

int16_t Saturated(int32_t sum) {
    return static_cast<int16_t>(std::clamp<int32_t>(sum, std::numeric_limits<int16_t>::min(),
                                                    std::numeric_limits<int16_t>::max()));
}

/// With one clip active its samples are copied; with more they are added, and a sum beyond the
/// 16-bit range is held at its end rather than wrapped round to the other sign.
void cvAudioPutSamples(std::span<int16_t> into, std::span<const int16_t> samples, bool onlyClip) {
    if (onlyClip) {
        std::copy(samples.begin(), samples.end(), into.begin());
        return;
    }
    for (size_t i = 0; i < samples.size(); ++i)
        into[i] = Saturated(int32_t{into[i]} + samples[i]);
}

uint32_t cvAudioMixClip(CvAudioClip*& head, CvAudioClip& clip,
                        std::span<int16_t, kCvAudioBufferSamples> buffer, bool onlyClip) {
    const std::span<const int16_t> samples{clip.samples};
    if (clip.mode == CvAudioMode::Once) {
        const uint32_t count = std::min(clip.total() - clip.position, kCvAudioBufferSamples);
        cvAudioPutSamples(buffer, samples.subspan(clip.position, count), onlyClip);
        clip.position += count;
        if (clip.position >= clip.total())
            cvAudioUnlink(head, &clip);
        return count;
    }
    // A looped clip of no samples would never fill the buffer; it gives nothing and leaves.
    if (clip.total() == 0) {
        cvAudioUnlink(head, &clip);
        return 0;
    }
    uint32_t filled = 0;
    for (;;) {
        const uint32_t run = std::min(kCvAudioBufferSamples - filled, clip.total() - clip.position);
        cvAudioPutSamples(buffer.subspan(filled), samples.subspan(clip.position, run), onlyClip);
        filled += run;
        if (filled == kCvAudioBufferSamples) {
            clip.position += run;
            return filled;
        }
        clip.position = 0;
    }
}

}  // namespace

int16_t cvMulawToLinear(uint8_t byte) {
    const uint8_t code = static_cast<uint8_t>(~byte);
    const int exponent = (code >> kMulawExponentShift) & kMulawExponentMask;
    const int32_t mantissa = code & kMulawMantissaMask;
    const int32_t magnitude = (mantissa << (kMulawMantissaShift + exponent)) +
                              kMulawSegmentBases[static_cast<size_t>(exponent)];
    return static_cast<int16_t>((code & kMulawSignBit) ? -magnitude : magnitude);
}

CvAudioClip* cvAudioNewClip(std::span<const uint8_t> bytes, uint32_t capacity) {
    if (bytes.size() > capacity)
        return nullptr;
    auto* clip = new (std::nothrow) CvAudioClip;
    if (!clip)
        return nullptr;
    try {
        clip->samples.resize(capacity);
    } catch (const std::bad_alloc&) {
        delete clip;
        return nullptr;
    }
    const uint32_t first = capacity - static_cast<uint32_t>(bytes.size());
    std::transform(bytes.begin(), bytes.end(), clip->samples.begin() + first, cvMulawToLinear);
    clip->position = first;
    return clip;
}

void cvAudioDeleteClip(CvAudioClip* clip) {
    delete clip;
}

bool cvAudioListHolds(const CvAudioClip* head, const CvAudioClip* clip) {
    for (const CvAudioClip* at = head; at; at = at->next) {
        if (at == clip)
            return true;
    }
    return false;
}

void cvAudioUnlink(CvAudioClip*& head, CvAudioClip* clip) {
    for (CvAudioClip** link = &head; *link; link = &(*link)->next) {
        if (*link == clip) {
            *link = clip->next;
            clip->next = nullptr;
            return;
        }
    }
}

uint32_t cvAudioMixBuffer(CvAudioClip*& head, std::span<int16_t, kCvAudioBufferSamples> buffer) {
    if (!head)
        return 0;
    const bool onlyClip = !head->next;
    std::fill(buffer.begin(), buffer.end(), int16_t{0});
    uint32_t longest = 0;
    for (CvAudioClip* clip = head; clip;) {
        // A clip that ends here leaves the list, so its successor is read first.
        CvAudioClip* next = clip->next;
        longest = std::max(longest, cvAudioMixClip(head, *clip, buffer, onlyClip));
        clip = next;
    }
    return longest;
}
