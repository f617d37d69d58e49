// Whether a chain of certificates can be trusted. Each check answers the problems that it finds.
#pragma once

#include "security/cert/cert_list.h"

struct TChainCheck {
    TCertDb& db;
    Flags<CertCheck> checks;
    std::optional<TDate> now;  ///< Without it, no certificate is within its period.
    std::string_view host;     ///< Empty when there is none to compare.
};

CertProblems TCertificate_CheckSignedBy(const TCertificate& certificate,
                                        const TCertificate& issuer);
/// Against the common names only, without wildcards.
CertProblems TCertificate_CheckHostName(const TCertificate& certificate, std::string_view host);

/// Everything about one certificate but its signature. The leaf has depth 0, and `usage` is what
/// kind of chain it stands in.
CertProblems TCertificate_CheckValidity(const TCertificate& certificate, const TChainCheck& check,
                                        CertUsage usage, size_t depth);

CertProblems TCertDb_CheckRevocation(TCertDb& db, const TCertificate& certificate, CertUsage usage);

/// Checks each certificate against the next, and the last against the roots. Each element keeps its
/// own result.
CertProblems TCertList_VerifyChain(TCertList& list, const TChainCheck& check);

/// The same, and then the root itself, which joins the end of the chain unless it is there.
CertProblems TCertList_VerifyChainAndRoot(TCertList& list, const TChainCheck& check);

void TCertListSet_VerifyAll(TCertListSet& set, const TChainCheck& check);
