// A client of SSL 2.0, SSL 3.0 and TLS 1.0 over a non-blocking socket that the caller owns.
//
// Nothing here waits: `TryLater` means that the same call is to be made again. Questions for the
// user leave through callbacks that return at once, and the handshake rests until the answer.
#pragma once

#include "base/port/socket.h"
#include "security/crypto/crypto_random.h"
#include "security/ssl/server_list.h"

struct TSslConnection;

enum class SslResult : int32_t {
    Ok = 0,
    Failed = -1,
    TryLater = -2,
    TimedOut = -4,
    OutOfMemory = -6,  ///< Or the host could not be asked.
    ReceiveFailed = -101,
    SendFailed = -102,
    BadMac = -103,
    TooLarge = -104,
    UnexpectedMessage = -105,
    UnexpectedCipherChange = -106,
    RsaFailed = -107,
    NoCommonCipher = -108,
    AlertReceived = -109,
    Closed = -110,
    NoVersionEnabled = -111,
    TlsRefused = -112,  ///< The server hung up on a TLS hello; another try without TLS may work.
    CertificateTooLarge = -201,
    RootVanished = -202,
    CertificateRefused = -203,
    RootUnknown = -204,
    CertificateUnreadable = -205,
    CertificateExpired = -208,
    NoRevocationList = -209,
    CertificateRevoked = -210,
    CertificateMisused = -211,
};

/// The engine's settings hold the three version bits.
enum class SslOption : uint32_t {
    Ssl2 = 0x1,
    Ssl3 = 0x2,
    Tls1 = 0x4,
    TemporaryKeys = 0x10,  ///< Export suites may bring an RSA key of their own.
    Ssl2ClientCertificate = 0x40,
    Ssl3ClientCertificate = 0x80,
    TlsClientCertificate = 0x100,
    Renegotiation = 0x200,
    RememberAcceptedProblems = 0x400,
    EmptyRecords = 0x800,  ///< Before data under a block cipher, to hide the next IV.
    Resumed = 0x10000000,  ///< Of a connection: a session is offered, and so far not declined.
};
DECLARE_FLAGS(SslOption);
using SslOptions = Flags<SslOption>;

inline constexpr SslOptions kAllSslVersions{SslOption::Ssl2, SslOption::Ssl3, SslOption::Tls1};

/// What has just been sent when a time-out starts.
enum class SslTimeout : uint8_t { Hello, Finished, Ssl2Finished, Ssl2Warning, ClientCertificate };
inline constexpr size_t kSslTimeouts = 5;

template <typename Function>
struct TSslCallback {
    Function* function = nullptr;
    void* data = nullptr;
};

/// The three questions answer false when the host cannot be asked.
struct TSslCallbacks {
    /// Answered by `TSslConnection_AnswerVerification`. Without it, a chain with problems is
    /// refused.
    TSslCallback<bool(TSslConnection&, CertProblems, const TCertList& chain, void* data)> verify;
    /// Answered by `TSslConnection_AnswerClientCertificate`. Without it, the first that fits is
    /// sent.
    TSslCallback<bool(TSslConnection&, const TCertListSet& candidates, void* data)>
        clientCertificate;
    /// For a certificate whose key is not in the database; answered by `TSslConnection_AnswerSign`.
    TSslCallback<bool(TSslConnection&, const TCertDbEntry&, Bytes hash, void* data)> sign;
    TSslCallback<std::optional<TDate>(void* data)> time{
        [](void*) { return std::optional{TDate_Now()}; }};
    /// Runs first thing when a connection is destroyed.
    TSslCallback<void(TSslConnection&, void* data)> destroy;
};

/// One for each engine. A connection copies the options and callbacks when it is made.
struct TSslContext {
    static constexpr Millis kDefaultTimeout = 20'000;

    SslOptions options =
        kAllSslVersions |
        SslOptions{SslOption::TemporaryKeys,         SslOption::Ssl2ClientCertificate,
                   SslOption::Ssl3ClientCertificate, SslOption::TlsClientCertificate,
                   SslOption::Renegotiation,         SslOption::RememberAcceptedProblems};
    Flags<CertCheck> checkFlags{CertCheck::HostName, CertCheck::KeyUsage, CertCheck::PathLength};
    size_t maxCertificateSize = SIZE_MAX;
    size_t hostCompareLength = SIZE_MAX;  ///< How much of the host's name is compared.
    size_t maxChainLength = SIZE_MAX;
    /// By `SslTimeout`. A negative one never passes.
    Millis timeouts[kSslTimeouts] = {kDefaultTimeout, kDefaultTimeout, kDefaultTimeout,
                                     kDefaultTimeout, kDefaultTimeout};
    TSslCipherConfig cipherConfig;
    TSslCallbacks callbacks;
    decltype(&TSock_Recv) receive = TSock_Recv;
    decltype(&TSock_Send) send = TSock_Send;

    TCryptoRandom random;
    TCertDb certDb;
    TCertList databaseList{CertListKind::Entries};
    TSslServerList servers;
    TSslConnection* firstConnection = nullptr;

    TSslContext() = default;
    TSslContext(const TSslContext&) = delete;
    TSslContext& operator=(const TSslContext&) = delete;
    /// Does what `TSslContext_Term` does, if that has not been done.
    ~TSslContext();
};

/// False when the system gives no random bytes.
[[nodiscard]] bool TSslContext_Init(TSslContext& context);

// The settings of a context. A connection takes them over when it is made.

inline void TSslContext_SetOptions(TSslContext& context, SslOptions options, bool on) {
    context.options.set(options, on);
}
inline SslOptions TSslContext_TestOptions(const TSslContext& context, SslOptions mask) {
    return context.options & mask;
}
inline Flags<CertCheck> TSslContext_GetCheckFlags(const TSslContext& context) {
    return context.checkFlags;
}
inline void TSslContext_SetCheckFlags(TSslContext& context, Flags<CertCheck> checks, bool on) {
    context.checkFlags.set(checks, on);
}
inline size_t TSslContext_GetHostCompareLength(const TSslContext& context) {
    return context.hostCompareLength;
}
inline void TSslContext_SetHostCompareLength(TSslContext& context, size_t length) {
    context.hostCompareLength = length;
}
inline size_t TSslContext_GetMaxChainLength(const TSslContext& context) {
    return context.maxChainLength;
}
/// A longer chain counts as one whose root is unknown.
inline void TSslContext_SetMaxChainLength(TSslContext& context, size_t length) {
    context.maxChainLength = length;
}
inline size_t TSslContext_GetMaxCertificateSize(const TSslContext& context) {
    return context.maxCertificateSize;
}
/// A server that sends a larger certificate fails with `CertificateTooLarge`.
inline void TSslContext_SetMaxCertificateSize(TSslContext& context, size_t size) {
    context.maxCertificateSize = size;
}
inline Millis TSslContext_GetTimeout(const TSslContext& context, SslTimeout timeout) {
    return context.timeouts[static_cast<size_t>(timeout)];
}
inline void TSslContext_SetTimeout(TSslContext& context, SslTimeout timeout, Millis limit) {
    context.timeouts[static_cast<size_t>(timeout)] = limit;
}
inline const TSslCipherConfig& TSslContext_GetCipherConfig(const TSslContext& context) {
    return context.cipherConfig;
}
inline void TSslContext_SetCipherConfig(TSslContext& context, const TSslCipherConfig& config) {
    context.cipherConfig = config;
}
inline int32_t TSslContext_GetMaxServers(const TSslContext& context) {
    return TSslServerList_GetMaxRecords(context.servers);
}
inline void TSslContext_SetMaxServers(TSslContext& context, int32_t count) {
    TSslServerList_SetMaxRecords(context.servers, count);
}
inline void TSslContext_SetVerifyCallback(TSslContext& context,
                                          decltype(TSslCallbacks::verify) callback) {
    context.callbacks.verify = callback;
}
inline void TSslContext_SetClientCertCallback(TSslContext& context,
                                              decltype(TSslCallbacks::clientCertificate) callback) {
    context.callbacks.clientCertificate = callback;
}
inline void TSslContext_SetSignCallback(TSslContext& context,
                                        decltype(TSslCallbacks::sign) callback) {
    context.callbacks.sign = callback;
}
inline void TSslContext_SetTimeCallback(TSslContext& context,
                                        decltype(TSslCallbacks::time) callback) {
    context.callbacks.time = callback;
}
inline void TSslContext_SetDestroyCallback(TSslContext& context,
                                           decltype(TSslCallbacks::destroy) callback) {
    context.callbacks.destroy = callback;
}
/// Destroys the open connections and forgets everything. Safe without a successful Init.
void TSslContext_Term(TSslContext& context);

/// Locks the database for writing and answers its list of roots; null while a handshake holds it.
[[nodiscard]] TCertList* TSslContext_LockCertDb(TSslContext& context);
void TSslContext_UnlockCertDb(TSslContext& context);

/// How soon a handshake's time-out passes; `kTickIdle` when none runs.
Millis TSslContext_GetNextTimeout(const TSslContext& context);

/// Offers `versions`, or the context's when that is empty; with a session to resume, only that
/// session's. Null when out of memory.
[[nodiscard]] TSslConnection* TSslConnection_Create(TSslContext& context, SslOptions versions,
                                                    std::string_view host, uint16_t port);
/// Null is ignored. The socket stays open.
void TSslConnection_Destroy(TSslConnection* connection);
void TSslConnection_SetSocket(TSslConnection& connection, TSocket socket);
SslOptions TSslConnection_GetFlags(const TSslConnection& connection);
void TSslConnection_SetOptions(TSslConnection& connection, SslOptions options, bool on);
/// These replace what the connection took from its context.
void TSslConnection_SetVerifyCallback(TSslConnection& connection,
                                      decltype(TSslCallbacks::verify) callback);
void TSslConnection_SetClientCertCallback(TSslConnection& connection,
                                          decltype(TSslCallbacks::clientCertificate) callback);
void TSslConnection_SetTimeCallback(TSslConnection& connection,
                                    decltype(TSslCallbacks::time) callback);

/// Where the handshake stands; `SslState::Established` once it is over.
enum class SslState : uint8_t;
SslState TSslConnection_GetState(const TSslConnection& connection);

enum class AlertOrigin : uint8_t { Received, Sent };

/// As on the wire: the level and description of an alert, or for SSL 2.0 the level that its error
/// code implies and the code.
struct TSslAlert {
    AlertOrigin origin;
    uint8_t level;
    uint8_t description;
};

/// The last alert sent or received, if any.
std::optional<TSslAlert> TSslConnection_GetLastAlert(const TSslConnection& connection);

/// Takes the handshake as far as it can go now. `Ok` once the connection is established; an error
/// is final, and every later call repeats it.
[[nodiscard]] SslResult TSslConnection_Step(TSslConnection& connection);
/// Steps until the handshake is over or fails. Only for a socket that blocks: on another it spins.
[[nodiscard]] SslResult TSslConnection_Handshake(TSslConnection& connection);
bool TSslConnection_IsWaitingForHost(const TSslConnection& connection);
Millis TSslConnection_GetTimeLeft(const TSslConnection& connection);

struct TSslTransfer {
    SslResult result;
    size_t count = 0;  ///< With `Ok`.
};

/// Delivers from one record at a time; `Closed` at the end.
[[nodiscard]] TSslTransfer TSslConnection_Read(TSslConnection& connection, MutableBytes buffer);
/// Takes up to one record's worth. After `TryLater` the next call finishes that record, whatever it
/// is given. Writing nothing sends the closing alert.
[[nodiscard]] TSslTransfer TSslConnection_Write(TSslConnection& connection, Bytes data);
/// Whether an idle connection may carry another request.
bool TSslConnection_IsReusable(TSslConnection& connection);

/// Accepting covers only `problems`: the host is asked again about any others.
void TSslConnection_AnswerVerification(TSslConnection& connection, CertProblems problems,
                                       bool accepted);
/// An index outside the set, such as -1, chooses none.
void TSslConnection_AnswerClientCertificate(TSslConnection& connection, int32_t index);
/// An `error` other than `Ok` ends the handshake with that result.
void TSslConnection_AnswerSign(TSslConnection& connection, Bytes signature, SslResult error);

/// The server's chain as it was verified, for the caller to destroy; null when there is none.
[[nodiscard]] TCertList* TSslConnection_CloneServerChain(const TSslConnection& connection);
