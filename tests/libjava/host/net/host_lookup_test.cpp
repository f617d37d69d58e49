// Host look-ups on a worker thread, as the InetAddressImpl natives wait for them.

#include "libjava/host/net/host_lookup.h"

#include <gtest/gtest.h>

#include <cstring>
#include <thread>

namespace {

constexpr uint8_t kLoopback[4] = {127, 0, 0, 1};

// What a native does while it yields: asks again until the worker is done.
CvHostAddr* AwaitResult(CvHandle lookup) {
    while (cvHostLookupPoll(lookup) == CvLookupProgress::Working)
        std::this_thread::yield();
    return cvHostLookupResult(lookup);
}

TEST(HostLookup, FindsTheAddressOfANameOnAWorker) {
    const CvHandle lookup = cvHostLookupStart(cvHostAddrByName("localhost"));
    ASSERT_TRUE(lookup);
    CvHostAddr* record = AwaitResult(lookup);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(cvHostLookupPoll(lookup), CvLookupProgress::Done);
    ASSERT_EQ(record->count, 1);
    EXPECT_EQ(std::memcmp(record->addresses[0], kLoopback, sizeof kLoopback), 0);
    EXPECT_STREQ(record->name, "localhost");
    cvHostLookupEnd(lookup);
    EXPECT_EQ(cvHostLookupPoll(lookup), CvLookupProgress::Unknown);
    EXPECT_EQ(cvHostLookupResult(lookup), nullptr);
    EXPECT_EQ(cvHandleCount(CvHandleKind::HostLookup), 0u);
}

TEST(HostLookup, FindsTheNameOfAnAddressOnAWorker) {
    const CvHandle lookup = cvHostLookupStart(cvHostAddrByAddr(kLoopback));
    CvHostAddr* record = AwaitResult(lookup);
    ASSERT_NE(record, nullptr);
    char* name = nullptr;
    ASSERT_EQ(cvHostAddrName(record, &name), 0);
    EXPECT_GT(std::strlen(name), 0u);
    EXPECT_LE(std::strlen(name), 30u);
    cvHostLookupEnd(lookup);
}

TEST(HostLookup, AFailedLookUpLeavesTheRecordWithoutAddresses) {
    // An empty label: the resolver refuses the name itself, and no query leaves the machine.
    const CvHandle lookup = cvHostLookupStart(cvHostAddrByName("no..such.host.invalid"));
    CvHostAddr* record = AwaitResult(lookup);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->count, kCvHostAddrNotLookedUp);
    cvHostLookupEnd(lookup);
}

// A virtual machine that stops while a native waits releases the look-up with its handles; the
// worker's answer then goes nowhere.
TEST(HostLookup, ALookUpUnderWayIsReleasedWithTheHandles) {
    const CvHandle lookup = cvHostLookupStart(cvHostAddrByName("localhost"));
    ASSERT_TRUE(lookup);
    EXPECT_NE(cvHostLookupPoll(lookup), CvLookupProgress::Unknown);
    cvHandleReleaseAll();
    EXPECT_EQ(cvHostLookupPoll(lookup), CvLookupProgress::Unknown);
    EXPECT_EQ(cvHandleCount(CvHandleKind::HostLookup), 0u);
}

}  // namespace
