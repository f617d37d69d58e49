// The TCP connections of the HTTP client: their reuse, pipelining, tunnels and time-outs.
//
// A stream never holds a connection. It takes a slot, which the table binds to a connection; slots
// that share one send and receive in the order in which they were bound.
#pragma once

#include <array>
#include <string_view>

#include "base/port/socket.h"
#include "base/strings/atom.h"
#include "net/http/http_head.h"
#include "net/net_status.h"

struct TCertList;
struct TSslConnection;
struct TSslContext;

/// The protocol versions that a secure connection offers; none means those of the secure context.
/// Settings hold these bits.
enum class SecureVersion : uint32_t { Ssl2 = 0x1, Ssl3 = 0x2, Tls1 = 0x4 };
DECLARE_FLAGS(SecureVersion);
using SecureVersions = Flags<SecureVersion>;
inline constexpr SecureVersions kAllSecureVersions{SecureVersion::Ssl2, SecureVersion::Ssl3,
                                                   SecureVersion::Tls1};

/// Where a connection leads.
struct THttpRoute {
    THostAddr address;  ///< Of the server, or of the proxy.
    uint16_t connectPort = 0;
    bool secure = false;
    bool viaProxy = false;
    TAtom* host = nullptr;  ///< The server's; a connection holds a reference.
    uint16_t serverPort = 0;
};

enum class TunnelState { NotStarted, SendingConnect, AwaitingProxy, HandshakeDue, Secured };

inline constexpr size_t kConnectionBufferSize = 1024;

struct THttpConnection {
    TSocket socket = TSocket::None;
    THttpRoute route;
    TSslConnection* secure = nullptr;
    TunnelState tunnel = TunnelState::NotStarted;
    size_t connectHeadSent = 0;

    bool keepAlive = false;
    bool doomed = false;  ///< Out of step with its peer: nothing may make it keep alive again.
    bool pipelining = false;
    THttpKeepAlive limits;
    Tick idleSince = 0;
    int32_t useCount = 0;  ///< The slots that are bound to it.
    uint32_t slotsBound = 0;

    std::array<uint8_t, kConnectionBufferSize> buffer;
    size_t readOffset = 0;
    size_t buffered = 0;
};

enum class TimedOperation { None = -1, Connect = 0, Receive = 1, Send = 2 };
inline constexpr size_t kTimedOperations = 3;

struct THttpStreamSlot {
    bool inUse = false;
    THttpConnection* connection = nullptr;
    uint32_t place = 0;   ///< In the connection's order.
    bool reused = false;  ///< The server may have given the connection up, so a failure is retried.
    bool broken = false;  ///< The connection will end before this slot's response.
    bool requestBegun = false;
    bool requestEnded = false;
    bool responseEnded = false;
    TimedOperation timed = TimedOperation::None;
    Tick timedSince = 0;
};

inline constexpr int32_t kMaxConnections = 4;
inline constexpr size_t kMaxStreamSlots = 16;
inline constexpr Millis kDefaultNetTimeout = 20'000;

struct THttpConnTable {
    TSockFuncs transport;
    TSslContext* secureContext = nullptr;       ///< Without one, no secure connection can be made.
    int32_t connectionLimit = kMaxConnections;  ///< From 1 to `kMaxConnections`.
    Millis keepAliveLimit = kNoLimit;
    std::array<Millis, kTimedOperations> timeouts{kDefaultNetTimeout, kDefaultNetTimeout,
                                                  kDefaultNetTimeout};
    std::array<THttpConnection, kMaxConnections> connections;
    std::array<THttpStreamSlot, kMaxStreamSlots> slots;
};

/// A negative time disables that time-out.
void THttpConnTable_SetTimeout(THttpConnTable& table, TimedOperation operation, Millis timeout);
/// Closes the idle connections that have expired and answers when the next one will.
Millis THttpConnTable_Poll(THttpConnTable& table);
void THttpConnTable_CloseIdle(THttpConnTable& table);
void THttpConnTable_CloseAll(THttpConnTable& table);

// The rest serves the streams, in the order in which they need it. `SlotBroken` asks the stream to
// start again with a new slot.

/// Null while all are taken.
THttpStreamSlot* THttpConnTable_AllocSlot(THttpConnTable& table);
/// Reuses, joins or opens a connection. `Busy` when none can be had now.
NetStatus THttpConnTable_Bind(THttpConnTable& table, THttpStreamSlot& slot, const THttpRoute& route,
                              bool pipelining, SecureVersions versions);
NetStatus THttpConnTable_WaitConnected(THttpConnTable& table, THttpStreamSlot& slot);

/// Moves a secure connection's `tunnel` on from `NotStarted` or `SendingConnect`.
NetStatus THttpConnTable_SendTunnelOrSecure(THttpConnTable& table, THttpStreamSlot& slot,
                                            std::string_view connectHead);
/// `Ok` with the head of the proxy's answer, valid until the next transfer. The tunnel is then at
/// `HandshakeDue` if the proxy granted it.
NetStatus THttpConnTable_ReadProxyAnswer(THttpConnTable& table, THttpStreamSlot& slot,
                                         std::string_view& answer);
NetStatus THttpConnTable_HandshakeStep(THttpStreamSlot& slot);
/// A copy, which the caller owns; null for a plain connection.
[[nodiscard]] TCertList* THttpConnTable_CloneServerCertificates(const THttpStreamSlot& slot);

/// `Ok` with the bytes moved. Receiving none means that the peer has closed the connection.
struct TTransfer {
    NetStatus status = NetStatus::Ok;
    size_t count = 0;

    bool closed() const { return status == NetStatus::Ok && count == 0; }
};

TTransfer THttpConnTable_Send(THttpConnTable& table, THttpStreamSlot& slot, std::string_view bytes);
void THttpConnTable_EndRequest(THttpStreamSlot& slot);

/// Takes buffered bytes if there are any, else receives straight into `destination`.
TTransfer THttpConnTable_Recv(THttpConnTable& table, THttpStreamSlot& slot,
                              MutableBytes destination);
/// Receives more into the connection's buffer. `Failed` when that is full.
TTransfer THttpConnTable_Fill(THttpConnTable& table, THttpStreamSlot& slot);
/// Fills the buffer only when it is empty, and counts what it holds.
TTransfer THttpConnTable_Peek(THttpConnTable& table, THttpStreamSlot& slot);
std::string_view THttpConnTable_GetBuffered(const THttpStreamSlot& slot);
void THttpConnTable_Consume(THttpStreamSlot& slot, size_t count);

void THttpConnTable_SetKeepAlive(THttpConnTable& table, THttpStreamSlot& slot,
                                 THttpKeepAlive limits);
/// The connection ends with the response that is being read; slots that wait behind it break.
void THttpConnTable_EndKeepAlive(THttpConnTable& table, THttpStreamSlot& slot);
void THttpConnTable_EndResponse(THttpStreamSlot& slot);
/// The connection stays open only if it keeps alive and the exchange was complete, or not begun.
void THttpConnTable_ReleaseSlot(THttpConnTable& table, THttpStreamSlot& slot);

/// Negative when the slot's timed operation has timed out; `kTickIdle` when it has none.
Millis THttpConnTable_GetTimeoutLeft(const THttpConnTable& table, const THttpStreamSlot& slot);
