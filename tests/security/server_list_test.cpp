// The servers that the context remembers, and how long their sessions last.
#include "security/ssl/server_list.h"

#include <gtest/gtest.h>

#include "tests/support/fake_clock.h"

namespace {

// Checks how a server list of eight records picks the one to drop, when a session stops being
// resumable and what clearing leaves behind. The records of a test share one host and differ only
// by port, so a port number stands for a record.
struct Servers {
    TSslServerRecord* Add(int port) {
        return TSslServerList_Add(list, host.get(), static_cast<uint16_t>(port));
    }
    ScopedAtom host{TAtom_Intern("www.example.com")};
    TSslServerList list;
};

TEST(ServerList, EvictsTheRecordUnusedForLongestWhenFull) {
    Servers servers;
    for (int port = 1; port <= 8; ++port)
        ASSERT_TRUE(servers.Add(port));
    // Port 1 was added first, but is held; port 3 was used more recently than port 2.
    TSslServerRecord_AddUse(*TSslServerList_Find(servers.list, servers.host.get(), 1), 1);
    // Called only for its effect: a lookup counts as a use, which leaves port 2 as the oldest
    // record that nobody holds.
    TSslServerList_Find(servers.list, servers.host.get(), 3);
    ASSERT_TRUE(servers.Add(9));
    EXPECT_TRUE(TSslServerList_Find(servers.list, servers.host.get(), 1));
    EXPECT_FALSE(TSslServerList_Find(servers.list, servers.host.get(), 2));
    EXPECT_TRUE(TSslServerList_Find(servers.list, servers.host.get(), 3));
}

TEST(ServerList, AddsNothingWhenEveryRecordIsHeld) {
    Servers servers;
    for (int port = 1; port <= 8; ++port)
        TSslServerRecord_AddUse(*servers.Add(port), 1);
    EXPECT_FALSE(servers.Add(9));
    EXPECT_EQ(servers.list.records.count, 8);
}

TEST(ServerList, ResumesASessionForAnHourExactly) {
    const struct {
        Millis age;
        bool resumable;
    } cases[] = {{0, true}, {3'600'000, true}, {3'600'001, false}};
    for (const auto& [age, resumable] : cases) {
        // The fake clock comes before the record, so that the session's age is measured from its
        // time.
        FakeClock clock;
        Servers servers;
        TSslServerRecord* record = servers.Add(443);
        TSslServerRecord_SetResumable(*record, true);
        clock.ticks += age;
        EXPECT_EQ(TSslServerList_IsResumable(servers.list, *record), resumable) << age;
        // Turning the clock back makes the age small again. The session aged 3'600'001 must still
        // be refused, so the check above has to end it for good and not merely compare times.
        clock.ticks = 0;
        EXPECT_EQ(TSslServerList_IsResumable(servers.list, *record), resumable)
            << "an expired session stays so";
    }
}

TEST(ServerList, ClearingKeepsTheRecordsInUseButEndsTheirSessions) {
    Servers servers;
    TSslServerRecord* held = servers.Add(1);
    TSslServerRecord_AddUse(*held, 1);
    TSslServerRecord_SetResumable(*held, true);
    // Nobody holds this record, so clearing drops it and the count falls from 2 to 1.
    servers.Add(2);
    TSslServerList_Clear(servers.list);
    EXPECT_EQ(servers.list.records.count, 1);
    EXPECT_FALSE(TSslServerList_IsResumable(servers.list, *held));
}

}  // namespace
