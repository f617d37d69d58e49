#pragma once
// The socket layer: one record, CvSocket, for a TCP or a UDP socket, and the operations that the
// java.net natives use, each dispatching on the record's kind. Java holds a record by its handle
// (memory/handles.h) in the `fd` of a java/io/FileDescriptor, where a file's descriptor may stand
// too: neither kind's handle finds the other's record.
//
// The answers are those of os_sockets.h: a count or 0, or a kCvSock code. Called on the
// virtual machine's thread only.

#include <cstdint>

#include "libjava/host/net/os_sockets.h"
#include "libjava/kernel/vm/memory/handles.h"

/// The kind of a socket record, as the protocol numbers name them.
enum class CvSocketKind : int32_t {
    Tcp = 6,
    Udp = 17,
};

/// The highest port of an IPv4 address; a port outside 0 to it reaches nothing.
inline constexpr int32_t kCvHighestPort = 0xFFFF;
/// What a UDP socket starts with.
inline constexpr int32_t kCvInitialMulticastTtl = 1;

/// A socket of either kind, from cvMalloc; all fields 32 bits.
struct CvSocket {
    CvSocketKind kind;
    int32_t handle;  ///< the system's descriptor
    /// TCP: the last value set for TCP_NODELAY, 0 or 1.
    int32_t noDelay;
    /// UDP: where cvSockSend sends; a port of 0 is none.
    CvIpv4Address peerAddress;
    int32_t peerPort;
    int32_t multicastTtl;
    CvIpv4Address multicastInterface;
};

/// A new socket of `kind` with its record; null when the system or memory refuses one.
[[nodiscard]] CvSocket* cvSockCreate(CvSocketKind kind);
/// Closes the socket and frees its record.
void cvSockClose(CvSocket* record);

/// Hands the record to the handle table; none, with the socket closed, when the table is full.
[[nodiscard]] CvHandle cvSockRegister(CvSocket* record);
/// The live socket of a FileDescriptor's `fd`; null for 0, a file's descriptor or a stale word.
CvSocket* cvSockFind(int32_t fd);
/// Closes the socket of `fd` and forgets its handle; false, with nothing done, when `fd` names
/// no live socket.
bool cvSockCloseHandle(int32_t fd);

/// TCP: cvOsTcpConnect. UDP: remembers the peer; 0.
int32_t cvSockConnect(CvSocket* record, const CvIpv4Address address, int32_t port);
/// TCP: cvTcpSocketIsConnectedPeer. UDP: 0 with a remembered peer, else kCvSockFailed.
int32_t cvSockFinishConnect(CvSocket* record);
int32_t cvSockLocalPort(CvSocket* record);
/// 1 with the bound address, 0 on failure.
int32_t cvSockLocalAddr(CvSocket* record, CvIpv4Address out);
/// UDP: to the remembered peer, kCvSockFailed without one.
int32_t cvSockSend(CvSocket* record, const uint8_t* bytes, int32_t count);
/// TCP: the address is not used.
int32_t cvSockSendTo(CvSocket* record, const uint8_t* bytes, int32_t count,
                     const CvIpv4Address address, int32_t port);
int32_t cvSockRecv(CvSocket* record, uint8_t* bytes, int32_t count);
/// TCP: the sender is not stored.
int32_t cvSockRecvFrom(CvSocket* record, uint8_t* bytes, int32_t count, CvIpv4Address address,
                       int32_t* port);
/// UDP: 0.
int32_t cvSockAvailable(CvSocket* record);
/// TCP: kCvSockFailed.
int32_t cvSockPeek(CvSocket* record, CvIpv4Address address, int32_t* port);
int32_t cvSockBind(CvSocket* record, const CvIpv4Address address, int32_t port);
/// 1 listening, 0 on failure and for UDP.
int32_t cvSockListen(CvSocket* record, int32_t backlog);
/// TCP: 0 with a new record of the accepted connection, kCvSockWouldBlock or kCvSockFailed.
int32_t cvSockAccept(CvSocket* record, CvSocket** accepted, CvIpv4Address address, int32_t* port);

/// TCP only, kCvSockFailed for UDP.
int32_t cvSockGetNoDelay(CvSocket* record);
int32_t cvSockSetNoDelay(CvSocket* record, bool on);
int32_t cvSockGetLinger(CvSocket* record, int32_t* seconds);
int32_t cvSockSetLinger(CvSocket* record, bool on, int32_t seconds);

/// UDP only: 1 when set, 0 when the system refused it or the socket is TCP.
int32_t cvSockSetReuseAddr(CvSocket* record, bool on);
int32_t cvSockGetMulticastIf(CvSocket* record, CvIpv4Address out);
int32_t cvSockSetMulticastIf(CvSocket* record, const CvIpv4Address address);
/// The remembered time-to-live, 0 to 255; kCvSockFailed for TCP.
int32_t cvSockGetTtl(CvSocket* record);
/// `ttl` from 0 to 255.
int32_t cvSockSetTtl(CvSocket* record, int32_t ttl);
