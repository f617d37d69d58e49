// Audio clips of Java programs under javarun, heard through the file sink and through no sound
// device at all.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/fixture_file.h"
#include "tests/support/program_run.h"

namespace {

constexpr size_t kBufferSamples = 2048;
constexpr size_t kWavHeaderBytes = 44;
constexpr int16_t kLoud = 32124;       // μ-law 0x80
constexpr int16_t kSquareTop = 15996;  // μ-law 0x90, and 0x10 its negative
constexpr size_t kSquareLength = 1000;
constexpr size_t kLoudLength = 3000;

/// A program under javarun in `environment`; one that hangs is ended after a minute.
std::string Javarun(const std::string& environment, const char* program) {
    return environment + " timeout 60 " PROGRAM_DIR "/javarun -cp " PROGRAM_CLASS_DIR " " + program;
}

uint32_t Word(const std::string& bytes, size_t at, int size) {
    uint32_t word = 0;
    for (int i = size - 1; i >= 0; --i)
        word = (word << 8) | static_cast<uint8_t>(bytes[at + static_cast<size_t>(i)]);
    return word;
}

int16_t Saturated(int32_t sum) {
    return static_cast<int16_t>(std::clamp<int32_t>(sum, INT16_MIN, INT16_MAX));
}

int16_t Square(size_t t) {
    return t % kSquareLength < kSquareLength / 2 ? kSquareTop : -kSquareTop;
}

struct SoundRun {
    ProgramRun run;
    std::string file;  ///< What the program played, as the file sink wrote it.
};

/// Runs `program` with its sound sent to a file of this test's own, which it then reads and
/// removes.
SoundRun RunPlayingToAFile(const char* program, const std::string& fileStem) {
    const std::filesystem::path wav =
        std::filesystem::temp_directory_path() / (fileStem + std::to_string(getpid()) + ".wav");
    SoundRun sound{
        RunProgram(Javarun("BRIMLARK_AUDIO=FILE BRIMLARK_AUDIO_FILE=" + wav.string(), program),
                   Stream::Output),
        {}};
    sound.file = ReadWholeFile(wav);
    std::filesystem::remove(wav);
    return sound;
}

TEST(AudioPrograms, TwoClipsOneLoopedReachTheFileSinkMixedAndSaturated) {
    const auto [run, file] = RunPlayingToAFile("AudioMix", "audio-mix-");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.text, "cvlib_init\nplayed\r\n");
    ASSERT_GE(file.size(), kWavHeaderBytes);

    // PCM, one channel, 8000 samples a second, 16 bits, and sizes that match the file.
    const size_t dataBytes = file.size() - kWavHeaderBytes;
    EXPECT_EQ(file.substr(0, 4), "RIFF");
    EXPECT_EQ(Word(file, 4, 4), file.size() - 8);
    EXPECT_EQ(file.substr(8, 8), "WAVEfmt ");
    EXPECT_EQ(Word(file, 16, 4), 16u);
    EXPECT_EQ(Word(file, 20, 2), 1u);
    EXPECT_EQ(Word(file, 22, 2), 1u);
    EXPECT_EQ(Word(file, 24, 4), 8000u);
    EXPECT_EQ(Word(file, 28, 4), 16000u);
    EXPECT_EQ(Word(file, 32, 2), 2u);
    EXPECT_EQ(Word(file, 34, 2), 16u);
    EXPECT_EQ(file.substr(36, 4), "data");
    EXPECT_EQ(Word(file, 40, 4), dataBytes);

    std::vector<int16_t> samples(dataBytes / 2);
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<int16_t>(Word(file, kWavHeaderBytes + 2 * i, 2));
    // The looped clip came first, so it starts the sound; the other joins at a buffer's start,
    // the first where the sound is not the looped clip's alone. Which buffer that is depends on
    // when the player's thread ran, so a busy machine may put it later.
    ASSERT_EQ(samples.size() % kBufferSamples, 0u);
    size_t joined = 0;
    while (joined < samples.size() && samples[joined] == Square(joined))
        joined += kBufferSamples;
    ASSERT_LE(joined + kLoudLength, samples.size()) << "the clip played once did not end";
    size_t wrong = 0;
    for (size_t t = 0; t < samples.size(); ++t) {
        const bool both = t >= joined && t < joined + kLoudLength;
        const int16_t expected = both ? Saturated(Square(t) + kLoud) : Square(t);
        wrong += samples[t] != expected;
    }
    EXPECT_EQ(wrong, 0u);
    // Loud plus the square's top is clipped at the top rather than wrapped round to negative.
    EXPECT_EQ(samples[joined], INT16_MAX);
}

TEST(AudioPrograms, SunAudiosPlayerPlaysAClipToItsEndBeforeItClosesTheDevice) {
    const auto [run, file] = RunPlayingToAFile("SunAudioTail", "audio-tail-");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.text, "cvlib_init\nplayed\r\n");
    ASSERT_GE(file.size(), kWavHeaderBytes);
    EXPECT_EQ(Word(file, 40, 4), file.size() - kWavHeaderBytes) << "the device was closed";
    size_t loud = 0;
    for (size_t at = kWavHeaderBytes; at + 1 < file.size(); at += 2)
        loud += static_cast<int16_t>(Word(file, at, 2)) == kLoud;
    EXPECT_EQ(loud, kLoudLength);
}

TEST(AudioPrograms, ClipsPlayLoopAndStopWhereNothingCanBeHeardAndTheProgramEnds) {
    const char* sinks[] = {
        "BRIMLARK_AUDIO=NONE",
        "BRIMLARK_AUDIO=FILE BRIMLARK_AUDIO_FILE=/nonexistent/folder/a.wav",
    };
    for (const char* sink : sinks) {
        const ProgramRun run = RunProgram(Javarun(sink, "AudioSilence"), Stream::Output);
        EXPECT_EQ(run.status, 0) << sink;
        EXPECT_EQ(run.text,
                  "cvlib_init\nround 0\r\nround 1\r\nround 2\r\ndropped\r\nran on\r\ncv_vm_stop\n")
            << sink;
    }
}

TEST(AudioPrograms, AProgramThatLoopsAClipThroughSunAudioEndsWhenMainEnds) {
    // The player's thread is a daemon, and never ends while the clip loops.
    const ProgramRun run =
        RunProgram(Javarun("BRIMLARK_AUDIO=NONE", "LoopedSound"), Stream::Output);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.text, "cvlib_init\nlooping\r\n");
}

}  // namespace
