// A Java program with one control of each kind in an applet frame: what its listeners hear when
// the user works the platform's controls, and the state each event leaves.

#include <gtest/gtest.h>

#include <string>

#include "libjava/awt/peers/awt_host.h"
#include "libjava/awt/peers/awt_peer.h"
#include "libjava/awt/peers/controls/control_wnds.h"
#include "libjava/awt/peers/events/native_event_queue.h"
#include "libjava/host/files/file_layer.h"
#include "libjava/host/vm/vm_driver.h"
#include "platform/application.h"
#include "platform/frame_window.h"
#include "platform/lists.h"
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

TEST(ControlEvents, EachControlsListenersHearTheUsersTapsOnce) {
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
    const char* arguments[] = {window.c_str(), "7"};
    CvVmOptions options = cvEmptyVmOptions();
    options.classPath = PROGRAM_CLASS_DIR;
    options.mainClassName = "ControlEvents";
    options.argumentCount = 2;
    options.arguments = arguments;
    CvVmHostState state;
    ASSERT_EQ(cvCreateVm(options, state), CvCreateResult::Booted);
    ASSERT_TRUE(RunSlicesUntilPrinted("ready")) << gOutput;

    auto* go = Find<platform::Button>("Go");
    auto* sound = Find<platform::CheckBox>("Sound");
    auto* high = Find<platform::CheckBox>("High");
    auto* colour = Find<platform::ComboBox>();
    auto* list = Find<platform::ListBox>();
    auto* bar = Find<CAwtScrollBarWnd>();
    ASSERT_TRUE(go && sound && high && colour && list && bar) << gOutput;

    const std::string heard[] = {
        "action Go",
        "item Sound true sound true low true high false",
        "item High true sound true low false high true",
        "item red true sound true low false high true",
        "item 1 true sound true low false high true",
        "action two",
        "adjustment 1 15 15",
    };
    Click(*go);
    ASSERT_TRUE(RunSlicesUntilPrinted(heard[0])) << gOutput;
    Click(*sound);
    ASSERT_TRUE(RunSlicesUntilPrinted(heard[1])) << gOutput;
    EXPECT_TRUE(sound->IsChecked());
    Click(*high);
    ASSERT_TRUE(RunSlicesUntilPrinted(heard[2])) << gOutput;
    EXPECT_TRUE(high->IsChecked());
    EXPECT_FALSE(Find<platform::CheckBox>("Low")->IsChecked());
    // The box of the group that is on already stays on, and says nothing.
    Click(*high);
    Choose(*colour, 0);
    ASSERT_TRUE(RunSlicesUntilPrinted(heard[3])) << gOutput;
    ClickItem(*list, 1);
    ASSERT_TRUE(RunSlicesUntilPrinted(heard[4])) << gOutput;
    list->onActivate(1);
    ASSERT_TRUE(RunSlicesUntilPrinted(heard[5])) << gOutput;
    bar->OnScroll(platform::ScrollCode::LineDown, 0);
    ASSERT_TRUE(RunSlicesUntilPrinted("done")) << gOutput;
    std::string expected = "ready\n";
    for (const std::string& line : heard)
        expected += line + "\n";
    EXPECT_EQ(gOutput, expected + "done\n");
    EXPECT_EQ(bar->Position(), 15);

    cvStopVmHost(state);
    cvAwtStopPeers();
    cvAwtSetHostCalls({});
    cvSetHostCallbacks(nullptr);
}

}  // namespace
