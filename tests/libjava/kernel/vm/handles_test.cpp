/*
 * Exercises the table that gives out integer handles for native records, from creation through
 * lookup and taking to release. The table is shared by the whole process, so each test starts from
 * an emptied one. A release function notes the id of each record it is given, which lets the tests
 * tell a record that was released from one that was merely taken back.
 */
#include "libjava/kernel/vm/memory/handles.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct Record {
    int id = 0;
};

// The release function is a template argument and receives nothing but the record, so what it sees
// has to be kept in a global.
std::vector<int> gReleased;
void ReleaseRecord(Record* record) {
    gReleased.push_back(record->id);
}

class Handles : public ::testing::Test {
protected:
    void SetUp() override {
        // The table is emptied before the list is cleared, because releasing leftovers would add
        // their ids to it.
        cvHandleReleaseAll();
        gReleased.clear();
    }
    void TearDown() override { cvHandleReleaseAll(); }
};

TEST_F(Handles, FindsALiveRecordOnlyByItsOwnKind) {
    Record record{7};
    const CvHandle handle = cvHandleNew<Record, ReleaseRecord>(CvHandleKind::File, &record);
    ASSERT_TRUE(handle);
    EXPECT_GT(handle.word, 0);
    EXPECT_EQ(cvHandleFind<Record>(handle, CvHandleKind::File), &record);
    EXPECT_EQ(cvHandleFind<Record>(handle, CvHandleKind::None), nullptr);
    EXPECT_EQ(cvHandleCount(CvHandleKind::File), 1u);
}

TEST_F(Handles, ForgedAndStaleHandlesFindNothing) {
    Record first{1}, second{2};
    const CvHandle stale = cvHandleNew<Record, ReleaseRecord>(CvHandleKind::File, &first);
    EXPECT_EQ(cvHandleTake<Record>(stale, CvHandleKind::File), &first);
    EXPECT_EQ(cvHandleTake<Record>(stale, CvHandleKind::File), nullptr);
    // The freed slot is not used again while others are new, and never under the same word.
    const CvHandle fresh = cvHandleNew<Record, ReleaseRecord>(CvHandleKind::File, &second);
    EXPECT_NE(fresh, stale);

    // Besides zero, negative words and the stale handle, the list holds the live handle changed by
    // one or by a single bit, so a near miss must fail as well.
    const CvHandle forged[] = {{0},
                               {-1},
                               {-2},
                               {INT32_MIN},
                               {stale.word},
                               {fresh.word + 1},
                               {fresh.word ^ (1 << 16)},
                               {fresh.word ^ (1 << 27)}};
    for (CvHandle handle : forged)
        EXPECT_EQ(cvHandleFind<Record>(handle, CvHandleKind::File), nullptr) << handle.word;
    EXPECT_EQ(cvHandleFind<Record>(fresh, CvHandleKind::File), &second);
    EXPECT_TRUE(gReleased.empty());
}

// A slot's generation has ten bits; freed slots wait behind every other free slot before reuse.
TEST_F(Handles, AHandleStaysStaleForAThousandReusesOfItsSlot) {
    Record record{3};
    std::vector<CvHandle> old;
    for (int round = 0; round < 1000; ++round) {
        const CvHandle handle = cvHandleNew<Record, ReleaseRecord>(CvHandleKind::File, &record);
        for (CvHandle earlier : old)
            ASSERT_NE(handle, earlier);
        old.push_back(handle);
        ASSERT_EQ(cvHandleTake<Record>(handle, CvHandleKind::File), &record);
    }
}

TEST_F(Handles, TearDownReleasesEveryLiveRecordOnce) {
    Record records[] = {{1}, {2}, {3}};
    CvHandle handles[3];
    for (int i = 0; i < 3; ++i)
        handles[i] = cvHandleNew<Record, ReleaseRecord>(CvHandleKind::File, &records[i]);
    (void)cvHandleTake<Record>(handles[1], CvHandleKind::File);
    cvHandleReleaseAll();
    // Taking record 2 removed it from the table without releasing it, so only 1 and 3 appear, in
    // the order of their creation.
    EXPECT_EQ(gReleased, (std::vector<int>{1, 3}));
    EXPECT_EQ(cvHandleFind<Record>(handles[0], CvHandleKind::File), nullptr);
    EXPECT_EQ(cvHandleCount(CvHandleKind::File), 0u);
    cvHandleReleaseAll();
    EXPECT_EQ(gReleased.size(), 2u);
}

TEST_F(Handles, RefusesNullRecordsAndAFullTable) {
    EXPECT_FALSE(cvHandleNewRecord(CvHandleKind::File, nullptr, nullptr));
    Record record{4};
    EXPECT_FALSE((cvHandleNew<Record, ReleaseRecord>(CvHandleKind::None, &record)));
    int made = 0;
    // One record may have many handles, so the same one fills the table until an empty handle
    // comes back. The count is exact only because the table was empty at the start.
    while (cvHandleNew<Record, ReleaseRecord>(CvHandleKind::File, &record))
        ++made;
    EXPECT_EQ(made, 1 << 16);
}

}  // namespace
