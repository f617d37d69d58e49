// A Java program on the virtual machine takes what the native side posts: its peer's control
// events and the applet events, each once, woken from its wait, and nothing for a peer that it
// never registered; a handler that waits for a lock does not hold the queue meanwhile, and a layout
// that wakes the event thread midway still posts its own events.

#include <gtest/gtest.h>

#include <string>

#include "libjava/awt/peers/awt_peer.h"
#include "libjava/awt/peers/events/native_event_queue.h"
#include "libjava/host/files/file_layer.h"
#include "libjava/host/vm/vm_driver.h"
#include "tests/libjava/awt/applet_program.h"
#include "tests/libjava/awt/program_output.h"
#include "tests/support/temp_device.h"

namespace {

using Code = CvNativeEventCode;

/// Slices until the condition holds or nothing can run any more.
template <typename Condition>
bool RunSlicesUntil(Condition&& condition) {
    constexpr int kMostSlices = 5000;
    for (int i = 0; i < kMostSlices && !condition(); i++) {
        if (cvRunVmSlice() <= 0)
            break;
    }
    return condition();
}

/// Slices while a thread can run, so that every thread reaches its wait.
void RunSlicesToRest() {
    (void)RunSlicesUntil([] { return false; });
}

constexpr int32_t kRegisteredPeer = 4242;
constexpr int32_t kUnknownPeer = 99;

TEST(JavaEventQueue, TheEventThreadWakesForNativeEventsAndDropsThoseOfUnknownPeers) {
    TempDevice device;
    CollectProgramOutput();
    ASSERT_EQ(cvInitNativeEventQueue(), 0);
    const std::string peer = std::to_string(kRegisteredPeer);
    const char* arguments[] = {peer.c_str(), "3"};
    CvVmOptions options = cvEmptyVmOptions();
    options.classPath = PROGRAM_CLASS_DIR;
    options.mainClassName = "NativeEvents";
    options.argumentCount = 2;
    options.arguments = arguments;
    CvVmHostState state;
    ASSERT_EQ(cvCreateVm(options, state), CvCreateResult::Booted);

    ASSERT_TRUE(RunSlicesUntil([] { return Printed("ready"); })) << Printed();
    RunSlicesToRest();
    EXPECT_TRUE(cvEventThreadWaiting());
    const CvNativeEventFields posts[] = {
        {.target = kUnknownPeer, .code = Code::CtrlAction, .data1 = 9},
        {.target = kRegisteredPeer,
         .code = Code::CtrlAction,
         .x = 1,
         .y = 2,
         .modifiers = 2,
         .data1 = 3,
         .data2 = 4},
        {.target = 0, .code = Code::AppletNew, .x = 7},
        {.target = kRegisteredPeer, .code = Code::CtrlAdjustment, .x = 0, .data1 = 1, .data2 = 5},
        {.target = kRegisteredPeer, .code = Code::CtrlAdjustment, .x = 0, .data1 = 1, .data2 = 6},
    };
    for (const CvNativeEventFields& post : posts)
        ASSERT_TRUE(cvPostNativeEvent(
            post, post.code == Code::CtrlAdjustment ? CvCoalesce::Yes : CvCoalesce::No));
    ASSERT_TRUE(RunSlicesUntil([] { return Printed("done"); })) << Printed();
    EXPECT_EQ(Printed(),
              "ready\n"
              "peer 501 1 2 3 4 2\n"
              "system 601 7 0 0\n"
              "peer 503 0 0 1 6 0\n"
              "done\n");
    EXPECT_EQ(cvNativeEventsInUse(), 0);

    cvStopVmHost(state);
    cvAwtStopPeers();
    cvSetHostCallbacks(nullptr);
}

// Handlers of native events take the components' lock; a thread that holds it may meanwhile look
// a peer up or post an event, which the queue must let through.
TEST(JavaEventQueue, ANativeEventsHandlerWaitsForALockWithoutHoldingTheQueue) {
    TempDevice device;
    CollectProgramOutput();
    ASSERT_EQ(cvInitNativeEventQueue(), 0);
    CvVmOptions options = cvEmptyVmOptions();
    options.classPath = PROGRAM_CLASS_DIR;
    options.mainClassName = "EventLockOrder";
    CvVmHostState state;
    ASSERT_EQ(cvCreateVm(options, state), CvCreateResult::Booted);

    ASSERT_TRUE(RunSlicesUntil([] { return Printed("ready"); })) << Printed();
    ASSERT_TRUE(cvPostNativeEvent({.target = 0, .code = Code::AppletNew, .x = 7}, CvCoalesce::No));
    EXPECT_TRUE(RunSlicesUntil([] { return Printed("done"); })) << Printed();
    EXPECT_EQ(Printed(), "ready\npeer null\nposted\nhandled 601\ndone\n");

    cvStopVmHost(state);
    cvAwtStopPeers();
    cvSetHostCallbacks(nullptr);
}

// The event thread, woken by the layout's repaint, waits for the validation to end; the thread that
// lays out must still reach the queue to post the canvas's move.
TEST(JavaEventQueue, AThreadThatLaysOutPostsEventsWhileTheEventThreadWaitsForIt) {
    AppletProgram program{"SlowLayout", "0"};
    ASSERT_TRUE(program.booted());
    ASSERT_TRUE(program.RunSlicesUntilPrinted("ready")) << program.output();
    ASSERT_TRUE(program.RunSlicesUntilPrinted("moved to 10 20")) << program.output();
    EXPECT_EQ(program.output(), "ready\nlaid out\nmoved to 10 20\n");
}

}  // namespace
