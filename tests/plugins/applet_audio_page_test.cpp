// Applets' audio clips through the page: got by the applet context's getAudioClip, from the
// applet's archive or its code base, played by the plug-in's audio device and heard in its file
// sink, or nowhere at all.
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/testing.h"
#include "tests/plugins/applet_page_fixture.h"
#include "tests/support/fixture_file.h"
#include "tests/support/program_run.h"

namespace {

constexpr uint32_t kAuMagic = 0x2e736e64;  // ".snd"
constexpr uint32_t kAuHeaderBytes = 24;
constexpr uint32_t kAuMulaw = 1;
constexpr uint32_t kSamplesPerSecond = 8000;
constexpr uint32_t kOtherRate = 22050;

constexpr size_t kBufferSamples = 2048;
constexpr size_t kWavHeaderBytes = 44;
constexpr size_t kWavDataSizeOffset = 40;
// μ-law 0x80 is the loudest positive sample; 0x90 and 0x10 are 15996 and its negative.
constexpr uint8_t kLoudByte = 0x80;
constexpr int16_t kLoud = 32124;
constexpr uint8_t kSquareTopByte = 0x90;
constexpr uint8_t kSquareBottomByte = 0x10;
constexpr int16_t kSquareTop = 15996;
constexpr size_t kSquareLength = 1000;
constexpr size_t kLoudLength = 3000;

void PutBigEndian(std::string& bytes, uint32_t word) {
    for (int shift = 24; shift >= 0; shift -= 8)
        bytes += static_cast<char>(word >> shift);
}

/// A Sun audio file of one channel of 8-bit μ-law samples.
std::string Au(const std::string& samples, uint32_t rate = kSamplesPerSecond) {
    std::string file;
    for (uint32_t word :
         {kAuMagic, kAuHeaderBytes, static_cast<uint32_t>(samples.size()), kAuMulaw, rate, 1u})
        PutBigEndian(file, word);
    return file + samples;
}

std::string SquareSamples() {
    std::string samples;
    for (size_t i = 0; i < kSquareLength; ++i)
        samples += static_cast<char>(i < kSquareLength / 2 ? kSquareTopByte : kSquareBottomByte);
    return samples;
}

int16_t Square(size_t t) {
    return t % kSquareLength < kSquareLength / 2 ? kSquareTop : -kSquareTop;
}

int16_t Saturated(int32_t sum) {
    return static_cast<int16_t>(std::clamp<int32_t>(sum, INT16_MIN, INT16_MAX));
}

uint32_t LittleEndian(const std::string& bytes, size_t at, int size) {
    uint32_t word = 0;
    for (int i = size - 1; i >= 0; --i)
        word = (word << 8) | static_cast<uint8_t>(bytes[at + static_cast<size_t>(i)]);
    return word;
}

/// The whole samples that the file holds so far.
std::vector<int16_t> SamplesOf(const std::string& file) {
    std::vector<int16_t> samples;
    for (size_t at = kWavHeaderBytes; at + 2 <= file.size(); at += 2)
        samples.push_back(static_cast<int16_t>(LittleEndian(file, at, 2)));
    return samples;
}

/// What the sink heard of the square looped with the loud clip played once, then, after the page
/// was left, of the loud clip alone.
struct Heard {
    size_t joined = 0;   ///< where the loud clip joined the looped one
    size_t loopEnd = 0;  ///< the first buffer after the looped clip's last
    size_t marker = 0;   ///< samples of the loud clip alone from there
    size_t wrong = 0;    ///< samples unlike all of that
};

Heard Listen(const std::vector<int16_t>& samples) {
    Heard heard;
    // The looped clip came first, so it starts the sound; the other joins at a buffer's start,
    // the first where the sound is not the looped clip's alone.
    while (heard.joined < samples.size() && samples[heard.joined] == Square(heard.joined))
        heard.joined += kBufferSamples;
    const auto mixed = [&](size_t t) {
        const bool both = t >= heard.joined && t < heard.joined + kLoudLength;
        return both ? Saturated(Square(t) + kLoud) : Square(t);
    };
    heard.loopEnd = heard.joined;
    while (heard.loopEnd < samples.size() && samples[heard.loopEnd] == mixed(heard.loopEnd))
        heard.loopEnd += kBufferSamples;
    heard.loopEnd = std::min(heard.loopEnd, samples.size());
    for (size_t t = 0; t < heard.loopEnd; ++t)
        heard.wrong += samples[t] != mixed(t);
    while (heard.loopEnd + heard.marker < samples.size() &&
           samples[heard.loopEnd + heard.marker] == kLoud)
        ++heard.marker;
    heard.wrong += samples.size() - heard.loopEnd - heard.marker;
    return heard;
}

// TextApplet's band, which the keeper of the virtual machine paints.
constexpr platform::Color kKeeperBand = 0x0000ff;

class AppletAudio : public AppletPageTest {
protected:
    /// Serves SoundApplet's classes at the server's root.
    void ServeSoundApplet() {
        ServeAppletClass("/SoundApplet.class", "SoundApplet");
        ServeAppletClass("/SoundApplet$1.class", "SoundApplet$1");
    }

    /// Whether the plug-in is loaded, that is, its virtual machine is alive.
    bool PluginLoaded() { return JavaPlugin().info.module != nullptr; }

    ~AppletAudio() override {
        unsetenv("BRIMLARK_AUDIO");
        unsetenv("BRIMLARK_AUDIO_FILE");
    }

    /// An archive of the clips, made as a user makes one.
    std::string Archive(const std::vector<std::pair<std::string, std::string>>& clips) {
        const std::filesystem::path folder = device.root / "clips";
        std::string names;
        for (const auto& [name, bytes] : clips) {
            device.Write("clips/" + name, bytes);
            names += " " + name;
        }
        EXPECT_EQ(
            RunProgram("cd '" + folder.string() + "' && zip -q sounds.jar" + names, Stream::Output)
                .status,
            0);
        return ReadWholeFile(folder / "sounds.jar");
    }
};

TEST_F(AppletAudio, TwoClipsOneLoopedReachTheSinkMixedAndSaturatedAndStopWhenThePageIsLeft) {
    const std::filesystem::path wav = device.root / "heard.wav";
    setenv("BRIMLARK_AUDIO", "FILE", 1);
    setenv("BRIMLARK_AUDIO_FILE", wav.c_str(), 1);
    InstallPlugin();
    ServeSoundApplet();
    ServeAppletClass("/TextApplet.class", "TextApplet");
    server.Serve(
        "/sounds.jar",
        HttpReply::Ok(
            Archive({{"square.au", Au(SquareSamples())},
                     {"loud.au", Au(std::string(kLoudLength, static_cast<char>(kLoudByte)))}}),
            "application/octet-stream"));
    // The left frame's applet keeps the virtual machine, and so the audio device, alive while
    // the right frame goes from the page that loops a clip to one that plays the loud clip alone.
    server.Serve("/both.html", HttpReply::Ok("<frameset cols=\"50%,*\"><frame src=keeper.html>"
                                             "<frame src=sound.html></frameset>"));
    server.Serve("/keeper.html", HttpReply::Ok("<applet code=TextApplet width=60 height=40>"
                                               "<param name=text value=keep></applet>"));
    server.Serve("/sound.html",
                 HttpReply::Ok("<applet code=SoundApplet archive=sounds.jar width=60 height=40>"
                               "<param name=loop value=square.au><param name=play value=loud.au>"
                               "<param name=leave value=1500><param name=next value=after.html>"
                               "</applet>"));
    server.Serve("/after.html",
                 HttpReply::Ok("<applet code=SoundApplet archive=sounds.jar width=60 height=40>"
                               "<param name=play value=loud.au></applet>"));
    server.Serve("/plain.html", HttpReply::Ok("<p>plain"));
    Start();
    Open(server.Url("/both.html"));
    std::vector<int16_t> samples;
    Heard heard;
    EXPECT_TRUE(platform::testing::RunUntil(
        [&] {
            samples = SamplesOf(ReadWholeFile(wav));
            heard = Listen(samples);
            return heard.marker >= kLoudLength;
        },
        30'000))
        << samples.size() << " samples, the loop ended at " << heard.loopEnd;
    EXPECT_TRUE(PluginLoaded());
    EXPECT_FALSE(BoundsOf(Shot(), kKeeperBand).empty()) << "the keeper started beside it";
    EXPECT_GE(heard.loopEnd, heard.joined + kLoudLength) << "the clip played once ended first";
    ASSERT_LT(heard.joined, samples.size());
    // Loud plus the square's top is clipped at the top rather than wrapped round to negative.
    EXPECT_EQ(samples[heard.joined], INT16_MAX);
    EXPECT_EQ(heard.wrong, 0u);
    EXPECT_EQ(heard.marker, kLoudLength) << "nothing sounded after the second page's clip";

    // Leaving the frames ends the virtual machine, which closes the sink and finishes its file.
    Open(server.Url("/plain.html"));
    EXPECT_FALSE(PluginLoaded());
    const std::string file = ReadWholeFile(wav);
    ASSERT_GE(file.size(), kWavHeaderBytes);
    EXPECT_EQ(LittleEndian(file, kWavDataSizeOffset, 4), file.size() - kWavHeaderBytes);
    EXPECT_EQ(SamplesOf(file).size(), samples.size());
    EXPECT_TRUE(boxes.empty()) << boxes.front();
}

// SoundApplet's band once it has played, looped and stopped its clips and looped one again.
constexpr platform::Color kRanOn = 0x00ff00;

TEST_F(AppletAudio, AnAppletPlaysLoopsAndStopsClipsWhereNothingCanBeHeardAndRunsOn) {
    const char* sinks[][2] = {
        {"NONE", ""},
        {"FILE", "/nonexistent/folder/a.wav"},
    };
    InstallPlugin();
    ServeSoundApplet();
    std::string tone;
    for (int i = 0; i < 4000; ++i)
        tone += static_cast<char>(i * 7);
    server.Serve("/tone.au", HttpReply::Ok(Au(tone), "audio/basic"));
    server.Serve("/fast.au", HttpReply::Ok(Au(tone, kOtherRate), "audio/basic"));
    server.Serve("/sound.html",
                 HttpReply::Ok("<applet code=SoundApplet width=60 height=40><param name=loop "
                               "value=tone.au><param name=play value=fast.au><param name=rounds "
                               "value=3></applet>"));
    server.Serve("/plain.html", HttpReply::Ok("<p>plain"));
    Start();
    for (const auto& [sink, file] : sinks) {
        setenv("BRIMLARK_AUDIO", sink, 1);
        setenv("BRIMLARK_AUDIO_FILE", file, 1);
        Open(server.Url("/sound.html"));
        EXPECT_TRUE(platform::testing::RunUntil([&] { return !BoundsOf(Shot(), kRanOn).empty(); }))
            << sink;
        // Leaving the page stops the applet, then the virtual machine, whose player is joined.
        Open(server.Url("/plain.html"));
        EXPECT_FALSE(PluginLoaded()) << sink;
    }
    EXPECT_TRUE(boxes.empty()) << boxes.front();
}

}  // namespace
