/*
 * Wraps non-blocking IPv4 sockets for the engine. Transfers return at once and report when they
 * would have to wait; the waiting itself is done in TSock_Wait, for a short, fixed time. A TCP
 * connection begins with TSock_Connect, which usually answers TryLater, and TSock_WaitWritable
 * then tells how it turned out.
 */
#include "base/port/socket.h"

#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include "port/retry.h"
#include "port/socket_address.h"

namespace {

/// Short, because the window is frozen while the engine waits.
constexpr Millis kWaitTime = 2;

int Descriptor(TSocket socket) {
    return static_cast<int>(socket);
}

TSocket Open(int type) {
    return static_cast<TSocket>(socket(AF_INET, type | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
}

// Closes a socket whose set-up failed. A socket that could not be opened ends here too, since the
// set-up call fails on its descriptor.
TSocket KeepIf(bool prepared, TSocket socket) {
    if (prepared)
        return socket;
    TSock_Close(socket);
    return TSocket::None;
}

template <typename Call>
int32_t Transfer(Call call) {
    const ssize_t count = RetryInterrupted(call);
    // Zero is passed on as a count: on a TCP socket it means that the peer has finished sending.
    if (count >= 0)
        return static_cast<int32_t>(count);
    return errno == EWOULDBLOCK ? kSockWouldBlock : kSockError;
}

sockaddr* Generic(sockaddr_in& address) {
    return reinterpret_cast<sockaddr*>(&address);
}

}  // namespace

// The buffer sizes are left to the system, whose own tuning a fixed size would switch off.
TSocket TSock_OpenTcp() {
    const TSocket socket = Open(SOCK_STREAM);
    // With a linger time of zero, close returns at once and resets the connection instead of
    // delivering unsent data in the background.
    const linger reset{.l_onoff = 1, .l_linger = 0};
    const int on = 1;
    // Heads, bodies and handshake messages go out in separate writes, which must not wait for
    // each other's acknowledgement.
    setsockopt(Descriptor(socket), IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    return KeepIf(setsockopt(Descriptor(socket), SOL_SOCKET, SO_LINGER, &reset, sizeof reset) == 0,
                  socket);
}

void TSock_Close(TSocket socket) {
    if (socket != TSocket::None)
        close(Descriptor(socket));
}

Status TSock_Connect(TSocket socket, const THostAddr& address, uint16_t port) {
    if (address.kind != AddrKind::IPv4)
        return Status::Failed;
    sockaddr_in peer = ToSocketAddress(address, port);
    // May be called again for the same connection: EISCONN then means that it has been made in the
    // meantime.
    if (connect(Descriptor(socket), Generic(peer), sizeof peer) == 0 || errno == EISCONN)
        return Status::Ok;
    // An interrupted connect carries on in the background, so it is not repeated here as other
    // calls are.
    const bool goesOn = errno == EINPROGRESS || errno == EALREADY || errno == EINTR;
    return goesOn ? Status::TryLater : Status::Failed;
}

Status TSock_WaitWritable(TSocket socket) {
    const Flags<SockEvent> events = TSock_Wait(socket, SockEvent::Writable);
    if (events.empty())
        return Status::TryLater;
    // A socket also becomes writable when connecting fails, so the outcome is read from SO_ERROR.
    // A refused connection makes TSock_Wait report Writable, and the error found here turns that
    // into Failed.
    int error = 0;
    socklen_t size = sizeof error;
    const bool known = getsockopt(Descriptor(socket), SOL_SOCKET, SO_ERROR, &error, &size) == 0;
    return known && error == 0 && !events.has(SockEvent::Error) ? Status::Ok : Status::Failed;
}

int32_t TSock_Recv(TSocket socket, MutableBytes buffer) {
    return TSock_RecvFrom(socket, buffer, nullptr, nullptr);
}

int32_t TSock_Send(TSocket socket, Bytes bytes) {
    return Transfer(
        [&] { return send(Descriptor(socket), bytes.data(), bytes.size(), MSG_NOSIGNAL); });
}

Flags<SockEvent> TSock_Wait(TSocket socket, Flags<SockEvent> wanted) {
    pollfd watch{.fd = Descriptor(socket)};
    watch.events = (wanted.has(SockEvent::Readable) ? POLLIN : 0) |
                   (wanted.has(SockEvent::Writable) ? POLLOUT : 0);
    if (socket == TSocket::None ||
        RetryInterrupted([&] { return poll(&watch, 1, kWaitTime); }) < 0 ||
        (watch.revents & POLLNVAL))
        return SockEvent::Error;
    // After an error or hang-up everything asked for counts as ready, so that the caller's next
    // call meets the condition and learns of it.
    if (watch.revents & (POLLERR | POLLHUP))
        return wanted;
    Flags<SockEvent> ready;
    ready.set(SockEvent::Readable, watch.revents & POLLIN);
    ready.set(SockEvent::Writable, watch.revents & POLLOUT);
    // Empty when the time ran out with nothing ready.
    return ready;
}

TSocket TSock_OpenUdp() {
    const TSocket socket = Open(SOCK_DGRAM);
    // Address and port are zero, so the system picks a free port and accepts datagrams on every
    // local interface.
    sockaddr_in anywhere{.sin_family = AF_INET};
    return KeepIf(bind(Descriptor(socket), Generic(anywhere), sizeof anywhere) == 0, socket);
}

int32_t TSock_SendTo(TSocket socket, Bytes bytes, const THostAddr& address, uint16_t port) {
    if (address.kind != AddrKind::IPv4)
        return kSockError;
    sockaddr_in peer = ToSocketAddress(address, port);
    return Transfer([&] {
        return sendto(Descriptor(socket), bytes.data(), bytes.size(), MSG_NOSIGNAL, Generic(peer),
                      sizeof peer);
    });
}

int32_t TSock_RecvFrom(TSocket socket, MutableBytes buffer, THostAddr* sender, uint16_t* port) {
    // Zeroed because the call may leave it untouched, on failure or on a TCP socket; the sender
    // and port are then taken from zeros.
    sockaddr_in peer{};
    socklen_t size = sizeof peer;
    const int32_t count = Transfer([&] {
        return recvfrom(Descriptor(socket), buffer.data(), buffer.size(), 0, Generic(peer), &size);
    });
    if (sender)
        *sender = ToHostAddr(peer);
    if (port)
        *port = ntohs(peer.sin_port);
    return count;
}

void TSock_ShutdownClose(TSocket socket) {
    // Ends both directions of the connection itself, while close gives up only this descriptor.
    // The result does not matter, as the socket is closed either way.
    shutdown(Descriptor(socket), SHUT_RDWR);
    TSock_Close(socket);
}
