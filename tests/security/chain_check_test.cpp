// Whether a server's chain is trusted, with certificates made by another program.
#include "security/cert/chain_check.h"

#include <gtest/gtest.h>

#include "tests/security/test_authority.h"

namespace {

// A day on, so that certificates made while the tests run have begun.
const TDate kNow{TDate_Now().day + 1};
// Month and time stay zero, so this is the first of January, between one and two years after kNow.
// It is worked out from kNow and must stay below it.
const TDate kInTwoYears = TDate_FromParts({.year = TDate_ToParts(kNow).year + 2, .day = 1});

// Fills a list with named certificates, the server's first and its issuers after it. The
// constructor uses EXPECT because ASSERT returns from the function, which gtest does not allow in
// a constructor.
struct Chain {
    explicit Chain(std::initializer_list<std::string> names) {
        for (const std::string& name : names)
            EXPECT_TRUE(TCertList_AddDer(list, AsBytes(TestAuthority::Get().Der(name))));
    }
    TCertList list{CertListKind::ServerChain};
};

// Takes the chain as an rvalue because the check may append the root, after which the list is no
// longer what the server sent. Each call has its own database. Revocation is not among the default
// checks.
CertProblems Verify(Chain&& chain, std::string_view host, std::optional<TDate> now = kNow,
                    Flags<CertCheck> checks = {CertCheck::HostName, CertCheck::KeyUsage,
                                               CertCheck::PathLength}) {
    TrustingDb trusting;
    return TCertList_VerifyChainAndRoot(chain.list, {trusting.db, checks, now, host});
}

TEST(ChainCheck, TrustsAServerCertificateOfItsRootForItsHost) {
    Chain chain{"localhost"};
    EXPECT_EQ(Verify(std::move(chain), "localhost"), CertProblems{});
}

// Holds even with no optional check and no host name: the list grows from one element to two, the
// second being the trusted root.
TEST(ChainCheck, AppendsTheRootThatEndsTheChain) {
    TrustingDb trusting;
    Chain chain{"localhost"};
    EXPECT_EQ(TCertList_VerifyChainAndRoot(chain.list, {trusting.db, {}, kNow, ""}),
              CertProblems{});
    ASSERT_EQ(TCertList_GetCount(chain.list), 2u);
    EXPECT_EQ(AsText(chain.list.elements[1].der()), trusting.root);
}

TEST(ChainCheck, IgnoresTheCaseOfTheHostNameInAUtf8CommonName) {
    // openssl writes common names as UTF8String.
    for (std::string_view host : {"LocalHost", "LOCALHOST"})
        EXPECT_EQ(Verify(Chain{"localhost"}, host), CertProblems{}) << host;
}

// The rows use has, since a row may raise other problems too, and rule out a bad signature so that
// the fault is the one set up. A missing clock counts as expired and does not skip the check. A
// name must match to its end.
TEST(ChainCheck, FindsEachProblemThatABrowserMustAskAbout) {
    const struct {
        const char* what;
        // The strings behind an initializer_list live as long as the table because the braces
        // stand in its own initializer; a list assigned later would dangle.
        std::initializer_list<std::string> chain;
        std::string_view host;
        std::optional<TDate> now;
        CertProblem problem;
    } cases[] = {
        {"wrong host", {"localhost"}, "www.example.org", kNow, CertProblem::HostMismatch},
        {"a host the name only begins with",
         {"localhost"},
         "localhost.example.org",
         kNow,
         CertProblem::HostMismatch},
        {"expired", {"localhost"}, "localhost", kInTwoYears, CertProblem::Expired},
        {"no clock", {"localhost"}, "localhost", std::nullopt, CertProblem::Expired},
        {"unknown root", {"other"}, "localhost", kNow, CertProblem::RootNotFound},
        {"version 1 issuer", {"underv1", "v1issuer"}, "localhost", kNow, CertProblem::IssuerNotCa},
    };
    for (const auto& [what, names, host, now, problem] : cases) {
        const CertProblems problems = Verify(Chain{names}, host, now);
        EXPECT_TRUE(problems.has(problem)) << what << ": " << problems.bits();
        EXPECT_FALSE(problems.has(CertProblem::BadSignature)) << what;
    }
}

TEST(ChainCheck, RefusesAForgedSignature) {
    std::string forged = TestAuthority::Get().Der("localhost");
    // The signature comes last in a certificate, so a byte ten from the end lies in it. One
    // flipped bit keeps the lengths and the structure, which leaves the signature as the one thing
    // wrong.
    forged[forged.size() - 10] ^= 1;
    Chain chain{};
    ASSERT_TRUE(TCertList_AddDer(chain.list, AsBytes(forged)));
    EXPECT_EQ(Verify(std::move(chain), "localhost"), CertProblem::BadSignature);
}

TEST(ChainCheck, RefusesAChainWhoseNextCertificateDidNotIssueTheOneBefore) {
    TrustingDb trusting;
    Chain chain{"other", "root"};
    const CertProblems problems =
        TCertList_VerifyChainAndRoot(chain.list, {trusting.db, {}, kNow, ""});
    // No optional check was asked for, so signatures are checked whatever the flags say.
    EXPECT_TRUE(problems.has(CertProblem::BadSignature)) << problems.bits();
}

// A version 1 certificate has no extension to say that it is an authority. As a stored root it may
// issue all the same, whereas the version 1 issuer inside a chain gives IssuerNotCa above.
TEST(ChainCheck, LetsAVersion1RootIssue) {
    TrustingDb trusting;
    ASSERT_TRUE(TCertDb_Lock(trusting.db, CertDbAccess::Write));
    TCertDbEntry* entry = nullptr;
    const std::string issuer = TestAuthority::Get().Der("v1root");
    ASSERT_EQ(TCertDb_Insert(trusting.db,
                             {CertStoreId::Copies,
                              CertCategory::Root,
                              {CertUsage::ServerChains},
                              "",
                              AsBytes(issuer)},
                             false, entry),
              CertDbResult::Ok);
    TCertDb_Unlock(trusting.db);
    Chain chain{"underv1root"};
    EXPECT_EQ(TCertList_VerifyChainAndRoot(chain.list,
                                           {trusting.db, CertCheck::PathLength, kNow, "localhost"}),
              CertProblems{});
}

TEST(ChainCheck, FindsARevokedCertificateOnItsIssuersList) {
    const std::string crl = TestAuthority::Get().Read("root.crl.der");
    const struct {
        const char* what;
        const char* leaf;
        bool listStored;
        CertProblems problems;
    } cases[] = {
        {"revoked", "revoked", true, CertProblem::Revoked},
        {"not revoked", "localhost", true, {}},
        {"no list", "localhost", false, CertProblem::NoRevocationList},
    };
    for (const auto& [what, leaf, listStored, problems] : cases) {
        // A new database for each row keeps a list stored by one row from answering for the next.
        TrustingDb trusting;
        if (listStored) {
            ASSERT_TRUE(TCertDb_Lock(trusting.db, CertDbAccess::Write));
            TCertDbEntry* entry = nullptr;
            ASSERT_EQ(TCertDb_Insert(trusting.db,
                                     {CertStoreId::Copies,
                                      CertCategory::RevocationList,
                                      {CertUsage::ServerChains},
                                      "",
                                      AsBytes(crl)},
                                     false, entry),
                      CertDbResult::Ok);
            TCertDb_Unlock(trusting.db);
        }
        Chain chain{leaf};
        // The root has no list of its own above it.
        EXPECT_EQ(TCertList_VerifyChain(chain.list, {trusting.db, CertCheck::Revocation, kNow, ""}),
                  problems)
            << what;
    }
}

TEST(ChainCheck, ReportsAnEmptyOrDamagedChainAsUnreadable) {
    TrustingDb trusting;
    // An empty chain has to be reported outright, because a walk over no certificates would find
    // nothing wrong.
    Chain empty{};
    EXPECT_EQ(TCertList_VerifyChain(empty.list, {trusting.db, {}, kNow, ""}),
              CertProblem::Unreadable);
    std::string cut = TestAuthority::Get().Der("localhost");
    cut.resize(cut.size() / 2);
    Chain damaged{"localhost"};
    // TCertList_AddDer takes the half certificate as it is; the damage shows when the chain is
    // checked.
    ASSERT_TRUE(TCertList_AddDer(damaged.list, AsBytes(cut)));
    EXPECT_TRUE(TCertList_VerifyChain(damaged.list, {trusting.db, {}, kNow, ""})
                    .has(CertProblem::Unreadable));
}

}  // namespace
