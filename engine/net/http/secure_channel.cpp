#include "net/http/secure_channel.h"

#include "security/ssl/ssl_client.h"

static_assert(kAllSecureVersions.bits() == kAllSslVersions.bits());

namespace {

TTransfer FromSsl(TSslTransfer transfer, NetStatus failure) {
    if (transfer.result == SslResult::Ok && transfer.count > 0)
        return {NetStatus::Ok, transfer.count};
    const bool pending = transfer.result == SslResult::Ok || transfer.result == SslResult::TryLater;
    return {pending ? NetStatus::TryLater : failure};
}

}  // namespace

TSslConnection* TSecureChannel_Create(TSslContext& context, const THttpRoute& route,
                                      SecureVersions versions, TSocket socket) {
    TSslConnection* channel = TSslConnection_Create(context, SslOptions::FromBits(versions.bits()),
                                                    route.host->text(), route.serverPort);
    if (channel)
        TSslConnection_SetSocket(*channel, socket);
    return channel;
}

void TSecureChannel_Destroy(TSslConnection* channel) {
    TSslConnection_Destroy(channel);
}

NetStatus TSecureChannel_Handshake(TSslConnection& channel) {
    switch (TSslConnection_Step(channel)) {
    case SslResult::Ok: return NetStatus::Ok;
    case SslResult::TryLater: return NetStatus::TryLater;
    case SslResult::TlsRefused: return NetStatus::TlsRefused;
    case SslResult::SendFailed: return NetStatus::SendFailed;
    case SslResult::ReceiveFailed: return NetStatus::ReceiveFailed;
    default: return NetStatus::HandshakeFailed;
    }
}

TTransfer TSecureChannel_Send(TSslConnection& channel, Bytes bytes) {
    return FromSsl(TSslConnection_Write(channel, bytes), NetStatus::SecureSendFailed);
}

TTransfer TSecureChannel_Receive(TSslConnection& channel, MutableBytes buffer) {
    const TSslTransfer transfer = TSslConnection_Read(channel, buffer);
    return transfer.result == SslResult::Closed ? TTransfer{}
                                                : FromSsl(transfer, NetStatus::SecureReceiveFailed);
}

bool TSecureChannel_IsReusable(TSslConnection& channel) {
    return TSslConnection_IsReusable(channel);
}

TCertList* TSecureChannel_CloneServerChain(TSslConnection& channel) {
    return TSslConnection_CloneServerChain(channel);
}
