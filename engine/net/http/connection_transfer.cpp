// Moving a slot's bytes over its connection: the tunnel, the handshake, the request, the response.
#include "base/port/system.h"
#include "net/http/connection_table.h"
#include "net/http/secure_channel.h"

namespace {

void StartTiming(THttpStreamSlot& slot, TimedOperation operation) {
    slot.timed = operation;
    slot.timedSince = TPlat_GetTickCount();
}

/// `Ok` when every slot ahead of this one on its connection has `done` its part.
NetStatus AwaitTurn(const THttpConnTable& table, THttpStreamSlot& slot,
                    bool THttpStreamSlot::*done) {
    if (slot.broken)
        return NetStatus::SlotBroken;
    for (const THttpStreamSlot& other : table.slots) {
        if (other.connection == slot.connection && other.place < slot.place && !(other.*done)) {
            StartTiming(slot, slot.timed);  // Time spent in the queue is not the server's silence.
            return NetStatus::Busy;
        }
    }
    return NetStatus::Ok;
}

TTransfer FromSocketCount(int32_t count, NetStatus failure) {
    if (count < 0)
        return {count == kSockWouldBlock ? NetStatus::TryLater : failure};
    return {NetStatus::Ok, static_cast<size_t>(count)};
}

/// The time-outs measure silence, not the whole transfer.
TTransfer Timed(THttpStreamSlot& slot, TimedOperation operation, TTransfer transfer) {
    if (transfer.status == NetStatus::Ok || slot.timed != operation)
        StartTiming(slot, operation);
    return transfer;
}

TTransfer Receive(THttpConnTable& table, THttpStreamSlot& slot, MutableBytes room) {
    THttpConnection& connection = *slot.connection;
    const TTransfer transfer = connection.tunnel == TunnelState::Secured
                                   ? TSecureChannel_Receive(*connection.secure, room)
                                   : FromSocketCount(table.transport.recv(connection.socket, room),
                                                     NetStatus::ReceiveFailed);
    if (transfer.closed())
        THttpConnTable_EndKeepAlive(table, slot);
    return Timed(slot, TimedOperation::Receive, transfer);
}

}  // namespace

NetStatus THttpConnTable_WaitConnected(THttpConnTable& table, THttpStreamSlot& slot) {
    if (slot.reused)
        return NetStatus::Ok;
    const Status status = table.transport.waitWritable(slot.connection->socket);
    if (status == Status::Ok)
        slot.timed = TimedOperation::None;
    return status == Status::Failed ? NetStatus::ConnectFailed : NetStatus_From(status);
}

NetStatus THttpConnTable_SendTunnelOrSecure(THttpConnTable& table, THttpStreamSlot& slot,
                                            std::string_view connectHead) {
    THttpConnection& connection = *slot.connection;
    if (connection.tunnel == TunnelState::NotStarted) {
        connection.tunnel =
            connection.route.viaProxy ? TunnelState::SendingConnect : TunnelState::HandshakeDue;
    }
    if (connection.tunnel != TunnelState::SendingConnect)
        return NetStatus::Ok;
    const TTransfer sent =
        THttpConnTable_Send(table, slot, connectHead.substr(connection.connectHeadSent));
    connection.connectHeadSent += sent.count;
    if (connection.connectHeadSent == connectHead.size())
        connection.tunnel = TunnelState::AwaitingProxy;
    return sent.status;
}

NetStatus THttpConnTable_ReadProxyAnswer(THttpConnTable& table, THttpStreamSlot& slot,
                                         std::string_view& answer) {
    const TTransfer received = THttpConnTable_Fill(table, slot);
    if (received.closed() || received.status == NetStatus::Failed)
        return NetStatus::TunnelRefused;
    if (received.status != NetStatus::Ok)
        return received.status;
    const std::string_view buffered = THttpConnTable_GetBuffered(slot);
    const std::optional<size_t> length = THttpHead_FindEnd(buffered);
    if (!length)
        return NetStatus::TryLater;

    answer = buffered.substr(0, *length);
    THttpConnTable_Consume(slot, buffered.size());
    slot.timed = TimedOperation::None;
    if (THttpHead_GetStatus(answer) == HttpStatus::Ok)
        slot.connection->tunnel = TunnelState::HandshakeDue;
    return NetStatus::Ok;
}

NetStatus THttpConnTable_HandshakeStep(THttpStreamSlot& slot) {
    const NetStatus status = TSecureChannel_Handshake(*slot.connection->secure);
    if (status == NetStatus::Ok)
        slot.connection->tunnel = TunnelState::Secured;
    return status;
}

TCertList* THttpConnTable_CloneServerCertificates(const THttpStreamSlot& slot) {
    const bool secured = slot.connection && slot.connection->tunnel == TunnelState::Secured;
    return secured ? TSecureChannel_CloneServerChain(*slot.connection->secure) : nullptr;
}

TTransfer THttpConnTable_Send(THttpConnTable& table, THttpStreamSlot& slot,
                              std::string_view bytes) {
    if (const NetStatus turn = AwaitTurn(table, slot, &THttpStreamSlot::requestEnded);
        turn != NetStatus::Ok)
        return {turn};
    THttpConnection& connection = *slot.connection;
    slot.requestBegun = true;
    return Timed(slot, TimedOperation::Send,
                 connection.tunnel == TunnelState::Secured
                     ? TSecureChannel_Send(*connection.secure, AsBytes(bytes))
                     : FromSocketCount(table.transport.send(connection.socket, AsBytes(bytes)),
                                       NetStatus::SendFailed));
}

void THttpConnTable_EndRequest(THttpStreamSlot& slot) {
    slot.requestEnded = true;
    StartTiming(slot, TimedOperation::Receive);
}

TTransfer THttpConnTable_Recv(THttpConnTable& table, THttpStreamSlot& slot,
                              MutableBytes destination) {
    if (const NetStatus turn = AwaitTurn(table, slot, &THttpStreamSlot::responseEnded);
        turn != NetStatus::Ok)
        return {turn};
    const std::string_view buffered =
        THttpConnTable_GetBuffered(slot).substr(0, destination.size());
    if (buffered.empty())
        return Receive(table, slot, destination);
    ByteWriter{destination}.text(buffered);
    THttpConnTable_Consume(slot, buffered.size());
    return {NetStatus::Ok, buffered.size()};
}

TTransfer THttpConnTable_Fill(THttpConnTable& table, THttpStreamSlot& slot) {
    if (const NetStatus turn = AwaitTurn(table, slot, &THttpStreamSlot::responseEnded);
        turn != NetStatus::Ok)
        return {turn};
    THttpConnection& connection = *slot.connection;
    if (connection.buffered == connection.buffer.size())
        return {NetStatus::Failed};
    ByteWriter{connection.buffer}.text(THttpConnTable_GetBuffered(slot));
    connection.readOffset = 0;
    const TTransfer received =
        Receive(table, slot, MutableBytes{connection.buffer}.subspan(connection.buffered));
    connection.buffered += received.count;
    return received;
}

TTransfer THttpConnTable_Peek(THttpConnTable& table, THttpStreamSlot& slot) {
    if (slot.connection->buffered == 0)
        return THttpConnTable_Fill(table, slot);
    const NetStatus turn = AwaitTurn(table, slot, &THttpStreamSlot::responseEnded);
    return {turn, turn == NetStatus::Ok ? slot.connection->buffered : 0};
}

std::string_view THttpConnTable_GetBuffered(const THttpStreamSlot& slot) {
    const THttpConnection& connection = *slot.connection;
    return AsText(connection.buffer).substr(connection.readOffset, connection.buffered);
}

void THttpConnTable_Consume(THttpStreamSlot& slot, size_t count) {
    slot.connection->readOffset += count;
    slot.connection->buffered -= count;
}

void THttpConnTable_EndResponse(THttpStreamSlot& slot) {
    slot.responseEnded = true;
    slot.timed = TimedOperation::None;
}
