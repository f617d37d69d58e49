// How the player mixes clips into its buffers: μ-law expansion, copying one clip, adding several
// with saturation, the ends of play-once clips and the wrap of looped ones.

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <vector>

#include "libjava/awt/audio/audio_clips.h"

namespace {

using Buffer = std::array<int16_t, kCvAudioBufferSamples>;

// A clip made by cvAudioNewClip is ended by cvAudioDeleteClip. The lists that the tests link are
// raw pointers and own nothing.
struct ClipDeleter {
    void operator()(CvAudioClip* clip) const { cvAudioDeleteClip(clip); }
};
using Clip = std::unique_ptr<CvAudioClip, ClipDeleter>;

/// A clip whose samples are given as they are, started at its first.
Clip ClipOf(std::vector<int16_t> samples, CvAudioMode mode) {
    // The size is read before the move below empties the vector. A new clip starts at its length
    // less its byte count, so one given no bytes needs its position set back to 0.
    Clip clip{cvAudioNewClip({}, static_cast<uint32_t>(samples.size()))};
    clip->samples = std::move(samples);
    clip->position = 0;
    clip->mode = mode;
    return clip;
}

std::vector<int16_t> Counting(uint32_t count) {
    std::vector<int16_t> samples(count);
    // Each sample is its own index, so a value found in a buffer tells which position it was
    // copied from. This holds up to 32767.
    for (uint32_t i = 0; i < count; ++i)
        samples[i] = static_cast<int16_t>(i);
    return samples;
}

TEST(AudioMixing, ExpandsMulawAsG711Does) {
    // The bytes are stored inverted, and a set top bit means positive. 0xf0 inverts to 0x0f, step
    // 15 of the first segment: 15 * 8 = 120. 0xef inverts to 0x10, the start of the next segment:
    // (132 << 1) - 132 = 132.
    const struct {
        uint8_t byte;
        int16_t sample;
    } cases[] = {
        {0xff, 0},  {0x00, -32124}, {0x80, 32124}, {0x7f, 0},     {0xfe, 8},
        {0x7e, -8}, {0xef, 132},    {0xf0, 120},   {0x90, 15996}, {0x10, -15996},
    };
    for (auto [byte, sample] : cases)
        EXPECT_EQ(cvMulawToLinear(byte), sample) << int{byte};
}

TEST(AudioMixing, ANewClipHoldsItsBytesAtTheEndAndStartsAtTheFirst) {
    const uint8_t bytes[] = {0x80, 0xff, 0x00};
    Clip clip{cvAudioNewClip(bytes, 5)};
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->samples, (std::vector<int16_t>{0, 0, 32124, 0, -32124}));
    EXPECT_EQ(clip->position, 2u);
    // Three bytes do not fit in two samples: the answer is null, not a shortened clip.
    EXPECT_EQ(cvAudioNewClip(bytes, 2), nullptr);
}

TEST(AudioMixing, OneClipIsCopiedAndItsLastBufferIsAsLongAsWhatRemains) {
    Clip clip = ClipOf(Counting(kCvAudioBufferSamples + 100), CvAudioMode::Once);
    // The mixer changes head itself when a clip ends, while the unique_ptr goes on owning the
    // clip.
    CvAudioClip* head = clip.get();
    Buffer buffer;
    ASSERT_EQ(cvAudioMixBuffer(head, buffer), kCvAudioBufferSamples);
    EXPECT_EQ(buffer[0], 0);
    EXPECT_EQ(buffer[kCvAudioBufferSamples - 1], kCvAudioBufferSamples - 1);
    EXPECT_EQ(head, clip.get());
    ASSERT_EQ(cvAudioMixBuffer(head, buffer), 100u);
    EXPECT_EQ(buffer[99], kCvAudioBufferSamples + 99);
    EXPECT_EQ(head, nullptr) << "a clip that has ended leaves the list";
    EXPECT_EQ(cvAudioMixBuffer(head, buffer), 0u);
}

TEST(AudioMixing, ALoopedClipWrapsToItsStartWithinABuffer) {
    Clip clip = ClipOf(Counting(3000), CvAudioMode::Loop);
    CvAudioClip* head = clip.get();
    Buffer first, second;
    ASSERT_EQ(cvAudioMixBuffer(head, first), kCvAudioBufferSamples);
    ASSERT_EQ(cvAudioMixBuffer(head, second), kCvAudioBufferSamples);
    for (uint32_t i = 0; i < kCvAudioBufferSamples; ++i)
        ASSERT_EQ(first[i], static_cast<int16_t>(i)) << i;
    for (uint32_t i = 0; i < kCvAudioBufferSamples; ++i) {
        // The second buffer starts at sample 2048, so sample 2999 is at i = 951 and sample 0
        // follows at i = 952.
        const uint32_t at = kCvAudioBufferSamples + i;
        ASSERT_EQ(second[i], static_cast<int16_t>(at < 3000 ? at : at - 3000)) << i;
    }
    // Two buffers of 2048 take 4096 samples, and 4096 - 3000 = 1096.
    EXPECT_EQ(clip->position, 1096u);
    EXPECT_EQ(head, clip.get());
}

TEST(AudioMixing, ALoopedClipShorterThanABufferRepeatsAndOneOfNoSamplesLeaves) {
    Clip shortClip = ClipOf({1, 2, 3}, CvAudioMode::Loop);
    CvAudioClip* head = shortClip.get();
    Buffer buffer;
    ASSERT_EQ(cvAudioMixBuffer(head, buffer), kCvAudioBufferSamples);
    // 2047 % 3 is 1, so the last sample is the clip's second one, 2.
    EXPECT_EQ(buffer[kCvAudioBufferSamples - 1], 1 + (kCvAudioBufferSamples - 1) % 3);

    // Wrapping a clip of no samples could never fill a buffer, so it has to leave the list even
    // though it is looped.
    Clip empty = ClipOf({}, CvAudioMode::Loop);
    head = empty.get();
    EXPECT_EQ(cvAudioMixBuffer(head, buffer), 0u);
    EXPECT_EQ(head, nullptr);
}

TEST(AudioMixing, ClipsSoundingTogetherAreAddedAndHeldAtTheEndsOfTheRange) {
    const struct {
        int16_t a, b, mixed;
    } cases[] = {
        {1000, -300, 700},
        {30000, 30000, 32767},
        {-30000, -30000, -32768},
        {32767, -32768, -1},
    };
    for (auto [a, b, mixed] : cases) {
        // The first clip is one sample longer, so buffer[0] holds the sum and buffer[1] the first
        // clip alone.
        Clip first = ClipOf({a, a}, CvAudioMode::Once);
        Clip second = ClipOf({b}, CvAudioMode::Once);
        first->next = second.get();
        CvAudioClip* head = first.get();
        Buffer buffer;
        ASSERT_EQ(cvAudioMixBuffer(head, buffer), 2u);
        EXPECT_EQ(buffer[0], mixed) << a << " + " << b;
        EXPECT_EQ(buffer[1], a) << "past the shorter clip";
        EXPECT_EQ(head, nullptr) << "both clips ended in the same buffer";
    }
}

TEST(AudioMixing, UnlinkingAClipNotInTheListLeavesTheListAlone) {
    Clip a = ClipOf({1}, CvAudioMode::Once), b = ClipOf({2}, CvAudioMode::Once),
         c = ClipOf({3}, CvAudioMode::Once);
    a->next = b.get();
    CvAudioClip* head = a.get();
    // Clip c was never linked, so the search for it runs through the whole list and must change
    // neither head nor a link.
    cvAudioUnlink(head, c.get());
    EXPECT_TRUE(cvAudioListHolds(head, a.get()) && cvAudioListHolds(head, b.get()));
    cvAudioUnlink(head, b.get());
    EXPECT_EQ(head, a.get());
    EXPECT_EQ(a->next, nullptr);
}

}  // namespace
