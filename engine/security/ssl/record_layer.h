// Framing, protecting and moving the records of one connection.
#pragma once

#include "security/ssl/keys.h"
#include "security/ssl/ssl_client.h"

enum class ContentType : uint8_t {
    ChangeCipherSpec = 20,
    Alert = 21,
    Handshake = 22,
    ApplicationData = 23,
};

enum class AlertLevel : uint8_t { Warning = 1, Fatal = 2 };

enum class Alert : uint8_t {
    CloseNotify = 0,
    UnexpectedMessage = 10,
    BadRecordMac = 20,
    DecryptionFailed = 21,
    RecordOverflow = 22,
    HandshakeFailure = 40,
    NoCertificate = 41,
    BadCertificate = 42,
    UnsupportedCertificate = 43,
    CertificateRevoked = 44,
    CertificateExpired = 45,
    CertificateUnknown = 46,
    IllegalParameter = 47,
    DecryptError = 51,
    InternalError = 80,
};

inline constexpr size_t kMaxPlaintextSize = 16384;

/// One direction's cipher and MAC. Until keys are activated, records pass in the clear.
struct TSslProtection {
    const TSslSuiteInfo* suite = &TSslSuite_GetInfo(SslSuite::None);
    TCipher cipher{};
    THmac mac{};  ///< SSL 2.0 uses only the inner hash.
    uint64_t sequence = 0;
};

struct TSslRecordLayer {
    TSocket socket = TSocket::None;
    decltype(&TSock_Recv) receive = TSock_Recv;
    decltype(&TSock_Send) send = TSock_Send;
    SslVersion version = SslVersion::Tls1;
    TSslProtection reading;
    TSslProtection writing;

    TByteBuffer incoming;
    size_t received = 0;  ///< Of the record that is arriving.
    /// The last whole record: its type, and what has not been taken of its opened payload.
    ContentType type = ContentType::Handshake;
    Bytes payload;

    TByteBuffer outgoing;  ///< Sealed records.
    size_t sent = 0;
};

void TSslRecordLayer_ActivateKeys(TSslRecordLayer& layer, CipherDirection direction, SslSuite suite,
                                  const TSslKeyState& keys);

/// Receives until `count` bytes of the arriving record are there.
[[nodiscard]] SslResult TSslRecordLayer_Fill(TSslRecordLayer& layer, size_t count);
/// Room for one more record behind those queued; empty when out of memory.
MutableBytes TSslRecordLayer_Extend(TSslRecordLayer& layer, size_t size);
/// Sends what is queued.
[[nodiscard]] SslResult TSslRecordLayer_Flush(TSslRecordLayer& layer);

struct TRecordOutcome {
    SslResult result;
    std::optional<Alert> alert;  ///< What the peer is to be told.
    bool foreign = false;        ///< The header is of another protocol; its bytes stay received.
};

/// Reading replaces `type` and `payload`.
[[nodiscard]] TRecordOutcome TSsl3_ReadRecord(TSslRecordLayer& layer);
[[nodiscard]] SslResult TSsl2_ReadRecord(TSslRecordLayer& layer);

/// Writing seals a record and queues it.
[[nodiscard]] SslResult TSsl3_WriteRecord(TSslRecordLayer& layer, ContentType type, Bytes payload);
[[nodiscard]] SslResult TSsl2_WriteRecord(TSslRecordLayer& layer, Bytes payload);

/// How many of `size` bytes go into the next record.
size_t TSsl2_FitPayload(const TSslRecordLayer& layer, size_t size);
