// What is remembered about servers between connections.
#pragma once

#include "base/status.h"
#include "base/strings/atom.h"
#include "security/cert/cert_list.h"
#include "security/ssl/cipher_suites.h"

/// Each is its number on the wire.
enum class SslVersion : uint16_t { Ssl2 = 0x0002, Ssl3 = 0x0300, Tls1 = 0x0301 };

inline constexpr size_t kMaxSessionIdSize = 32;
inline constexpr size_t kMasterSecretSize = 48;

struct TSslSession {
    SslVersion version = SslVersion::Tls1;
    SslSuite suite = SslSuite::None;
    TCryptoBuffer<kMaxSessionIdSize> id;
    TCryptoBuffer<kMasterSecretSize> masterSecret;  ///< In SSL 2.0, the master key.
    TCryptoBuffer<kCipherBlockSize> keyArgument;    ///< The IV of SSL 2.0.
};

struct TSslServerRecord {
    ScopedAtom host;
    uint16_t port = 0;
    int32_t useCount = 0;  ///< A record that a connection holds is never evicted.
    bool resumable = false;
    Tick storedTime = 0;
    TSslSession session;
    ScopedCertList chain;           ///< Of the last full handshake.
    CertProblems acceptedProblems;  ///< What the user accepted about that chain.
};

struct TSslServerList {
    TList<TSslServerRecord> records;   ///< The one used last comes first.
    Millis lifetime = kMillisPerHour;  ///< Of a session. When negative, none is resumed.
    int32_t maxRecords = 8;
};

TSslServerRecord* TSslServerList_Find(TSslServerList& list, const TAtom* host, uint16_t port);
/// Evicts the record unused for longest when the list is full. Null when all are in use.
TSslServerRecord* TSslServerList_Add(TSslServerList& list, TAtom* host, uint16_t port);
void TSslServerList_Remove(TSslServerList& list, TSslServerRecord* record);
/// Forgets every server. A record in use stays, but its session is not resumed.
void TSslServerList_Clear(TSslServerList& list);
/// Forgets every server, in use or not.
void TSslServerList_Term(TSslServerList& list);
/// False once the session has outlived the list's lifetime, which also ends it for good.
bool TSslServerList_IsResumable(const TSslServerList& list, TSslServerRecord& record);

inline int32_t TSslServerList_GetMaxRecords(const TSslServerList& list) {
    return list.maxRecords;
}
inline void TSslServerList_SetMaxRecords(TSslServerList& list, int32_t count) {
    list.maxRecords = count;
}

/// A session made resumable is so from now on, for the list's lifetime.
void TSslServerRecord_SetResumable(TSslServerRecord& record, bool on);
/// Answers the new number of connections that hold the record.
int32_t TSslServerRecord_AddUse(TSslServerRecord& record, int32_t delta);
/// The chain of the last full handshake, for the caller to destroy; null when there is none.
[[nodiscard]] TCertList* TSslServerRecord_CloneCertificates(const TSslServerRecord& record);

/// What the user has accepted about this very certificate of the server.
CertProblems TSslServerRecord_GetAcceptedProblems(const TSslServerRecord& record, Bytes leaf);
