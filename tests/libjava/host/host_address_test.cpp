/*
 * Exercises host records made from a name or an IPv4 address, using loopback and a malformed name
 * so that no outside server is needed. Creating a record by name does not resolve it; the first
 * request for its count or an address does. A failure leaves the record ready for another try.
 */
#include "libjava/host/runtime/host_address.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "libjava/kernel/vm/memory/allocator.h"

namespace {

constexpr uint8_t kLoopback[4] = {127, 0, 0, 1};

TEST(HostAddress, LooksANameUpOnlyWhenFirstAsked) {
    CvHostAddr* record = cvHostAddrByName("localhost");
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->count, kCvHostAddrNotLookedUp);
    ASSERT_GE(cvHostAddrCount(record), 1);
    uint8_t address[4] = {};
    EXPECT_EQ(cvHostAddrGet(record, 0, address), 0);
    EXPECT_EQ(address[0], 127);
    // Valid indexes run from 0 to count - 1, so the count itself is already refused.
    EXPECT_EQ(cvHostAddrGet(record, cvHostAddrCount(record), address), kCvHostAddrBadIndex);
    EXPECT_EQ(cvHostAddrGet(record, -1, address), kCvHostAddrBadIndex);
    char* name = nullptr;
    EXPECT_EQ(cvHostAddrName(record, &name), 0);
    EXPECT_STREQ(name, "localhost");
    cvHostAddrFree(record);
}

TEST(HostAddress, KeepsAFailedLookUpOpenForAnotherTry) {
    // An empty label: the resolver refuses the name itself, and no query leaves the machine.
    CvHostAddr* record = cvHostAddrByName("no..such.host.invalid");
    EXPECT_EQ(cvHostAddrCount(record), -1);
    uint8_t address[4] = {};
    // Asking for an address tries again and fails again, and the count stays at the mark for not
    // looked up.
    EXPECT_EQ(cvHostAddrGet(record, 0, address), -1);
    EXPECT_EQ(record->count, kCvHostAddrNotLookedUp);
    cvHostAddrFree(record);
}

TEST(HostAddress, AnAddressRecordHasOneAddressAndFindsItsNameByReverseLookUp) {
    CvHostAddr* record = cvHostAddrByAddr(kLoopback);
    EXPECT_EQ(cvHostAddrCount(record), 1);
    uint8_t address[4] = {};
    EXPECT_EQ(cvHostAddrGet(record, 1, address), kCvHostAddrBadIndex);
    char* name = nullptr;
    ASSERT_EQ(cvHostAddrName(record, &name), 0);
    ASSERT_NE(name, nullptr);
    EXPECT_GT(std::strlen(name), 0u);
    EXPECT_LE(std::strlen(name), 30u);
    // The name belongs to the record and goes with it, so it is not freed here.
    EXPECT_EQ(record->name, name);
    cvHostAddrFree(record);
}

TEST(HostAddress, NamesTheLocalHost) {
    char* name = cvHostLocalHostName();
    ASSERT_NE(name, nullptr);
    // Unlike a record's name, this block of 32 bytes, NUL included, is the caller's to free.
    EXPECT_EQ(cvMallocSize(name), 32u);
    EXPECT_GT(std::strlen(name), 0u);
    EXPECT_LT(std::strlen(name), 32u);
    cvFree(name);
    EXPECT_EQ(cvHostStartWinsock(), 0);
}

}  // namespace
