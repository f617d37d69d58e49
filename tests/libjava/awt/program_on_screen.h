#pragma once
// A Java program of the AWT's test programs run beside a browser window on an offscreen screen,
// its slices started as the plug-in's host starts them, and the windows it shows found by their
// titles. What it prints collects as program_output.h says.

#include <gtest/gtest.h>

#include <optional>
#include <string_view>

#include "libjava/awt/peers/awt_peer.h"
#include "libjava/awt/peers/events/native_event_queue.h"
#include "libjava/awt/peers/toplevel/top_level_wnd.h"
#include "libjava/host/files/file_layer.h"
#include "libjava/host/vm/vm_driver.h"
#include "platform/frame_window.h"
#include "platform/testing.h"
#include "tests/libjava/awt/program_output.h"
#include "tests/support/temp_device.h"

/// The plug-in's top-level window with that title, shown; null when there is none.
inline CAwtTopLevelWnd* Shown(std::string_view title) {
    for (CAwtTopLevelWnd* window : CAwtTopLevelWnd::All())
        if (window->Text() == title && window->IsShown())
            return window;
    return nullptr;
}

class ProgramOnScreen : public ::testing::Test {
protected:
    /// Shows the browser's window on a screen of its own and boots the machine on `mainClass`; a
    /// test stops at a failure here.
    void Boot(const char* mainClass) {
        platform::testing::UseOffscreen({240, 320});
        browser.emplace("Page");
        browser->Show();
        CollectProgramOutput();
        ASSERT_EQ(cvInitNativeEventQueue(), 0);
        CvVmOptions options = cvEmptyVmOptions();
        options.classPath = PROGRAM_CLASS_DIR;
        options.mainClassName = mainClass;
        ASSERT_EQ(cvCreateVm(options, state_), CvCreateResult::Booted);
        booted_ = true;
        cvSetSliceStartHook(cvRunDeferredCalls);
    }

    void TearDown() override {
        if (!booted_)
            return;
        cvSetSliceStartHook(nullptr);
        cvStopVmHost(state_);
        cvAwtStopPeers();
        cvSetHostCallbacks(nullptr);
    }

    std::optional<platform::FrameWindow> browser;

private:
    TempDevice device_;
    CvVmHostState state_;
    bool booted_ = false;
};
