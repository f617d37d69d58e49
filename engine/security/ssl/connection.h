// The record of one connection, and what the handshakes of the three protocols share.
#pragma once

#include "security/ssl/record_layer.h"

enum class SslState : uint8_t {
    Start,
    LockCertDb,
    JudgeServerChain,
    ChooseClientCertificate,
    Complete,
    Established,
    SendAlert,
    Failed,

    RecvServerHello,
    RecvCertificate,
    RecvServerMessage,
    BuildClientCertificate,
    BuildClientKeyExchange,
    BuildCertificateVerify,
    SendFinished,
    RecvChangeCipherSpec,
    RecvFinished,

    Ssl2RecvServerHello,
    Ssl2BuildClientMasterKey,
    Ssl2BuildClientFinished,
    Ssl2RecvServerVerify,
    Ssl2RecvServerMessage,
    Ssl2BuildClientCertificate,
};

enum class Ssl2Error : uint16_t {
    NoCipher = 1,
    NoCertificate = 2,
    BadCertificate = 4,
    UnsupportedCertificateType = 6,
};

inline constexpr size_t kMaxTemporaryKeySize = 128;

/// What lasts only while a handshake does.
struct TSslHandshake {
    SslVersion offeredVersion = SslVersion::Tls1;
    TSslRandoms randoms;
    TSslTranscript transcript{};
    TSslKeys pendingKeys;

    ScopedCertList serverChain;
    CertProblems chainProblems;
    CertProblems acceptedProblems;
    TCryptoBuffer<kMaxTemporaryKeySize> temporaryModulus;
    TCryptoBuffer<kMaxTemporaryKeySize> temporaryExponent;

    bool certificateRequested = false;
    TByteBuffer caNames;                              ///< Each after its 16-bit length.
    TCryptoBuffer<kRandomSize> certificateChallenge;  ///< SSL 2.0.
    ScopedCertListSet candidates;                     ///< While the host chooses.
    ScopedCertList chosenChain;
    TRsaBlock signature;
};

struct TSslConnection {
    TSslContext& context;
    TSslConnection* next = nullptr;
    ScopedAtom host;
    uint16_t port = 0;
    SslOptions options;
    TSslCallbacks callbacks;

    SslState state = SslState::Start;
    SslResult failure = SslResult::Ok;  ///< What `Failed` repeats.
    bool waitingForHost = false;
    bool holdsDbLock = false;
    std::optional<Tick> deadline;

    TSslRecordLayer records;
    TSslSession session;
    TSslServerRecord* serverRecord = nullptr;  ///< Holds one use of it.
    Owned<TSslHandshake> handshake;

    bool peerClosed = false;
    bool sentClose = false;
    bool emptyRecordDue = false;
    std::optional<size_t> writeInProgress;  ///< The bytes in a record that is not all sent.
    std::optional<TSslAlert> lastAlert;

    bool resumed() const { return options.has(SslOption::Resumed); }
    bool speaksSsl2() const { return records.version == SslVersion::Ssl2; }
};

constexpr SslOption TSslVersion_Option(SslVersion version) {
    return version == SslVersion::Tls1   ? SslOption::Tls1
           : version == SslVersion::Ssl3 ? SslOption::Ssl3
                                         : SslOption::Ssl2;
}

// A state's function answers Ok when it has got somewhere, and then the current state runs next.
// Anything but Ok and TryLater ends the connection. The functions below answer in the same way.

inline SslResult TSslConnection_GoTo(TSslConnection& connection, SslState state) {
    connection.state = state;
    return SslResult::Ok;
}

/// Tells the peer, and then fails with `result`.
[[nodiscard]] SslResult TSslConnection_QueueAlert(TSslConnection& connection, Alert alert,
                                                  SslResult result);
[[nodiscard]] SslResult TSsl2_QueueError(TSslConnection& connection, Ssl2Error error,
                                         SslResult result);
template <typename Level>
void TSslConnection_NoteAlert(TSslConnection& connection, AlertOrigin origin, Level level,
                              uint8_t description) {
    connection.lastAlert = {origin, static_cast<uint8_t>(level), description};
}

/// Takes the alert that has just been read, and answers whether it only says goodbye.
bool TSslConnection_TakeAlert(TSslConnection& connection);

void TSslConnection_StartTimeout(TSslConnection& connection, SslTimeout timeout);
void TSslConnection_ForgetSession(TSslConnection& connection);
void TSslConnection_ReleaseHandshake(TSslConnection& connection);

[[nodiscard]] inline bool TSslConnection_Random(TSslConnection& connection, MutableBytes out) {
    return TCryptoRandom_Generate(connection.context.random, out);
}

/// A message being put together. `ok` turns false when memory runs out.
struct TSslMessage {
    TByteBuffer buffer;
    bool ok = true;

    TSslMessage& bytes(Bytes more) {
        ok = ok && buffer.append(more);
        return *this;
    }
    template <typename Number>
    TSslMessage& number(Number value, size_t width = sizeof(Number)) {
        uint8_t field[sizeof(uint32_t)];
        ByteWriter{field}.bigEndian(static_cast<uint32_t>(value), width);
        return bytes({field, width});
    }
    /// The length, `width` bytes wide, and then the bytes.
    TSslMessage& counted(Bytes more, size_t width) {
        return number(more.size(), width).bytes(more);
    }
};

// The widths of length fields.
inline constexpr size_t kLength8 = 1;
inline constexpr size_t kLength16 = 2;
inline constexpr size_t kLength24 = 3;
