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

constexpr uint32_t kByteMask = 0xFF;

constexpr const char* kBufField = "buf";
constexpr const char* kBufDescriptor = "[B";
constexpr const char* kLengthField = "length";
constexpr const char* kLocalPortField = "localPort";
constexpr const char* kInetAddressClass = "java/net/InetAddress";

/// The argument words of the natives, after the receiver: a port and an address (bind), a packet
/// (send, receive), the InetAddress that peek fills, the time-to-live, and an option and its
/// value.
enum Argument : uint32_t {
    kPortArgument = 1,
    kAddressArgument = 2,
    kPacketArgument = 1,
    kSenderArgument = 1,
    kTtlArgument = 1,
    kOptionArgument = 1,
    kValueArgument = 2,
};

/// The options of java.net.SocketOptions that the natives serve.
enum DatagramOption : int32_t {
    kSoReuseAddr = 0x0004,
    kSoBindAddr = 0x000F,
    kIpMulticastIf = 0x0010,
};

/// A packet's buffer and length, checked against each other before every attempt: a length
/// beyond the buffer would send or overwrite bytes that are not the packet's.
struct Packet {
    CvObject* object = nullptr;
    CvObject* buf = nullptr;
    int32_t length = 0;
};

bool PacketArgument(CvNativeEnv& env, Packet& packet, Code& failure) {
    packet.object = cvNativeObjectArg(env, kPacketArgument);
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

int32_t Timeout(CvNativeEnv& env) {
    return cvSockIntField(cvSockReceiver(env), kCvSockTimeoutField);
}

}  // namespace

CV_NATIVE(Java_java_net_PlainDatagramSocketImpl_datagramSocketCreate) {
    return cvSockCreateFor(env, cvSockReceiver(env), CvSocketKind::Udp);
}

// Arguments: receiver, port, address.
CV_NATIVE(Java_java_net_PlainDatagramSocketImpl_bind) {
    Code failure{};
    CvIpv4Address bytes;
    CvSocket* socket = cvSockReceiverAndAddress(env, kAddressArgument, bytes, failure);
    if (!socket)
        return failure;
    if (const int32_t result = cvSockBind(socket, bytes, cvNativeIntArg(env, kPortArgument));
        result != 0)
        return cvSockRaise(env, result == kCvSockAddressInUse ? result : kCvSockFailed);
    const int32_t localPort = cvSockLocalPort(socket);
    if (localPort < 0)
        return cvNativeThrow(env, CvLibraryException::SocketException);
    cvSockSetIntField(cvSockReceiver(env), kLocalPortField, localPort);
    return Code::Returned;
}

// Arguments: receiver, packet. Waits without a time-out while the socket cannot send.
CV_NATIVE(Java_java_net_PlainDatagramSocketImpl_send) {
    auto attempt = [&env](Code& failure) -> int32_t {
        Packet packet;
        if (!PacketArgument(env, packet, failure))
            return kCvSockFailed;
        CvObject* address =
            cvSockObjectField(*packet.object, kCvSockAddressField, kCvSockAddressDescriptor);
        if (!address) {
            failure = cvNativeThrow(env, CvVmException::NullPointerException);
            return kCvSockFailed;
        }
        CvSocket* socket = cvSockReceiverSocket(env, failure);
        if (!socket)
            return kCvSockFailed;
        CvIpv4Address bytes;
        cvSockAddressBytes(cvSockIntField(*address, kCvSockAddressField), bytes);
        return cvSockSendTo(socket, PacketBytes(packet), packet.length, bytes,
                            cvSockIntField(*packet.object, kCvSockPortField));
    };
    int32_t sent = 0;
    if (const Code code = cvSockWait(env, 0, attempt, sent); code != Code::Returned)
        return code;
    CvObject& packet = *cvNativeObjectArg(env, kPacketArgument);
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
        CvSocket* socket = cvSockReceiverSocket(env, failure);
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
    cvSockStoreAddress(*address.get(), sender);
    CvObject& packet = *cvNativeObjectArg(env, kPacketArgument);
    cvSockSetIntField(packet, kCvSockPortField, senderPort);
    cvSockSetIntField(packet, kLengthField, count);
    if (uint32_t* field = cvObjectField(packet, kCvSockAddressField, kCvSockAddressDescriptor))
        *field = address.offset;
    return Code::Returned;
}

// Arguments: receiver, the InetAddress that takes the sender's address. Answers its port.
CV_NATIVE(Java_java_net_PlainDatagramSocketImpl_peek) {
    if (!cvNativeObjectArg(env, kSenderArgument))
        return cvNativeThrow(env, CvVmException::NullPointerException);
    CvIpv4Address sender = {};
    int32_t senderPort = 0;
    auto attempt = [&](Code& failure) -> int32_t {
        CvSocket* socket = cvSockReceiverSocket(env, failure);
        return socket ? cvSockPeek(socket, sender, &senderPort) : kCvSockFailed;
    };
    int32_t result = 0;
    if (const Code code = cvSockWait(env, Timeout(env), attempt, result); code != Code::Returned)
        return code;
    if (result < 0)
        return cvNativeThrow(env, CvLibraryException::SocketException);
    cvSockStoreAddress(*cvNativeObjectArg(env, kSenderArgument), sender);
    return cvNativeReturnInt(env, senderPort);
}

// Arguments: receiver, the time-to-live as a byte. A byte holds 0 to 255 here, as the network
// counts it, so 128 and above stay what they are.
CV_NATIVE(Java_java_net_PlainDatagramSocketImpl_setTTL) {
    Code failure{};
    CvSocket* socket = cvSockReceiverSocket(env, failure);
    if (!socket)
        return failure;
    const auto ttl =
        static_cast<int32_t>(static_cast<uint32_t>(cvNativeIntArg(env, kTtlArgument)) & kByteMask);
    if (!cvSockSetTtl(socket, ttl))
        return cvNativeThrow(env, CvLibraryException::SocketException);
    return Code::Returned;
}

// Answers the time-to-live as the byte that setTTL took.
CV_NATIVE(Java_java_net_PlainDatagramSocketImpl_getTTL) {
    Code failure{};
    CvSocket* socket = cvSockReceiverSocket(env, failure);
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
    CvSocket* socket = cvSockReceiverSocket(env, failure);
    if (!socket)
        return failure;
    CvIpv4Address address = {};
    int32_t known = 0;
    switch (cvNativeIntArg(env, kOptionArgument)) {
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
    CvObject* value = cvNativeObjectArg(env, kValueArgument);
    if (!value)
        return cvNativeThrow(env, CvVmException::NullPointerException);
    Code failure{};
    CvSocket* socket = cvSockReceiverSocket(env, failure);
    if (!socket)
        return failure;
    int32_t applied = 0;
    switch (cvNativeIntArg(env, kOptionArgument)) {
    case kSoReuseAddr:
        applied = cvSockSetReuseAddr(socket, cvSockIntField(*value, kCvSockIntegerValueField) != 0);
        break;
    case kIpMulticastIf: {
        CvIpv4Address address;
        cvSockAddressBytes(cvSockIntField(*value, kCvSockAddressField), address);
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
    if (!cvSockCloseOf(cvSockReceiver(env)))
        return cvNativeThrow(env, CvLibraryException::SocketException);
    return Code::Returned;
}

CV_NATIVE(Java_java_net_PlainDatagramSocketImpl_finalize) {
    cvSockFinalize(cvSockReceiver(env));
    return Code::Returned;
}
