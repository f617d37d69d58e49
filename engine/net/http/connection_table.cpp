// Which connection serves which slot, and how long connections live.
#include "net/http/connection_table.h"

#include <algorithm>

#include "base/port/system.h"
#include "net/http/secure_channel.h"

namespace {

std::span<THttpConnection> UsableConnections(THttpConnTable& table) {
    return std::span{table.connections}.first(
        std::clamp(table.connectionLimit, 1, kMaxConnections));
}

bool IsIdle(const THttpConnection& connection) {
    return connection.socket != TSocket::None && connection.useCount == 0;
}

void CloseConnection(THttpConnTable& table, THttpConnection& connection) {
    if (connection.secure)
        TSecureChannel_Destroy(connection.secure);
    if (connection.socket != TSocket::None)
        table.transport.close(connection.socket);
    TAtom_Release(connection.route.host);
    connection = {};
}

bool THttpConnection_Matches(const THttpConnection& connection, const THttpRoute& route) {
    const THttpRoute& own = connection.route;
    if (own.secure != route.secure || own.viaProxy != route.viaProxy)
        return false;
    // A certificate vouches for one name, however many share the address.
    if (own.secure && (own.host != route.host || own.serverPort != route.serverPort))
        return false;
    return own.address == route.address && own.connectPort == route.connectPort;
}

Millis IdleTimeLeft(const THttpConnection& connection) {
    if (connection.limits.timeout < 0)
        return kTickIdle;
    return connection.limits.timeout - TPlat_MillisSince(connection.idleSince);
}

/// An idle connection is also of no use once anything arrives on it, be it a close or stray bytes.
bool THttpConnTable_IsExpired(THttpConnTable& table, THttpConnection& connection) {
    if (IdleTimeLeft(connection) < 0 || connection.buffered > 0)
        return true;
    if (connection.secure)
        return !TSecureChannel_IsReusable(*connection.secure);
    std::array<uint8_t, 1> probe;
    return table.transport.recv(connection.socket, probe) != kSockWouldBlock;
}

void Attach(THttpStreamSlot& slot, THttpConnection& connection, bool pipelining) {
    slot.connection = &connection;
    slot.place = connection.slotsBound++;
    slot.reused = connection.keepAlive;
    connection.pipelining = pipelining;
    ++connection.useCount;
}

NetStatus Connect(THttpConnTable& table, THttpConnection& connection, SecureVersions versions) {
    const THttpRoute& route = connection.route;
    if (route.address.kind != AddrKind::IPv4)
        return NetStatus::ConnectFailed;
    connection.socket = table.transport.open();
    if (connection.socket == TSocket::None)
        return NetStatus::NoSocket;
    if (table.transport.connect(connection.socket, route.address, route.connectPort) ==
        Status::Failed)
        return NetStatus::ConnectFailed;
    if (!route.secure)
        return NetStatus::Ok;
    if (!table.secureContext)
        return NetStatus::HandshakeFailed;
    connection.secure =
        TSecureChannel_Create(*table.secureContext, route, versions, connection.socket);
    return connection.secure ? NetStatus::Ok : NetStatus::OutOfMemory;
}

bool CanJoin(const THttpConnection& connection) {
    const int32_t limit = connection.limits.maxRequests;
    return connection.keepAlive && connection.pipelining &&
           (limit < 0 || connection.useCount < limit - 1);
}

/// An idle connection to the same place, a free record, the shortest pipeline to the same place,
/// or an idle connection that must make way; in that order.
THttpConnection* ChooseConnection(THttpConnTable& table, const THttpRoute& route, bool pipelining) {
    THttpConnection* unused = nullptr;
    THttpConnection* shortest = nullptr;
    THttpConnection* otherIdle = nullptr;
    for (THttpConnection& connection : UsableConnections(table)) {
        if (connection.socket == TSocket::None) {
            unused = unused ? unused : &connection;
        } else if (!THttpConnection_Matches(connection, route)) {
            otherIdle = otherIdle || !IsIdle(connection) ? otherIdle : &connection;
        } else if (IsIdle(connection)) {
            return &connection;
        } else if (pipelining && CanJoin(connection) &&
                   (!shortest || connection.useCount < shortest->useCount)) {
            shortest = &connection;
        }
    }
    if (unused || shortest)
        return unused ? unused : shortest;
    if (otherIdle)
        CloseConnection(table, *otherIdle);
    return otherIdle;
}

}  // namespace

void THttpConnTable_SetTimeout(THttpConnTable& table, TimedOperation operation, Millis timeout) {
    table.timeouts[static_cast<size_t>(operation)] = timeout;
}

Millis THttpConnTable_GetTimeoutLeft(const THttpConnTable& table, const THttpStreamSlot& slot) {
    if (slot.timed == TimedOperation::None)
        return kTickIdle;
    const Millis timeout = table.timeouts[static_cast<size_t>(slot.timed)];
    return timeout < 0 ? kTickIdle : timeout - TPlat_MillisSince(slot.timedSince);
}

Millis THttpConnTable_Poll(THttpConnTable& table) {
    Millis wait = kTickIdle;
    for (THttpConnection& connection : table.connections) {
        if (!IsIdle(connection))
            continue;
        if (THttpConnTable_IsExpired(table, connection))
            CloseConnection(table, connection);
        else
            wait = std::min(wait, std::max(IdleTimeLeft(connection), kTickNow));
    }
    return wait;
}

void THttpConnTable_CloseIdle(THttpConnTable& table) {
    for (THttpConnection& connection : table.connections) {
        if (IsIdle(connection))
            CloseConnection(table, connection);
    }
}

void THttpConnTable_CloseAll(THttpConnTable& table) {
    for (THttpConnection& connection : table.connections)
        CloseConnection(table, connection);
    table.slots = {};
}

THttpStreamSlot* THttpConnTable_AllocSlot(THttpConnTable& table) {
    for (THttpStreamSlot& slot : table.slots) {
        if (!std::exchange(slot.inUse, true))
            return &slot;
    }
    return nullptr;
}

NetStatus THttpConnTable_Bind(THttpConnTable& table, THttpStreamSlot& slot, const THttpRoute& route,
                              bool pipelining, SecureVersions versions) {
    THttpConnTable_Poll(table);
    THttpConnection* connection = ChooseConnection(table, route, pipelining);
    if (!connection)
        return NetStatus::Busy;
    if (connection->socket == TSocket::None) {
        connection->route = route;
        TAtom_Retain(route.host);
        if (const NetStatus status = Connect(table, *connection, versions);
            status != NetStatus::Ok) {
            CloseConnection(table, *connection);
            return status;
        }
        slot.timed = TimedOperation::Connect;
        slot.timedSince = TPlat_GetTickCount();
    }
    Attach(slot, *connection, pipelining);
    return NetStatus::Ok;
}

void THttpConnTable_SetKeepAlive(THttpConnTable& table, THttpStreamSlot& slot,
                                 THttpKeepAlive limits) {
    THttpConnection& connection = *slot.connection;
    const Millis own = table.keepAliveLimit;
    if (limits.timeout < 0 || (own > 0 && own < limits.timeout))
        limits.timeout = own;
    connection.limits = limits;
    connection.keepAlive = !connection.doomed;
}

void THttpConnTable_EndKeepAlive(THttpConnTable& table, THttpStreamSlot& slot) {
    slot.connection->keepAlive = false;
    slot.connection->doomed = true;
    for (THttpStreamSlot& other : table.slots) {
        if (other.connection == slot.connection && other.place > slot.place)
            other.broken = true;
    }
}

void THttpConnTable_ReleaseSlot(THttpConnTable& table, THttpStreamSlot& slot) {
    if (THttpConnection* connection = slot.connection) {
        if (slot.requestBegun && !slot.responseEnded)
            THttpConnTable_EndKeepAlive(table, slot);
        connection->idleSince = TPlat_GetTickCount();
        if (--connection->useCount == 0 && !connection->keepAlive)
            CloseConnection(table, *connection);
    }
    slot = {};
}
