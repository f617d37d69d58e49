// The natives of java/net/PlainSocketImpl and of the socket streams over it, SocketInputStream
// and SocketOutputStream. Every socket is non-blocking: an operation that would block yields to
// the other Java threads and tries again, until the impl's time-out, if it has one, has passed.

#include "libjava/host/lang/java_fields.h"
#include "libjava/host/lang/string_text.h"
#include "libjava/host/net/java_sockets.h"
#include "libjava/kernel/vm/classes/member_lookup.h"
#include "libjava/kernel/vm/heap/objects.h"
#include "libjava/kernel/vm/natives/array_range.h"
#include "libjava/kernel/vm/natives/native_table.h"

namespace {

using Code = CvNativeRequestCode;

constexpr int32_t kEndOfStream = -1;
/// socketGetOption's answer for an option that is off, and for the any-address.
constexpr int32_t kOptionOff = -1;
constexpr int32_t kOptionOn = 1;

constexpr const char* kImplField = "impl";
constexpr const char* kImplDescriptor = "Ljava/net/PlainSocketImpl;";
constexpr const char* kLocalPortField = "localport";

/// The argument words of the natives, after the receiver: an address and a port (connect, bind),
/// the stream flag (create), the backlog (listen), the impl that takes a connection (accept), an
/// option, its switch and its value (the options), and an array, offset and length (transfers).
enum Argument : uint32_t {
    kAddressArgument = 1,
    kPortArgument = 2,
    kStreamArgument = 1,
    kBacklogArgument = 1,
    kAcceptingImplArgument = 1,
    kOptionArgument = 1,
    kOnArgument = 2,
    kValueArgument = 3,
    kArrayArgument = 1,
    kOffsetArgument = 2,
    kLengthArgument = 3,
};

/// The options of java.net.SocketOptions that the natives serve.
enum SocketOption : int32_t {
    kTcpNoDelay = 0x0001,
    kSoBindAddr = 0x000F,
    kSoLinger = 0x0080,
};

// Stores where a connection leads, and the local port the system chose when none was bound.
Code StoreConnected(CvNativeEnv& env, CvSocket* socket) {
    CvObject& impl = cvSockReceiver(env);
    if (uint32_t* field = cvObjectField(impl, kCvSockAddressField, kCvSockAddressDescriptor))
        *field = static_cast<uint32_t>(cvNativeArg(env, kAddressArgument));
    cvSockSetIntField(impl, kCvSockPortField, cvNativeIntArg(env, kPortArgument));
    if (cvSockIntField(impl, kLocalPortField) != 0)
        return Code::Returned;
    const int32_t localPort = cvSockLocalPort(socket);
    if (localPort < 0)
        return cvNativeThrow(env, CvLibraryException::SocketException);
    cvSockSetIntField(impl, kLocalPortField, localPort);
    return Code::Returned;
}

// The receiver's arguments for a transfer: the array and range of arguments 1 to 3, or the
// exception of a bad one.
struct Transfer {
    CvObject* array = nullptr;
    int32_t offset = 0;
    int32_t length = 0;
};

bool TransferArguments(CvNativeEnv& env, Transfer& transfer, Code& failure) {
    transfer.array = cvNativeObjectArg(env, kArrayArgument);
    transfer.offset = cvNativeIntArg(env, kOffsetArgument);
    transfer.length = cvNativeIntArg(env, kLengthArgument);
    if (!transfer.array) {
        failure = cvNativeThrow(env, CvVmException::NullPointerException);
        return false;
    }
    if (!cvRangeFits(transfer.offset, transfer.length, cvArrayLength(*transfer.array))) {
        failure = cvNativeThrow(env, CvVmException::ArrayIndexOutOfBoundsException);
        return false;
    }
    return true;
}

uint8_t* TransferBytes(const Transfer& transfer) {
    return reinterpret_cast<uint8_t*>(cvByteArrayData(*transfer.array)) + transfer.offset;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// java/net/PlainSocketImpl

CV_NATIVE(Java_java_net_PlainSocketImpl_initProto) {
    CvClass* threadClass = cvLibraryClass("java/lang/Thread");
    if (!threadClass || !cvFindMethod(*threadClass, "yield", "()V"))
        return cvNativeThrow(env, CvLibraryException::InternalError);
    return Code::Returned;
}

// Arguments: receiver, whether a stream (TCP) socket is wanted.
CV_NATIVE(Java_java_net_PlainSocketImpl_socketCreate) {
    return cvSockCreateFor(
        env, cvSockReceiver(env),
        cvNativeIntArg(env, kStreamArgument) ? CvSocketKind::Tcp : CvSocketKind::Udp);
}

// Arguments: receiver, address, port. The connection is waited for without a time-out.
CV_NATIVE(Java_java_net_PlainSocketImpl_socketConnect) {
    Code failure{};
    CvIpv4Address bytes;
    CvSocket* socket = cvSockReceiverAndAddress(env, kAddressArgument, bytes, failure);
    if (!socket)
        return failure;
    int32_t result = cvSockConnect(socket, bytes, cvNativeIntArg(env, kPortArgument));
    if (result == kCvSockWouldBlock) {
        auto attempt = [&env](Code& failure) -> int32_t {
            CvSocket* socket = cvSockReceiverSocket(env, failure);
            return socket ? cvSockFinishConnect(socket) : kCvSockFailed;
        };
        if (const Code code = cvSockWait(env, 0, attempt, result); code != Code::Returned)
            return code;
    }
    if (result < 0)
        return cvSockRaise(env, result);
    socket = cvSockReceiverSocket(env, failure);
    return socket ? StoreConnected(env, socket) : failure;
}

// Arguments: receiver, address, port.
CV_NATIVE(Java_java_net_PlainSocketImpl_socketBind) {
    Code failure{};
    CvIpv4Address bytes;
    CvSocket* socket = cvSockReceiverAndAddress(env, kAddressArgument, bytes, failure);
    if (!socket)
        return failure;
    int32_t port = cvNativeIntArg(env, kPortArgument);
    if (const int32_t result = cvSockBind(socket, bytes, port); result != 0)
        return cvSockRaise(env, result == kCvSockAddressInUse ? result : kCvSockFailed);
    if (port == 0 && (port = cvSockLocalPort(socket)) < 0)
        return cvNativeThrow(env, CvLibraryException::SocketException);
    CvObject& impl = cvSockReceiver(env);
    if (uint32_t* field = cvObjectField(impl, kCvSockAddressField, kCvSockAddressDescriptor))
        *field = static_cast<uint32_t>(cvNativeArg(env, kAddressArgument));
    cvSockSetIntField(impl, kLocalPortField, port);
    return Code::Returned;
}

// Arguments: receiver, backlog.
CV_NATIVE(Java_java_net_PlainSocketImpl_socketListen) {
    Code failure{};
    CvSocket* socket = cvSockReceiverSocket(env, failure);
    if (!socket)
        return failure;
    if (!cvSockListen(socket, cvNativeIntArg(env, kBacklogArgument)))
        return cvNativeThrow(env, CvLibraryException::SocketException);
    return Code::Returned;
}

// Arguments: receiver, the SocketImpl that takes the connection.
CV_NATIVE(Java_java_net_PlainSocketImpl_socketAccept) {
    const auto target = [&env]() -> CvObject* {
        CvObject* impl = cvNativeObjectArg(env, kAcceptingImplArgument);
        return impl && cvSockObjectField(*impl, kCvSockAddressField, kCvSockAddressDescriptor)
                   ? impl
                   : nullptr;
    };
    if (!target())
        return cvNativeThrow(env, CvVmException::NullPointerException);
    CvSocket* accepted = nullptr;
    CvIpv4Address peer = {};
    int32_t peerPort = 0;
    auto attempt = [&](Code& failure) -> int32_t {
        CvSocket* socket = cvSockReceiverSocket(env, failure);
        return socket ? cvSockAccept(socket, &accepted, peer, &peerPort) : kCvSockFailed;
    };
    int32_t result = 0;
    const int32_t timeout = cvSockIntField(cvSockReceiver(env), kCvSockTimeoutField);
    if (const Code code = cvSockWait(env, timeout, attempt, result); code != Code::Returned)
        return code;
    if (result < 0)
        return cvNativeThrow(env, CvLibraryException::SocketException);
    CvObject* impl = target();
    CvObject* descriptorObject = impl ? cvSockDescriptorObject(*impl) : nullptr;
    int32_t* word = descriptorObject ? cvSockDescriptorWord(*descriptorObject) : nullptr;
    if (!word) {
        cvSockClose(accepted);
        return cvNativeThrow(env, CvVmException::NullPointerException);
    }
    const CvHandle handle = cvSockRegister(accepted);
    if (!handle)
        return cvNativeThrow(env, CvLibraryException::SocketException);
    *word = handle.word;
    cvSockSetIntField(*impl, kCvSockPortField, peerPort);
    cvSockStoreAddress(*cvSockObjectField(*impl, kCvSockAddressField, kCvSockAddressDescriptor),
                       peer);
    cvSockSetIntField(*impl, kLocalPortField, cvSockIntField(cvSockReceiver(env), kLocalPortField));
    return Code::Returned;
}

CV_NATIVE(Java_java_net_PlainSocketImpl_socketAvailable) {
    Code failure{};
    CvSocket* socket = cvSockReceiverSocket(env, failure);
    if (!socket)
        return failure;
    const int32_t available = cvSockAvailable(socket);
    if (available < 0)
        return cvNativeThrow(env, CvLibraryException::SocketException);
    return cvNativeReturnInt(env, available);
}

CV_NATIVE(Java_java_net_PlainSocketImpl_socketClose) {
    if (!cvSockCloseOf(cvSockReceiver(env)))
        return cvNativeThrow(env, CvLibraryException::SocketException);
    return Code::Returned;
}

CV_NATIVE(Java_java_net_PlainSocketImpl_finalize) {
    cvSockFinalize(cvSockReceiver(env));
    return Code::Returned;
}

// Arguments: receiver, option.
CV_NATIVE(Java_java_net_PlainSocketImpl_socketGetOption) {
    Code failure{};
    CvSocket* socket = cvSockReceiverSocket(env, failure);
    if (!socket)
        return failure;
    switch (cvNativeIntArg(env, kOptionArgument)) {
    case kTcpNoDelay: {
        const int32_t noDelay = cvSockGetNoDelay(socket);
        if (noDelay < 0)
            break;
        return cvNativeReturnInt(env, noDelay ? kOptionOn : kOptionOff);
    }
    case kSoBindAddr: {
        CvIpv4Address bound = {};
        if (!cvSockLocalAddr(socket, bound))
            break;
        const int32_t address = cvSockAddressInt(bound);
        return cvNativeReturnInt(env, address == 0 ? kOptionOff : address);
    }
    case kSoLinger: {
        int32_t seconds = 0;
        const int32_t lingering = cvSockGetLinger(socket, &seconds);
        if (lingering < 0)
            break;
        return cvNativeReturnInt(env, lingering == kCvLingerOn ? seconds : kOptionOff);
    }
    default: break;
    }
    return cvNativeThrow(env, CvLibraryException::SocketException);
}

// Arguments: receiver, option, on, value (an Integer for SO_LINGER).
CV_NATIVE(Java_java_net_PlainSocketImpl_socketSetOption) {
    Code failure{};
    CvSocket* socket = cvSockReceiverSocket(env, failure);
    if (!socket)
        return failure;
    const bool on = cvNativeIntArg(env, kOnArgument) != 0;
    int32_t result = kCvSockFailed;
    switch (cvNativeIntArg(env, kOptionArgument)) {
    case kTcpNoDelay: result = cvSockSetNoDelay(socket, on); break;
    case kSoLinger: {
        if (!on) {
            result = cvSockSetLinger(socket, false, 0);
            break;
        }
        CvObject* value = cvNativeObjectArg(env, kValueArgument);
        if (value)
            result =
                cvSockSetLinger(socket, true, cvSockIntField(*value, kCvSockIntegerValueField));
        break;
    }
    default: break;
    }
    if (result != 0)
        return cvNativeThrow(env, CvLibraryException::SocketException);
    return Code::Returned;
}

// ---------------------------------------------------------------------------------------------
// java/net/SocketInputStream and java/net/SocketOutputStream: the socket is the one of the
// stream's own FileDescriptor, which it shares with its impl.

// Arguments: receiver, array, offset, length. A length of 0 reads nothing and answers 0.
CV_NATIVE(Java_java_net_SocketInputStream_socketRead) {
    Transfer transfer;
    Code failure{};
    if (!TransferArguments(env, transfer, failure))
        return failure;
    CvObject* impl = cvSockObjectField(cvSockReceiver(env), kImplField, kImplDescriptor);
    if (!impl)
        return cvNativeThrow(env, CvVmException::NullPointerException);
    if (transfer.length == 0)
        return cvNativeReturnInt(env, 0);
    auto attempt = [&env](Code& failure) -> int32_t {
        Transfer transfer;
        if (!TransferArguments(env, transfer, failure))
            return kCvSockFailed;
        CvSocket* socket = cvSockReceiverSocket(env, failure);
        if (!socket)
            return kCvSockFailed;
        return cvSockRecv(socket, TransferBytes(transfer), transfer.length);
    };
    int32_t count = 0;
    if (const Code code =
            cvSockWait(env, cvSockIntField(*impl, kCvSockTimeoutField), attempt, count);
        code != Code::Returned)
        return code;
    if (count < 0)
        return cvNativeThrow(env, CvLibraryException::SocketException);
    return cvNativeReturnInt(env, count == 0 ? kEndOfStream : count);
}

// Arguments: receiver, array, offset, length. Sends it all, yielding while the socket is full.
CV_NATIVE(Java_java_net_SocketOutputStream_socketWrite) {
    int32_t sent = 0;
    for (;;) {
        Transfer transfer;
        Code failure{};
        if (!TransferArguments(env, transfer, failure))
            return failure;
        CvSocket* socket = cvSockReceiverSocket(env, failure);
        if (!socket)
            return failure;
        const int32_t left = transfer.length - sent;
        if (left == 0)
            return Code::Returned;
        const int32_t result = cvSockSend(socket, TransferBytes(transfer) + sent, left);
        if (result == kCvSockFailed)
            return cvNativeThrow(env, CvLibraryException::SocketException);
        if (result > 0)
            sent += result;
        if (sent == transfer.length)
            return Code::Returned;
        if (cvNativeYield(env) != Code::Returned)
            return Code::ExceptionPending;
    }
}
