// Applets' controls and dialogs on a page in the whole browser: taps, drags and keys on each
// control reach the applet's listeners, whose log the applet posts back to the server that served
// it; a modal dialog holds the browser until it ends or its page is left.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/application.h"
#include "platform/controls.h"
#include "platform/edit.h"
#include "platform/lists.h"
#include "platform/picture.h"
#include "platform/testing.h"
#include "shell/app/page_wnd.h"
#include "tests/plugins/applet_page_fixture.h"
#include "tests/support/fixture_file.h"

namespace {

using namespace platform::testing;

/// A scroll pane's bars are this thick, its border included.
constexpr int kPaneBar = 13;
/// Where a frame's menu bar starts; a tap goes this far into its first cell.
constexpr int kMenuStripLeft = 25;
constexpr int kIntoCell = 6;

class AppletControlsPage : public AppletPageTest {
protected:
    void SetUp() override {
        InstallPlugin();
        // The applets' classes, their inner classes among them.
        for (const auto& entry : std::filesystem::directory_iterator{APPLET_CLASS_DIR}) {
            const std::string name = entry.path().filename().string();
            server.Serve("/" + name, HttpReply::Ok(ReadWholeFile(entry.path().string()),
                                                   "application/octet-stream"));
        }
        server.Serve("/log", HttpReply::Ok("logged", "text/plain"));
        server.Serve("/controls.html",
                     HttpReply::Ok("<body style='margin:0'>"
                                   "<applet code=ControlsApplet width=230 height=205></applet>"));
        server.Serve("/dialog.html", HttpReply::Ok("<applet code=DialogApplet width=100 "
                                                   "height=40></applet>"));
        server.Serve("/picker.html", HttpReply::Ok("<applet code=PickerApplet width=100 "
                                                   "height=40></applet>"));
        server.Serve("/plain.html", HttpReply::Ok("<p>plain"));
    }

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
    ASSERT_TRUE(Shot().SavePng(::testing::TempDir() + "applet_controls.png"));
    platform::Window& applet = *send->Parent();
    EXPECT_EQ(Find<platform::CheckBox>("Joins")->Mark(), platform::CheckMark::Round);
    EXPECT_EQ(Find<platform::CheckBox>("Sound")->Mark(), platform::CheckMark::Box);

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
    platform::SetClipboardText("\u8a9e");
    PressKey(platform::KeyOf('V'), {.control = true});
    platform::Window* pane = ChildAt(applet, {0, 120, 100, 80});
    ASSERT_NE(pane, nullptr);
    ASSERT_EQ(pane->Children().size(), 1u);
    platform::Window& canvas = *pane->Children()[0];
    PointerDown(canvas, {10, 12});
    PointerMove(canvas, {20, 25});
    PointerUp(canvas, {30, 40});
    // The pane's vertical bar, one step down by its arrow.
    Click(*pane, {pane->Bounds().width - kPaneBar / 2 - 1,
                  pane->Bounds().height - kPaneBar - kPaneBar / 2});
    WhenMenuOpens("Zoom");
    Click(*Find<platform::Button>("Pop"));
    ASSERT_TRUE(RunUntil([&] { return ShownPopups().size() == 1; })) << "the popup opened";
    Click(*Find<platform::Button>("Tools"));
    // The frame, not the button that opens it.
    const auto toolsFrame = [] {
        return FindWindow(
            "Tools",
            [](platform::Window& w) {
                return w.IsShown() && dynamic_cast<platform::Button*>(&w) == nullptr;
            },
            0);
    };
    ASSERT_TRUE(RunUntil([&] { return toolsFrame() != nullptr; }));
    Settle();
    ASSERT_TRUE(platform::Screen().Grab().SavePng(::testing::TempDir() + "applet_frame.png"));
    // The frame's menu bar is the strip at the screen's foot, right of the squeezed task bar; its
    // first menu is leftmost.
    platform::Window* strip = nullptr;
    ASSERT_TRUE(RunUntil([&] {
        strip = FindWindow(
            "", [](platform::Window& w) { return w.IsShown() && w.Bounds().x == kMenuStripLeft; },
            0);
        return strip != nullptr;
    })) << "the frame's menu bar shows";
    WhenMenuOpens("Open");
    Click(*strip, {kIntoCell, strip->Bounds().height / 2});
    EXPECT_EQ(ShownPopups().size(), 1u) << "the menu opened";
    ASSERT_TRUE(RunUntil([&] { return toolsFrame() == nullptr; })) << "the frame went";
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
              "pane 10\n"
              "popup Zoom\n"
              "menu Open\n"
              "area \\u3042\\u3044\\u8a9e\n");
    EXPECT_TRUE(boxes.empty()) << boxes.front();
}

/// The browser's own frame, which a modal dialog of an applet disables.
platform::Window& BrowserFrame(platform::Window& page) {
    platform::Window* top = &page;
    while (top->Parent() && top->Parent() != &platform::Screen())
        top = top->Parent();
    return *top;
}

TEST_F(AppletControlsPage, AModalDialogFromAnAppletsThreadHoldsTheBrowserUntilItEnds) {
    Start();
    platform::Window& browser = BrowserFrame(page());
    Open(server.Url("/dialog.html"));
    platform::Button* close = nullptr;
    ASSERT_TRUE(RunUntil([&] { return (close = Find<platform::Button>("Close")) != nullptr; }));
    Settle();
    EXPECT_FALSE(browser.IsEnabled()) << "the page is held while the dialog shows";
    ASSERT_TRUE(platform::Screen().Grab().SavePng(::testing::TempDir() + "applet_dialog.png"));
    Click(*close);
    ASSERT_TRUE(RunUntil([&] { return Posted() == "closed"; })) << "show returned";
    EXPECT_TRUE(browser.IsEnabled());
    EXPECT_EQ(Find<platform::Button>("Close"), nullptr);

    // Leaving the page while the dialog shows ends it too.
    Open(server.Url("/plain.html"));
    Open(server.Url("/dialog.html"));
    ASSERT_TRUE(RunUntil([&] { return Find<platform::Button>("Close") != nullptr; }));
    EXPECT_FALSE(browser.IsEnabled());
    Open(server.Url("/plain.html"));
    EXPECT_TRUE(RunUntil([&] { return browser.IsEnabled(); }));
    EXPECT_EQ(Find<platform::Button>("Close"), nullptr);
    EXPECT_TRUE(boxes.empty()) << boxes.front();
}

TEST_F(AppletControlsPage, AnAppletsFileDialogListsNoFolderThatTheAppletMayNotRead) {
    device.Write("My Documents/Letters/letter.txt", "private");
    device.Write("My Documents/diary.txt", "private");
    Start();
    Open(server.Url("/picker.html"));
    platform::Window* dialog = nullptr;
    ASSERT_TRUE(RunUntil([&] {
        dialog = FindWindow(
            "Pick", [](platform::Window& w) { return w.IsShown(); }, 0);
        return dialog != nullptr;
    }));
    Settle();
    ASSERT_TRUE(platform::Screen().Grab().SavePng(::testing::TempDir() + "applet_picker.png"));
    // A tap just below the caption, where the chooser has nothing, gives it the keys. Readable,
    // the folder would list its sub-folder second, which the keys would enter; unreadable, it
    // lists only its parent, which they enter instead, and the name is then the typed one.
    constexpr int kBelowCaption = 22;
    Click(*dialog, {dialog->Bounds().width / 2, kBelowCaption});
    PressKey(platform::Key::Down);
    PressKey(platform::Key::Down);
    PressKey(platform::Key::Enter);
    platform::testing::Type("\u65e5");
    PressKey(platform::Key::Enter);
    ASSERT_TRUE(RunUntil([&] { return !Posted().empty(); })) << "the dialog ended";
    EXPECT_EQ(Posted(), "picked \\ \\u65e5");
}

}  // namespace
