// The handshake of SSL 3.0 (RFC 6101) and TLS 1.0 (RFC 2246).
#include "security/ssl/handshake.h"

namespace {

// Runs the client's side of the SSL 3.0 and TLS 1.0 handshake, one step for each state of the
// connection. Incoming messages pass through TSsl3_ReadHandshakeRecord and ReadMessage to a
// parser, and outgoing ones through TSsl3_SendHandshake; both ways add them to the transcript,
// from which the Finished messages and the client's signature are made. In a full handshake the
// client finishes first, in a resumed one the server does. Keys wait in the handshake's
// pendingKeys until the change of cipher spec in each direction. A failure usually queues an alert
// that fits it.
enum class MessageType : uint8_t {
    HelloRequest = 0,
    ClientHello = 1,
    ServerHello = 2,
    Certificate = 11,
    ServerKeyExchange = 12,
    CertificateRequest = 13,
    ServerHelloDone = 14,
    CertificateVerify = 15,
    ClientKeyExchange = 16,
    Finished = 20,
};

constexpr uint8_t kNoCompression[] = {0};
constexpr uint8_t kChangeCipherSpec[] = {1};

SslResult Malformed(TSslConnection& connection) {
    return TSslConnection_QueueAlert(connection, Alert::IllegalParameter, SslResult::Failed);
}

SslResult Unexpected(TSslConnection& connection) {
    return TSslConnection_QueueAlert(connection, Alert::UnexpectedMessage,
                                     SslResult::UnexpectedMessage);
}

SslResult Disagree(TSslConnection& connection, SslResult result) {
    return TSslConnection_QueueAlert(connection, Alert::HandshakeFailure, result);
}

// Moves on after a success. Any error that comes through here is reported to the server as an
// internal one, so failures that deserve another alert have to be dealt with before.
SslResult GoToUnless(TSslConnection& connection, SslResult error, SslState next) {
    return error == SslResult::Ok
               ? TSslConnection_GoTo(connection, next)
               : TSslConnection_QueueAlert(connection, Alert::InternalError, error);
}

// Apart from the read keys, because each direction changes at its own change of cipher spec, with
// messages still to come in the other.
void TSsl3_ActivateWriteKeys(TSslConnection& connection) {
    TSslRecordLayer_ActivateKeys(connection.records, CipherDirection::Encrypt,
                                 connection.session.suite,
                                 connection.handshake->pendingKeys.client);
}

void TSsl3_ActivateReadKeys(TSslConnection& connection) {
    TSslRecordLayer_ActivateKeys(connection.records, CipherDirection::Decrypt,
                                 connection.session.suite,
                                 connection.handshake->pendingKeys.server);
}

// This is a content type of its own and no handshake message, so it bypasses TSsl3_SendHandshake
// and stays out of the transcript.
SslResult TSsl3_SendChangeCipherSpec(TSslConnection& connection) {
    return TSsl3_WriteRecord(connection.records, ContentType::ChangeCipherSpec, kChangeCipherSpec);
}

SslResult TSsl3_SendHandshake(TSslConnection& connection, MessageType type, const TSslMessage& body,
                              SslState next) {
    TSslMessage message;
    // One byte of type and three of length precede the body, so a body of 12 bytes makes a message
    // of 16.
    message.number(type).counted(body.buffer.bytes(), kLength24);
    // Callers that need the transcript for the body itself have computed it by now, so a message
    // does not cover itself but does count for those after it.
    TSslTranscript_Add(connection.handshake->transcript, message.buffer.bytes());
    return GoToUnless(
        connection,
        body.ok && message.ok
            ? TSsl3_WriteRecord(connection.records, ContentType::Handshake, message.buffer.bytes())
            : SslResult::OutOfMemory,
        next);
}

SslResult OnReadFailure(TSslConnection& connection, const TRecordOutcome& outcome) {
    if (connection.state == SslState::RecvServerHello) {
        // The server answered our hello in something other than SSL 3.0 records. If SSL 2.0 is
        // allowed, the later versions are given up and the same reply is read again by the SSL 2.0
        // handshake.
        if (outcome.foreign && connection.options.has(SslOption::Ssl2)) {
            connection.records.version = SslVersion::Ssl2;
            connection.options.clear(SslOption::Ssl3 | SslOption::Tls1);
            return TSslConnection_GoTo(connection, SslState::Ssl2RecvServerHello);
        }
        // Some servers hang up on a hello that offers TLS instead of choosing a lower version. The
        // result of its own lets the caller tell this from an ordinary lost connection, and the
        // session is forgotten, as it belongs to the attempt that failed.
        if (connection.records.version == SslVersion::Tls1 &&
            (outcome.result == SslResult::Closed || outcome.result == SslResult::ReceiveFailed)) {
            TSslConnection_ForgetSession(connection);
            return SslResult::TlsRefused;
        }
    }
    return outcome.alert ? TSslConnection_QueueAlert(connection, *outcome.alert, outcome.result)
                         : outcome.result;
}

/// Runs `take` once some of a record of the wanted type is there to be taken.
template <typename Take>
SslResult TSsl3_ReadHandshakeRecord(TSslConnection& connection, ContentType wanted, Take take) {
    TSslRecordLayer& records = connection.records;
    // What is left of the last record comes first, since a server may pack several messages into
    // one. A new record is read only when nothing remains.
    if (records.payload.empty()) {
        if (const TRecordOutcome outcome = TSsl3_ReadRecord(records);
            outcome.result != SslResult::Ok)
            return OnReadFailure(connection, outcome);
        if (records.payload.empty())
            return Disagree(connection, SslResult::UnexpectedMessage);
    }
    // Alerts are looked at before the wanted type, because they may arrive in place of any
    // message.
    if (records.type == ContentType::Alert) {
        TSslConnection_TakeAlert(connection);
        return SslResult::AlertReceived;
    }
    if (records.type == ContentType::ApplicationData)
        return TSslConnection_QueueAlert(connection, Alert::IllegalParameter,
                                         SslResult::UnexpectedMessage);
    // A remainder of handshake data is also caught here when a change of cipher spec is due, so no
    // message from before the change can be taken for one after it.
    return records.type == wanted ? take() : Unexpected(connection);
}

/// Runs `parse(type, body)` on the next message, which joins the transcript afterwards. Messages
/// are not put together from several records.
template <typename Parse>
SslResult ReadMessage(TSslConnection& connection, Parse parse) {
    return TSsl3_ReadHandshakeRecord(connection, ContentType::Handshake, [&] {
        const Bytes start = connection.records.payload;
        ByteReader reader{start};
        const auto type = static_cast<MessageType>(reader.u8());
        ByteReader body{reader.bytes(reader.u24be())};
        // The payload moves past the message before it is parsed, so the next call finds the
        // following message. A length that runs past the end of the record makes the reader fail.
        connection.records.payload = reader.rest();
        if (!reader.ok())
            return Malformed(connection);
        // A request for a new handshake is pointless during one. It is dropped without a change of
        // state and, as the protocol demands, does not join the transcript.
        if (type == MessageType::HelloRequest)
            return SslResult::Ok;
        const SslResult result = parse(type, body);
        // Joining after the parse matters for the server's Finished, which is checked against the
        // messages before it and not against itself.
        TSslTranscript_Add(connection.handshake->transcript, start.first(reader.position()));
        return result;
    });
}

SslResult Expect(TSslConnection& connection, MessageType expected,
                 SslResult (*parse)(TSslConnection&, ByteReader&)) {
    return ReadMessage(connection, [&](MessageType type, ByteReader& body) {
        return type == expected ? parse(connection, body) : Unexpected(connection);
    });
}

/// The challenge of an SSL 2.0 hello stands at the end of the client's random.
void WidenChallenge(TSslRandoms& randoms) {
    // A challenge of 16 bytes ends up in the last 16 places, while a random that already has
    // kRandomSize bytes comes out unchanged.
    const auto challenge = std::exchange(randoms.client, {});
    randoms.client.resize(kRandomSize - challenge.size());
    randoms.client.append(challenge);
}

SslResult Resume(TSslConnection& connection, SslVersion version, SslSuite suite) {
    // A session can go on only under the version and the suite it was made with, as its master
    // secret belongs to them.
    if (version != connection.records.version || suite != connection.session.suite)
        return Disagree(connection, SslResult::Failed);
    TSslHandshake& handshake = *connection.handshake;
    // The master secret is the old one, but the new randoms give this connection keys of its own.
    // The server now changes its cipher first, so no certificate or key exchange is awaited.
    handshake.pendingKeys = TSslSession_DeriveKeys(connection.session, handshake.randoms);
    return TSslConnection_GoTo(connection, SslState::RecvChangeCipherSpec);
}

SslResult TSslHs_ParseServerHello(TSslConnection& connection, ByteReader& body) {
    const auto version = static_cast<SslVersion>(body.u16be());
    connection.handshake->randoms.server = body.bytes(kRandomSize);
    const Bytes sessionId = body.bytes(body.u8());
    const std::optional<SslSuite> suite =
        TSsl3_FindCipherSuite(connection.context.cipherConfig, body.u16be());
    // Reads past the end are noticed here once for all the fields above, so none of them may be
    // acted on earlier. No compression was the only method offered.
    if (body.u8() != kNoCompression[0] || !body.ok())
        return Malformed(connection);
    if (sessionId.size() > kMaxSessionIdSize)
        return TSslConnection_QueueAlert(connection, Alert::IllegalParameter,
                                         SslResult::UnexpectedMessage);
    if (!suite)
        return Disagree(connection, SslResult::NoCommonCipher);
    // This waits until the server has answered in this protocol, since SSL 2.0 uses the challenge
    // at its own length. It must come before Resume, which derives keys from the randoms.
    WidenChallenge(connection.handshake->randoms);

    // The server agrees to resume by repeating the id we offered. An empty or different id means a
    // full handshake.
    if (connection.resumed() && !sessionId.empty() &&
        TCrypto_Equal(sessionId, connection.session.id))
        return Resume(connection, version, *suite);
    connection.options.clear(SslOption::Resumed);

    // Only these two versions can be negotiated in this hello, and the one chosen must also be
    // among those still enabled.
    if (version != SslVersion::Ssl3 && version != SslVersion::Tls1)
        return Malformed(connection);
    if (!connection.options.has(TSslVersion_Option(version)))
        return Disagree(connection, SslResult::Failed);
    connection.records.version = version;
    // Leaves the chosen version as the only one enabled. The new session then replaces the offered
    // one, with the master secret empty until TSslHs_BuildClientKeyExchange derives it.
    connection.options.clear(kAllSslVersions.without(TSslVersion_Option(version)));
    connection.session = {version, *suite, sessionId};
    return TSslConnection_GoTo(connection, SslState::RecvCertificate);
}

SslResult TSslHs_VerifyServerCertificate(TSslConnection& connection, ByteReader& body) {
    ByteReader chain{body.bytes(body.u24be())};
    // An empty list is well formed but leaves no server key to go on with, so it gets a handshake
    // failure and not the alert for malformed data.
    if (body.ok() && chain.atEnd())
        return Disagree(connection, SslResult::UnexpectedMessage);
    if (!body.ok() || !body.atEnd())
        return Malformed(connection);

    SslResult result = SslResult::Ok;
    // Each certificate has a three-byte length of its own inside the list. They are added in the
    // order sent, and the first failure ends the loop with its result.
    while (result == SslResult::Ok && !chain.atEnd()) {
        const Bytes der = chain.bytes(chain.u24be());
        if (!chain.ok())
            return Malformed(connection);
        result = TSslConnection_AddServerCertificate(connection, der);
    }
    if (result == SslResult::Ok)
        result = TSslConnection_VerifyServerChain(connection);
    if (result == SslResult::CertificateUnreadable)
        return TSslConnection_QueueAlert(connection, Alert::BadCertificate, result);
    return GoToUnless(connection, result, SslState::RecvServerMessage);
}

Bytes ReadKeyNumber(ByteReader& body) {
    Bytes number = body.bytes(body.u16be());
    // Leading zeros do not count towards the size: a 64-byte modulus sent as 65 bytes with a zero
    // in front is measured as 64. A number that is zero has nothing left and fails the reader,
    // which the caller sees in ok().
    while (!number.empty() && number.front() == 0)
        number = number.subspan(1);
    if (number.empty() || number.size() > kMaxTemporaryKeySize)
        body.fail();
    return number;
}

// Under any other suite a temporary key would only serve to force a weak key on a strong cipher.
bool MayTakeTemporaryKey(const TSslConnection& connection) {
    // The key is taken once, and only before a certificate request, which is the order the
    // protocol lays down.
    return connection.options.has(SslOption::TemporaryKeys) &&
           TSslSuite_GetInfo(connection.session.suite).cipher.exportable() &&
           connection.handshake->temporaryModulus.empty() &&
           !connection.handshake->certificateRequested;
}

SslResult TSslHs_ParseServerKeyExchange(TSslConnection& connection, ByteReader& body) {
    TSslHandshake& handshake = *connection.handshake;
    const Bytes start = body.rest();
    // The braces make the modulus be read before the exponent, as they stand in the message.
    const TRsaKey key{ReadKeyNumber(body), ReadKeyNumber(body)};
    // The signature covers the parameters as they were sent, with their lengths and any leading
    // zeros, so they are cut from the raw bytes and not rebuilt from the key.
    const Bytes parameters = start.first(body.position());
    const Bytes signature = body.bytes(body.u16be());
    if (!body.ok())
        return Malformed(connection);

    const auto digest = [&](HashId hash) {
        return THash_DigestById(hash,
                                {handshake.randoms.client, handshake.randoms.server, parameters});
    };
    // The server signs the MD5 digest followed by the SHA-1 digest, 16 and 20 bytes, so the
    // decrypted block has to be 36 bytes long. Both randoms are hashed in, which keeps a signature
    // from another connection from matching.
    const TDigestPair expected = TDigestPair_Join(digest(HashId::Md5), digest(HashId::Sha1));
    TRsaBlock signedData;
    if (TRsa_PublicDecrypt(TSslConnection_ServerKey(connection), signature, signedData) !=
            RsaResult::Ok ||
        signedData.size() != expected.size())
        return TSslConnection_QueueAlert(connection, Alert::DecryptError, SslResult::RsaFailed);
    if (!TCrypto_Equal(signedData, expected))
        return Disagree(connection, SslResult::Failed);
    // Stored only after the signature has matched; TSslHs_BuildClientKeyExchange prefers this key
    // to the one in the certificate as soon as the modulus is not empty.
    handshake.temporaryModulus = key.modulus;
    handshake.temporaryExponent = key.publicExponent;
    return SslResult::Ok;
}

SslResult TSslHs_ParseCertificateRequest(TSslConnection& connection, ByteReader& body) {
    constexpr size_t kShortestUsefulList = 4;
    body.skip(body.u8());  // The types of certificate.
    const Bytes names = body.bytes(body.u16be());
    ByteReader items{names};
    // Walks the names only to check that their two-byte lengths fill the list exactly. They are
    // kept as raw bytes, lengths included.
    while (!items.atEnd())
        items.skip(items.u16be());
    if (!body.ok() || !items.ok())
        return Malformed(connection);
    connection.handshake->certificateRequested = true;
    // A list too short to name anyone is treated like an empty one, and the request still stands.
    const bool kept =
        names.size() < kShortestUsefulList || connection.handshake->caNames.append(names);
    // The state stays the same, because the server's hello done is still to come.
    return GoToUnless(connection, kept ? SslResult::Ok : SslResult::OutOfMemory, connection.state);
}

SslResult TSslHs_CheckServerFinished(TSslConnection& connection, ByteReader& body) {
    connection.deadline.reset();
    if (!TCrypto_Equal(body.rest(), TSslTranscript_Finished(connection.handshake->transcript,
                                                            connection.session, SslSide::Server)))
        return Disagree(connection, SslResult::BadMac);
    // In a resumed handshake the server finishes first and our Finished is still owed; in a full
    // one ours is already out.
    return TSslConnection_GoTo(connection,
                               connection.resumed() ? SslState::SendFinished : SslState::Complete);
}

}  // namespace

bool TSslHs_IsHelloRequest(Bytes payload) {
    ByteReader reader{payload};
    // The whole payload must be four zero bytes: the type, a length of zero and nothing after it.
    // Checking ok() keeps a shorter payload from passing.
    return static_cast<MessageType>(reader.u8()) == MessageType::HelloRequest &&
           reader.u24be() == 0 && reader.ok() && reader.atEnd();
}

SslResult TSslHs_BuildClientHello(TSslConnection& connection) {
    TSslHandshake& handshake = *connection.handshake;
    if (!TSslConnection_Random(connection, handshake.randoms.client.resize(kRandomSize)))
        return SslResult::Failed;
    TSuiteCodes suites;
    TSsl3_EncodeCipherSuites(connection.context.cipherConfig, SuiteForm::TwoBytes, suites);
    TSslMessage hello;
    // An empty session id goes out as a single zero length byte, which asks for a new session.
    hello.number(handshake.offeredVersion)
        .bytes(handshake.randoms.client)
        .counted(connection.session.id, kLength8)
        .counted(suites, kLength16)
        .counted(kNoCompression, kLength8);
    return TSsl3_SendHandshake(connection, MessageType::ClientHello, hello,
                               SslState::RecvServerHello);
}

SslResult TSslHs_RecvServerHello(TSslConnection& connection) {
    return Expect(connection, MessageType::ServerHello, TSslHs_ParseServerHello);
}

SslResult TSslHs_RecvCertificate(TSslConnection& connection) {
    return Expect(connection, MessageType::Certificate, TSslHs_VerifyServerCertificate);
}

SslResult TSslHs_RecvServerMessage(TSslConnection& connection) {
    // Key exchange and certificate request are optional and leave the state as it is, so this step
    // repeats until the server's hello done. A second one of either kind is unexpected.
    return ReadMessage(connection, [&](MessageType type, ByteReader& body) {
        if (type == MessageType::ServerKeyExchange && MayTakeTemporaryKey(connection))
            return TSslHs_ParseServerKeyExchange(connection, body);
        if (type == MessageType::CertificateRequest && !connection.handshake->certificateRequested)
            return TSslHs_ParseCertificateRequest(connection, body);
        if (type == MessageType::ServerHelloDone)
            return TSslConnection_GoTo(connection, SslState::JudgeServerChain);
        return Unexpected(connection);
    });
}

SslResult TSslHs_BuildClientCertificate(TSslConnection& connection) {
    const TCertList* chain = connection.handshake->chosenChain.get();
    // Without a certificate, SSL 3.0 wants a warning alert in place of the message, while TLS 1.0
    // wants the message with an empty list, which the code below produces when there is no chain.
    if (!chain && connection.records.version == SslVersion::Ssl3) {
        const uint8_t warning[] = {static_cast<uint8_t>(AlertLevel::Warning),
                                   static_cast<uint8_t>(Alert::NoCertificate)};
        TSslConnection_NoteAlert(connection, AlertOrigin::Sent, AlertLevel::Warning, warning[1]);
        return GoToUnless(connection,
                          TSsl3_WriteRecord(connection.records, ContentType::Alert, warning),
                          SslState::BuildClientKeyExchange);
    }
    TSslMessage list;
    for (size_t i = 0; chain && i < chain->elements.size(); ++i)
        list.counted(chain->elements[i].der(), kLength24);
    // Takes over a failure to build the list, so that a truncated list is not sent. Certificates
    // of 700 and 900 bytes make a list of 1606 and, with its own length, a body of 1609.
    TSslMessage message{.ok = list.ok};
    TSslConnection_StartTimeout(connection, SslTimeout::ClientCertificate);
    return TSsl3_SendHandshake(connection, MessageType::Certificate,
                               message.counted(list.buffer.bytes(), kLength24),
                               SslState::BuildClientKeyExchange);
}

SslResult TSslHs_BuildClientKeyExchange(TSslConnection& connection) {
    TSslHandshake& handshake = *connection.handshake;
    TCryptoBuffer<kMasterSecretSize> preMasterSecret;
    const MutableBytes secret = preMasterSecret.resize(kMasterSecretSize);
    if (!TSslConnection_Random(connection, secret))
        return TSslConnection_QueueAlert(connection, Alert::InternalError, SslResult::Failed);
    // The version that was offered lets the server notice that someone lowered it on the way.
    ByteWriter{secret}.u16be(static_cast<uint16_t>(handshake.offeredVersion));

    // A temporary key, which had to be signed by the key in the server's certificate, takes that
    // key's place here.
    const TRsaKey key = handshake.temporaryModulus.empty()
                            ? TSslConnection_ServerKey(connection)
                            : TRsaKey{handshake.temporaryModulus, handshake.temporaryExponent};
    TRsaBlock encrypted;
    if (TRsa_PadPkcs1Type2(key, connection.context.random, secret, encrypted) != RsaResult::Ok)
        return TSslConnection_QueueAlert(connection, Alert::DecryptError, SslResult::RsaFailed);
    TSslSession_DeriveMasterSecret(connection.session, secret, handshake.randoms);
    // Derived now but not yet active: a certificate verify may follow and must still go out under
    // the old protection.
    handshake.pendingKeys = TSslSession_DeriveKeys(connection.session, handshake.randoms);

    TSslMessage message;
    // SSL 3.0 sends the encrypted block bare, and TLS 1.0 puts a two-byte length before it.
    message.counted(encrypted, connection.records.version == SslVersion::Tls1 ? kLength16 : 0);
    return TSsl3_SendHandshake(
        connection, MessageType::ClientKeyExchange, message,
        handshake.chosenChain ? SslState::BuildCertificateVerify : SslState::SendFinished);
}

SslResult TSslHs_BuildCertificateVerify(TSslConnection& connection) {
    TSslHandshake& handshake = *connection.handshake;
    // What is signed are the messages up to the client's key exchange. The session is needed as
    // well, so the master secret has to have been derived by then.
    if (const SslResult result = TSslConnection_SignHandshake(
            connection, TSslTranscript_ToSign(handshake.transcript, connection.session));
        result != SslResult::Ok)
        return result;
    return TSsl3_SendHandshake(connection, MessageType::CertificateVerify,
                               TSslMessage{}.counted(handshake.signature, kLength16),
                               SslState::SendFinished);
}

SslResult TSslHs_SendFinished(TSslConnection& connection) {
    const TSslHandshake& handshake = *connection.handshake;
    if (const SslResult result = TSsl3_SendChangeCipherSpec(connection); result != SslResult::Ok)
        return result;
    // The change itself goes out under the old keys and our Finished is the first message under
    // the new ones, so the switch must stand between the two.
    TSsl3_ActivateWriteKeys(connection);
    // A deadline that began with the client's certificate keeps running and is not extended.
    if (!connection.deadline)
        TSslConnection_StartTimeout(connection, SslTimeout::Finished);
    // In a full handshake our Finished joins the transcript on its way out, so the server's answer
    // has to cover it too.
    return TSsl3_SendHandshake(
        connection, MessageType::Finished,
        TSslMessage{}.bytes(
            TSslTranscript_Finished(handshake.transcript, connection.session, SslSide::Client)),
        connection.resumed() ? SslState::Complete : SslState::RecvChangeCipherSpec);
}

SslResult TSslHs_RecvChangeCipherSpec(TSslConnection& connection) {
    return TSsl3_ReadHandshakeRecord(connection, ContentType::ChangeCipherSpec, [&] {
        // The record must hold a single byte of value 1. It is taken whole, so that the next step
        // starts with a new record, which the read keys switched on below will decrypt.
        if (!TCrypto_Equal(std::exchange(connection.records.payload, {}), kChangeCipherSpec))
            return Unexpected(connection);
        TSsl3_ActivateReadKeys(connection);
        return TSslConnection_GoTo(connection, SslState::RecvFinished);
    });
}

SslResult TSslHs_RecvFinished(TSslConnection& connection) {
    return Expect(connection, MessageType::Finished, TSslHs_CheckServerFinished);
}
