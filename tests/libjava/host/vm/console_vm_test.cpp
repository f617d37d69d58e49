// The virtual machine as a console host makes and drives it: the defaults that creation puts in
// the options' gaps, and what a slice answers about the threads left.

#include <gtest/gtest.h>

#include <string>

#include "libjava/host/files/file_layer.h"
#include "libjava/host/vm/vm_driver.h"
#include "libjava/kernel/vm/support/vm_clock.h"
#include "libjava/kernel/vm/threads/thread.h"

namespace {

std::string gOutput;

int32_t Keep(const char* bytes, int32_t length) {
    gOutput.append(bytes, static_cast<size_t>(length));
    return length;
}

const CvHostStreamCallbacks kStreams{Keep, Keep, nullptr, nullptr};

/// Slices that the main thread may take to find no main class and end.
constexpr int kMaxSlices = 10000;

/// A virtual machine whose main class does not exist, so that its main thread soon ends.
class ConsoleVm : public testing::Test {
protected:
    void SetUp() override { cvSetHostCallbacks(&kStreams); }
    void TearDown() override {
        cvStopVmHost(state_);
        cvSetHostCallbacks(nullptr);
    }

    CvCreateResult Create(CvVmOptions& options) {
        options.mainClassName = "NoSuchMain";
        return cvCreateVm(options, state_);
    }

    // Slices until the main thread is gone; answers the last slice's answer.
    int32_t RunToEnd() {
        int32_t answer = 1;
        for (int i = 0; i < kMaxSlices && answer > 0; i++)
            answer = cvRunVmSlice();
        return answer;
    }

    CvVmHostState state_;
};

TEST_F(ConsoleVm, CreationPutsTheDefaultsInTheGapsOfTheOptionsAndKeepsWhatIsGiven) {
    const struct {
        uint32_t heapBytes, stackWords;
        int32_t switches, timeMillis;
        uint32_t usedHeapBytes, usedStackWords;
        int32_t usedSwitches, usedTimeMillis;
    } cases[] = {
        {0, 0, 0, 0, 1048576, 32768, 5, 300},
        {1023, 255, -1, -1, 1048576, 32768, 5, 300},
        {1024, 256, 100, 100, 1024, 256, 100, 100},
        {4194304, 65536, 1, 2000, 4194304, 65536, 1, 2000},
    };
    for (const auto& c : cases) {
        CvVmOptions options = cvEmptyVmOptions();
        options.heapBytes = c.heapBytes;
        options.stackWords = c.stackWords;
        options.switchLimit = c.switches;
        options.timeLimitMillis = c.timeMillis;
        ASSERT_EQ(Create(options), CvCreateResult::Booted) << c.heapBytes;
        EXPECT_EQ(options.heapBytes, c.usedHeapBytes);
        EXPECT_EQ(options.stackWords, c.usedStackWords);
        EXPECT_STREQ(options.loaderClassName, "java/io/CorvelClassLoader");
        EXPECT_STREQ(options.loaderConstructor,
                     "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/ClassLoader;J)V");
        EXPECT_STREQ(options.classPath, "");
        EXPECT_EQ(options.runBudget, 5000);
        EXPECT_EQ(cvSliceLimits().switches, c.usedSwitches);
        EXPECT_EQ(cvSliceLimits().timeMillis, c.usedTimeMillis);
        EXPECT_EQ(cvSliceLimits().shortWaitMillis, 60);
        // A missing main class ends the main thread with its exception, and then nothing is left.
        EXPECT_EQ(RunToEnd(), 0);
        cvStopVmHost(state_);
    }
    EXPECT_NE(gOutput.find("java.lang.ClassNotFoundException"), std::string::npos) << gOutput;
}

// Threads of no Java object, asleep until `wake` milliseconds from now (0: without a time-out):
// what a slice answers depends only on their wake times.
CvThread* Sleeper(uint64_t wake) {
    uint32_t noJavaThread = 0;
    CvThread* thread = cvNewThread(1, &noJavaThread);
    if (!thread)
        return nullptr;
    uint32_t high = 0;
    uint32_t low = 0;
    cvCurrentTimeMillis(high, low);
    const uint64_t at = wake ? ((uint64_t{high} << 32) | low) + wake : 0;
    cvSleepThread(*thread, static_cast<uint32_t>(at >> 32), static_cast<uint32_t>(at));
    return thread;
}

TEST_F(ConsoleVm, ASliceAnswersTheWaitForALongSleepRunnableForAShortOneAndNoneForTheUntimed) {
    CvVmOptions options = cvEmptyVmOptions();
    ASSERT_EQ(Create(options), CvCreateResult::Booted);
    CvThread* longSleeper = Sleeper(500);
    ASSERT_TRUE(longSleeper && Sleeper(0));
    int32_t answer = 1;
    for (int i = 0; i < kMaxSlices && answer == 1; i++)
        answer = cvRunVmSlice();
    EXPECT_GT(answer, 400);
    EXPECT_LE(answer, 500);
    // A wake-up nearer than the short-wait threshold counts as runnable.
    CvThread* shortSleeper = Sleeper(40);
    ASSERT_NE(shortSleeper, nullptr);
    EXPECT_EQ(cvRunVmSlice(), 1);
    // Once the timed sleepers are woken and gone, only the untimed one is left.
    cvInterruptThread(*longSleeper, false);
    cvInterruptThread(*shortSleeper, false);
    for (int i = 0; i < kMaxSlices && answer > 0; i++)
        answer = cvRunVmSlice();
    EXPECT_EQ(answer, -1);
}

}  // namespace
