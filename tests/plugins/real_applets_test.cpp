// Applets written as people wrote them in the 1.0 and 1.1 days, each on a page of its own in the
// whole browser at both screen sizes: clocks and tickers on threads stopped with Thread.stop,
// animators waiting on a MediaTracker, a game and a chart, a drawing program with controls, an
// applet in an archive, sound, a socket back to the host, a frame, a dialog and a link. Each tells
// the server that served it what it saw, by POST to "report" beside its code, and the pictures
// show what it drew; none may leave the plug-in's frame (and its "ERR:") showing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/controls.h"
#include "platform/lists.h"
#include "platform/testing.h"
#include "shell/app/page_wnd.h"
#include "tests/plugins/applet_page_fixture.h"
#include "tests/support/fixture_file.h"

namespace {

namespace user = platform::testing;

/// The colour as the page window's 5-6-5 pixels show it, the low bits filled from the high ones.
constexpr platform::Color Shown(platform::Color colour) {
    // Keeps five bits of red, six of green and five of blue. Red is not masked, so the colour must
    // have nothing above its 24 bits.
    const uint32_t r = (colour >> 16) >> 3, g = ((colour >> 8) & 0xff) >> 2,
                   b = (colour & 0xff) >> 3;
    // Copying the high bits down keeps the ends of the range exact: a five-bit 31 gives 248 | 7 =
    // 255, and 0 stays 0. Between them values shift: 0x99 is 19 in five bits and comes back as
    // 0x9c, but is 38 in six bits and comes back as 0x9a, so 0x999999 shows as 0x9c9a9c.
    return ((r << 3 | r >> 2) << 16) | ((g << 2 | g >> 4) << 8) | (b << 3 | b >> 2);
}

// Every channel of these eight is 0 or 0xff, which Shown leaves as it is, so the tests may compare
// them with a picture's pixels directly. Any other colour must go through Shown first.
constexpr platform::Color kBlack = 0x000000;
constexpr platform::Color kWhite = 0xffffff;
constexpr platform::Color kRed = 0xff0000;
constexpr platform::Color kGreen = 0x00ff00;
constexpr platform::Color kBlue = 0x0000ff;
constexpr platform::Color kYellow = 0xffff00;
constexpr platform::Color kCyan = 0x00ffff;
constexpr platform::Color kMagenta = 0xff00ff;
/// The frame that the plug-in shows, with "ERR:" when the applet failed, until the applet covers
/// it.
constexpr platform::Color kPluginFrame = Shown(0x999999);

/// A clip of 8-bit mu-law at 8000 Hz: a square wave at its loudest, a quarter of a second long.
std::string SquareWaveClip() {
    constexpr uint32_t kMagic = 0x2e736e64;  // ".snd"
    constexpr uint32_t kHeaderSize = 24;
    constexpr uint32_t kMuLaw8 = 1;
    constexpr uint32_t kRate = 8000;
    constexpr uint32_t kMono = 1;
    // 2000 samples of one byte each, so the same number also serves as the data size in the
    // header. The sound test's kClipSamples must agree with it.
    constexpr uint32_t kSamples = kRate / 4;
    // Eight samples each way make a wave of 16, which is 500 Hz at this rate and 125 whole waves
    // in the clip.
    constexpr int kHalfWave = 8;
    // Neither level decodes to zero, so every sample of the clip counts as loud in LoudSamples.
    constexpr char kLoudestHigh = '\x80', kLoudestLow = '\x00';
    std::string clip;
    for (uint32_t word : {kMagic, kHeaderSize, kSamples, kMuLaw8, kRate, kMono}) {
        // The header's words go out with the highest byte first, whatever the machine's own order:
        // 8000 becomes 00 00 1f 40.
        for (int shift = 24; shift >= 0; shift -= 8)
            clip += static_cast<char>((word >> shift) & 0xff);
    }
    for (uint32_t i = 0; i < kSamples; ++i)
        clip += (i / kHalfWave) % 2 ? kLoudestHigh : kLoudestLow;
    return clip;
}

// Lists the area row by row from its top left, so two lists of the same area are equal only when
// every pixel is.
std::vector<platform::Color> Pixels(const platform::Picture& shot, const platform::Rect& area) {
    std::vector<platform::Color> pixels;
    for (int y = area.y; y < area.y + area.height; ++y) {
        for (int x = area.x; x < area.x + area.width; ++x)
            pixels.push_back(ColorAt(shot, x, y));
    }
    return pixels;
}

// The condition never holds, so RunUntil goes on to its limit; its result can only be that the
// time ran out, and is dropped.
void RunFor(int ms) {
    (void)user::RunUntil([] { return false; }, ms);
}

// The parameter is the screen size. A test opens a page with OpenApplet, waits with Reported or
// Covers for what the applet says or draws, acts on it as a reader would, and ends with
// ExpectNoPluginFrame while the applet is still on the page.
class RealApplets : public AppletPageTest, public ::testing::WithParamInterface<platform::Size> {
protected:
    // GoogleTest constructs the fixture before it calls SetUp, so the screen has its size before
    // Start is reached.
    RealApplets() { user::UseOffscreen(GetParam()); }

    // Start comes last, when the plug-in is installed and every shared address already has its
    // reply.
    void SetUp() override {
        InstallPlugin();
        // Each file of the class directory is served under its own name, so a new applet's classes
        // need no line here.
        for (const auto& entry : std::filesystem::directory_iterator{APPLET_CLASS_DIR})
            server.Serve(
                "/real/" + entry.path().filename().string(),
                HttpReply::Ok(ReadWholeFile(entry.path().string()), "application/octet-stream"));
        // These lie one level down because the animator's page gives "frames" as its imagesource.
        for (const char* image : {"red_then_blue.gif", "red_and_clear.gif", "grey128.jpg"})
            server.Serve(std::string{"/real/frames/"} + image,
                         HttpReply::Ok(ReadWholeFile(std::string{JAVA_IMAGE_DIR} + "/" + image),
                                       "application/octet-stream"));
        // Only the archive lies in this code base: its applet cannot come from anywhere else.
        server.Serve("/real/jar/parts.jar",
                     HttpReply::Ok(ReadWholeFile(PARTS_ARCHIVE), "application/octet-stream"));
        // An applet posts beside its own code, so each code base needs a "report" that answers.
        // Reports gathers from both.
        for (const char* base : {"/real/", "/real/jar/"})
            server.Serve(std::string{base} + "report", HttpReply::Ok("ok", "text/plain"));
        // EchoApplet's report quotes this text, so a change here must be made in the socket test
        // too.
        server.Serve("/real/motd", HttpReply::Ok("Hello from the host\n", "text/plain"));
        server.Serve("/real/beep.au", HttpReply::Ok(SquareWaveClip(), "audio/basic"));
        // A page without an applet: opening it is how the tests leave an applet's page.
        server.Serve("/real/plain.html", HttpReply::Ok("<p>plain"));
        Start();
    }

    /// Opens a page that holds only the applet, at the page's top left corner.
    void OpenApplet(const std::string& markup) {
        // Static, so the number runs on through all the tests of the process and no two pages
        // share an address.
        static int pages = 0;
        const std::string path = "/real/page" + std::to_string(++pages) + ".html";
        // Without the margin the applet's box starts at 0, 0, so a test's coordinates serve both
        // as the page's and as the applet's own.
        server.Serve(path, HttpReply::Ok("<body style='margin:0'>" + markup));
        Open(server.Url(path));
    }

    // Reads the server's whole record anew at each call, in the order of the requests. Nothing is
    // used up, so a line once reported stays in every later answer.
    std::vector<std::string> Reports() {
        std::vector<std::string> reports;
        for (const HttpRequest& request : server.Requests())
            if (request.method == "POST" && request.target.ends_with("/report"))
                reports.push_back(request.body);
        return reports;
    }

    /// Waits until the applet has reported this line `times` times.
    [[nodiscard]] bool Reported(const std::string& line, int times = 1) {
        // Lines must match whole, and those from earlier in the test count too: to wait for a
        // second "notes opened", ask for 2, as 1 would be satisfied at once.
        return user::RunUntil([&] { return std::ranges::count(Reports(), line) >= times; });
    }

    /// Waits until the colour covers exactly this area of the page.
    [[nodiscard]] bool Covers(platform::Color colour, const platform::Rect& area) {
        // Compares the bounds of the colour's pixels, not each pixel: the clock's navy passes for
        // the full 100 by 100 though a white face lies inside it. One pixel of the colour outside
        // the area makes the bounds differ.
        return user::RunUntil([&] { return BoundsOf(Shot(), Shown(colour)) == area; });
    }

    /// The frame fills the applet's box; a few pixels of its grey are the edges of smooth text.
    void ExpectNoPluginFrame() {
        // The smallest applet here is 60 by 30, or 1800 pixels, so a frame that fills its box is
        // far over this limit.
        constexpr int kTextEdgePixels = 50;
        const platform::Picture shot = Shot();
        EXPECT_LT(CountOf(shot, {0, 0, shot.size().width, shot.size().height},
                          [](platform::Color c) { return c == kPluginFrame; }),
                  kTextEdgePixels)
            << "the applet failed";
        // The message after << is evaluated only when the check fails, so front() is never called
        // on an empty list.
        EXPECT_TRUE(boxes.empty()) << boxes.front();
    }

    /// Waits until the area shows something else than now.
    [[nodiscard]] bool Moves(const platform::Rect& area) {
        // The picture to compare with is taken at the call, so the applet must have painted
        // already; otherwise its first painting would count as movement.
        const std::vector<platform::Color> before = Pixels(Shot(), area);
        return user::RunUntil([&] { return Pixels(Shot(), area) != before; });
    }

    /// Taps the close box of the frame or dialog that holds the control: the screen's child.
    static void TapCloseBox(platform::Window& control) {
        // Inside the box whether the window's border is thin or thick.
        constexpr int kFromRight = 12, kDown = 10;
        platform::Window* window = &control;
        // Climbs until the parent is the window that has no parent itself, the screen. From a
        // button in a panel in a frame it steps to the panel, then to the frame, and stops there.
        // A control directly on the screen is its own answer.
        while (window->Parent() && window->Parent()->Parent())
            window = window->Parent();
        user::Click(*window, {window->ClientSize().width - kFromRight, kDown});
    }

    // One report to a line, for the message of a failed check: it shows what the applet did say.
    std::string AllReports() {
        std::string all;
        for (const std::string& report : Reports())
            all += report + "\n";
        return all;
    }
};

TEST_P(RealApplets, AClockTurnsItsHandsFromItsOwnThreadAndStopsWithItsPage) {
    OpenApplet("<applet code=ClockApplet width=100 height=100></applet>");
    EXPECT_TRUE(Covers(0x000080, {0, 0, 100, 100})) << "the navy corners around the face";
    EXPECT_TRUE(Reported("clock turned 3 times")) << AllReports();
    const platform::Picture shot = Shot();
    // The face must fill over 4000 of the 10000 pixels; the exact count depends on where the hands
    // stand.
    EXPECT_GT(CountOf(shot, {0, 0, 100, 100}, [](platform::Color c) { return c == kWhite; }), 4000);
    EXPECT_GT(CountOf(shot, {0, 0, 100, 100}, [](platform::Color c) { return c == kRed; }), 10)
        << "the second hand";
    ExpectNoPluginFrame();
    Open(server.Url("/real/plain.html"));
    // Checked without waiting: the applet must be gone by the time Open returns.
    EXPECT_TRUE(JavaPlugin().instances.empty());
    EXPECT_EQ(JavaPlugin().info.module, nullptr) << "its thread stopped and the plug-in unloaded";
}

TEST_P(RealApplets, ATickerScrollsUntilATapPausesItAndRunsOnAfterTheNext) {
    OpenApplet(
        "<applet code=TickerApplet width=220 height=30>"
        "<param name=message value='Markets close higher on a quiet day'></applet>");
    const platform::Rect band{0, 0, 220, 30};
    // Waits for the first painting, so that Moves sees the message scroll and not the band appear.
    ASSERT_TRUE(Covers(kYellow, band));
    EXPECT_TRUE(Moves(band)) << "the message scrolls";
    user::Click(page(), {100, 15});
    ASSERT_TRUE(Reported("ticker paused")) << AllReports();
    // The report may come before the last scrolled picture is on the screen, so let that settle
    // before taking the one to compare with.
    RunFor(200);
    const std::vector<platform::Color> paused = Pixels(Shot(), band);
    // Long enough for a ticker still running to have moved the message.
    RunFor(300);
    EXPECT_EQ(Pixels(Shot(), band), paused);
    user::Click(page(), {100, 15});
    EXPECT_TRUE(Reported("ticker running")) << AllReports();
    EXPECT_TRUE(Moves(band));
    ExpectNoPluginFrame();
}

TEST_P(RealApplets, AnAnimatorWaitsForItsImagesThenShowsEachStretchedAndClearOverTheLast) {
    OpenApplet(
        "<applet code=AnimatorApplet width=80 height=60>"
        "<param name=imagesource value=frames>"
        "<param name=images value='red_then_blue.gif|grey128.jpg|red_and_clear.gif'>"
        "<param name=pause value=150></applet>");
    // The sizes are in the order of the images parameter, and show that all three were loaded
    // before the animation began.
    EXPECT_TRUE(Reported("animator 3 frames 1x1 8x8 2x1")) << AllReports();
    // Middle grey does not come back equal in all channels: 128 shows as 0x84 in red and blue,
    // with five bits, and 0x82 in green, with six. The range also leaves room for the JPEG's
    // rounding, yet shuts out the plug-in's frame at 0x9c.
    const auto grey = [](platform::Color c) {
        const int r = c >> 16, g = (c >> 8) & 0xff, b = c & 0xff;
        return r == b && std::abs(r - g) <= 4 && r > 0x70 && r < 0x90;
    };
    const auto red = [](platform::Color c) { return c == kRed; };
    EXPECT_TRUE(user::RunUntil([&] {
        return CountOf(Shot(), {0, 0, 80, 60}, grey) == 80 * 60;
    })) << "the grey frame covers the applet";
    // The third frame's right pixel is clear: the grey frame shows through it.
    EXPECT_TRUE(user::RunUntil([&] {
        // One picture for both halves: the animation runs on, and two pictures could catch
        // different frames. The image is 2 pixels wide and the applet 80, so each of its pixels
        // covers 40.
        const platform::Picture shot = Shot();
        return CountOf(shot, {0, 0, 40, 60}, red) == 40 * 60 &&
               CountOf(shot, {40, 0, 40, 60}, grey) == 40 * 60;
    }));
    ExpectNoPluginFrame();
}

TEST_P(RealApplets, AGameMovesItsBallFromAThreadAndItsPaddleWhereTheReaderTapsAndSteers) {
    OpenApplet("<applet code=GameApplet width=160 height=120></applet>");
    const platform::Rect court{0, 0, 160, 120};
    // The paddle is the only green and 6 pixels high; where it starts does not matter yet.
    ASSERT_TRUE(user::RunUntil([&] { return BoundsOf(Shot(), kGreen).height == 6; }));
    EXPECT_TRUE(Moves(court)) << "the ball";
    user::Click(page(), {40, 60});
    ASSERT_TRUE(Reported("game paddle at 40")) << AllReports();
    // The paddle is 30 wide and centred on the tap, so its left edge is 40 - 15 = 25; it stands on
    // the floor, at 120 - 6 = 114.
    EXPECT_TRUE(Covers(kGreen, {25, 114, 30, 6}));
    // The tap gave the applet the focus; each arrow moves the paddle 10 pixels.
    user::PressKey(platform::Key::Right);
    user::PressKey(platform::Key::Right);
    // Two presses of 10 take the left edge from 25 to 45, so neither key may be lost.
    EXPECT_TRUE(Covers(kGreen, {45, 114, 30, 6}));
    user::PressKey(platform::Key::Left);
    EXPECT_TRUE(Covers(kGreen, {35, 114, 30, 6}));
    user::Click(page(), {155, 60});
    // The centre can go no further than 160 - 15 = 145, which puts the left edge at 130 and the
    // right one at the wall.
    ASSERT_TRUE(Reported("game paddle at 145")) << "the paddle stops at the wall\n" << AllReports();
    EXPECT_TRUE(Covers(kGreen, {130, 114, 30, 6}));
    ExpectNoPluginFrame();
}

// The plot runs from 20 pixels down to 12 above the bottom, 100 pixels for a maximum of 10; four
// bars share 200 pixels with gaps of 4.
TEST_P(RealApplets, AChartDrawsItsBarsFromItsParameters) {
    OpenApplet(
        "<applet code=ChartApplet width=200 height=132>"
        "<param name=title value='Rain in mm'><param name=max value=10>"
        "<param name=values value='3, 10, 6, 1'>"
        "<param name=colors value='ff0000,00ff00,0000ff,ffff00'></applet>");
    // Each bar takes (200 - 4) / 4 = 49 pixels, a gap of 4 and a width of 45, so the left edges
    // are 4, 53, 102 and 151. The plot's floor is at 132 - 12 = 120 and a unit is 10 pixels high:
    // a value of 3 gives a height of 30 and a top of 90.
    const struct {
        platform::Color colour;
        platform::Rect bar;
    } bars[] = {
        {kRed, {4, 90, 45, 30}},
        {kGreen, {53, 20, 45, 100}},
        {kBlue, {102, 60, 45, 60}},
        {kYellow, {151, 110, 45, 10}},
    };
    ASSERT_TRUE(Covers(kRed, bars[0].bar));
    const platform::Picture shot = Shot();
    for (const auto& [colour, bar] : bars)
        EXPECT_EQ(BoundsOf(shot, colour), bar) << std::hex << colour;
    // The band above the plot holds only the title. Its exact pixels depend on the font, so any
    // black will do.
    EXPECT_GT(CountOf(shot, {0, 0, 200, 20}, [](platform::Color c) { return c == kBlack; }), 0)
        << "the title";
    ExpectNoPluginFrame();
}

TEST_P(RealApplets, AnotherAppletOfThePageFindsTheChartByNameAndRaisesItsBar) {
    OpenApplet(
        "<applet code=ChartApplet name=rain width=200 height=132>"
        "<param name=max value=10><param name=values value='3,10,6,1'>"
        "<param name=colors value='ff0000,00ff00,0000ff,ffff00'></applet><br>"
        "<applet code=ChartControlApplet width=80 height=30>"
        "<param name=chart value=rain></applet>");
    ASSERT_TRUE(Covers(kRed, {4, 90, 45, 30}));
    platform::Button* more = nullptr;
    // The assignment inside the condition is meant: the pointer stays null until the applet has
    // made its button, and is set when the wait ends. Later tests find their controls in the same
    // way.
    ASSERT_TRUE(user::RunUntil([&] { return (more = user::Find<platform::Button>("More")); }));
    user::Click(*more);
    EXPECT_TRUE(Reported("control raised rain among 2")) << AllReports();
    // The red bar goes from 3 to 4, so it is 10 pixels higher and its top rises from 90 to 80.
    EXPECT_TRUE(Covers(kRed, {4, 80, 45, 40}));
    ExpectNoPluginFrame();
}

TEST_P(RealApplets, ADrawingProgramDrawsInTheChosenColourAndClears) {
    OpenApplet("<applet code=SketchApplet width=200 height=150></applet>");
    platform::Button* clear = nullptr;
    ASSERT_TRUE(user::RunUntil([&] { return (clear = user::Find<platform::Button>("Clear")); }));
    platform::ComboBox* colour = nullptr;
    // The box has no label to find it by, so it is looked for among the controls that share the
    // Clear button's parent.
    for (platform::Window* sibling : clear->Parent()->Children())
        if (auto* box = dynamic_cast<platform::ComboBox*>(sibling))
            colour = box;
    ASSERT_NE(colour, nullptr);
    // Presses at x = 20, moves on to 180 in steps of 10 and lifts there. The applet has to join
    // the points, as Covers expects the line to run from one end to the other.
    const auto stroke = [this](int y) {
        user::PointerDown(page(), {20, y});
        for (int x = 30; x <= 180; x += 10)
            user::PointerMove(page(), {x, y});
        user::PointerUp(page(), {180, y});
    };
    stroke(80);
    ASSERT_TRUE(Covers(kRed, {20, 80, 162, 1})) << "a line one pixel high, two wide at its end";
    user::Choose(*colour, 1);
    // The applet reports nothing when the colour changes, so give the choice time to reach it
    // before the next stroke begins.
    RunFor(100);
    stroke(120);
    ASSERT_TRUE(Covers(kBlue, {20, 120, 162, 1}));
    EXPECT_EQ(BoundsOf(Shot(), kRed), (platform::Rect{20, 80, 162, 1})) << "the red one stays";
    user::Click(*clear);
    EXPECT_TRUE(Reported("sketch cleared after 2 strokes")) << AllReports();
    // Both colours must be gone from the same picture; the report alone does not show that the
    // applet has repainted.
    EXPECT_TRUE(user::RunUntil([&] {
        const platform::Picture shot = Shot();
        return BoundsOf(shot, kRed).empty() && BoundsOf(shot, kBlue).empty();
    }));
    ExpectNoPluginFrame();
}

TEST_P(RealApplets, AnAppletFromAnArchiveLoadsItsPartByNameAndReadsItsResource) {
    // The code base is relative to the page, so the archive is fetched from /real/jar/ and the
    // report goes to /real/jar/report.
    OpenApplet(
        "<applet code=JarApplet codebase=jar archive=parts.jar width=150 height=40>"
        "<param name=part value=JarPart></applet>");
    EXPECT_TRUE(Reported("jar part in magenta, Greetings from the archive")) << AllReports();
    EXPECT_TRUE(Covers(kMagenta, {0, 0, 150, 40}));
    ExpectNoPluginFrame();
}

// Adds to the pages a sound file that the test can read back. It is a fixture of its own so that
// only the sound tests run with these variables set.
class RealAppletSound : public RealApplets {
protected:
    void SetUp() override {
        // In the test's own device root: the other screen size's test, run at the same time,
        // would otherwise write the same file.
        wav = (device.root / "heard.wav").string();
        // Set before the base's SetUp, which starts the browser, so that they are in place for
        // everything that runs in it.
        setenv("BRIMLARK_AUDIO", "FILE", 1);
        setenv("BRIMLARK_AUDIO_FILE", wav.c_str(), 1);
        RealApplets::SetUp();
    }
    // The environment belongs to the whole process, so the next test would inherit whatever is
    // left here.
    void TearDown() override {
        unsetenv("BRIMLARK_AUDIO");
        unsetenv("BRIMLARK_AUDIO_FILE");
    }

    /// The samples of the sound file so far, less its header, that are not silence.
    int LoudSamples() {
        const std::string file = ReadWholeFile(wav);
        int loud = 0;
        // A sample is two bytes and is loud when either is not zero. Testing i + 1 against the
        // size leaves out half a sample at the end of a file still being written, and gives 0 for
        // a file with no more than its header.
        for (size_t i = kWavHeaderSize; i + 1 < file.size(); i += 2)
            loud += file[i] != 0 || file[i + 1] != 0 ? 1 : 0;
        return loud;
    }

    static constexpr size_t kWavHeaderSize = 44;
    std::string wav;
};

TEST_P(RealAppletSound, PlaysItsClipWhenItStartsAndAgainAtATap) {
    OpenApplet(
        "<applet code=ChimeApplet width=60 height=30>"
        "<param name=sound value=beep.au></applet>");
    ASSERT_TRUE(Reported("sound played")) << AllReports();
    EXPECT_TRUE(Covers(kGreen, {0, 0, 60, 30}));
    // The length of SquareWaveClip, all of it loud. The count is exact only because the file gets
    // one sample for each of the clip's.
    constexpr int kClipSamples = 2000;
    EXPECT_TRUE(user::RunUntil([&] { return LoudSamples() == kClipSamples; })) << LoudSamples();
    user::Click(page(), {30, 15});
    EXPECT_TRUE(Reported("sound played again")) << AllReports();
    // The file keeps what was played first, so the second playing brings the count to 4000.
    // Equality also catches a clip that is cut short or played once too often.
    EXPECT_TRUE(user::RunUntil([&] { return LoudSamples() == 2 * kClipSamples; })) << LoudSamples();
    ExpectNoPluginFrame();
}

TEST_P(RealApplets, AnAppletSpeaksToItsOwnHostOverASocket) {
    OpenApplet("<applet code=EchoApplet width=200 height=30></applet>");
    // Waits for any report, so that a wrong one is shown in full by the comparison that follows.
    ASSERT_TRUE(user::RunUntil([&] { return !Reports().empty(); }));
    EXPECT_EQ(Reports()[0], "echo HTTP/1.1 200 OK / Hello from the host");
    EXPECT_TRUE(Covers(kCyan, {0, 0, 200, 30}));
    ExpectNoPluginFrame();
}

TEST_P(RealApplets, AnAppletsFrameClosesByItsButtonOrItsCloseBoxAndGoesWithItsPage) {
    OpenApplet("<applet code=NotesApplet width=100 height=40></applet>");
    platform::Button* open = nullptr;
    ASSERT_TRUE(user::RunUntil([&] { return (open = user::Find<platform::Button>("Notes")); }));
    user::Click(*open);
    ASSERT_TRUE(Reported("notes opened")) << AllReports();
    platform::Button* done = nullptr;
    ASSERT_TRUE(user::RunUntil([&] { return (done = user::Find<platform::Button>("Done")); }));
    user::Click(*done);
    EXPECT_TRUE(Reported("notes closed with first line")) << AllReports();
    // Wait for the frame to go: otherwise the next search for "Done" could find the old button.
    EXPECT_TRUE(user::RunUntil([&] { return !user::Find<platform::Button>("Done"); }));

    user::Click(*user::Find<platform::Button>("Notes"));
    ASSERT_TRUE(Reported("notes opened", 2)) << AllReports();
    // The first frame's button went with it, so the pointer must be found afresh.
    ASSERT_TRUE(user::RunUntil([&] { return (done = user::Find<platform::Button>("Done")); }));
    TapCloseBox(*done);
    EXPECT_TRUE(Reported("notes closed with first line", 2)) << AllReports();
    EXPECT_TRUE(user::RunUntil([&] { return !user::Find<platform::Button>("Done"); }));

    user::Click(*user::Find<platform::Button>("Notes"));
    ASSERT_TRUE(Reported("notes opened", 3)) << AllReports();
    ASSERT_TRUE(user::RunUntil([&] { return user::Find<platform::Button>("Done"); }));
    // Checked here because the applet is about to leave the screen with its page.
    ExpectNoPluginFrame();
    Open(server.Url("/real/plain.html"));
    // The third closing comes from neither button nor box: the frame was left open when the page
    // changed.
    EXPECT_TRUE(Reported("notes closed with first line", 3)) << "destroyed with its page";
    EXPECT_EQ(user::Find<platform::Button>("Done"), nullptr);
}

TEST_P(RealApplets, AQuizAsksInADialogAndShowsTheVerdictOfItsButtonsOrItsCloseBox) {
    OpenApplet("<applet code=QuizApplet width=100 height=50></applet>");
    platform::Button* ask = nullptr;
    ASSERT_TRUE(user::RunUntil([&] { return (ask = user::Find<platform::Button>("Ask")); }));
    user::Click(*ask);
    platform::Button* seven = nullptr;
    ASSERT_TRUE(user::RunUntil([&] { return (seven = user::Find<platform::Button>("Seven")); }));
    user::Click(*seven);
    EXPECT_TRUE(Reported("quiz answered Seven")) << AllReports();
    // The verdict is a strip of 10 pixels along the bottom of the applet's 50: green for the right
    // answer, red below for none.
    EXPECT_TRUE(Covers(kGreen, {0, 40, 100, 10}));
    EXPECT_EQ(user::Find<platform::Button>("Seven"), nullptr);
    user::Click(*ask);
    // Each question opens a new dialog, so "Seven" is looked up again, while "Ask" stays on the
    // page and its pointer still serves.
    ASSERT_TRUE(user::RunUntil([&] { return (seven = user::Find<platform::Button>("Seven")); }));
    TapCloseBox(*seven);
    EXPECT_TRUE(Reported("quiz answered nothing")) << AllReports();
    EXPECT_TRUE(Covers(kRed, {0, 40, 100, 10}));
    EXPECT_EQ(user::Find<platform::Button>("Seven"), nullptr);
    ExpectNoPluginFrame();
}

TEST_P(RealApplets, ALinkTakesTheReaderToItsPageThroughTheBrowser) {
    OpenApplet(
        "<applet code=LinkApplet width=100 height=30>"
        "<param name=href value=plain.html><param name=label value='Onwards'></applet>");
    // Half-bright red does not survive 5-6-5 unchanged, 0x80 showing as 0x84, hence Shown. Only
    // the width is compared.
    ASSERT_TRUE(user::RunUntil([&] { return BoundsOf(Shot(), Shown(0x800000)).width == 100; }));
    user::Click(page(), {50, 15});
    EXPECT_TRUE(user::RunUntil([&] { return CurrentUrl() == server.Url("/real/plain.html"); }))
        << CurrentUrl();
    // The page changes by the link and not by Open, so the end of the applet has to be waited for.
    EXPECT_TRUE(user::RunUntil([&] { return JavaPlugin().instances.empty(); }));
}

TEST_P(RealApplets, AnAppletLeftBehindCannotTakeTheReaderElsewhere) {
    // Served so that a late request to go there would succeed and be noticed.
    server.Serve("/real/elsewhere.html", HttpReply::Ok("<p>elsewhere"));
    OpenApplet(
        "<applet code=ClingingApplet width=100 height=30>"
        "<param name=href value=elsewhere.html></applet>");
    ASSERT_TRUE(Reported("clinging started")) << AllReports();
    Open(server.Url("/real/plain.html"));
    EXPECT_TRUE(Reported("clinging destroyed")) << AllReports();
    EXPECT_TRUE(user::RunUntil([&] { return JavaPlugin().instances.empty(); }));
    // That nothing happens cannot be waited for, so the applet gets a fixed time to try.
    RunFor(300);
    EXPECT_EQ(CurrentUrl(), server.Url("/real/plain.html"));
    // The address alone would miss a page that was fetched but not shown.
    for (const HttpRequest& request : server.Requests())
        EXPECT_FALSE(request.target.ends_with("/elsewhere.html"));
}

// Gives names such as "240x320". GoogleTest allows only letters, digits and underscores here, and
// each name must differ.
std::string ScreenName(const ::testing::TestParamInfo<platform::Size>& info) {
    return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
}

// The widest applet is 220 pixels, so all of them fit the narrower screen and the same coordinates
// hold at both sizes.
INSTANTIATE_TEST_SUITE_P(Screens, RealApplets,
                         ::testing::Values(platform::Size{240, 320}, platform::Size{480, 640}),
                         ScreenName);
// A derived fixture is a suite of its own: without this its test would not run, and the tests of
// RealApplets are not repeated under it.
INSTANTIATE_TEST_SUITE_P(Screens, RealAppletSound,
                         ::testing::Values(platform::Size{240, 320}, platform::Size{480, 640}),
                         ScreenName);

}  // namespace
