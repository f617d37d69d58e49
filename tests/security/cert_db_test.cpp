// The certificate database: what may change while chains hold its entries.
#include "security/cert/cert_db.h"

#include <gtest/gtest.h>

#include "security/cert/builtin_roots.h"
#include "security/cert/cert_list.h"
#include "tests/security/test_authority.h"

namespace {

// Tests start with the write lock held, since an insert without it is refused with NotLocked. A
// fatal failure in SetUp keeps the test body from running.
class CertDb : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(TCertDb_Lock(db, CertDbAccess::Write)); }

    // Checks the result here, so callers only look at the entry. For a certificate that is already
    // present, that is the existing entry and not a new one.
    TCertDbEntry* Insert(const std::string& name, CertCategory category,
                         std::string_view displayName = "", bool replace = false,
                         CertDbResult expected = CertDbResult::Ok) {
        // The string has to outlive the call below, which gets only a view of its bytes. The entry
        // goes into the store that copies, so it does not depend on this vector later.
        ders.push_back(TestAuthority::Get().Der(name));
        TCertDbEntry* entry = nullptr;
        EXPECT_EQ(TCertDb_Insert(db,
                                 {CertStoreId::Copies,
                                  category,
                                  {CertUsage::ServerChains, CertUsage::OtherChains},
                                  displayName,
                                  AsBytes(ders.back())},
                                 replace, entry),
                  expected)
            << name;
        return entry;
    }

    // Counts the entry itself too, so 1 means that no issuer was found. The chain is released on
    // return; if it were not, it would hold its entries and a later remove would end in InUse.
    static size_t ChainLength(TCertDb& db, TCertDbEntry& entry) {
        ScopedCertList chain{TCertDb_BuildChainList(db, entry, CertUsage::OtherChains)};
        return chain ? TCertList_GetCount(*chain) : 0;
    }

    std::vector<std::string> ders;
    TCertDb db;
};

// Readers and a writer shut each other out in both directions, and a refused lock returns false
// instead of waiting. The lock from SetUp has to go first, or the read lock would be refused.
TEST_F(CertDb, ChangesOnlyUnderTheWriteLock) {
    TCertDb_Unlock(db);
    ASSERT_TRUE(TCertDb_Lock(db, CertDbAccess::Read));
    EXPECT_FALSE(TCertDb_Lock(db, CertDbAccess::Write));
    Insert("root", CertCategory::Root, "", false, CertDbResult::NotLocked);
    TCertDb_Unlock(db);
    EXPECT_TRUE(TCertDb_Lock(db, CertDbAccess::Write));
    EXPECT_FALSE(TCertDb_Lock(db, CertDbAccess::Read));
}

TEST_F(CertDb, KeepsAnEntryThatAChainHolds) {
    TCertDbEntry* root = Insert("root", CertCategory::Root);
    {
        // The inner block sets how long the chain lives: while it does, remove and replace are
        // both refused and the name stays as it was. After the block the same remove succeeds.
        ScopedCertList chain{TCertDb_BuildChainList(db, *root, CertUsage::OtherChains)};
        ASSERT_TRUE(chain);
        EXPECT_EQ(TCertDb_Remove(db, root), CertDbResult::InUse);
        Insert("root", CertCategory::Root, "New name", true, CertDbResult::InUse);
        EXPECT_EQ(root->descriptor().displayName, "");
    }
    EXPECT_EQ(TCertDb_Remove(db, root), CertDbResult::Ok);
    EXPECT_FALSE(TCertDb_Search(db, {CertCategory::Root}, {}));
}

TEST_F(CertDb, ReplacesAnEntryInItsPlace) {
    TCertDbEntry* root = Insert("root", CertCategory::Root, "Old name");
    // AlreadyPresent comes back even when the entry was replaced; only the new name tells the two
    // cases apart. The address stays the same, so pointers to the entry remain good.
    EXPECT_EQ(Insert("root", CertCategory::Root, "New name", true, CertDbResult::AlreadyPresent),
              root);
    EXPECT_EQ(root->descriptor().displayName, "New name");
    EXPECT_EQ(AsText(root->descriptor().der), TestAuthority::Get().Der("root"));
    EXPECT_EQ(Insert("root", CertCategory::Root, "Third", false, CertDbResult::AlreadyPresent),
              root);
    EXPECT_EQ(root->descriptor().displayName, "New name");
}

// The leaf comes first and is alone in its chain, so each later insert has to link up entries that
// are already there: 1, 2, 3. Removing the middle one drops the chain to 1, although the root is
// still in the database.
TEST_F(CertDb, HangsCertificatesUnderTheirIssuerWhicheverCameFirst) {
    TCertDbEntry* leaf = Insert("underv1", CertCategory::Other);
    EXPECT_EQ(ChainLength(db, *leaf), 1u);
    TCertDbEntry* issuer = Insert("v1issuer", CertCategory::Authority);
    EXPECT_EQ(ChainLength(db, *leaf), 2u);
    Insert("root", CertCategory::Root);
    EXPECT_EQ(ChainLength(db, *leaf), 3u);

    // The leaf must not keep pointing at a removed issuer.
    EXPECT_EQ(TCertDb_Remove(db, issuer), CertDbResult::Ok);
    EXPECT_EQ(ChainLength(db, *leaf), 1u);
}

TEST(BuiltinRoots, AllGoIntoTheDatabaseOfAContext) {
    SecureContext secure;
    TCertList* roots = TSslContext_LockCertDb(secure.context);
    ASSERT_TRUE(roots);
    ASSERT_FALSE(TBuiltinRoots.empty());
    for (const TCertDbRecord& record : TBuiltinRoots)
        EXPECT_EQ(TCertList_AddBuiltinRoot(*roots, record, true), CertDbResult::Ok)
            << record.displayName;
    // Loading them twice changes nothing.
    for (const TCertDbRecord& record : TBuiltinRoots)
        EXPECT_EQ(TCertList_AddBuiltinRoot(*roots, record, true), CertDbResult::Ok);
    EXPECT_EQ(TCertList_GetCount(*roots), TBuiltinRoots.size());
    EXPECT_EQ(TCertList_AddBuiltinRoot(*roots, TBuiltinRoots[0], false),
              CertDbResult::AlreadyPresent);
    // The store that keeps references holds sixteen; the one that copies, thirty-two.
    const std::string root = TestAuthority::Get().Der("v1root");
    TCertDbRecord another{
        CertStoreId::References, CertCategory::Root, {CertUsage::ServerChains}, "", AsBytes(root)};
    // Only a full store can refuse the extra root this way; with fewer built-in roots there would
    // be room for it.
    if (TBuiltinRoots.size() == kReferenceStoreSize) {
        EXPECT_EQ(TCertList_AddBuiltinRoot(*roots, another, false), CertDbResult::StoreFull);
    }
    TSslContext_UnlockCertDb(secure.context);
}

TEST(BuiltinRoots, ARootThatCannotBeListedLeavesNoEntryBehind) {
    // Each round fails a later allocation in a fresh context, until the count rises by less than
    // the number chosen, which means the failure was not reached. If a round asks for three
    // allocations, the fourth round is the last.
    for (uint64_t failing = 1;; ++failing) {
        SecureContext secure;
        TCertList* roots = TSslContext_LockCertDb(secure.context);
        ASSERT_TRUE(roots);
        const size_t entries = roots->db->entries.count;
        const uint64_t before = TMem_AllocationCount();
        TMem_FailAllocation(failing);
        const CertDbResult result = TCertList_AddBuiltinRoot(*roots, TBuiltinRoots[0], true);
        TMem_FailAllocation(0);
        const bool listed = TCertList_GetCount(*roots) == 1;
        EXPECT_EQ(result == CertDbResult::Ok, listed) << failing;
        // The root must be in both the list and the database or in neither; an entry without its
        // place in the list would be left behind.
        EXPECT_EQ(roots->db->entries.count, entries + (listed ? 1 : 0)) << failing;
        TSslContext_UnlockCertDb(secure.context);
        if (TMem_AllocationCount() - before < failing)
            break;
    }
}

TEST(ServerRecord, RemembersAcceptedProblemsOnlyForTheSameCertificate) {
    // Else any other certificate with the same problem would pass unasked.
    const TestAuthority& authority = TestAuthority::Get();
    TSslServerRecord record;
    record.chain.reset(TCertList_Create(CertListKind::ServerChain));
    ASSERT_TRUE(TCertList_AddDer(*record.chain, AsBytes(authority.Der("localhost"))));
    record.acceptedProblems = CertProblem::HostMismatch;
    EXPECT_EQ(TSslServerRecord_GetAcceptedProblems(record, AsBytes(authority.Der("localhost"))),
              CertProblem::HostMismatch);
    EXPECT_EQ(TSslServerRecord_GetAcceptedProblems(record, AsBytes(authority.Der("other"))),
              CertProblems{});
}

}  // namespace
