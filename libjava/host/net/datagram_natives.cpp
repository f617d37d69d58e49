// The natives of java/net/PlainDatagramSocketImpl: UDP sockets, their packets and the options
// of multicast sockets. Receiving and peeking yield while no datagram waits, up to the impl's
// time-out; joining a multicast group is not offered.

#include "libjava/host/lang/java_fields.h"
#include "libjava/host/lang/string_text.h"
#include "libjava/host/net/java_sockets.h"
#include "libjava/kernel/vm/heap/objects.h"
#include "libjava/kernel/vm/natives/native_table.h"

namespace {

using Code = CvNativeRequestCode;

constexpr uint32_t kReceiver = 0;
constexpr uint32_t kByteMask = 0xFF;

constexpr const char* kBufField = "buf";
constexpr const char* kBufDescriptor = "[B";
constexpr const char* kLengthField = "length";
constexpr const char* kAddressField = "address";
constexpr const char* kAddressDescriptor = "Ljava/net/InetAddress;";
constexpr const char* kPortField = "port";
constexpr const char* kLocalPortField = "localPort";
constexpr const char* kTimeoutField = "timeout";
constexpr const char* kFamilyField = "family";
constexpr const char* kIntegerValueField = "value";
constexpr const char* kInetAddressClass = "java/net/InetAddress";

/// The options of java.net.SocketOptions that the natives serve.
enum DatagramOption : int32_t {
    kSoReuseAddr = 0x0004,
    kSoBindAddr = 0x000F,
    kIpMulticastIf = 0x0010,
};

CvObject& Receiver(CvNativeEnv& env) {
    return *cvNativeObjectArg(env, kReceiver);
}

CvSocket* ReceiverSocket(CvNativeEnv& env, Code& failure) {
    CvSocket* socket = cvSockOf(Receiver(env));
    if (!socket)
        failure = cvNativeThrow(env, CvLibraryException::SocketException);
    return socket;
}

/// A packet's buffer and length, checked against each other before every attempt: a length
/// beyond the buffer would send or overwrite bytes that are not the packet's.
struct Packet {
    CvObject* object = nullptr;
    CvObject* buf = nullptr;
    int32_t length = 0;
};

bool PacketArgument(CvNativeEnv& env, Packet& packet, Code& failure) {
    packet.object = cvNativeObjectArg(env, 1);
    packet.buf =
        packet.object ? cvSockObjectField(*packet.object, kBufField, kBufDescriptor) : nullptr;
    if (!packet.buf) {
        failure = cvNativeThrow(env, CvVmException::NullPointerException);
        return false;
    }
    packet.length = cvSockIntField(*packet.object, kLengthField);
    if (packet.length < 0 || packet.length > cvArrayLength(*packet.buf)) {
        failure = cvNativeThrow(env, CvVmException::ArrayIndexOutOfBoundsException);
        return false;
    }
    return true;
}

uint8_t* PacketBytes(const Packet& packet) {
    return reinterpret_cast<uint8_t*>(cvByteArrayData(*packet.buf));
}

void StoreAddress(CvObject& inetAddress, const CvIpv4Address address) {
    cvSockSetIntField(inetAddress, kFamilyField, kCvInetFamily);
    cvSockSetIntField(inetAddress, kAddressField, cvSockAddressInt(address));
}

int32_t Timeout(CvNativeEnv& env) {
    return cvSockIntField(Receiver(env), kTimeoutField);
}

}  // namespace

CV_NATIVE(Java_java_net_PlainDatagramSocketImpl_datagramSocketCreate) {
    return cvSockCreateFor(env, Receiver(env), CvSocketKind::Udp);
}

// Arguments: receiver, port, address.
CV_NATIVE(Java_java_net_PlainDatagramSocketImpl_bind) {
    CvObject* address = cvNativeObjectArg(env, 2);
    if (!address)
        return cvNativeThrow(env, CvVmException::NullPointerException);
    Code failure{};
    CvSocket* socket = ReceiverSocket(env, failure);
    if (!socket)
        return failure;
    CvIpv4Address bytes;
    cvSockAddressBytes(cvSockIntField(*address, kAddressField), bytes);
    if (const int32_t result = cvSockBind(socket, bytes, cvNativeIntArg(env, 1)); result != 0)
        return cvSockRaise(env, result == kCvSockAddressInUse ? result : kCvSockFailed);
    const int32_t localPort = cvSockLocalPort(socket);
    if (localPort < 0)
        return cvNativeThrow(env, CvLibraryException::SocketException);
    cvSockSetIntField(Receiver(env), kLocalPortField, localPort);
    return Code::Returned;
}

// Arguments: receiver, packet. Waits without a time-out while the socket cannot send.
CV_NATIVE(Java_java_net_PlainDatagramSocketImpl_send) {
    auto attempt = [&env](Code& failure) -> int32_t {
        Packet packet;
        if (!PacketArgument(env, packet, failure))
            return kCvSockFailed;
        CvObject* address = cvSockObjectField(*packet.object, kAddressField, kAddressDescriptor);
        if (!address) {
            failure = cvNativeThrow(env, CvVmException::NullPointerException);
            return kCvSockFailed;
        }
        CvSocket* socket = ReceiverSocket(env, failure);
        if (!socket)
            return kCvSockFailed;
        CvIpv4Address bytes;
        cvSockAddressBytes(cvSockIntField(*address, kAddressField), bytes);
        return cvSockSendTo(socket, PacketBytes(packet), packet.length, bytes,
                            cvSockIntField(*packet.object, kPortField));
    };
    int32_t sent = 0;
    if (const Code code = cvSockWait(env, 0, attempt, sent); code != Code::Returned)
        return code;
    CvObject& packet = *cvNativeObjectArg(env, 1);
    cvSockSetIntField(packet, kLengthField, sent < 0 ? 0 : sent);
    if (sent < 0)
        return cvNativeThrow(env, CvLibraryException::SocketException);
    return Code::Returned;
}

// Arguments: receiver, packet. The packet's length becomes the count received, and its address
// a new InetAddress of the sender.
CV_NATIVE(Java_java_net_PlainDatagramSocketImpl_receive) {
    CvIpv4Address sender = {};
    int32_t senderPort = 0;
    auto attempt = [&](Code& failure) -> int32_t {
        Packet packet;
        if (!PacketArgument(env, packet, failure))
            return kCvSockFailed;
        CvSocket* socket = ReceiverSocket(env, failure);
        if (!socket)
            return kCvSockFailed;
        return cvSockRecvFrom(socket, PacketBytes(packet), packet.length, sender, &senderPort);
    };
    int32_t count = 0;
    if (const Code code = cvSockWait(env, Timeout(env), attempt, count); code != Code::Returned)
        return code;
    if (count < 0)
        return cvNativeThrow(env, CvLibraryException::SocketException);
    CvClass* addressClass = cvLibraryClass(kInetAddressClass);
    if (!addressClass)
        return cvNativeThrow(env, CvLibraryException::InternalError);
    const CvRef<CvObject> address = cvNativeNewObject(env, addressClass, 0, nullptr);
    if (!address)
        return Code::ExceptionPending;
    StoreAddress(*address.get(), sender);
    CvObject& packet = *cvNativeObjectArg(env, 1);
    cvSockSetIntField(packet, kPortField, senderPort);
    cvSockSetIntField(packet, kLengthField, count);
    if (uint32_t* field = cvObjectField(packet, kAddressField, kAddressDescriptor))
        *field = address.offset;
    return Code::Returned;
}

// Arguments: receiver, the InetAddress that takes the sender's address. Answers its port.
CV_NATIVE(Java_java_net_PlainDatagramSocketImpl_peek) {
    if (!cvNativeObjectArg(env, 1))
        return cvNativeThrow(env, CvVmException::NullPointerException);
    CvIpv4Address sender = {};
    int32_t senderPort = 0;
    auto attempt = [&](Code& failure) -> int32_t {
        CvSocket* socket = ReceiverSocket(env, failure);
        return socket ? cvSockPeek(socket, sender, &senderPort) : kCvSockFailed;
    };
    int32_t result = 0;
    if (const Code code = cvSockWait(env, Timeout(env), attempt, result); code != Code::Returned)
        return code;
    if (result < 0)
        return cvNativeThrow(env, CvLibraryException::SocketException);
    StoreAddress(*cvNativeObjectArg(env, 1), sender);
    return cvNativeReturnInt(env, senderPort);
}

// Arguments: receiver, the time-to-live as a byte. A byte holds 0 to 255 here, as the network
// counts it, so 128 and above stay what they are.
CV_NATIVE(Java_java_net_PlainDatagramSocketImpl_setTTL) {
    Code failure{};
    CvSocket* socket = ReceiverSocket(env, failure);
    if (!socket)
        return failure;
    const auto ttl =
        static_cast<int32_t>(static_cast<uint32_t>(cvNativeIntArg(env, 1)) & kByteMask);
    if (!cvSockSetTtl(socket, ttl))
        return cvNativeThrow(env, CvLibraryException::SocketException);
    return Code::Returned;
}

// Answers the time-to-live as the byte that setTTL took.
CV_NATIVE(Java_java_net_PlainDatagramSocketImpl_getTTL) {
    Code failure{};
    CvSocket* socket = ReceiverSocket(env, failure);
    if (!socket)
        return failure;
    const int32_t ttl = cvSockGetTtl(socket);
    if (ttl < 0)
        return cvNativeThrow(env, CvLibraryException::SocketException);
    return cvNativeReturnInt(env, static_cast<int8_t>(ttl));
}

CV_NATIVE(Java_java_net_PlainDatagramSocketImpl_join) {
    return cvNativeThrow(env, CvLibraryException::SocketException);
}

CV_NATIVE(Java_java_net_PlainDatagramSocketImpl_leave) {
    return cvNativeThrow(env, CvLibraryException::SocketException);
}

// Arguments: receiver, option.
CV_NATIVE(Java_java_net_PlainDatagramSocketImpl_socketGetOption) {
    Code failure{};
    CvSocket* socket = ReceiverSocket(env, failure);
    if (!socket)
        return failure;
    CvIpv4Address address = {};
    int32_t known = 0;
    switch (cvNativeIntArg(env, 1)) {
    case kSoBindAddr: known = cvSockLocalAddr(socket, address); break;
    case kIpMulticastIf: known = cvSockGetMulticastIf(socket, address); break;
    default: break;
    }
    if (!known)
        return cvNativeThrow(env, CvLibraryException::SocketException);
    return cvNativeReturnInt(env, cvSockAddressInt(address));
}

// Arguments: receiver, option, value: an Integer for SO_REUSEADDR, an InetAddress for
// IP_MULTICAST_IF. An option that the system refuses raises SocketException.
CV_NATIVE(Java_java_net_PlainDatagramSocketImpl_socketSetOption) {
    CvObject* value = cvNativeObjectArg(env, 2);
    if (!value)
        return cvNativeThrow(env, CvVmException::NullPointerException);
    Code failure{};
    CvSocket* socket = ReceiverSocket(env, failure);
    if (!socket)
        return failure;
    int32_t applied = 0;
    switch (cvNativeIntArg(env, 1)) {
    case kSoReuseAddr:
        applied = cvSockSetReuseAddr(socket, cvSockIntField(*value, kIntegerValueField) != 0);
        break;
    case kIpMulticastIf: {
        CvIpv4Address address;
        cvSockAddressBytes(cvSockIntField(*value, kAddressField), address);
        applied = cvSockSetMulticastIf(socket, address);
        break;
    }
    default: break;
    }
    if (!applied)
        return cvNativeThrow(env, CvLibraryException::SocketException);
    return Code::Returned;
}

CV_NATIVE(Java_java_net_PlainDatagramSocketImpl_datagramSocketClose) {
    if (!cvSockCloseOf(Receiver(env)))
        return cvNativeThrow(env, CvLibraryException::SocketException);
    return Code::Returned;
}

CV_NATIVE(Java_java_net_PlainDatagramSocketImpl_finalize) {
    cvSockFinalize(Receiver(env));
    return Code::Returned;
}
