// From the secret that the handshake agreed on to the keys of the two directions.
#pragma once

#include "security/ssl/server_list.h"

inline constexpr size_t kRandomSize = 32;

/// In SSL 2.0 the client's is the challenge, and the server's the connection id.
struct TSslRandoms {
    TCryptoBuffer<kRandomSize> client;
    TCryptoBuffer<kRandomSize> server;
};

struct TSslKeyState {
    TDigest macSecret;
    TCryptoBuffer<kMaxCipherKeySize> key;
    TCryptoBuffer<kCipherBlockSize> iv;
};

/// Each side writes with its own.
struct TSslKeys {
    TSslKeyState client;
    TSslKeyState server;
};

/// The pseudo-random function of RFC 2246.
void TTls_Prf(Bytes secret, std::string_view label, Bytes firstSeed, Bytes secondSeed,
              MutableBytes out);

/// For SSL 3.0 and TLS.
void TSslSession_DeriveMasterSecret(TSslSession& session, Bytes preMasterSecret,
                                    const TSslRandoms& randoms);
TSslKeys TSslSession_DeriveKeys(const TSslSession& session, const TSslRandoms& randoms);

/// Primes the two hashes of the record MAC of SSL 3.0, which pads where HMAC mixes.
void TSsl3_InitMac(THmac& mac, HashId hash, Bytes secret);

/// The running hashes of all handshake messages.
struct TSslTranscript {
    THashContext md5;
    THashContext sha1;
};

void TSslTranscript_Restart(TSslTranscript& transcript);
void TSslTranscript_Add(TSslTranscript& transcript, Bytes message);

/// An MD5 digest followed by a SHA-1 digest.
using TDigestPair = TCryptoBuffer<kMd5Size + kSha1Size>;
TDigestPair TDigestPair_Join(const TDigest& md5, const TDigest& sha1);

enum class SslSide { Client, Server };

/// The body of a side's Finished message.
TDigestPair TSslTranscript_Finished(const TSslTranscript& transcript, const TSslSession& session,
                                    SslSide sender);
/// What a CertificateVerify message signs.
TDigestPair TSslTranscript_ToSign(const TSslTranscript& transcript, const TSslSession& session);
