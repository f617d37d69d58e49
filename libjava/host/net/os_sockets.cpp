#include "libjava/host/net/os_sockets.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "libjava/host/plugin/browser_calls.h"

namespace {

constexpr int kSocketFlags = SOCK_NONBLOCK | SOCK_CLOEXEC;
/// How long cvTcpSocketIsConnectedPeer waits for a connection to be made.
constexpr int kConnectPollMilliseconds = 1;
constexpr int kOneDescriptor = 1;
/// The diagnostic line of a connection attempt that has ended, made or not.
constexpr const char* kConnectEndedTrace = "cvTcpSocketIsConnectedPeer\r\n";

sockaddr_in SocketAddress(const CvIpv4Address address, int32_t port) {
    sockaddr_in socketAddress{};
    socketAddress.sin_family = AF_INET;
    socketAddress.sin_port = htons(static_cast<uint16_t>(port));
    std::memcpy(&socketAddress.sin_addr, address, sizeof(CvIpv4Address));
    return socketAddress;
}

void CopyPeer(const sockaddr_in& from, CvIpv4Address address, int32_t* port) {
    if (address)
        std::memcpy(address, &from.sin_addr, sizeof(CvIpv4Address));
    if (port)
        *port = ntohs(from.sin_port);
}

const sockaddr* AsSockaddr(const sockaddr_in& address) {
    return reinterpret_cast<const sockaddr*>(&address);
}
sockaddr* AsSockaddr(sockaddr_in& address) {
    return reinterpret_cast<sockaddr*>(&address);
}

bool WouldBlock(int error) {
    return error == EAGAIN || error == EWOULDBLOCK || error == EINTR;
}

// A count, or the code of the error that a transfer left in errno.
int32_t TransferResult(ssize_t count) {
    if (count >= 0)
        return static_cast<int32_t>(count);
    return WouldBlock(errno) ? kCvSockWouldBlock : kCvSockFailed;
}

int32_t ConnectError(int error) {
    switch (error) {
    case EINPROGRESS:
    case EALREADY:
    case EAGAIN:
    case EINTR: return kCvSockWouldBlock;
    case ECONNREFUSED: return kCvSockRefused;
    case ENETUNREACH:
    case EHOSTUNREACH:
    case ETIMEDOUT: return kCvSockUnreachable;
    default: return kCvSockFailed;
    }
}

int32_t Bind(int32_t handle, const CvIpv4Address address, int32_t port) {
    const sockaddr_in socketAddress = SocketAddress(address, port);
    if (bind(handle, AsSockaddr(socketAddress), sizeof socketAddress) == 0)
        return 0;
    return errno == EADDRINUSE || errno == EADDRNOTAVAIL ? kCvSockAddressInUse : kCvSockFailed;
}

bool BoundAddress(int32_t handle, sockaddr_in& bound) {
    socklen_t length = sizeof bound;
    return getsockname(handle, AsSockaddr(bound), &length) == 0 && bound.sin_family == AF_INET;
}

int32_t SetOption(int32_t handle, int level, int name, const void* value, socklen_t size) {
    return setsockopt(handle, level, name, value, size) == 0 ? 0 : kCvSockFailed;
}

int32_t SetFlag(int32_t handle, int level, int name, bool on) {
    const int value = on ? 1 : 0;
    return SetOption(handle, level, name, &value, sizeof value);
}

void Close(int32_t handle) {
    (void)shutdown(handle, SHUT_RDWR);
    (void)close(handle);
}

}  // namespace

int32_t cvOsTcpSocket() {
    const int handle = socket(AF_INET, SOCK_STREAM | kSocketFlags, 0);
    return handle < 0 ? kCvSockFailed : handle;
}

int32_t cvOsUdpSocket() {
    const int handle = socket(AF_INET, SOCK_DGRAM | kSocketFlags, 0);
    return handle < 0 ? kCvSockFailed : handle;
}

void cvOsTcpClose(int32_t handle) {
    Close(handle);
}

void cvOsUdpClose(int32_t handle) {
    Close(handle);
}

int32_t cvOsTcpConnect(int32_t handle, const CvIpv4Address address, int32_t port) {
    const sockaddr_in socketAddress = SocketAddress(address, port);
    if (connect(handle, AsSockaddr(socketAddress), sizeof socketAddress) == 0)
        return 0;
    return errno == EISCONN ? 0 : ConnectError(errno);
}

// Writability alone says only that the attempt ended; the socket's pending error says how.
int32_t cvTcpSocketIsConnectedPeer(int32_t handle) {
    pollfd watched{handle, POLLOUT, 0};
    const int ready = poll(&watched, kOneDescriptor, kConnectPollMilliseconds);
    if (ready == 0 || (ready < 0 && errno == EINTR))
        return kCvSockWouldBlock;
    if (ready < 0)
        return kCvSockFailed;
    cvPluginTrace(kConnectEndedTrace);
    int error = 0;
    socklen_t size = sizeof error;
    if (getsockopt(handle, SOL_SOCKET, SO_ERROR, &error, &size) != 0)
        return kCvSockFailed;
    return error == 0 ? 0 : ConnectError(error);
}

int32_t cvOsTcpBind(int32_t handle, const CvIpv4Address address, int32_t port) {
    return Bind(handle, address, port);
}

int32_t cvOsUdpBind(int32_t handle, const CvIpv4Address address, int32_t port) {
    return Bind(handle, address, port);
}

int32_t cvOsTcpListen(int32_t handle, int32_t backlog) {
    return listen(handle, backlog) == 0 ? 0 : kCvSockFailed;
}

int32_t cvOsTcpAccept(int32_t handle, CvIpv4Address address, int32_t* port) {
    sockaddr_in peer{};
    socklen_t length = sizeof peer;
    const int accepted = accept4(handle, AsSockaddr(peer), &length, kSocketFlags);
    if (accepted < 0) {
        // A connection that its client gave up before it was taken is no reason to fail.
        return WouldBlock(errno) || errno == ECONNABORTED ? kCvSockWouldBlock : kCvSockFailed;
    }
    CopyPeer(peer, address, port);
    return accepted;
}

int32_t cvOsTcpLocalPort(int32_t handle) {
    sockaddr_in bound{};
    return BoundAddress(handle, bound) ? ntohs(bound.sin_port) : kCvSockFailed;
}

// The system answers port 0 for a socket that is not bound yet.
int32_t cvOsUdpLocalPort(int32_t handle) {
    sockaddr_in bound{};
    if (BoundAddress(handle, bound) && bound.sin_port != 0)
        return ntohs(bound.sin_port);
    const CvIpv4Address any = {};
    if (Bind(handle, any, 0) != 0)
        return kCvSockFailed;
    return cvOsTcpLocalPort(handle);
}

int32_t cvOsTcpLocalAddr(int32_t handle, CvIpv4Address out) {
    sockaddr_in bound{};
    if (!BoundAddress(handle, bound))
        return kCvSockFailed;
    CopyPeer(bound, out, nullptr);
    return 0;
}

int32_t cvOsUdpLocalAddr(int32_t handle, CvIpv4Address out) {
    return cvOsTcpLocalAddr(handle, out);
}

int32_t cvOsTcpSend(int32_t handle, const uint8_t* bytes, int32_t count) {
    return TransferResult(send(handle, bytes, static_cast<size_t>(count), MSG_NOSIGNAL));
}

int32_t cvOsTcpRecv(int32_t handle, uint8_t* bytes, int32_t count) {
    return TransferResult(recv(handle, bytes, static_cast<size_t>(count), 0));
}

int32_t cvOsTcpAvailable(int32_t handle) {
    int count = 0;
    return ioctl(handle, FIONREAD, &count) == 0 ? count : kCvSockFailed;
}

int32_t cvOsUdpSendTo(int32_t handle, const uint8_t* bytes, int32_t count,
                      const CvIpv4Address address, int32_t port) {
    const sockaddr_in peer = SocketAddress(address, port);
    return TransferResult(sendto(handle, bytes, static_cast<size_t>(count), MSG_NOSIGNAL,
                                 AsSockaddr(peer), sizeof peer));
}

int32_t cvOsUdpRecvFrom(int32_t handle, uint8_t* bytes, int32_t count, CvIpv4Address address,
                        int32_t* port) {
    sockaddr_in peer{};
    socklen_t length = sizeof peer;
    const int32_t received = TransferResult(
        recvfrom(handle, bytes, static_cast<size_t>(count), 0, AsSockaddr(peer), &length));
    if (received >= 0)
        CopyPeer(peer, address, port);
    return received;
}

// One byte is peeked, not none, so that no system reports the datagram as too long.
int32_t cvOsUdpPeek(int32_t handle, CvIpv4Address address, int32_t* port) {
    uint8_t first = 0;
    sockaddr_in peer{};
    socklen_t length = sizeof peer;
    const int32_t peeked =
        TransferResult(recvfrom(handle, &first, sizeof first, MSG_PEEK, AsSockaddr(peer), &length));
    if (peeked < 0)
        return peeked;
    CopyPeer(peer, address, port);
    return 0;
}

int32_t cvOsTcpGetLinger(int32_t handle, int32_t* seconds) {
    linger value{};
    socklen_t size = sizeof value;
    if (getsockopt(handle, SOL_SOCKET, SO_LINGER, &value, &size) != 0)
        return kCvSockFailed;
    *seconds = value.l_linger;
    return value.l_onoff ? kCvLingerOn : kCvLingerOff;
}

int32_t cvOsTcpSetLinger(int32_t handle, bool on, int32_t seconds) {
    const linger value{on ? 1 : 0, on ? seconds : 0};
    return SetOption(handle, SOL_SOCKET, SO_LINGER, &value, sizeof value);
}

int32_t cvOsTcpSetNoDelay(int32_t handle, bool on) {
    return SetFlag(handle, IPPROTO_TCP, TCP_NODELAY, on);
}

int32_t cvOsUdpSetReuseAddr(int32_t handle, bool on) {
    return SetFlag(handle, SOL_SOCKET, SO_REUSEADDR, on);
}

int32_t cvOsUdpSetMulticastIf(int32_t handle, const CvIpv4Address address) {
    in_addr interface {};
    std::memcpy(&interface, address, sizeof(CvIpv4Address));
    return SetOption(handle, IPPROTO_IP, IP_MULTICAST_IF, &interface, sizeof interface);
}

int32_t cvOsUdpSetMulticastTtl(int32_t handle, int32_t ttl) {
    const int value = ttl;
    return SetOption(handle, IPPROTO_IP, IP_MULTICAST_TTL, &value, sizeof value);
}
