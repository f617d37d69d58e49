/*
 * Checks certificate chains and gathers what is wrong as a set of flags, where an empty set means
 * that nothing was found. TCertList_VerifyChain walks from the leaf upward: each certificate's
 * signature is checked with the next one's key, the last one's with a root from the database, and
 * TCertificate_CheckValidity adds the checks that concern one certificate alone. Results go both
 * into the list's elements and into the returned union. TCertList_VerifyChainAndRoot runs that
 * walk first, then judges the root and may append it to the list.
 */
#include "security/cert/chain_check.h"

#include "base/strings/str.h"

namespace {

CertProblems ProblemUnless(bool fine, CertProblem problem) {
    return fine ? CertProblems{} : problem;
}

CertUsage UsageOf(const TCertList& list) {
    return list.kind == CertListKind::ServerChain ? CertUsage::ServerChains
                                                  : CertUsage::OtherChains;
}

CertProblems TCertificate_CheckKeyUsage(const TCertificate& certificate, KeyUsage wanted) {
    const Flags<KeyUsage> allowed = certificate.keyUsage;
    // A certificate that claims KeyCertSign without being marked as an authority contradicts
    // itself and fails for whatever use is wanted, even as a leaf. An empty set restricts nothing
    // and passes.
    const bool consistent = certificate.caFlag == CaFlag::Ca || !allowed.has(KeyUsage::KeyCertSign);
    return ProblemUnless(allowed.empty() || (consistent && allowed.has(wanted)),
                         CertProblem::KeyUsage);
}

// A certificate from before version 3 cannot say that it is no authority, so any server's would
// pass for one. Only our own roots may do without saying it.
CertProblems TCertificate_CheckPathLength(const TCertificate& certificate, size_t depth,
                                          TCertDb& db) {
    // The leaf has no certificates below it, so nothing is asked of it. Leaving here also keeps
    // depth - 1 below from wrapping around.
    if (depth == 0)
        return {};
    if (certificate.version != kCertVersion3)
        return ProblemUnless(TCertDb_Search(db, {CertCategory::Root}, {.der = certificate.der}),
                             CertProblem::IssuerNotCa);
    // The limit counts the certificates between this one and the leaf. With a limit of 0, depth 1
    // passes since 0 <= 0, and depth 2 fails since 1 > 0.
    const bool shortEnough = !certificate.pathLength || depth - 1 <= *certificate.pathLength;
    return ProblemUnless(certificate.caFlag == CaFlag::Ca && shortEnough, CertProblem::IssuerNotCa);
}

const TCertDbEntry* FindRootOf(TCertDb& db, const TCertificate& certificate) {
    return TCertDb_Search(db, {CertCategory::Root}, {.subject = certificate.issuer});
}

CertProblems TCertDb_VerifyAgainstRoots(TCertDb& db, const TCertificate& certificate,
                                        CertUsage usage) {
    const TCertDbEntry* entry = FindRootOf(db, certificate);
    if (!entry)
        return CertProblem::RootNotFound;
    if (!entry->usage.has(usage))
        return CertProblem::RootNotTrusted;
    const std::optional<TCertificate> root = TCertificate_Parse(entry->descriptor().der);
    // The root was found by its name alone; this signature check is what ties the certificate to
    // the root's key.
    return root ? TCertificate_CheckSignedBy(certificate, *root) : CertProblem::Unreadable;
}

}  // namespace

CertProblems TCertificate_CheckSignedBy(const TCertificate& certificate,
                                        const TCertificate& issuer) {
    // Names that differ are reported as BadSignature too, and the signature is then not computed.
    return ProblemUnless(AsText(certificate.issuer) == AsText(issuer.subject) &&
                             TRsa_VerifySignature(issuer.publicKey, certificate.signatureAlgorithm,
                                                  certificate.tbs, certificate.signature),
                         CertProblem::BadSignature);
}

CertProblems TCertificate_CheckHostName(const TCertificate& certificate, std::string_view host) {
    TCertNameIter names = TCertNameIter_Begin(certificate.subject, CertAttr::CommonName);
    while (const std::optional<TCertAttribute> name = TCertNameIter_Next(names)) {
        const bool wide =
            name->stringType == DerTag::BmpString || name->stringType == DerTag::UniversalString;
        if (wide ? AsText(name->value) == host : TStr_EqualsNoCase(AsText(name->value), host))
            return {};
    }
    return CertProblem::HostMismatch;
}

CertProblems TCertificate_CheckValidity(const TCertificate& certificate, const TChainCheck& check,
                                        CertUsage usage, size_t depth) {
    // The test of check.now comes first because the comparisons read through it. Both ends of the
    // period still count as valid. A self-issued certificate gets RootExpired at whatever depth it
    // stands.
    CertProblems problems = ProblemUnless(
        check.now && certificate.notBefore <= *check.now && *check.now <= certificate.notAfter,
        TCertificate_IsSelfIssued(certificate) ? CertProblem::RootExpired : CertProblem::Expired);
    if (check.checks.has(CertCheck::HostName) && depth == 0 && !check.host.empty())
        problems |= TCertificate_CheckHostName(certificate, check.host);
    if (check.checks.has(CertCheck::KeyUsage))
        problems |= TCertificate_CheckKeyUsage(
            certificate, depth > 0 ? KeyUsage::KeyCertSign : KeyUsage::KeyEncipherment);
    if (check.checks.has(CertCheck::PathLength))
        problems |= TCertificate_CheckPathLength(certificate, depth, check.db);
    if (check.checks.has(CertCheck::Revocation))
        problems |= TCertDb_CheckRevocation(check.db, certificate, usage);
    return problems;
}

CertProblems TCertDb_CheckRevocation(TCertDb& db, const TCertificate& certificate,
                                     CertUsage usage) {
    // Serial numbers are unique only within one issuer, so the list must be that issuer's before a
    // serial number is looked up in it.
    const TCertDbEntry* entry =
        TCertDb_Search(db, {CertCategory::RevocationList}, {.issuer = certificate.issuer});
    if (!entry || !entry->usage.has(usage))
        return CertProblem::NoRevocationList;
    const std::optional<TCrl> crl = TCrl_Load(entry->descriptor().der);
    if (!crl)
        return CertProblem::Unreadable;
    return ProblemUnless(!TCrl_FindSerial(*crl, certificate.serialNumber), CertProblem::Revoked);
}

CertProblems TCertList_VerifyChain(TCertList& list, const TChainCheck& check) {
    CertProblems problems;
    std::optional<TCertificate> certificate = TCertList_GetCertificate(list, 0);
    for (size_t depth = 0; certificate; ++depth) {
        const bool last = depth + 1 == list.elements.size();
        const std::optional<TCertificate> issuer = TCertList_GetCertificate(list, depth + 1);
        // Only the last certificate may lack an issuer in the list. An unreadable one in between
        // ends the walk, and the return below the loop adds Unreadable to what was found so far.
        if (!last && !issuer)
            break;
        CertProblems& result = list.elements[depth].result;
        result = issuer ? TCertificate_CheckSignedBy(*certificate, *issuer)
                        : TCertDb_VerifyAgainstRoots(check.db, *certificate, UsageOf(list));
        result |= TCertificate_CheckValidity(*certificate, check, UsageOf(list), depth);
        problems |= result;
        if (last)
            return problems;
        certificate = issuer;
    }
    return problems | CertProblem::Unreadable;
}

CertProblems TCertList_VerifyChainAndRoot(TCertList& list, const TChainCheck& check) {
    const CertProblems problems = TCertList_VerifyChain(list, check);
    const std::optional<TCertificate> top =
        TCertList_GetCertificate(list, list.elements.size() - 1);
    // With these problems there is no root to go on with, or the chain could not be read through.
    // Others, such as Expired, do not stop the check of the root.
    if (!top || problems.hasAny({CertProblem::RootNotFound, CertProblem::Unreadable,
                                 CertProblem::RootNotTrusted}))
        return problems;

    const TCertDbEntry* entry = FindRootOf(check.db, *top);
    const std::optional<TCertificate> root =
        TCertificate_Parse(entry ? entry->descriptor().der : Bytes{});
    if (!root)
        return problems | (entry ? CertProblem::Unreadable : CertProblem::RootVanished);

    const bool sentByServer = TCertificate_IsSelfIssued(*top);
    // A self-issued top already holds the root's place. A leaf and one intermediate give the root
    // depth 2; with the root sent along, 3 - 1 gives 2 as well.
    const size_t depth = list.elements.size() - (sentByServer ? 1 : 0);
    const CertProblems rootProblems =
        TCertificate_CheckSignedBy(*root, *root) |
        TCertificate_CheckValidity(*root, check, UsageOf(list), depth);
    if (!sentByServer && !TCertList_AddDer(list, root->der))
        return problems | CertProblem::OutOfMemory;
    // This has to follow TCertList_AddDer, which makes the root the last element when the server
    // did not send it.
    list.elements.back().result |= rootProblems;
    return problems | rootProblems;
}

void TCertListSet_VerifyAll(TCertListSet& set, const TChainCheck& check) {
    for (TCertListSet::Element& element : set.elements)
        element.result = TCertList_VerifyChain(*element.list, check);
}
