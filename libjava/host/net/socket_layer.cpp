#include "libjava/host/net/socket_layer.h"

#include <cstring>

#include "libjava/kernel/vm/memory/allocator.h"

namespace {

constexpr int32_t kListening = 1;
constexpr int32_t kNotListening = 0;
constexpr int32_t kApplied = 1;
constexpr int32_t kNotApplied = 0;
constexpr int32_t kAddressKnown = 1;
constexpr int32_t kNoAddress = 0;
constexpr int32_t kNoPeerPort = 0;
constexpr int32_t kHighestTtl = 0xFF;

bool IsTcp(const CvSocket* record) {
    return record->kind == CvSocketKind::Tcp;
}

bool PortFits(int32_t port) {
    return port >= 0 && port <= kCvHighestPort;
}

CvSocket* NewRecord(CvSocketKind kind, int32_t handle) {
    auto* record = static_cast<CvSocket*>(cvMalloc(sizeof(CvSocket)));
    if (!record)
        return nullptr;
    std::memset(record, 0, sizeof(CvSocket));
    record->kind = kind;
    record->handle = handle;
    record->multicastTtl = kCvInitialMulticastTtl;
    return record;
}

void CloseSystemSocket(const CvSocket* record) {
    if (IsTcp(record))
        cvOsTcpClose(record->handle);
    else
        cvOsUdpClose(record->handle);
}

}  // namespace

CvSocket* cvSockCreate(CvSocketKind kind) {
    const int32_t handle = kind == CvSocketKind::Tcp ? cvOsTcpSocket() : cvOsUdpSocket();
    if (handle < 0)
        return nullptr;
    CvSocket* record = NewRecord(kind, handle);
    if (!record)
        cvOsTcpClose(handle);
    return record;
}

void cvSockClose(CvSocket* record) {
    CloseSystemSocket(record);
    cvFree(record);
}

CvHandle cvSockRegister(CvSocket* record) {
    const CvHandle handle = cvHandleNew<CvSocket, cvSockClose>(CvHandleKind::Socket, record);
    if (!handle)
        cvSockClose(record);
    return handle;
}

CvSocket* cvSockFind(int32_t fd) {
    return cvHandleFind<CvSocket>({fd}, CvHandleKind::Socket);
}

bool cvSockCloseHandle(int32_t fd) {
    auto* record = cvHandleTake<CvSocket>({fd}, CvHandleKind::Socket);
    if (!record)
        return false;
    cvSockClose(record);
    return true;
}

int32_t cvSockConnect(CvSocket* record, const CvIpv4Address address, int32_t port) {
    if (!PortFits(port))
        return kCvSockFailed;
    if (IsTcp(record))
        return cvOsTcpConnect(record->handle, address, port);
    std::memcpy(record->peerAddress, address, sizeof(CvIpv4Address));
    record->peerPort = port;
    return 0;
}

int32_t cvSockFinishConnect(CvSocket* record) {
    if (IsTcp(record))
        return cvTcpSocketIsConnectedPeer(record->handle);
    return record->peerPort != kNoPeerPort ? 0 : kCvSockFailed;
}

int32_t cvSockLocalPort(CvSocket* record) {
    return IsTcp(record) ? cvOsTcpLocalPort(record->handle) : cvOsUdpLocalPort(record->handle);
}

int32_t cvSockLocalAddr(CvSocket* record, CvIpv4Address out) {
    const int32_t result = IsTcp(record) ? cvOsTcpLocalAddr(record->handle, out)
                                         : cvOsUdpLocalAddr(record->handle, out);
    return result == 0 ? kAddressKnown : kNoAddress;
}

int32_t cvSockSend(CvSocket* record, const uint8_t* bytes, int32_t count) {
    if (IsTcp(record))
        return cvOsTcpSend(record->handle, bytes, count);
    if (record->peerPort == kNoPeerPort)
        return kCvSockFailed;
    return cvOsUdpSendTo(record->handle, bytes, count, record->peerAddress, record->peerPort);
}

int32_t cvSockSendTo(CvSocket* record, const uint8_t* bytes, int32_t count,
                     const CvIpv4Address address, int32_t port) {
    if (IsTcp(record))
        return cvOsTcpSend(record->handle, bytes, count);
    if (!PortFits(port))
        return kCvSockFailed;
    return cvOsUdpSendTo(record->handle, bytes, count, address, port);
}

int32_t cvSockRecv(CvSocket* record, uint8_t* bytes, int32_t count) {
    if (IsTcp(record))
        return cvOsTcpRecv(record->handle, bytes, count);
    return cvOsUdpRecvFrom(record->handle, bytes, count, nullptr, nullptr);
}

int32_t cvSockRecvFrom(CvSocket* record, uint8_t* bytes, int32_t count, CvIpv4Address address,
                       int32_t* port) {
    if (IsTcp(record))
        return cvOsTcpRecv(record->handle, bytes, count);
    return cvOsUdpRecvFrom(record->handle, bytes, count, address, port);
}

int32_t cvSockAvailable(CvSocket* record) {
    return IsTcp(record) ? cvOsTcpAvailable(record->handle) : 0;
}

int32_t cvSockPeek(CvSocket* record, CvIpv4Address address, int32_t* port) {
    return IsTcp(record) ? kCvSockFailed : cvOsUdpPeek(record->handle, address, port);
}

int32_t cvSockBind(CvSocket* record, const CvIpv4Address address, int32_t port) {
    if (!PortFits(port))
        return kCvSockFailed;
    return IsTcp(record) ? cvOsTcpBind(record->handle, address, port)
                         : cvOsUdpBind(record->handle, address, port);
}

int32_t cvSockListen(CvSocket* record, int32_t backlog) {
    if (!IsTcp(record))
        return kNotListening;
    return cvOsTcpListen(record->handle, backlog) == 0 ? kListening : kNotListening;
}

int32_t cvSockAccept(CvSocket* record, CvSocket** accepted, CvIpv4Address address, int32_t* port) {
    if (!IsTcp(record))
        return kCvSockFailed;
    const int32_t handle = cvOsTcpAccept(record->handle, address, port);
    if (handle < 0)
        return handle;
    *accepted = NewRecord(CvSocketKind::Tcp, handle);
    if (!*accepted) {
        cvOsTcpClose(handle);
        return kCvSockFailed;
    }
    return 0;
}

int32_t cvSockGetNoDelay(CvSocket* record) {
    return IsTcp(record) ? record->noDelay : kCvSockFailed;
}

int32_t cvSockSetNoDelay(CvSocket* record, bool on) {
    if (!IsTcp(record) || cvOsTcpSetNoDelay(record->handle, on) != 0)
        return kCvSockFailed;
    record->noDelay = on ? 1 : 0;
    return 0;
}

int32_t cvSockGetLinger(CvSocket* record, int32_t* seconds) {
    return IsTcp(record) ? cvOsTcpGetLinger(record->handle, seconds) : kCvSockFailed;
}

int32_t cvSockSetLinger(CvSocket* record, bool on, int32_t seconds) {
    return IsTcp(record) ? cvOsTcpSetLinger(record->handle, on, seconds) : kCvSockFailed;
}

int32_t cvSockSetReuseAddr(CvSocket* record, bool on) {
    if (IsTcp(record) || cvOsUdpSetReuseAddr(record->handle, on) != 0)
        return kNotApplied;
    return kApplied;
}

int32_t cvSockGetMulticastIf(CvSocket* record, CvIpv4Address out) {
    if (IsTcp(record))
        return kNotApplied;
    std::memcpy(out, record->multicastInterface, sizeof(CvIpv4Address));
    return kApplied;
}

int32_t cvSockSetMulticastIf(CvSocket* record, const CvIpv4Address address) {
    if (IsTcp(record) || cvOsUdpSetMulticastIf(record->handle, address) != 0)
        return kNotApplied;
    std::memcpy(record->multicastInterface, address, sizeof(CvIpv4Address));
    return kApplied;
}

int32_t cvSockGetTtl(CvSocket* record) {
    return IsTcp(record) ? kCvSockFailed : record->multicastTtl;
}

int32_t cvSockSetTtl(CvSocket* record, int32_t ttl) {
    if (IsTcp(record) || ttl < 0 || ttl > kHighestTtl ||
        cvOsUdpSetMulticastTtl(record->handle, ttl) != 0)
        return kNotApplied;
    record->multicastTtl = ttl;
    return kApplied;
}
