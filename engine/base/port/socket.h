// Non-blocking IPv4 sockets and the system's name service.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "base/flags.h"
#include "base/status.h"
#include "base/strings/bytes.h"

enum class AddrKind : uint32_t { None = 0, IPv4 = 4, IPv6 = 6 };

/// In network order. An IPv4 address takes the first four bytes and leaves the rest 0.
struct THostAddr {
    AddrKind kind = AddrKind::None;
    std::array<uint8_t, 16> address{};

    bool operator==(const THostAddr&) const = default;
};

enum class TSocket : int32_t { None = -1 };

/// What a transfer answers in place of a count.
inline constexpr int32_t kSockError = -1;
inline constexpr int32_t kSockWouldBlock = -2;

enum class SockEvent : uint8_t { Readable = 0x1, Writable = 0x2, Error = 0x4 };
DECLARE_FLAGS(SockEvent);

/// Closing resets the connection.
[[nodiscard]] TSocket TSock_OpenTcp();
void TSock_Close(TSocket socket);
/// `TryLater` while the connection is being made: go on with `TSock_WaitWritable`.
Status TSock_Connect(TSocket socket, const THostAddr& address, uint16_t port);
/// Waits a moment. `Ok` when writable, `TryLater` when not yet, `Failed` when the connect failed.
Status TSock_WaitWritable(TSocket socket);
/// The count, 0 when the peer has closed, `kSockWouldBlock` or `kSockError`.
int32_t TSock_Recv(TSocket socket, MutableBytes buffer);
int32_t TSock_Send(TSocket socket, Bytes bytes);
/// Waits a moment for any of `wanted` and answers those that hold. A connection that was closed or
/// broke counts as ready: the next transfer tells. `Error` means that the wait itself failed.
Flags<SockEvent> TSock_Wait(TSocket socket, Flags<SockEvent> wanted);

/// The transport of the HTTP connection table; by default the functions above.
struct TSockFuncs {
    decltype(&TSock_OpenTcp) open = TSock_OpenTcp;
    decltype(&TSock_Close) close = TSock_Close;
    decltype(&TSock_WaitWritable) waitWritable = TSock_WaitWritable;
    decltype(&TSock_Connect) connect = TSock_Connect;
    decltype(&TSock_Recv) recv = TSock_Recv;
    decltype(&TSock_Send) send = TSock_Send;
    decltype(&TSock_Wait) wait = TSock_Wait;
};

/// Bound to any local address and port.
[[nodiscard]] TSocket TSock_OpenUdp();
int32_t TSock_SendTo(TSocket socket, Bytes bytes, const THostAddr& address, uint16_t port);
int32_t TSock_RecvFrom(TSocket socket, MutableBytes buffer, THostAddr* sender, uint16_t* port);
void TSock_ShutdownClose(TSocket socket);

/// Sixteen look-ups through the system's resolver, none of which blocks the caller.
struct TResolver;
inline constexpr int kNoResolverSlot = -1;

[[nodiscard]] TResolver* TResolver_Create();
void TResolver_Destroy(TResolver* resolver);
/// The look-up's slot, or `kNoResolverSlot` when all are in use.
int TResolver_Start(TResolver& resolver, std::string_view host);
/// `Ok` when the look-up has ended, `TryLater` while it runs, `Failed` for a bad slot.
Status TResolver_Poll(TResolver& resolver, int slot);
/// `Ok` with the first address, or `NotFound`; both free the slot. Otherwise as `TResolver_Poll`.
Status TResolver_TakeResult(TResolver& resolver, int slot, THostAddr& address);
/// Abandons a look-up.
void TResolver_Release(TResolver& resolver, int slot);
