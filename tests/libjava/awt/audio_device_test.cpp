// The audio device as its natives drive it, over an output that discards at the real pace: its
// users, the streaming clip's queue, and what survives an output that cannot be opened.

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "libjava/awt/audio/audio_device.h"

namespace {

// Drives the audio device through its free functions and checks when it comes and goes. Each use
// of the device and each open of the player counts as a user, and the device lives until the last
// one is given up or a shutdown frees it. Device and player are shared by the whole process, so
// the fixture picks an output without sound before each test and clears everything afterwards.
class AudioDevice : public ::testing::Test {
protected:
    void SetUp() override { setenv("BRIMLARK_AUDIO", "NONE", 1); }
    // Runs after a failed assertion too, so users left over and changed variables do not reach the
    // next test.
    void TearDown() override {
        cvAudioFreeDevice();
        cvAudioForgetPlayer();
        unsetenv("BRIMLARK_AUDIO");
        unsetenv("BRIMLARK_AUDIO_FILE");
    }
};

// The count goes from 3 to 2, then to 1 with the player's close, and to 0 with the next release.
// One release more leaves it at 0, not below.
TEST_F(AudioDevice, IsFreedWhenItsLastUserGoes) {
    cvAudioUseDevice();
    cvAudioUseDevice();
    EXPECT_EQ(cvAudioOpenPlayer(), 1);
    EXPECT_EQ(cvAudioUserCount(), 3);
    cvAudioReleaseDevice();
    cvAudioCloseDevice();
    EXPECT_TRUE(cvAudioDeviceExists());
    cvAudioReleaseDevice();
    EXPECT_FALSE(cvAudioDeviceExists());
    cvAudioReleaseDevice();
    EXPECT_EQ(cvAudioUserCount(), 0);
}

TEST_F(AudioDevice, ClipCallsWithoutADeviceAnswerNoDevice) {
    const uint8_t bytes[] = {0x80, 0x80};
    CvAudioClip* clip = cvAudioNewClip(bytes, 2);
    // Clips can be made and freed without a device; only the calls that need one are refused.
    EXPECT_EQ(cvAudioPlayClip(*clip), CvAudioStatus::NoDevice);
    EXPECT_EQ(cvAudioStopClip(*clip), CvAudioStatus::NoDevice);
    EXPECT_EQ(cvAudioStreamWrite(*clip, bytes), static_cast<int32_t>(CvAudioStatus::NoDevice));
    EXPECT_EQ(cvAudioPlayerWrite(bytes), static_cast<int32_t>(CvAudioStatus::NoDevice));
    cvAudioFreeClip(clip);
}

TEST_F(AudioDevice, TheStreamingClipTakesAsMuchAsItsQueueHoldsAndNothingOnceClosed) {
    ASSERT_EQ(cvAudioOpenPlayer(), 1);
    const std::vector<uint8_t> bytes(10'000, 0x80);
    // One byte is one sample. Of the 10,000 offered, only as many as the queue holds are taken,
    // and the answer is that number.
    EXPECT_EQ(cvAudioPlayerWrite(bytes), static_cast<int32_t>(kCvAudioStreamSamples));
    cvAudioCloseDevice();
    EXPECT_FALSE(cvAudioDeviceExists());
    EXPECT_EQ(cvAudioPlayerWrite(bytes), static_cast<int32_t>(CvAudioStatus::NoDevice));
}

// Both opens count, so two closes are needed before the device goes.
TEST_F(AudioDevice, ASecondOpenOfThePlayerKeepsItsQueue) {
    ASSERT_EQ(cvAudioOpenPlayer(), 1);
    ASSERT_EQ(cvAudioOpenPlayer(), 1);
    const std::vector<uint8_t> bytes(100, 0x80);
    EXPECT_EQ(cvAudioPlayerWrite(bytes), 100);
    cvAudioCloseDevice();
    EXPECT_TRUE(cvAudioDeviceExists()) << "the second open still holds the device";
    cvAudioCloseDevice();
    EXPECT_FALSE(cvAudioDeviceExists());
}

TEST_F(AudioDevice, ClipsAreTakenWhenTheOutputCannotBeOpenedAndTheDeviceStillFrees) {
    // Replaces the choice made in SetUp, and has to come before the device is first used.
    setenv("BRIMLARK_AUDIO", "FILE", 1);
    setenv("BRIMLARK_AUDIO_FILE", "/nonexistent/folder/a.wav", 1);
    cvAudioUseDevice();
    ASSERT_TRUE(cvAudioDeviceExists());
    const std::vector<uint8_t> bytes(3000, 0x80);
    CvAudioClip* looped = cvAudioNewClip(bytes, 3000);
    // A clip without samples must be accepted like any other, even for looping.
    CvAudioClip* empty = cvAudioNewClip({}, 0);
    EXPECT_EQ(cvAudioLoopClip(*looped), CvAudioStatus::Done);
    EXPECT_EQ(cvAudioLoopClip(*empty), CvAudioStatus::Done);
    EXPECT_EQ(cvAudioPlayClip(*looped), CvAudioStatus::Done);
    EXPECT_EQ(cvAudioStopClip(*empty), CvAudioStatus::Done);
    cvAudioFreeClip(looped);
    cvAudioFreeClip(empty);
    cvAudioReleaseDevice();
    EXPECT_FALSE(cvAudioDeviceExists());
}

TEST_F(AudioDevice, ShutdownFreesTheStreamingClipAndForgetsEveryUser) {
    cvAudioUseDevice();
    ASSERT_EQ(cvAudioOpenPlayer(), 1);
    CvAudioClip* playing = cvAudioNewClip(std::vector<uint8_t>(5000, 0x90), 5000);
    EXPECT_EQ(cvAudioLoopClip(*playing), CvAudioStatus::Done);
    // Frees the device at once, though two users remain and a clip is looping.
    cvAudioFreeDevice();
    cvAudioForgetPlayer();
    EXPECT_FALSE(cvAudioDeviceExists());
    EXPECT_EQ(cvAudioUserCount(), 0);
    // The host's own close then finds nothing left.
    cvAudioCloseDevice();
    // The clip belongs to the test and outlives the device, so it is still freed here.
    cvAudioFreeClip(playing);
}

}  // namespace
