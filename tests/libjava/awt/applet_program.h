#pragma once
// A Java program of the AWT's test programs, run on the virtual machine with a page window of its
// own: it is handed the window's id and a key-binding id, makes its applet frame there, and what
// it prints is collected, line ends as "\n".

#include <gtest/gtest.h>

#include <string>

#include "libjava/awt/peers/awt_host.h"
#include "libjava/awt/peers/awt_peer.h"
#include "libjava/awt/peers/events/native_event_queue.h"
#include "libjava/host/files/file_layer.h"
#include "libjava/host/vm/vm_driver.h"
#include "platform/application.h"
#include "platform/frame_window.h"
#include "platform/testing.h"
#include "tests/support/temp_device.h"

class AppletProgram {
public:
    AppletProgram(const char* mainClass, const char* keyBinding) {
        output_.clear();
        cvSetHostCallbacks(&kStreams);
        cvAwtSetHostCalls({.tickCount = [] { return uint32_t{5000}; }, .runSliceNow = [] {}});
        frame_.Show();
        page_.SetBounds({0, 0, 240, 280});
        EXPECT_EQ(cvInitNativeEventQueue(), 0);
        window_ = std::to_string(cvAwtWindowId(page_));
        arguments_[0] = window_.c_str();
        arguments_[1] = keyBinding;
        CvVmOptions options = cvEmptyVmOptions();
        options.classPath = PROGRAM_CLASS_DIR;
        options.mainClassName = mainClass;
        options.argumentCount = 2;
        options.arguments = arguments_;
        booted_ = cvCreateVm(options, state_) == CvCreateResult::Booted;
    }

    ~AppletProgram() {
        cvStopVmHost(state_);
        cvAwtStopPeers();
        cvAwtSetHostCalls({});
        cvSetHostCallbacks(nullptr);
    }

    AppletProgram(const AppletProgram&) = delete;
    AppletProgram& operator=(const AppletProgram&) = delete;

    bool booted() const { return booted_; }
    const std::string& output() const { return output_; }

    bool Printed(const std::string& line) const {
        return output_.find(line + "\n") != std::string::npos;
    }

    /// Slices until the line is printed or nothing can run any more.
    bool RunSlicesUntilPrinted(const std::string& line) {
        constexpr int kMostSlices = 5000;
        for (int i = 0; i < kMostSlices && !Printed(line); i++) {
            platform::testing::Settle();
            if (cvRunVmSlice() <= 0 && !Printed(line))
                platform::testing::Settle();
        }
        return Printed(line);
    }

private:
    // The stream callbacks are plain functions, so what the program prints collects here.
    static inline std::string output_;

    static int32_t Collect(const char* bytes, int32_t length) {
        for (int32_t i = 0; i < length; i++)
            if (bytes[i] != '\r')
                output_ += bytes[i];
        return length;
    }
    static int32_t Drop(const char*, int32_t length) { return length; }
    static int32_t ReadNothing(char*, int32_t) { return 0; }
    static inline const CvHostStreamCallbacks kStreams{Collect, Drop, ReadNothing, nullptr};

    // The offscreen screen comes first: the windows below are made on it.
    bool offscreen_ = (platform::testing::UseOffscreen({240, 320}), true);
    TempDevice device_;
    platform::FrameWindow frame_{"Page"};
    platform::Window page_{frame_};
    // The virtual machine reads its arguments when main starts, after the constructor.
    std::string window_;
    const char* arguments_[2] = {};
    CvVmHostState state_;
    bool booted_ = false;
};
