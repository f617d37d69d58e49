// The way of a request from its finished text to the server.
#include <algorithm>

#include "net/dns/host_address.h"
#include "net/http/stream_states.h"

namespace {

THttpConnTable& TableOf(THttpStream& stream) {
    return stream.context->connections;
}

/// Enters `next` when `status` is `Ok`.
NetStatus Then(THttpStream& stream, NetStatus status, StreamState next) {
    return status == NetStatus::Ok ? THttpStream_Enter(stream, next) : status;
}

bool GoesToCurrentProxy(const THttpStream& stream) {
    return stream.route.viaProxy && stream.connectHost.get() == stream.context->proxy.host.get();
}

NetStatus UseAddress(THttpStream& stream, const THostAddr& address) {
    stream.route.address = address;
    if (GoesToCurrentProxy(stream))
        stream.context->proxy.address = address;
    return THttpStream_Enter(stream, StreamState::TakeConnectionSlot);
}

NetStatus THttpStream_ResolveHost(THttpStream& stream) {
    THttpContext& context = *stream.context;
    std::optional<THostAddr> known = THostAddr_ParseNumeric(stream.connectHost->text());
    if (!known && GoesToCurrentProxy(stream))
        known = context.proxy.address;
    if (!known)
        known = THttpContext_FindHostAddress(context, stream.connectHost.get());
    if (known)
        return UseAddress(stream, *known);
    return Then(stream, TDns_StartQuery(context.dns, stream.connectHost->text(), stream.dnsQuery),
                StreamState::PollResolve);
}

NetStatus THttpStream_PollResolve(THttpStream& stream) {
    THttpContext& context = *stream.context;
    if (const NetStatus status = TDns_PollQuery(context.dns, stream.dnsQuery);
        status != NetStatus::Ok)
        return status;
    const THostAddr address = TDns_GetAnswer(context.dns, stream.dnsQuery);
    TDns_CancelQuery(context.dns, std::exchange(stream.dnsQuery, kNoDnsQuery));
    if (!THttpContext_RememberHostAddress(context, stream.connectHost.get(), address))
        return NetStatus::OutOfMemory;
    return UseAddress(stream, address);
}

NetStatus THttpStream_TakeConnectionSlot(THttpStream& stream) {
    stream.slot = THttpConnTable_AllocSlot(TableOf(stream));
    stream.sent = 0;
    stream.response = {};
    return stream.slot ? THttpStream_Enter(stream, StreamState::Connect) : NetStatus::Busy;
}

NetStatus THttpStream_Connect(THttpStream& stream) {
    return Then(stream,
                THttpConnTable_Bind(TableOf(stream), *stream.slot, stream.route, stream.pipelining,
                                    stream.secureVersions),
                StreamState::WaitConnected);
}

NetStatus THttpStream_WaitConnected(THttpStream& stream) {
    return Then(stream, THttpConnTable_WaitConnected(TableOf(stream), *stream.slot),
                stream.route.secure ? StreamState::SendTunnel : StreamState::SendRequest);
}

NetStatus THttpStream_SendTunnel(THttpStream& stream) {
    const NetStatus status =
        THttpConnTable_SendTunnelOrSecure(TableOf(stream), *stream.slot, stream.connectHead.text());
    switch (stream.slot->connection->tunnel) {
    case TunnelState::AwaitingProxy: return Then(stream, status, StreamState::ReadTunnelAnswer);
    case TunnelState::HandshakeDue: return Then(stream, status, StreamState::SecureHandshake);
    case TunnelState::Secured: return Then(stream, status, StreamState::SendRequest);
    default: return Then(stream, status, StreamState::SendTunnel);
    }
}

/// A refusal is the proxy's own clear text and must never pass for the secure site's response.
/// Only its challenge is of use: the owner sees a 407 whose body fails.
NetStatus TakeTunnelRefusal(THttpStream& stream, std::string_view answer) {
    THttpResponse& response = stream.response;
    response.status = THttpHead_GetStatus(answer);
    if (response.status != HttpStatus::ProxyAuthRequired)
        return NetStatus::TunnelRefused;
    if (!response.head.append(answer))
        return NetStatus::OutOfMemory;
    response.hasStatus = response.refusesTunnel = true;
    THttpStream_ForgetRejectedCredentials(stream);
    THttpStream_Close(stream);
    stream.state = StreamState::ReadBody;
    return NetStatus::Ok;
}

NetStatus THttpStream_ReadTunnelAnswer(THttpStream& stream) {
    std::string_view answer;
    NetStatus status = THttpConnTable_ReadProxyAnswer(TableOf(stream), *stream.slot, answer);
    if (status == NetStatus::Ok && stream.context->onProxyAnswer)
        status = stream.context->onProxyAnswer(stream, answer);
    if (status == NetStatus::Ok && stream.slot->connection->tunnel != TunnelState::HandshakeDue)
        return TakeTunnelRefusal(stream, answer);
    return Then(stream, status, StreamState::SecureHandshake);
}

NetStatus THttpStream_SecureHandshake(THttpStream& stream) {
    return Then(stream, THttpConnTable_HandshakeStep(*stream.slot), StreamState::HandshakeDone);
}

NetStatus THttpStream_HandshakeDone(THttpStream& stream) {
    return THttpStream_Enter(stream, StreamState::SendRequest);
}

/// A server that objects to a request need not wait for all of its body. An interim response is no
/// objection.
bool ServerAnsweredEarly(THttpStream& stream) {
    THttpStreamSlot onlooker = *stream.slot;  // A look must not restart the send time-out.
    return THttpConnTable_Peek(TableOf(stream), onlooker).count > 0 &&
           THttpHead_GetStatus(THttpConnTable_GetBuffered(onlooker)) >= HttpStatus::Ok;
}

NetStatus Send(THttpStream& stream, std::string_view& bytes) {
    const TTransfer sent = THttpConnTable_Send(TableOf(stream), *stream.slot, bytes);
    stream.sent += sent.count;
    bytes.remove_prefix(sent.count);
    return sent.status == NetStatus::Ok && !bytes.empty() ? NetStatus::TryLater : sent.status;
}

NetStatus SendBody(THttpStream& stream) {
    const size_t bodySent = stream.sent - stream.requestHead.size();
    const size_t left = std::max(stream.bodyLength, 0) - bodySent;
    if (left == 0)
        return NetStatus::Ok;
    if (ServerAnsweredEarly(stream)) {
        THttpConnTable_EndKeepAlive(TableOf(stream), *stream.slot);
        return NetStatus::Ok;
    }
    if (!stream.body.empty()) {
        std::string_view rest = stream.body.text().substr(bodySent);
        return Send(stream, rest);
    }
    const size_t offered = stream.piece.size();
    if (offered > left)
        return NetStatus::BadArgument;
    const NetStatus status = offered > 0 ? Send(stream, stream.piece) : NetStatus::Ok;
    return status == NetStatus::Ok && offered < left ? NetStatus::TryLater : status;
}

NetStatus THttpStream_SendRequest(THttpStream& stream) {
    if (stream.sent < stream.requestHead.size()) {
        std::string_view rest = stream.requestHead.text().substr(stream.sent);
        if (const NetStatus status = Send(stream, rest); status != NetStatus::Ok)
            return status;
    }
    return Then(stream, SendBody(stream), StreamState::BeginResponse);
}

NetStatus THttpStream_BeginResponse(THttpStream& stream) {
    THttpConnTable_EndRequest(*stream.slot);
    stream.state = StreamState::WaitResponse;
    return NetStatus::Ok;
}

// In the order of StreamState.
constexpr NetStatus (*THttpRequestStates[])(THttpStream&) = {
    THttpStream_FinishRequestHead,  THttpStream_ResolveHost,      THttpStream_PollResolve,
    THttpStream_TakeConnectionSlot, THttpStream_Connect,          THttpStream_WaitConnected,
    THttpStream_SendTunnel,         THttpStream_ReadTunnelAnswer, THttpStream_SecureHandshake,
    THttpStream_HandshakeDone,      THttpStream_SendRequest,      THttpStream_BeginResponse,
};

}  // namespace

NetStatus THttpStream_StepRequest(THttpStream& stream) {
    return THttpRequestStates[static_cast<size_t>(stream.state) -
                              static_cast<size_t>(StreamState::FinishRequestHead)](stream);
}
