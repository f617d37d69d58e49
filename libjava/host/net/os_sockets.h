#pragma once
// Thin wrappers of the system's sockets for the socket layer: IPv4 only, every socket
// non-blocking from its creation. They set no Java exception and answer a count, or 0 for
// success, or one of the kCvSock codes below. Addresses are 4 bytes in network order; ports
// are the host's numbers.

#include <cstdint>

// What a wrapper answers when it did not succeed. A count or 0 is success.
inline constexpr int32_t kCvSockFailed = -1;
inline constexpr int32_t kCvSockWouldBlock = -2;
inline constexpr int32_t kCvSockRefused = -3;
/// The network or host cannot be reached, or the system gave up on it.
inline constexpr int32_t kCvSockUnreachable = -4;
/// The address is in use, or is not one of this machine's.
inline constexpr int32_t kCvSockAddressInUse = -5;

/// What cvOsTcpGetLinger answers besides failure.
inline constexpr int32_t kCvLingerOff = 0;
inline constexpr int32_t kCvLingerOn = 1;

using CvIpv4Address = uint8_t[4];

/// A new non-blocking socket's descriptor, or kCvSockFailed.
int32_t cvOsTcpSocket();
int32_t cvOsUdpSocket();
/// Shuts both directions down and closes the descriptor.
void cvOsTcpClose(int32_t handle);
void cvOsUdpClose(int32_t handle);

/// 0 when connected at once; kCvSockWouldBlock while the connection is being made (ask
/// cvTcpSocketIsConnectedPeer), kCvSockRefused, kCvSockUnreachable or kCvSockFailed.
int32_t cvOsTcpConnect(int32_t handle, const CvIpv4Address address, int32_t port);
/// Whether a connection begun by cvOsTcpConnect is made: 0, kCvSockWouldBlock while it is still
/// under way, or the failure that ended it, as cvOsTcpConnect answers it.
int32_t cvTcpSocketIsConnectedPeer(int32_t handle);

/// 0, kCvSockAddressInUse or kCvSockFailed.
int32_t cvOsTcpBind(int32_t handle, const CvIpv4Address address, int32_t port);
int32_t cvOsUdpBind(int32_t handle, const CvIpv4Address address, int32_t port);
/// 0 or kCvSockFailed.
int32_t cvOsTcpListen(int32_t handle, int32_t backlog);
/// The accepted connection's non-blocking descriptor, with the peer's address and port;
/// kCvSockWouldBlock while no connection waits, or kCvSockFailed.
int32_t cvOsTcpAccept(int32_t handle, CvIpv4Address address, int32_t* port);

/// The port the socket is bound to, or kCvSockFailed.
int32_t cvOsTcpLocalPort(int32_t handle);
/// The same, binding an unbound socket to any address and port first.
int32_t cvOsUdpLocalPort(int32_t handle);
/// 0 with the bound address, or kCvSockFailed.
int32_t cvOsTcpLocalAddr(int32_t handle, CvIpv4Address out);
int32_t cvOsUdpLocalAddr(int32_t handle, CvIpv4Address out);

/// The bytes sent, kCvSockWouldBlock or kCvSockFailed. A peer that has gone raises no signal.
int32_t cvOsTcpSend(int32_t handle, const uint8_t* bytes, int32_t count);
/// The bytes received, 0 at the end of the stream, kCvSockWouldBlock or kCvSockFailed.
int32_t cvOsTcpRecv(int32_t handle, uint8_t* bytes, int32_t count);
/// The bytes that can be read without waiting, or kCvSockFailed.
int32_t cvOsTcpAvailable(int32_t handle);

int32_t cvOsUdpSendTo(int32_t handle, const uint8_t* bytes, int32_t count,
                      const CvIpv4Address address, int32_t port);
/// The bytes received of one datagram, at most `count` (the rest of it is lost), with the sender
/// when `address` and `port` are given; kCvSockWouldBlock or kCvSockFailed.
int32_t cvOsUdpRecvFrom(int32_t handle, uint8_t* bytes, int32_t count, CvIpv4Address address,
                        int32_t* port);
/// The sender of the next datagram, which stays to be received; 0, kCvSockWouldBlock or
/// kCvSockFailed.
int32_t cvOsUdpPeek(int32_t handle, CvIpv4Address address, int32_t* port);

/// kCvLingerOn with the seconds, kCvLingerOff, or kCvSockFailed.
int32_t cvOsTcpGetLinger(int32_t handle, int32_t* seconds);
/// Each 0 or kCvSockFailed.
int32_t cvOsTcpSetLinger(int32_t handle, bool on, int32_t seconds);
int32_t cvOsTcpSetNoDelay(int32_t handle, bool on);
int32_t cvOsUdpSetReuseAddr(int32_t handle, bool on);
int32_t cvOsUdpSetMulticastIf(int32_t handle, const CvIpv4Address address);
/// `ttl` from 0 to 255.
int32_t cvOsUdpSetMulticastTtl(int32_t handle, int32_t ttl);
