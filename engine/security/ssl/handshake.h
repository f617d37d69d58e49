// The states of the handshakes.
#pragma once

#include "security/ssl/connection.h"

// SSL 3.0 and TLS 1.0.
SslResult TSslHs_BuildClientHello(TSslConnection& connection);
SslResult TSslHs_RecvServerHello(TSslConnection& connection);
SslResult TSslHs_RecvCertificate(TSslConnection& connection);
SslResult TSslHs_RecvServerMessage(TSslConnection& connection);
SslResult TSslHs_BuildClientCertificate(TSslConnection& connection);
SslResult TSslHs_BuildClientKeyExchange(TSslConnection& connection);
SslResult TSslHs_BuildCertificateVerify(TSslConnection& connection);
SslResult TSslHs_SendFinished(TSslConnection& connection);
SslResult TSslHs_RecvChangeCipherSpec(TSslConnection& connection);
SslResult TSslHs_RecvFinished(TSslConnection& connection);

/// Whether a handshake record holds nothing but the server's request to start again.
bool TSslHs_IsHelloRequest(Bytes payload);

// SSL 2.0. Its hello can also offer the later protocols.
SslResult TSslHs2_BuildClientHello(TSslConnection& connection);
SslResult TSslHs2_RecvServerHello(TSslConnection& connection);
SslResult TSslHs2_BuildClientMasterKey(TSslConnection& connection);
SslResult TSslHs2_BuildClientFinished(TSslConnection& connection);
SslResult TSslHs2_RecvServerVerify(TSslConnection& connection);
SslResult TSslHs2_RecvServerMessage(TSslConnection& connection);
SslResult TSslHs2_BuildClientCertificate(TSslConnection& connection);

// Certificates, in all three.
SslResult TSslHs_JudgeServerChain(TSslConnection& connection);
SslResult TSslHs_ChooseClientCertificate(TSslConnection& connection);

/// Copies one certificate into the server's chain.
SslResult TSslConnection_AddServerCertificate(TSslConnection& connection, Bytes der);
/// Notes the chain's problems for `TSslHs_JudgeServerChain`; fails only when it cannot be checked.
SslResult TSslConnection_VerifyServerChain(TSslConnection& connection);
/// The key of the server's certificate, which has been verified.
TRsaKey TSslConnection_ServerKey(const TSslConnection& connection);

/// Leaves the signature of `hash` in the handshake's record. `TryLater` while the host signs, and
/// while an alert about a failure is still to be sent.
SslResult TSslConnection_SignHandshake(TSslConnection& connection, Bytes hash);
