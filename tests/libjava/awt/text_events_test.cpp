// A Java program with a text field and a text area in an applet frame: what their listeners hear
// when the user types and pastes, Japanese too, and the text that getText answers then.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "libjava/awt/peers/awt_host.h"
#include "libjava/awt/peers/awt_peer.h"
#include "libjava/awt/peers/events/native_event_queue.h"
#include "libjava/awt/peers/text/edit_wnd.h"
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

TEST(TextEvents, TypedAndPastedTextReachesTheListenersOnceEachAndGetTextAnswersIt) {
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
    const char* arguments[] = {window.c_str(), "6"};
    CvVmOptions options = cvEmptyVmOptions();
    options.classPath = PROGRAM_CLASS_DIR;
    options.mainClassName = "TextEvents";
    options.argumentCount = 2;
    options.arguments = arguments;
    CvVmHostState state;
    ASSERT_EQ(cvCreateVm(options, state), CvCreateResult::Booted);
    ASSERT_TRUE(RunSlicesUntilPrinted("ready")) << gOutput;

    std::vector<CAwtEditWnd*> edits;
    for (int i = 0; i < 2; i++)
        edits.push_back(Find<CAwtEditWnd>("", i));
    ASSERT_TRUE(edits[0] && edits[1]) << gOutput;
    CAwtEditWnd* field = edits[0]->multiLine() ? edits[1] : edits[0];
    CAwtEditWnd* area = edits[0]->multiLine() ? edits[0] : edits[1];

    const std::string heard[] = {
        "field \\u65e5 1",
        "field \\u65e5\\u672c\\u8a9e 3",
        "action \\u65e5\\u672c\\u8a9e",
        "area x 1",
        "area x\\ua 2",
        "area x\\uay 3",
    };
    field->SetFocus();
    Type("\u65e5");
    ASSERT_TRUE(RunSlicesUntilPrinted(heard[0])) << gOutput;
    platform::SetClipboardText("\u672c\u8a9e");
    field->Paste();
    ASSERT_TRUE(RunSlicesUntilPrinted(heard[1])) << gOutput;
    Type("\n");
    ASSERT_TRUE(RunSlicesUntilPrinted(heard[2])) << gOutput;
    area->SetFocus();
    for (const char* typed : {"x", "\n", "y"}) {
        Type(typed);
        Settle();
        (void)cvRunVmSlice();
    }
    ASSERT_TRUE(RunSlicesUntilPrinted("done")) << gOutput;
    std::string expected = "ready\n";
    for (const std::string& line : heard)
        expected += line + "\n";
    EXPECT_EQ(gOutput, expected + "done\n");

    cvStopVmHost(state);
    cvAwtStopPeers();
    cvAwtSetHostCalls({});
    cvSetHostCallbacks(nullptr);
}

}  // namespace
