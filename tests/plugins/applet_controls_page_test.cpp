// An applet's controls on a page in the whole browser: taps, drags and keys on each of them reach
// the applet's listeners, whose log the applet posts back to the server that served it.
#include <gtest/gtest.h>

#include <string>

#include "platform/controls.h"
#include "platform/edit.h"
#include "platform/lists.h"
#include "platform/picture.h"
#include "platform/testing.h"
#include "shell/app/page_wnd.h"
#include "tests/shell/browser_fixture.h"
#include "tests/support/fixture_file.h"

namespace {

using namespace platform::testing;

class AppletControlsPage : public BrowserTest {
protected:
    void SetUp() override {
        device.Write("Program Files/Brimlark3/cvtpe.so",
                     ReadWholeFile(std::string{JAVA_PLUGIN_DIR} + "/cvtpe.so"));
        const std::string classes = APPLET_CLASS_DIR;
        for (const char* name :
             {"ControlsApplet", "ControlsApplet$1", "ControlsApplet$2", "ControlsApplet$3",
              "ControlsApplet$4", "ControlsApplet$5", "ControlsApplet$6", "ControlsApplet$7",
              "ControlsApplet$8", "ControlsApplet$9", "ControlsApplet$10", "ControlsApplet$11"}) {
            const std::string path = classes + "/" + name + ".class";
            if (FileExists(path))
                server.Serve(std::string{"/"} + name + ".class",
                             HttpReply::Ok(ReadWholeFile(path), "application/octet-stream"));
        }
        server.Serve("/log", HttpReply::Ok("logged", "text/plain"));
        server.Serve("/controls.html",
                     HttpReply::Ok("<body style='margin:0'>"
                                   "<applet code=ControlsApplet width=230 height=205></applet>"));
    }

    static bool FileExists(const std::string& path) { return !ReadWholeFile(path).empty(); }

    /// The body of the first POST to the log, or nothing yet.
    std::string Posted() {
        for (const HttpRequest& request : server.Requests())
            if (request.method == "POST" && request.target == "/log")
                return request.body;
        return {};
    }

    /// The applet's child window at those bounds.
    static platform::Window* ChildAt(platform::Window& applet, const platform::Rect& bounds) {
        for (platform::Window* child : applet.Children())
            if (child->Bounds() == bounds)
                return child;
        return nullptr;
    }

    /// The applet's first child of that class; the browser has lists and boxes of its own.
    template <typename Control>
    static Control& ChildOf(platform::Window& applet) {
        for (platform::Window* child : applet.Children())
            if (auto* control = dynamic_cast<Control*>(child))
                return *control;
        ADD_FAILURE() << "no such control";
        return dynamic_cast<Control&>(*applet.Children().front());
    }
};

TEST_F(AppletControlsPage, EveryControlsTapsDragsAndKeysReachTheAppletsListeners) {
    Start();
    Open(server.Url("/controls.html"));
    platform::Button* send = nullptr;
    ASSERT_TRUE(RunUntil([&] { return (send = Find<platform::Button>("Send")) != nullptr; }));
    Settle();
    ASSERT_TRUE(static_cast<platform::Window&>(page()).Grab().SavePng(::testing::TempDir() +
                                                                      "applet_controls.png"));
    platform::Window& applet = *send->Parent();

    Click(*Find<platform::Button>("Go"));
    Click(*Find<platform::CheckBox>("Sound"));
    Click(*Find<platform::CheckBox>("High"));
    Choose(ChildOf<platform::ComboBox>(applet), 1);
    ClickItem(ChildOf<platform::ListBox>(applet), 1);
    auto& bar = ChildOf<platform::ScrollBar>(applet);
    Click(bar, {bar.Bounds().width - 4, bar.Bounds().height / 2});
    platform::Window* field = ChildAt(applet, {0, 95, 100, 22});
    ASSERT_NE(field, nullptr);
    Click(*field);
    platform::testing::Type("\u65e5\u672c\n");
    platform::Window* area = ChildAt(applet, {105, 115, 120, 60});
    ASSERT_NE(area, nullptr);
    Click(*area);
    platform::testing::Type("\u3042\u3044");
    platform::Window* pane = ChildAt(applet, {0, 120, 100, 80});
    ASSERT_NE(pane, nullptr);
    ASSERT_EQ(pane->Children().size(), 1u);
    platform::Window& canvas = *pane->Children()[0];
    PointerDown(canvas, {10, 12});
    PointerMove(canvas, {20, 25});
    PointerUp(canvas, {30, 40});
    Click(*send);
    ASSERT_TRUE(RunUntil([&] { return !Posted().empty(); })) << "the log arrives";
    EXPECT_EQ(Posted(),
              "action Go\n"
              "item Sound true\n"
              "item High true\n"
              "choice green\n"
              "list 1 two\n"
              "bar 1 5\n"
              "field \\u65e5\\u672c\n"
              "canvas pressed 10 12\n"
              "canvas released 30 40\n"
              "area \\u3042\\u3044\n");
    EXPECT_TRUE(boxes.empty()) << boxes.front();
}

}  // namespace
