// Judging the server's certificates and choosing the user's, with the questions that go with both.
#include "security/cert/chain_check.h"
#include "security/ssl/handshake.h"

namespace {

/// The first row that names one of the problems decides how a refusal is reported.
constexpr struct {
    // A row matches when the refusal has at least one of these bits, so one row can stand for
    // several problems.
    CertProblems problems;
    Alert alert;
    SslResult result;
} kRefusals[] = {
    {CertProblem::IssuerNotCa | CertProblem::KeyUsage, Alert::BadCertificate,
     SslResult::CertificateMisused},
    {CertProblem::BadSignature, Alert::BadCertificate, SslResult::CertificateRefused},
    {CertProblem::RootNotFound, Alert::UnsupportedCertificate, SslResult::RootUnknown},
    {CertProblem::RootNotTrusted, Alert::UnsupportedCertificate, SslResult::CertificateRefused},
    {CertProblem::RootExpired, Alert::CertificateExpired, SslResult::CertificateExpired},
    {CertProblem::HostMismatch, Alert::BadCertificate, SslResult::CertificateRefused},
    {CertProblem::Expired, Alert::CertificateExpired, SslResult::CertificateExpired},
    {CertProblem::Revoked, Alert::CertificateRevoked, SslResult::CertificateRevoked},
    {CertProblem::NoRevocationList, Alert::BadCertificate, SslResult::NoRevocationList},
};

// The row order is a ranking, not the order in which problems were found. A certificate that is
// both Expired and a HostMismatch meets the HostMismatch row first, so the peer gets
// BadCertificate and the caller CertificateRefused.
SslResult Refuse(TSslConnection& connection, CertProblems problems) {
    for (const auto& row : kRefusals) {
        if (problems.hasAny(row.problems))
            return TSslConnection_QueueAlert(connection, row.alert, row.result);
    }
    // Reached when no row matches, for instance when the host refuses with an empty set of
    // problems.
    return TSslConnection_QueueAlert(connection, Alert::CertificateUnknown, SslResult::Failed);
}

// Without a time callback the check is given no time at all. The host name is cut to
// hostCompareLength characters; a shorter name is passed whole.
TChainCheck MakeCheck(TSslConnection& connection, Flags<CertCheck> checks) {
    const auto& time = connection.callbacks.time;
    return {connection.context.certDb, checks,
            time.function ? time.function(time.data) : std::nullopt,
            connection.host->text().substr(0, connection.context.hostCompareLength)};
}

/// The host may answer from inside the callback.
template <typename Callback, typename... Arguments>
SslResult AskHost(TSslConnection& connection, const Callback& callback,
                  const Arguments&... arguments) {
    // Must be set before the call: an answer given inside the callback is only taken while this is
    // set. Set afterwards, it would drop that answer and leave the question open.
    connection.waitingForHost = true;
    if (callback.function(connection, arguments..., callback.data))
        return SslResult::Ok;
    // The callback could not take the question, so a later answer to it must find nothing open.
    connection.waitingForHost = false;
    return TSslConnection_QueueAlert(connection, Alert::InternalError, SslResult::OutOfMemory);
}

/// False when no question is open.
bool TakeAnswer(TSslConnection& connection) {
    // Reading and clearing in one step lets only the first answer to a question count.
    return std::exchange(connection.waitingForHost, false);
}

// Each item is a big-endian 16-bit length followed by that many bytes: 00 02 41 42 00 01 43 holds
// "AB" and "C". The match must be exact, byte for byte.
bool TSslList16_Contains(Bytes items, Bytes wanted) {
    for (ByteReader reader{items}; !reader.atEnd();) {
        if (reader.text(reader.u16be()) == AsText(wanted))
            return true;
    }
    return false;
}

// Tests the issuer named by the last certificate of the chain, which must not be empty. From SSL
// 3.0 on, a server that named no authorities accepts any chain.
bool ServerAccepts(const TSslConnection& connection, const TCertList& chain) {
    const TSslHandshake& handshake = *connection.handshake;
    const Bytes authority = chain.elements.back().entry->descriptor().issuer;
    if (!connection.speaksSsl2())
        return handshake.caNames.empty() ||
               TSslList16_Contains(handshake.caNames.bytes(), authority);
    // SSL 2.0 has no list of authorities to compare with, so the chain must end at the issuer of
    // the server's own certificate. If that certificate cannot be read, nothing is accepted.
    const std::optional<TCertificate> server = TCertList_GetCertificate(*handshake.serverChain, 0);
    return server && AsText(server->issuer) == AsText(authority);
}

// Chains the server would not accept stay in the set and are only marked as not offered. The
// result is null when the database returns no set, which the caller reports as out of memory.
ScopedCertListSet TSslConnection_FindClientCertificates(TSslConnection& connection) {
    ScopedCertListSet candidates{TCertDb_GetUserCertificates(connection.context.certDb)};
    if (candidates) {
        for (TCertListSet::Element& candidate : candidates->elements)
            candidate.offered = ServerAccepts(connection, *candidate.list);
        TCertListSet_VerifyAll(*candidates,
                               MakeCheck(connection, CertCheck::KeyUsage | CertCheck::PathLength));
    }
    return candidates;
}

// Takes the candidates out of the handshake whatever the index, so the unchosen chains are
// released on return. An index out of range leaves chosenChain as it was, which means no
// certificate.
void Choose(TSslHandshake& handshake, size_t index) {
    const ScopedCertListSet candidates = std::move(handshake.candidates);
    if (candidates && index < candidates->elements.size())
        handshake.chosenChain = std::move(candidates->elements[index].list);
}

SslOption ClientCertificateOption(SslVersion version) {
    return version == SslVersion::Tls1   ? SslOption::TlsClientCertificate
           : version == SslVersion::Ssl3 ? SslOption::Ssl3ClientCertificate
                                         : SslOption::Ssl2ClientCertificate;
}

}  // namespace

// The size is checked before anything is allocated or copied. Certificates are kept in order of
// arrival, and the rest of the code takes the first for the server's own.
SslResult TSslConnection_AddServerCertificate(TSslConnection& connection, Bytes der) {
    if (der.size() > connection.context.maxCertificateSize)
        return SslResult::CertificateTooLarge;
    ScopedCertList& chain = connection.handshake->serverChain;
    if (!chain)
        chain.reset(TCertList_Create(CertListKind::ServerChain));
    return chain && TCertList_AddDer(*chain, der) ? SslResult::Ok : SslResult::OutOfMemory;
}

SslResult TSslConnection_VerifyServerChain(TSslConnection& connection) {
    TSslContext& context = connection.context;
    TSslHandshake& handshake = *connection.handshake;
    TCertList& chain = *handshake.serverChain;
    CertProblems& problems = handshake.chainProblems;
    // A chain that is too long counts as one without a root: with a limit of 4, a fifth
    // certificate sets RootNotFound. The check below only adds to this.
    problems.set(CertProblem::RootNotFound, TCertList_GetCount(chain) > context.maxChainLength);
    problems |= TCertList_VerifyChainAndRoot(chain, MakeCheck(connection, context.checkFlags));

    // What was accepted earlier for this host and port carries over only if the server shows the
    // same first certificate again.
    if (const auto* record =
            TSslServerList_Find(context.servers, connection.host.get(), connection.port))
        handshake.acceptedProblems =
            TSslServerRecord_GetAcceptedProblems(*record, chain.elements.front().der());
    // This and the next two tests end the handshake step at once; other problems stay in
    // chainProblems and the function still returns Ok.
    if (problems.has(CertProblem::OutOfMemory))
        return SslResult::OutOfMemory;
    if (problems.has(CertProblem::Unreadable))
        return SslResult::CertificateUnreadable;
    return problems.has(CertProblem::RootVanished) ? SslResult::RootVanished : SslResult::Ok;
}

// The chain must exist. A certificate that cannot be parsed yields the key of a default
// TCertificate instead of an error.
TRsaKey TSslConnection_ServerKey(const TSslConnection& connection) {
    return TCertList_GetCertificate(*connection.handshake->serverChain, 0)
        .value_or(TCertificate{})
        .publicKey;
}

// The state changes only once no problem is open. An accepting answer just widens
// acceptedProblems, and the next run of this step then passes. The deadline is cleared first, so
// the time the host takes to answer does not count against it.
SslResult TSslHs_JudgeServerChain(TSslConnection& connection) {
    const TSslHandshake& handshake = *connection.handshake;
    connection.deadline.reset();
    // With Expired and HostMismatch found and Expired accepted, only HostMismatch is put to the
    // host.
    if (const CertProblems open = handshake.chainProblems.without(handshake.acceptedProblems);
        !open.empty()) {
        const auto& verify = connection.callbacks.verify;
        return verify.function ? AskHost(connection, verify, open, *handshake.serverChain)
                               : Refuse(connection, open);
    }
    // In SSL 2.0 a server asks for the client's certificate later, after the keys are in use.
    if (connection.speaksSsl2())
        return TSslConnection_GoTo(connection, SslState::Ssl2BuildClientMasterKey);
    return TSslConnection_GoTo(connection, handshake.certificateRequested
                                               ? SslState::ChooseClientCertificate
                                               : SslState::BuildClientKeyExchange);
}

void TSslConnection_AnswerVerification(TSslConnection& connection, CertProblems problems,
                                       bool accepted) {
    // The state is tested first, so a stray answer cannot use up a question that belongs to
    // another step.
    if (connection.state != SslState::JudgeServerChain || !TakeAnswer(connection))
        return;
    // The mask keeps the host from accepting problems that were never found. If it accepts only
    // some of them, the next judgement asks about the rest.
    if (accepted)
        connection.handshake->acceptedProblems |= problems & connection.handshake->chainProblems;
    else
        (void)Refuse(connection, problems);
}

// The next state is set before any question is asked, so an answer only has to fill chosenChain.
// Finding no certificate is not an error here.
SslResult TSslHs_ChooseClientCertificate(TSslConnection& connection) {
    TSslHandshake& handshake = *connection.handshake;
    connection.state = connection.speaksSsl2() ? SslState::Ssl2BuildClientCertificate
                                               : SslState::BuildClientCertificate;
    if (!connection.options.has(ClientCertificateOption(connection.records.version)))
        return SslResult::Ok;
    // Kept in the handshake because the host answers with an index into this set.
    handshake.candidates = TSslConnection_FindClientCertificates(connection);
    if (!handshake.candidates)
        return TSslConnection_QueueAlert(connection, Alert::InternalError, SslResult::OutOfMemory);
    if (const auto& choose = connection.callbacks.clientCertificate; choose.function)
        return AskHost(connection, choose, *handshake.candidates);
    // With nothing offered, SIZE_MAX lies outside the set and no chain is chosen.
    Choose(handshake, TCertListSet_FirstOffered(*handshake.candidates).value_or(SIZE_MAX));
    return SslResult::Ok;
}

// The candidates exist only until a choice is made, which tells this question from the others. An
// index of -1 becomes SIZE_MAX and so declines.
void TSslConnection_AnswerClientCertificate(TSslConnection& connection, int32_t index) {
    if (connection.handshake && connection.handshake->candidates && TakeAnswer(connection))
        Choose(*connection.handshake, static_cast<size_t>(index));
}

// Meant to be called again until the signature is there, even when the key was at hand for the
// host and it answered at once. A call while the host still works would ask it a second time, so
// callers must wait for waitingForHost to clear.
SslResult TSslConnection_SignHandshake(TSslConnection& connection, Bytes hash) {
    TSslHandshake& handshake = *connection.handshake;
    if (!handshake.signature.empty())
        return SslResult::Ok;
    const TCertDbEntry& entry = *handshake.chosenChain->elements.front().entry;
    // A private key that parses is used directly; otherwise the host is asked to sign with the
    // entry.
    if (const std::optional<TRsaKey> key = TRsaKey_ParsePrivate(entry.descriptor().privateKey)) {
        if (TRsa_SignPkcs1(*key, hash, handshake.signature) == RsaResult::Ok)
            return SslResult::Ok;
        (void)TSslConnection_QueueAlert(connection, Alert::DecryptError, SslResult::RsaFailed);
    } else if (connection.callbacks.sign.function) {
        (void)AskHost(connection, connection.callbacks.sign, entry, hash);
    } else {
        (void)TSslConnection_QueueAlert(connection, Alert::InternalError, SslResult::Failed);
    }
    return SslResult::TryLater;
}

void TSslConnection_AnswerSign(TSslConnection& connection, Bytes signature, SslResult error) {
    if (!connection.handshake || !connection.handshake->chosenChain || !TakeAnswer(connection))
        return;
    // An empty signature would read as "not signed yet" in TSslConnection_SignHandshake, and one
    // above the capacity cannot be an RSA block.
    if (error == SslResult::Ok && (signature.empty() || signature.size() > TRsaBlock::capacity()))
        error = SslResult::RsaFailed;
    if (error == SslResult::Ok)
        connection.handshake->signature = signature;
    else
        (void)TSslConnection_QueueAlert(connection, Alert::InternalError, error);
}
