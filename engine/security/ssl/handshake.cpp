// The state machine, and the states with which every handshake begins and ends.
#include "security/ssl/handshake.h"

#include "base/port/system.h"

namespace {

SslResult TSslHs_Start(TSslConnection& connection) {
    // Newest first, so the records start at the highest version enabled: without TLS 1.0 but with
    // the other two, that is SSL 3.0.
    for (SslVersion version : {SslVersion::Tls1, SslVersion::Ssl3, SslVersion::Ssl2}) {
        if (connection.options.has(TSslVersion_Option(version))) {
            connection.records.version = version;
            return TSslConnection_GoTo(connection, SslState::LockCertDb);
        }
    }
    return SslResult::NoVersionEnabled;
}

SslResult TSslHs_LockCertDb(TSslConnection& connection) {
    // The flag makes TSslConnection_ReleaseHandshake give the lock back, also when a later step
    // fails. While the lock is taken the state stays as it is, so the next step tries again.
    connection.holdsDbLock = TCertDb_Lock(connection.context.certDb, CertDbAccess::Read);
    if (!connection.holdsDbLock)
        return SslResult::TryLater;
    connection.handshake.reset(TMem_New<TSslHandshake>(connection.records.version));
    if (!connection.handshake)
        return SslResult::OutOfMemory;
    TSslTranscript_Restart(connection.handshake->transcript);
    TSslConnection_StartTimeout(connection, SslTimeout::Hello);
    // What counts is whether SSL 2.0 is enabled, not the version picked: with all three on, the
    // records start at TLS 1.0 and the hello is still built by TSslHs2_BuildClientHello.
    return connection.options.has(SslOption::Ssl2) ? TSslHs2_BuildClientHello(connection)
                                                   : TSslHs_BuildClientHello(connection);
}

// Saves the session for later connections to the same host and port. It takes the chain out of the
// handshake, so it must run before the handshake is released.
void TSslServerList_Store(TSslServerList& list, TSslConnection& connection) {
    // A reference to the connection's own pointer, so a record found or added here stays attached
    // to it. The use is counted only then, once per attachment.
    TSslServerRecord*& record = connection.serverRecord;
    if (!record) {
        record = TSslServerList_Find(list, connection.host.get(), connection.port);
        // Without memory for a record the session is just not remembered, and the connection goes
        // on.
        if (!record && !(record = TSslServerList_Add(list, connection.host.get(), connection.port)))
            return;
        TSslServerRecord_AddUse(*record, 1);
    }
    const bool remember = connection.options.has(SslOption::RememberAcceptedProblems);
    // A session without an id cannot be resumed, and a negative lifetime turns resumption off for
    // the whole list.
    TSslServerRecord_SetResumable(*record, !connection.session.id.empty() && list.lifetime >= 0);
    record->session = connection.session;
    record->chain = std::move(connection.handshake->serverChain);
    // Without the option, this also clears what an earlier connection had stored.
    record->acceptedProblems = remember ? connection.handshake->acceptedProblems : CertProblems{};
}

SslResult TSslHs_Complete(TSslConnection& connection) {
    // Nothing has changed yet at this point, so the state can run again from the top after
    // TryLater.
    if (const SslResult result = TSslRecordLayer_Flush(connection.records); result != SslResult::Ok)
        return result;
    connection.session.version = connection.records.version;
    // A resumed handshake leaves the server's record as it was.
    if (!connection.resumed())
        TSslServerList_Store(connection.context.servers, connection);
    TSslConnection_ReleaseHandshake(connection);
    connection.records.payload = {};
    connection.emptyRecordDue = true;
    return TSslConnection_GoTo(connection, SslState::Established);
}

// The first failure is the one to report, even when the alert cannot be delivered.
SslResult TSslHs_SendAlert(TSslConnection& connection) {
    const bool blocked = TSslRecordLayer_Flush(connection.records) == SslResult::TryLater;
    return blocked ? SslResult::TryLater : connection.failure;
}

using StateFunction = SslResult (*)(TSslConnection&);

/// A state that listens sends what is queued first.
constexpr struct {
    SslState state;
    StateFunction run;
    bool listens = false;
} TSslHandshakeStates[] = {
    {SslState::Start, TSslHs_Start},
    {SslState::LockCertDb, TSslHs_LockCertDb},
    {SslState::JudgeServerChain, TSslHs_JudgeServerChain},
    {SslState::ChooseClientCertificate, TSslHs_ChooseClientCertificate},
    {SslState::Complete, TSslHs_Complete},
    {SslState::SendAlert, TSslHs_SendAlert},
    {SslState::RecvServerHello, TSslHs_RecvServerHello, true},
    {SslState::RecvCertificate, TSslHs_RecvCertificate, true},
    {SslState::RecvServerMessage, TSslHs_RecvServerMessage, true},
    {SslState::BuildClientCertificate, TSslHs_BuildClientCertificate},
    {SslState::BuildClientKeyExchange, TSslHs_BuildClientKeyExchange},
    {SslState::BuildCertificateVerify, TSslHs_BuildCertificateVerify},
    {SslState::SendFinished, TSslHs_SendFinished},
    {SslState::RecvChangeCipherSpec, TSslHs_RecvChangeCipherSpec, true},
    {SslState::RecvFinished, TSslHs_RecvFinished, true},
    {SslState::Ssl2RecvServerHello, TSslHs2_RecvServerHello, true},
    {SslState::Ssl2BuildClientMasterKey, TSslHs2_BuildClientMasterKey},
    {SslState::Ssl2BuildClientFinished, TSslHs2_BuildClientFinished},
    {SslState::Ssl2RecvServerVerify, TSslHs2_RecvServerVerify, true},
    {SslState::Ssl2RecvServerMessage, TSslHs2_RecvServerMessage, true},
    {SslState::Ssl2BuildClientCertificate, TSslHs2_BuildClientCertificate},
};

// Runs the current state once. A listening state whose queued bytes cannot all go out yet is not
// run, and TryLater leaves it current for the next step.
SslResult RunState(TSslConnection& connection) {
    if (connection.waitingForHost)
        return SslResult::TryLater;
    if (TSslConnection_GetTimeLeft(connection) < 0)
        return SslResult::TimedOut;
    for (const auto& [state, run, listens] : TSslHandshakeStates) {
        if (state == connection.state) {
            const SslResult sent =
                listens ? TSslRecordLayer_Flush(connection.records) : SslResult::Ok;
            return sent == SslResult::Ok ? run(connection) : sent;
        }
    }
    // Only `Failed` gets here, as it has no row and TSslConnection_Step stops at `Established`.
    // Every further step therefore repeats the first failure.
    return connection.failure;
}

// Answers Ok although the connection is lost, so that the SendAlert state runs next. That state
// returns the result kept here once the queue has been flushed or cannot be.
SslResult FailAfterSending(TSslConnection& connection, SslResult result) {
    TSslConnection_ForgetSession(connection);
    connection.failure = result;
    return TSslConnection_GoTo(connection, SslState::SendAlert);
}

/// SSL 3.0 lacks the alerts that TLS added.
Alert InSsl3(Alert alert) {
    // Relies on the numeric order of the alerts. TLS's unknown_ca, 48, lies above
    // IllegalParameter, 47, and goes out as HandshakeFailure.
    const bool known = alert <= Alert::BadRecordMac ||
                       (alert >= Alert::HandshakeFailure && alert <= Alert::IllegalParameter);
    return known ? alert : Alert::HandshakeFailure;
}

}  // namespace

// Goes round again on TryLater, so it returns only when the connection is established or has
// failed.
SslResult TSslConnection_Handshake(TSslConnection& connection) {
    SslResult result;
    while ((result = TSslConnection_Step(connection)) == SslResult::TryLater) {
    }
    return result;
}

SslResult TSslConnection_Step(TSslConnection& connection) {
    // A server can keep a state busy with messages that mean nothing.
    constexpr int kMaxStatesPerStep = 64;
    // Ok from a state means progress, and whichever state is current then runs at once.
    for (int states = 0; connection.state != SslState::Established; ++states) {
        // After 64 states the caller gets TryLater even if nothing blocks. The progress is kept in
        // `connection.state`, so the next step carries on from there.
        const SslResult result =
            states < kMaxStatesPerStep ? RunState(connection) : SslResult::TryLater;
        if (result == SslResult::TryLater)
            return result;
        if (result != SslResult::Ok) {
            // The one place where a failing state's handshake data and database lock are given up,
            // so the states themselves can just return an error.
            TSslConnection_ReleaseHandshake(connection);
            connection.state = SslState::Failed;
            return connection.failure = result;
        }
    }
    return SslResult::Ok;
}

SslResult TSslConnection_QueueAlert(TSslConnection& connection, Alert alert, SslResult result) {
    if (connection.speaksSsl2()) {
        // SSL 2.0 has its own short list of errors. The alerts from BadCertificate to
        // CertificateUnknown map to one of them, and for the others nothing is sent, though the
        // connection still fails with `result`.
        const bool aboutCertificate =
            alert >= Alert::BadCertificate && alert <= Alert::CertificateUnknown;
        return aboutCertificate ? TSsl2_QueueError(connection, Ssl2Error::BadCertificate, result)
                                : FailAfterSending(connection, result);
    }
    const uint8_t message[] = {
        static_cast<uint8_t>(AlertLevel::Fatal),
        static_cast<uint8_t>(connection.records.version == SslVersion::Tls1 ? alert
                                                                            : InSsl3(alert))};
    // Notes the alert as sent, after any change for SSL 3.0.
    TSslConnection_NoteAlert(connection, AlertOrigin::Sent, AlertLevel::Fatal, message[1]);
    (void)TSsl3_WriteRecord(connection.records, ContentType::Alert, message);
    return FailAfterSending(connection, result);
}

SslResult TSsl2_QueueError(TSslConnection& connection, Ssl2Error error, SslResult result) {
    // The error takes two bytes, high byte first. The codes go no higher than 6, so the high byte
    // is a fixed zero.
    const uint8_t message[] = {0, 0, static_cast<uint8_t>(error)};
    const bool warning = error == Ssl2Error::NoCertificate;
    TSslConnection_NoteAlert(connection, AlertOrigin::Sent,
                             warning ? AlertLevel::Warning : AlertLevel::Fatal, message[2]);
    const SslResult queued = TSsl2_WriteRecord(connection.records, message);
    // Lacking a client certificate does not end the connection: the state stays, `result` goes
    // unused, and the caller learns only whether the message was queued.
    return warning ? queued : FailAfterSending(connection, result);
}

bool TSslConnection_TakeAlert(TSslConnection& connection) {
    // Leaves the payload empty, so the alert is not read a second time.
    ByteReader message{std::exchange(connection.records.payload, {})};
    const auto level = static_cast<AlertLevel>(message.u8());
    const auto alert = static_cast<Alert>(message.u8());
    if (message.ok())
        TSslConnection_NoteAlert(connection, AlertOrigin::Received, level,
                                 static_cast<uint8_t>(alert));
    // The level alone decides, so a fatal alert cut off after its first byte still stops the
    // session from being resumed.
    if (level == AlertLevel::Fatal)
        TSslConnection_ForgetSession(connection);
    return message.ok() && level == AlertLevel::Warning && alert == Alert::CloseNotify;
}

void TSslConnection_StartTimeout(TSslConnection& connection, SslTimeout timeout) {
    const Millis limit = connection.context.timeouts[static_cast<size_t>(timeout)];
    // Replaces any earlier deadline. A negative limit means none, while zero sets one that is due
    // at once.
    connection.deadline = limit < 0 ? std::nullopt : std::optional{TPlat_GetTickCount() + limit};
}

// Negative once the deadline has passed, which RunState turns into TimedOut: 31 seconds into a
// limit of 30, it is -1000.
Millis TSslConnection_GetTimeLeft(const TSslConnection& connection) {
    return connection.deadline ? TTick_Between(TPlat_GetTickCount(), *connection.deadline)
                               : kTickIdle;
}

// The record itself stays, but other connections that share it see the session as not resumable
// too.
void TSslConnection_ForgetSession(TSslConnection& connection) {
    if (connection.serverRecord)
        TSslServerRecord_SetResumable(*connection.serverRecord, false);
}

void TSslConnection_ReleaseHandshake(TSslConnection& connection) {
    connection.handshake.reset();
    connection.deadline.reset();
    // Clearing the flag while reading it lets this run twice, or without the lock, and still
    // unlock only once for each lock taken.
    if (std::exchange(connection.holdsDbLock, false))
        TCertDb_Unlock(connection.context.certDb);
}
