// The life of contexts and connections, and application data.
#include "security/ssl/ssl_client.h"

#include <algorithm>

#include "security/ssl/handshake.h"

namespace {

/// A session is offered again only at a version that the connection may speak.
bool TSslConnection_LoadSession(TSslServerList& servers, TSslConnection& connection,
                                SslOptions versions) {
    TSslServerRecord* record = TSslServerList_Find(servers, connection.host.get(), connection.port);
    if (!record || !TSslServerList_IsResumable(servers, *record) ||
        !versions.has(TSslVersion_Option(record->session.version)))
        return false;
    // This use is given back in `TSslConnection_Destroy`, through the `serverRecord` set below.
    TSslServerRecord_AddUse(*record, 1);
    connection.serverRecord = record;
    connection.session = record->session;
    return true;
}

// Makes a failure final: the state stops the connection and the stored result remains for later
// calls. It hands the result back so that callers can return it directly.
SslResult Fail(TSslConnection& connection, SslResult result) {
    connection.state = SslState::Failed;
    return connection.failure = result;
}

// Deals with a record that is not application data. A close from the peer ends the connection
// without marking it failed, and a permitted hello request starts another handshake; the rest is
// final.
SslResult TakeControlRecord(TSslConnection& connection) {
    TSslRecordLayer& records = connection.records;
    if (records.payload.empty())
        return Fail(connection, SslResult::UnexpectedMessage);
    if (records.type == ContentType::Alert) {
        connection.peerClosed = TSslConnection_TakeAlert(connection);
        return connection.peerClosed ? SslResult::Closed
                                     : Fail(connection, SslResult::AlertReceived);
    }
    if (records.type == ContentType::ChangeCipherSpec) {
        TSslConnection_ForgetSession(connection);
        return Fail(connection, SslResult::UnexpectedCipherChange);
    }
    // The exchange empties the payload whatever the outcome. Left there, the handshake bytes would
    // be delivered by the next `TSslConnection_Read` as if they were data.
    if (!TSslHs_IsHelloRequest(std::exchange(records.payload, {})) ||
        !connection.options.has(SslOption::Renegotiation))
        return Fail(connection, SslResult::UnexpectedMessage);
    connection.options.clear(SslOption::Ssl2);
    connection.options.set(SslOption::Resumed);
    // Sends the connection back into its handshake. `TryLater` makes the caller repeat its call,
    // and the `TSslConnection_Step` at the start of that call then does the work.
    connection.state = SslState::LockCertDb;
    return SslResult::TryLater;
}

/// `Ok` when there is data in the payload.
SslResult ReadApplicationRecord(TSslConnection& connection) {
    constexpr int kMaxEmptyRecordsPerCall = 16;
    TSslRecordLayer& records = connection.records;
    if (connection.peerClosed)
        return SslResult::Closed;
    if (connection.speaksSsl2()) {
        const SslResult result = TSsl2_ReadRecord(records);
        return result == SslResult::BadMac ? Fail(connection, result) : result;
    }
    // Empty data records are legal and carry nothing to deliver. The limit keeps a run of them
    // from holding the caller here; after 16 it gets `TryLater`.
    for (int count = 0; count < kMaxEmptyRecordsPerCall; ++count) {
        const TRecordOutcome outcome = TSsl3_ReadRecord(records);
        if (outcome.alert) {
            (void)TSslConnection_QueueAlert(connection, *outcome.alert, outcome.result);
            return TSslConnection_Step(connection);
        }
        if (outcome.result != SslResult::Ok)
            return outcome.result;
        if (records.type != ContentType::ApplicationData)
            return TakeControlRecord(connection);
        if (!records.payload.empty())
            return SslResult::Ok;
    }
    return SslResult::TryLater;
}

TSslTransfer QueueSsl3Data(TSslConnection& connection, Bytes data) {
    TSslRecordLayer& records = connection.records;
    if (data.empty()) {
        const uint8_t goodbye[] = {static_cast<uint8_t>(AlertLevel::Warning),
                                   static_cast<uint8_t>(Alert::CloseNotify)};
        // Set before the alert is written, so that `TSslConnection_Write` queues nothing after it.
        // The count stays 0, which still marks a write in progress until the alert has been
        // flushed.
        connection.sentClose = true;
        TSslConnection_NoteAlert(connection, AlertOrigin::Sent, AlertLevel::Warning, goodbye[1]);
        return {TSsl3_WriteRecord(records, ContentType::Alert, goodbye)};
    }
    const Bytes taken = data.first(std::min(data.size(), kMaxPlaintextSize));
    // The exchange stands first so that the flag is updated even when the option is off. It
    // becomes true only when this piece ends the caller's data: a write that needs three pieces
    // can get an empty record before the first, but not before the second or third.
    const bool hideIv = std::exchange(connection.emptyRecordDue, taken.size() == data.size()) &&
                        connection.options.has(SslOption::EmptyRecords) &&
                        records.writing.suite->cipher.isBlockCipher();
    SslResult result =
        hideIv ? TSsl3_WriteRecord(records, ContentType::ApplicationData, {}) : SslResult::Ok;
    if (result == SslResult::Ok)
        result = TSsl3_WriteRecord(records, ContentType::ApplicationData, taken);
    return {result, taken.size()};
}

TSslTransfer TSsl2_WriteAppData(TSslConnection& connection, Bytes data) {
    const Bytes taken = data.first(TSsl2_FitPayload(connection.records, data.size()));
    // No record is made for empty data, so here an empty write sends no closing alert.
    return {taken.empty() ? SslResult::Ok : TSsl2_WriteRecord(connection.records, taken),
            taken.size()};
}

}  // namespace

bool TSslContext_Init(TSslContext& context) {
    // The list points into the context itself, which therefore has to stay at its address.
    context.databaseList.db = &context.certDb;
    return TCryptoRandom_Init(context.random);
}

TSslContext::~TSslContext() {
    // This runs after an explicit `TSslContext_Term` too, so each step there must cope with a
    // context that is already emptied.
    TSslContext_Term(*this);
}

void TSslContext_Term(TSslContext& context) {
    // Connections go first because destroying one still runs the context's callback and gives back
    // its use of a server record. Each call unlinks the head, which ends the loop.
    while (context.firstConnection)
        TSslConnection_Destroy(context.firstConnection);
    context.databaseList.elements.reset();
    TSslServerList_Term(context.servers);
    TList_Clear(context.certDb.entries);
    for (TCertStore& store : context.certDb.stores) {
        for (TStoredCert& stored : store.entries)
            TCertStore_RemoveEntry(store, &stored);
    }
    TCryptoRandom_Term(context.random);
}

TCertList* TSslContext_LockCertDb(TSslContext& context) {
    return TCertDb_Lock(context.certDb, CertDbAccess::Write) ? &context.databaseList : nullptr;
}

void TSslContext_UnlockCertDb(TSslContext& context) {
    TCertDb_Unlock(context.certDb);
}

Millis TSslContext_GetNextTimeout(const TSslContext& context) {
    Millis soonest = kTickIdle;
    for (const TSslConnection* each = context.firstConnection; each; each = each->next)
        soonest = std::min(soonest, TSslConnection_GetTimeLeft(*each));
    // A time-out that has already passed counts as due now, not as a time below `kTickNow`.
    return std::max(soonest, kTickNow);
}

TSslConnection* TSslConnection_Create(TSslContext& context, SslOptions versions,
                                      std::string_view host, uint16_t port) {
    ScopedAtom name{TAtom_Intern(host)};
    TSslConnection* connection = name ? TMem_New<TSslConnection>(context) : nullptr;
    if (!connection)
        return nullptr;
    connection->next = std::exchange(context.firstConnection, connection);
    connection->host = std::move(name);
    connection->port = port;
    connection->callbacks = context.callbacks;
    connection->records.receive = context.receive;
    connection->records.send = context.send;

    // Without a version bit the caller's options count as empty and the context's versions apply.
    // The mask then drops whatever else was passed: `Tls1` with `Renegotiation` leaves just
    // `Tls1`.
    versions = (versions.hasAny(kAllSslVersions) ? versions : context.options) & kAllSslVersions;
    if (TSslConnection_LoadSession(context.servers, *connection, versions))
        versions = TSslVersion_Option(connection->session.version) | SslOption::Resumed;
    // Options other than versions come from the context, while `Resumed` arrives through
    // `versions`.
    connection->options = context.options.without(kAllSslVersions) | versions;
    return connection;
}

void TSslConnection_Destroy(TSslConnection* connection) {
    if (!connection)
        return;
    TSslContext& context = connection->context;
    // The callback sees a connection that is still whole and still in the context's list. It is
    // taken from the context, not from the connection's own copy.
    if (const auto& destroy = context.callbacks.destroy; destroy.function)
        destroy.function(*connection, destroy.data);
    TSslConnection** link = &context.firstConnection;
    // Walking the links themselves treats the head like any other place. The connection must be in
    // the list, since nothing else ends the loop.
    while (*link != connection)
        link = &(*link)->next;
    *link = connection->next;

    TSslConnection_ReleaseHandshake(*connection);
    if (connection->serverRecord)
        TSslServerRecord_AddUse(*connection->serverRecord, -1);
    // The keys are wiped while the memory is still owned.
    TCrypto_Wipe(connection->records.reading);
    TCrypto_Wipe(connection->records.writing);
    TMem_Delete(connection);
}

void TSslConnection_SetSocket(TSslConnection& connection, TSocket socket) {
    connection.records.socket = socket;
}

SslOptions TSslConnection_GetFlags(const TSslConnection& connection) {
    return connection.options;
}

void TSslConnection_SetOptions(TSslConnection& connection, SslOptions options, bool on) {
    connection.options.set(options, on);
}

void TSslConnection_SetVerifyCallback(TSslConnection& connection,
                                      decltype(TSslCallbacks::verify) callback) {
    connection.callbacks.verify = callback;
}

void TSslConnection_SetClientCertCallback(TSslConnection& connection,
                                          decltype(TSslCallbacks::clientCertificate) callback) {
    connection.callbacks.clientCertificate = callback;
}

void TSslConnection_SetTimeCallback(TSslConnection& connection,
                                    decltype(TSslCallbacks::time) callback) {
    connection.callbacks.time = callback;
}

SslState TSslConnection_GetState(const TSslConnection& connection) {
    return connection.state;
}

std::optional<TSslAlert> TSslConnection_GetLastAlert(const TSslConnection& connection) {
    return connection.lastAlert;
}

bool TSslConnection_IsWaitingForHost(const TSslConnection& connection) {
    return connection.waitingForHost;
}

TSslTransfer TSslConnection_Read(TSslConnection& connection, MutableBytes buffer) {
    Bytes& payload = connection.records.payload;
    SslResult result = buffer.empty() ? SslResult::Failed : TSslConnection_Step(connection);
    // What is left of the last record is delivered before another is read. With 1000 bytes and a
    // buffer of 600, the first call gives 600 and the second 400.
    if (result == SslResult::Ok && payload.empty())
        result = ReadApplicationRecord(connection);
    if (result != SslResult::Ok)
        return {result};
    const size_t count = std::min(buffer.size(), payload.size());
    std::copy_n(payload.begin(), count, buffer.begin());
    payload = payload.subspan(count);
    return {SslResult::Ok, count};
}

TSslTransfer TSslConnection_Write(TSslConnection& connection, Bytes data) {
    if (const SslResult result = TSslConnection_Step(connection); result != SslResult::Ok)
        return {result};
    // Data already made into records must not be queued again, or the peer would get it twice. The
    // check for a sent close sits inside so that a half-sent closing alert can still be finished.
    if (!connection.writeInProgress) {
        if (connection.sentClose)
            return {SslResult::Failed};
        const TSslTransfer queued = connection.speaksSsl2() ? TSsl2_WriteAppData(connection, data)
                                                            : QueueSsl3Data(connection, data);
        if (queued.result != SslResult::Ok)
            return {queued.result};
        connection.writeInProgress = queued.count;
    }
    if (const SslResult result = TSslRecordLayer_Flush(connection.records); result != SslResult::Ok)
        return {result};
    // The count is reported only once everything is flushed. If 500 bytes were queued and the
    // flush said `TryLater`, the call that completes it answers 500, whatever data it was given.
    return {SslResult::Ok, std::exchange(connection.writeInProgress, std::nullopt).value_or(0)};
}

// Anything at all that arrives on an idle connection, even part of a record, spoils it.
bool TSslConnection_IsReusable(TSslConnection& connection) {
    if (connection.state != SslState::Established || !connection.records.payload.empty())
        return false;
    const SslResult result = ReadApplicationRecord(connection);
    // A hello request also gives `TryLater`, so the result alone does not show an idle connection.
    // The state tells them apart, and `received` reveals a record that has only begun, such as
    // three bytes of a header.
    if (connection.state == SslState::LockCertDb)
        TSslConnection_ForgetSession(connection);
    return result == SslResult::TryLater && connection.state == SslState::Established &&
           connection.records.received == 0;
}

TCertList* TSslConnection_CloneServerChain(const TSslConnection& connection) {
    const TSslServerRecord* record = connection.serverRecord;
    return record ? TSslServerRecord_CloneCertificates(*record) : nullptr;
}
