// A Java program with a scroll pane in an applet frame: what the bar's listener hears when the
// user scrolls, and where the child goes.

#include <gtest/gtest.h>

#include <string>

#include "libjava/awt/peers/awt_host.h"
#include "libjava/awt/peers/awt_peer.h"
#include "libjava/awt/peers/controls/scroll_pane_wnd.h"
#include "libjava/awt/peers/events/native_event_queue.h"
#include "libjava/host/files/file_layer.h"
#include "libjava/host/vm/vm_driver.h"
#include "platform/application.h"
#include "platform/frame_window.h"
#include "platform/testing.h"
#include "tests/support/temp_device.h"

namespace {

using namespace platform::testing;

std::string gOutput;

bool Printed(const std::string& line) {
    return gOutput.find(line + "\n") != std::string::npos;
}

/// Slices until the line is printed or nothing can run any more.
bool RunSlicesUntilPrinted(const std::string& line) {
    constexpr int kMostSlices = 5000;
    for (int i = 0; i < kMostSlices && !Printed(line); i++) {
        Settle();
        if (cvRunVmSlice() <= 0 && !Printed(line))
            Settle();
    }
    return Printed(line);
}

TEST(ScrollPaneProgram, TheUsersScrollingMovesTheChildAndStopsAtTheLastFullPage) {
    UseOffscreen({240, 320});
    TempDevice device;
    gOutput.clear();
    static const CvHostStreamCallbacks streams{
        [](const char* bytes, int32_t length) {
            for (int32_t i = 0; i < length; i++)
                if (bytes[i] != '\r')
                    gOutput += bytes[i];
            return length;
        },
        [](const char*, int32_t length) { return length; },
        [](char*, int32_t) { return 0; },
        nullptr,
    };
    cvSetHostCallbacks(&streams);
    cvAwtSetHostCalls({.tickCount = [] { return uint32_t{5000}; }, .runSliceNow = [] {}});
    platform::FrameWindow frame{"Page"};
    platform::Window page{frame};
    frame.Show();
    page.SetBounds({0, 0, 240, 280});
    ASSERT_EQ(cvInitNativeEventQueue(), 0);
    const uint32_t pageId = cvAwtWindowId(page);
    const std::string window = std::to_string(pageId);
    const char* arguments[] = {window.c_str(), "2"};
    CvVmOptions options = cvEmptyVmOptions();
    options.classPath = PROGRAM_CLASS_DIR;
    options.mainClassName = "ScrollPaneScrolling";
    options.argumentCount = 2;
    options.arguments = arguments;
    CvVmHostState state;
    ASSERT_EQ(cvCreateVm(options, state), CvCreateResult::Booted);
    ASSERT_TRUE(RunSlicesUntilPrinted("ready")) << gOutput;

    auto* pane = Find<CAwtScrollPaneWnd>();
    ASSERT_TRUE(pane) << gOutput;
    ASSERT_EQ(pane->Children().size(), 1u);
    const platform::Window& child = *pane->Children()[0];
    EXPECT_EQ(child.Bounds(), (platform::Rect{0, 0, 90, 150}));

    // 150 pixels of child, 86 in view beside the horizontal bar: the last page starts at 64.
    const std::string heard[] = {"scrolled 10 child 1 -9", "scrolled 64 child 1 -63"};
    pane->OnScroll(platform::Axis::Vertical, platform::ScrollAction::LineForward, 0);
    ASSERT_TRUE(RunSlicesUntilPrinted(heard[0])) << gOutput;
    pane->OnScroll(platform::Axis::Vertical, platform::ScrollAction::Track, 140);
    ASSERT_TRUE(RunSlicesUntilPrinted("done")) << gOutput;
    std::string expected = "insets 1 1 13 13\nready\n";
    for (const std::string& line : heard)
        expected += line + "\n";
    EXPECT_EQ(gOutput, expected + "done\n");
    Settle();
    EXPECT_EQ(child.Bounds().origin(), (platform::Point{0, -64}));
    EXPECT_EQ(pane->bar(platform::Axis::Vertical).position, 64);

    cvStopVmHost(state);
    cvAwtStopPeers();
    cvAwtSetHostCalls({});
    cvSetHostCallbacks(nullptr);
}

}  // namespace
