// The handshake of SSL 2.0, in which each record is one message.
#include "security/ssl/handshake.h"

namespace {

// Runs the client's side of an SSL 2.0 handshake as a row of steps, each of which writes or reads
// one record and then sets the state that picks the next step. A full handshake goes from the
// hellos through BeginSession to the master key and the client's finish; a resumed one jumps from
// the server's hello straight to that finish. Both directions are encrypted from there on, and the
// server may then ask for a certificate before it finishes. The steps share the session in the
// connection, and the randoms, pending keys and certificate request in its handshake.
enum class MessageType : uint8_t {
    Error = 0,
    ClientHello = 1,
    ClientMasterKey = 2,
    ClientFinished = 3,
    ServerHello = 4,
    ServerVerify = 5,
    ServerFinished = 6,
    RequestCertificate = 7,
    ClientCertificate = 8,
};

// The server must echo exactly these bytes in its verify message. If it answers in SSL 3.0 or TLS
// instead, WidenChallenge fills them out to kRandomSize.
constexpr size_t kChallengeSize = 16;
constexpr uint8_t kX509Certificate = 1;
constexpr uint8_t kMd5WithRsaAuthentication = 1;

/// Tells a server that knows SSL 3.0 that we do too (RFC 2246, E.2).
constexpr uint8_t kRollbackMark[] = {3, 3, 3, 3, 3, 3, 3, 3};

/// Both directions at once; the records go on being counted from the first hello.
void TSsl2_ActivateKeys(TSslConnection& connection) {
    // SSL 2.0 has no message that announces the change of keys, so both sides switch at a fixed
    // point, right after the master key or a session hit.
    const TSslKeys& keys = connection.handshake->pendingKeys;
    TSslRecordLayer_ActivateKeys(connection.records, CipherDirection::Encrypt,
                                 connection.session.suite, keys.client);
    TSslRecordLayer_ActivateKeys(connection.records, CipherDirection::Decrypt,
                                 connection.session.suite, keys.server);
}

// The state moves on before the outcome of the write is known, so a caller has to go by the result
// and not by the state. A message that ran out of memory while it was built is not written at all.
SslResult Send(TSslConnection& connection, const TSslMessage& message, SslState next) {
    connection.state = next;
    return message.ok ? TSsl2_WriteRecord(connection.records, message.buffer.bytes())
                      : SslResult::OutOfMemory;
}

/// The lengths of all the fields come first, and then their bytes.
void AppendFields(TSslMessage& message, std::initializer_list<Bytes> fields) {
    // A hello with 9 bytes of specs, no session id and a 16-byte challenge thus gets the lengths
    // 9, 0 and 16 in six bytes, followed by 25 bytes of data. An empty field still has its length.
    for (Bytes field : fields)
        message.number(field.size(), kLength16);
    for (Bytes field : fields)
        message.bytes(field);
}

template <typename Parse>
SslResult ReadMessage(TSslConnection& connection, Parse parse) {
    if (const SslResult result = TSsl2_ReadRecord(connection.records); result != SslResult::Ok)
        return result;
    // The payload is taken out of the record layer before it is parsed, so that the next step
    // reads a new record whatever `parse` leaves over.
    ByteReader body{std::exchange(connection.records.payload, {})};
    const auto type = static_cast<MessageType>(body.u8());
    return parse(type, body);
}

/// The server's order decides.
std::optional<SslSuite> ChooseCipherSpec(const TSslCipherConfig& config, Bytes serverSpecs) {
    // Each spec takes three bytes. One that our configuration does not have is passed over, and
    // the first that it has wins, even if we would prefer a later one.
    for (ByteReader specs{serverSpecs}; !specs.atEnd();) {
        if (const std::optional<SslSuite> suite = TSsl2_FindCipherSpec(config, specs.u24be()))
            return suite;
    }
    return std::nullopt;
}

// Starts a full handshake from the certificate and the specs in the server's hello. The
// certificate has to be added before the chain can be verified, and only an unreadable one is
// reported to the server as a bad certificate.
SslResult BeginSession(TSslConnection& connection, Bytes certificate, Bytes specs) {
    if (specs.empty())
        return TSsl2_QueueError(connection, Ssl2Error::NoCipher, SslResult::UnexpectedMessage);
    if (certificate.empty())
        return SslResult::UnexpectedMessage;
    SslResult result = TSslConnection_AddServerCertificate(connection, certificate);
    if (result == SslResult::Ok)
        result = TSslConnection_VerifyServerChain(connection);
    if (result == SslResult::CertificateUnreadable)
        return TSsl2_QueueError(connection, Ssl2Error::BadCertificate, result);
    if (result != SslResult::Ok)
        return result;

    const std::optional<SslSuite> suite = ChooseCipherSpec(connection.context.cipherConfig, specs);
    if (!suite)
        return TSsl2_QueueError(connection, Ssl2Error::NoCipher, SslResult::NoCommonCipher);
    // The new session starts without an id, master secret or key argument, so nothing of a session
    // that the server declined lives on. TSslHs2_BuildClientMasterKey fills in the secrets and the
    // server's finish brings the id.
    connection.session = {SslVersion::Ssl2, *suite};
    return TSslConnection_GoTo(connection, SslState::JudgeServerChain);
}

SslResult TSslHs2_ParseServerHello(TSslConnection& connection, ByteReader& body) {
    const bool sessionHit = body.u8() != 0;
    const uint8_t certificateType = body.u8();
    const auto version = static_cast<SslVersion>(body.u16be());
    // Braces guarantee evaluation from left to right, which keeps the three lengths in the order
    // of the message: certificate, specs, connection id.
    const size_t sizes[] = {body.u16be(), body.u16be(), body.u16be()};
    const Bytes certificate = body.bytes(sizes[0]);
    const Bytes specs = body.bytes(sizes[1]);
    const Bytes connectionId = body.bytes(sizes[2]);
    // On a session hit the server sends no certificate, so its type means nothing then.
    if (!sessionHit && certificateType != kX509Certificate)
        return TSsl2_QueueError(connection, Ssl2Error::UnsupportedCertificateType,
                                SslResult::UnexpectedMessage);
    if (!body.ok() || version != SslVersion::Ssl2 || connectionId.size() > kRandomSize)
        return SslResult::UnexpectedMessage;
    // The connection id plays the part of the server's random: it goes into the keys and is sent
    // back in the client's finish.
    connection.handshake->randoms.server = connectionId;

    // A hit skips the certificate and the key exchange, so it is believed only of a session that
    // we offered.
    if (sessionHit)
        return connection.resumed()
                   ? TSslConnection_GoTo(connection, SslState::Ssl2BuildClientFinished)
                   : SslResult::UnexpectedMessage;
    // From here on this is a full handshake, even if a session was offered.
    connection.options.clear(SslOption::Resumed);
    return BeginSession(connection, certificate, specs);
}

SslResult TSslHs2_ParseRequestCertificate(TSslConnection& connection, ByteReader& body) {
    TSslHandshake& handshake = *connection.handshake;
    if (body.u8() != kMd5WithRsaAuthentication)
        return TSsl2_QueueError(connection, Ssl2Error::UnsupportedCertificateType,
                                SslResult::UnexpectedMessage);
    // The challenge is everything after the type byte, so its length is known only from the size
    // of the record.
    if (body.remaining() > handshake.certificateChallenge.capacity())
        return SslResult::UnexpectedMessage;
    handshake.certificateChallenge = body.rest();
    handshake.certificateRequested = true;
    // In a resumed handshake no certificate has arrived, yet TSslHs2_BuildClientCertificate hashes
    // the server's, so the chain is cloned from what the connection remembers.
    if (!handshake.serverChain)
        handshake.serverChain.reset(TSslConnection_CloneServerChain(connection));
    return handshake.serverChain
               ? TSslConnection_GoTo(connection, SslState::ChooseClientCertificate)
               : SslResult::OutOfMemory;
}

SslResult TSslHs2_RecvServerFinished(TSslConnection& connection, ByteReader& body) {
    if (body.remaining() > kMaxSessionIdSize)
        return SslResult::UnexpectedMessage;
    // The id comes last and encrypted. An empty one is accepted too, and the longest is
    // kMaxSessionIdSize bytes.
    connection.session.id = body.rest();
    return TSslConnection_GoTo(connection, SslState::Complete);
}

/// Such an error is only a warning, after which the server may still finish.
bool DislikesOurCertificate(TSslConnection& connection, ByteReader& body) {
    const auto error = static_cast<Ssl2Error>(body.u16be());
    if (error != Ssl2Error::BadCertificate && error != Ssl2Error::UnsupportedCertificateType)
        return false;
    TSslConnection_NoteAlert(connection, AlertOrigin::Received, AlertLevel::Warning,
                             static_cast<uint8_t>(error));
    return true;
}

}  // namespace

SslResult TSslHs2_BuildClientHello(TSslConnection& connection) {
    TSslHandshake& handshake = *connection.handshake;
    if (!TSslConnection_Random(connection, handshake.randoms.client.resize(kChallengeSize)))
        return SslResult::Failed;
    TSuiteCodes specs;
    TSsl2_EncodeCipherSpecs(connection.context.cipherConfig, specs);
    // The suites of SSL 3.0 share the list with the specs of SSL 2.0, all in three bytes, so that
    // one hello serves servers of either kind.
    if (!connection.speaksSsl2())
        TSsl3_EncodeCipherSuites(connection.context.cipherConfig, SuiteForm::ThreeBytes, specs);

    TSslMessage hello;
    hello.number(MessageType::ClientHello).number(handshake.offeredVersion);
    AppendFields(hello, {specs, connection.session.id, handshake.randoms.client});
    // If the server picks SSL 3.0 or TLS, its Finished covers this hello as well, so the
    // transcript has to start here. The header of the record is not part of it.
    TSslTranscript_Add(handshake.transcript, hello.buffer.bytes());
    // When more than SSL 2.0 is on offer, the reply is first read as SSL 3.0; OnReadFailure comes
    // back to Ssl2RecvServerHello if it turns out to be in the old format.
    return Send(
        connection, hello,
        connection.speaksSsl2() ? SslState::Ssl2RecvServerHello : SslState::RecvServerHello);
}

SslResult TSslHs2_RecvServerHello(TSslConnection& connection) {
    return ReadMessage(connection, [&](MessageType type, ByteReader& body) {
        return type == MessageType::ServerHello ? TSslHs2_ParseServerHello(connection, body)
                                                : SslResult::UnexpectedMessage;
    });
}

SslResult TSslHs2_BuildClientMasterKey(TSslConnection& connection) {
    TSslSession& session = connection.session;
    const TSslCipher& cipher = TSslSuite_GetInfo(session.suite).cipher;
    // The master key has the full size of the cipher's key, but only its last secretKeySize bytes
    // are encrypted. With a 16-byte key of which 5 are secret, the first 11 travel in the clear;
    // when both sizes are equal, the clear field is empty.
    if (!TSslConnection_Random(connection, session.masterSecret.resize(cipher.keySize)) ||
        !TSslConnection_Random(connection, session.keyArgument.resize(cipher.ivSize())))
        return SslResult::Failed;

    const Bytes masterKey = session.masterSecret;
    // The mark goes into the padding only if the hello offered a later version, since only then
    // does ending up in SSL 2.0 tell the server something.
    const bool offeredMore = connection.handshake->offeredVersion != SslVersion::Ssl2;
    TRsaBlock encrypted;
    if (TRsa_PadPkcs1Type2(TSslConnection_ServerKey(connection), connection.context.random,
                           masterKey.last(cipher.secretKeySize), encrypted,
                           offeredMore ? Bytes{kRollbackMark} : Bytes{}) != RsaResult::Ok)
        return SslResult::RsaFailed;

    TSslMessage message;
    message.number(MessageType::ClientMasterKey).number(session.suite, kSsl2SuiteCodeSize);
    AppendFields(message, {masterKey.first(cipher.keySize - cipher.secretKeySize), encrypted,
                           session.keyArgument});
    return Send(connection, message, SslState::Ssl2BuildClientFinished);
}

SslResult TSslHs2_BuildClientFinished(TSslConnection& connection) {
    TSslHandshake& handshake = *connection.handshake;
    // A full handshake and a resumed one meet here, and both derive fresh keys from the randoms of
    // this connection. The keys must be active before the send, because this message is already
    // encrypted.
    handshake.pendingKeys = TSslSession_DeriveKeys(connection.session, handshake.randoms);
    TSsl2_ActivateKeys(connection);
    TSslConnection_StartTimeout(connection, SslTimeout::Ssl2Finished);
    return Send(connection,
                TSslMessage{}.number(MessageType::ClientFinished).bytes(handshake.randoms.server),
                SslState::Ssl2RecvServerVerify);
}

SslResult TSslHs2_RecvServerVerify(TSslConnection& connection) {
    return ReadMessage(connection, [&](MessageType type, ByteReader& body) {
        // Returning our challenge under the new keys shows that the server knows the master key,
        // and so that it could decrypt the secret part or remembers the session.
        const bool proven = type == MessageType::ServerVerify &&
                            TCrypto_Equal(body.rest(), connection.handshake->randoms.client);
        return proven ? TSslConnection_GoTo(connection, SslState::Ssl2RecvServerMessage)
                      : SslResult::UnexpectedMessage;
    });
}

SslResult TSslHs2_RecvServerMessage(TSslConnection& connection) {
    return ReadMessage(connection, [&](MessageType type, ByteReader& body) {
        const TSslHandshake& handshake = *connection.handshake;
        // The state and the deadline stay as they are after such a warning, so the next call goes
        // on waiting for the server's finish within the same time. Without a certificate of ours,
        // an error ends the handshake.
        if (type == MessageType::Error && handshake.chosenChain &&
            DislikesOurCertificate(connection, body))
            return SslResult::Ok;
        connection.deadline.reset();
        if (type == MessageType::RequestCertificate && !handshake.certificateRequested)
            return TSslHs2_ParseRequestCertificate(connection, body);
        return type == MessageType::ServerFinished ? TSslHs2_RecvServerFinished(connection, body)
                                                   : SslResult::UnexpectedMessage;
    });
}

SslResult TSslHs2_BuildClientCertificate(TSslConnection& connection) {
    const TSslHandshake& handshake = *connection.handshake;
    // Having no certificate is an answer too: the error goes out with the result Ok, and the
    // server decides whether to finish without one.
    if (!handshake.chosenChain) {
        TSslConnection_StartTimeout(connection, SslTimeout::Ssl2Warning);
        connection.state = SslState::Ssl2RecvServerMessage;
        return TSsl2_QueueError(connection, Ssl2Error::NoCertificate, SslResult::Ok);
    }
    // The signature covers both keys, the server's challenge and the server's own certificate,
    // which ties it to this connection and this server. The server hashes the same parts, so their
    // order is fixed.
    const TDigest digest = THash_DigestById(
        HashId::Md5,
        {handshake.pendingKeys.server.key, handshake.pendingKeys.client.key,
         handshake.certificateChallenge, handshake.serverChain->elements.front().der()});
    if (const SslResult result =
            TSslConnection_SignHandshake(connection, TDer_EncodeDigestInfo(HashId::Md5, digest));
        result != SslResult::Ok)
        return result;

    TSslMessage message;
    message.number(MessageType::ClientCertificate).number(kX509Certificate);
    AppendFields(message, {handshake.chosenChain->elements.front().der(), handshake.signature});
    TSslConnection_StartTimeout(connection, SslTimeout::ClientCertificate);
    return Send(connection, message, SslState::Ssl2RecvServerMessage);
}
