// Taps, drags and keys on an applet's canvases in the browser's window, as the applet logs them
// and posts the log back: one canvas takes the first release's events in handleEvent, the other
// the second release's through listeners.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/event.h"
#include "platform/testing.h"
#include "shell/app/page_wnd.h"
#include "tests/plugins/applet_page_fixture.h"

namespace {

using platform::Point;
namespace user = platform::testing;

constexpr platform::Color kHandlingCanvas = 0x0000ff;
constexpr platform::Color kListenedCanvas = 0x00ff00;
constexpr platform::Color kBar = 0x000000;
constexpr int kCanvasSize = 80;

/// One thing the user does, and the lines that the applet logs for it.
struct Step {
    std::function<void()> act;
    std::vector<std::string> lines;
};

class AppletInput : public AppletPageTest {
protected:
    /// Opens the applet's page and finds its canvases; false when they do not show.
    bool OpenApplet() {
        InstallPlugin();
        for (const char* name : {"InputApplet", "InputApplet$HandlingCanvas",
                                 "InputApplet$ListenedCanvas", "InputApplet$1"})
            ServeAppletClass(std::string{"/"} + name + ".class", name);
        server.Serve("/log", HttpReply::Ok("logged", "text/plain"));
        server.Serve("/input.html", HttpReply::Ok("<applet code=InputApplet.class width=200 "
                                                  "height=100></applet>"));
        Start();
        Open(server.Url("/input.html"));
        return user::RunUntil([&] {
            const platform::Picture shot = Shot();
            older = BoundsOf(shot, kHandlingCanvas);
            newer = BoundsOf(shot, kListenedCanvas);
            return older.width == kCanvasSize && newer.width == kCanvasSize;
        });
    }

    /// The length of the applet's bar: how many lines it has logged.
    int LoggedLines() {
        const platform::Picture shot = Shot();
        int length = 0;
        while (length < kAppletWidth &&
               ColorAt(shot, older.x + length, older.y + kCanvasSize) == kBar)
            ++length;
        return length;
    }

    /// Plays the steps, each once the applet has logged what came before, then taps the applet
    /// below its canvases so that it posts its log. Answers the log as the server received it,
    /// and what the steps and `lastLines`, logged before that tap's release, expect.
    std::pair<std::string, std::string> Play(const std::vector<Step>& steps,
                                             const std::vector<std::string>& lastLines) {
        std::string expected;
        int lines = 0;
        for (const Step& step : steps) {
            step.act();
            lines += static_cast<int>(step.lines.size());
            for (const std::string& line : step.lines)
                expected += line + "\n";
            EXPECT_TRUE(user::RunUntil([&] { return LoggedLines() == lines; }))
                << "after\n"
                << expected << "the applet logged " << LoggedLines() << " lines";
        }
        for (const std::string& line : lastLines)
            expected += line + "\n";
        user::Click(page(), {older.x + kPostTap.x, older.y + kPostTap.y});
        std::string log;
        EXPECT_TRUE(user::RunUntil([&] {
            for (const HttpRequest& request : server.Requests()) {
                if (request.target != "/log")
                    continue;
                EXPECT_EQ(request.method, "POST");
                log = request.body;
                return true;
            }
            return false;
        })) << "the applet posted its log";
        return {log, expected};
    }

    Point InOlder(int x, int y) const { return {older.x + x, older.y + y}; }
    Point InNewer(int x, int y) const { return {newer.x + x, newer.y + y}; }

    static constexpr int kAppletWidth = 200;
    /// Below the canvases, in the applet's own coordinates.
    static constexpr Point kPostTap{150, 90};
    platform::Rect older, newer;
};

// A press in another component first leaves the last one pressed, with the new press's
// coordinates; a release near its press clicks, one 3 pixels or more away does not; a typed
// letter is pressed at once and released 100 ms later, with a typed event that the first release
// never saw; an arrow is an action key; the first application button (F1) is the space bar.
TEST_F(AppletInput, LogsTapsDragsAndKeysAsTheAppletSeesThem) {
    ASSERT_TRUE(OpenApplet());
    platform::Window& window = page();
    const std::vector<Step> steps = {
        {[&] { user::Click(window, InOlder(10, 10)); },
         {"old enter 10,10 clicks 0 modifiers 0", "old move 10,10 clicks 0 modifiers 0",
          "old down 10,10 clicks 1 modifiers 0", "old got focus modifiers 0",
          "old up 10,10 clicks 1 modifiers 0"}},
        {[&] { user::PointerDown(window, InOlder(20, 20)); },
         {"old move 20,20 clicks 0 modifiers 0", "old down 20,20 clicks 1 modifiers 0"}},
        {[&] { user::PointerMove(window, InOlder(30, 25)); },
         {"old drag 30,25 clicks 0 modifiers 0"}},
        {[&] { user::PointerMove(window, InOlder(40, 30)); },
         {"old drag 40,30 clicks 0 modifiers 0"}},
        {[&] { user::PointerUp(window, InOlder(40, 30)); }, {"old up 40,30 clicks 1 modifiers 0"}},
        {[&] { user::Type("a"); },
         {"old key press key 97 modifiers 0", "old key release key 97 modifiers 0"}},
        {[&] { user::PressKey(platform::Key::Up); },
         {"old action key key 1004 modifiers 0", "old action key release key 1004 modifiers 0"}},
        {[&] { user::Click(window, InNewer(10, 10)); },
         {"old exit 10,10 clicks 0 modifiers 0", "new entered 10,10 clicks 0 modifiers 0",
          "new moved 10,10 clicks 0 modifiers 0", "new pressed 10,10 clicks 1 modifiers 0",
          "old lost focus modifiers 0", "new focus gained",
          "new released 10,10 clicks 1 modifiers 0", "new clicked 10,10 clicks 1 modifiers 0"}},
        {[&] { user::PointerDown(window, InNewer(20, 20)); },
         {"new moved 20,20 clicks 0 modifiers 0", "new pressed 20,20 clicks 1 modifiers 0"}},
        {[&] { user::PointerMove(window, InNewer(30, 25)); },
         {"new dragged 30,25 clicks 0 modifiers 0"}},
        {[&] { user::PointerMove(window, InNewer(40, 30)); },
         {"new dragged 40,30 clicks 0 modifiers 0"}},
        {[&] { user::PointerUp(window, InNewer(40, 30)); },
         {"new released 40,30 clicks 1 modifiers 0"}},
        {[&] { user::Type("a"); },
         {"new key pressed code 65 char 97 modifiers 0",
          "new key released code 65 char 97 modifiers 0",
          "new key typed code 0 char 97 modifiers 0"}},
        {[&] { user::PressKey(platform::Key::Up); },
         {"new key pressed code 38 char 0 modifiers 0",
          "new key released code 38 char 0 modifiers 0"}},
        {[&] { user::PressKey(platform::Key::F1); },
         {"new key pressed code 32 char 32 modifiers 0",
          "new key released code 32 char 32 modifiers 0"}},
    };
    const auto [log, expected] =
        Play(steps, {"new exited 150,90 clicks 0 modifiers 0", "new focus lost"});
    EXPECT_EQ(log, expected);
    EXPECT_TRUE(boxes.empty()) << boxes.front();
}

// The applet's line of "keybind.conf" maps the first application button to "z" and the up button
// to the space bar; Enter keeps its default, and gives one press, one release and one typed
// event.
TEST_F(AppletInput, TakesTheButtonsOfItsLineInTheKeyBindings) {
    device.Write("Program Files/Brimlark3/keybind.conf",
                 "Other=APP1>x\r\nInputApplet=APP1>z,UP>SPACE\r\n");
    ASSERT_TRUE(OpenApplet());
    platform::Window& window = page();
    const std::vector<Step> steps = {
        {[&] { user::Click(window, InNewer(10, 10)); },
         {"new entered 10,10 clicks 0 modifiers 0", "new moved 10,10 clicks 0 modifiers 0",
          "new pressed 10,10 clicks 1 modifiers 0", "new focus gained",
          "new released 10,10 clicks 1 modifiers 0", "new clicked 10,10 clicks 1 modifiers 0"}},
        {[&] { user::PressKey(platform::Key::F1); },
         {"new key pressed code 90 char 122 modifiers 0",
          "new key released code 90 char 122 modifiers 0"}},
        {[&] { user::PressKey(platform::Key::Up); },
         {"new key pressed code 32 char 32 modifiers 0",
          "new key released code 32 char 32 modifiers 0"}},
        {[&] { user::Type("\n"); },
         {"new key pressed code 10 char 10 modifiers 0", "new key typed code 0 char 10 modifiers 0",
          "new key released code 10 char 10 modifiers 0"}},
        {[&] { user::Type("a"); },
         {"new key pressed code 65 char 97 modifiers 0",
          "new key released code 65 char 97 modifiers 0",
          "new key typed code 0 char 97 modifiers 0"}},
    };
    const auto [log, expected] =
        Play(steps, {"new exited 150,90 clicks 0 modifiers 0", "new focus lost"});
    EXPECT_EQ(log, expected);
    EXPECT_TRUE(boxes.empty()) << boxes.front();
}

}  // namespace
