#pragma once
// What the java.net natives share: the fields of the library's socket objects, addresses as Java
// ints, the exceptions of the socket layer's answers, and the wait that yields to other Java
// threads while a socket would block.

#include <cstdint>

#include "libjava/host/io/path_text.h"
#include "libjava/host/lang/native_results.h"
#include "libjava/host/net/socket_layer.h"
#include "libjava/kernel/vm/host_calls.h"

/// IPv4, as InetAddress.family and InetAddressImpl.getInetFamily name it.
inline constexpr int32_t kCvInetFamily = 2;

// The fields that the natives of both kinds of socket name: of the impls, of their packets and of
// InetAddress, and java.lang.Integer's value, in which some options arrive.
inline constexpr const char* kCvSockAddressField = "address";
inline constexpr const char* kCvSockAddressDescriptor = "Ljava/net/InetAddress;";
inline constexpr const char* kCvSockPortField = "port";
inline constexpr const char* kCvSockTimeoutField = "timeout";
inline constexpr const char* kCvSockFamilyField = "family";
inline constexpr const char* kCvSockIntegerValueField = "value";

/// The object whose native is running: its impl.
CvObject& cvSockReceiver(CvNativeEnv& env);
/// The receiver's socket; null, with `failure` the SocketException raised, when it has none.
CvSocket* cvSockReceiverSocket(CvNativeEnv& env, CvNativeRequestCode& failure);
/// The receiver's socket and, in `address`, the InetAddress of argument `index`; null, with
/// `failure` the exception raised, for a null InetAddress (NullPointerException) or a receiver
/// without a socket (SocketException).
CvSocket* cvSockReceiverAndAddress(CvNativeEnv& env, uint32_t index, CvIpv4Address address,
                                   CvNativeRequestCode& failure);

/// The FileDescriptor in an object's field `fd`; null when the field is null or absent.
CvObject* cvSockDescriptorObject(CvObject& owner);
/// The `fd` word of a FileDescriptor; null when absent.
int32_t* cvSockDescriptorWord(CvObject& descriptorObject);
/// The socket named by the FileDescriptor of `owner`'s field `fd`; null when there is none.
CvSocket* cvSockOf(CvObject& owner);

/// Makes a socket of `kind` the one of `owner`'s FileDescriptor; SocketException when it has
/// none or no socket can be had.
CvNativeRequestCode cvSockCreateFor(CvNativeEnv& env, CvObject& owner, CvSocketKind kind);
/// Closes the socket of `owner`'s FileDescriptor once: the descriptor's word goes back to 0, so
/// that nothing, the streams and the finaliser included, reaches a number that the system may
/// since have given to another socket. False when there was none.
bool cvSockCloseOf(CvObject& owner);
/// What a finaliser does: closes the socket, if any, and sets `owner`'s field `fd` to null.
void cvSockFinalize(CvObject& owner);

/// An int field of an object; 0 when it has none.
int32_t cvSockIntField(CvObject& object, const char* name);
void cvSockSetIntField(CvObject& object, const char* name, int32_t value);
/// A reference field's object; null when null or absent.
CvObject* cvSockObjectField(CvObject& object, const char* name, const char* descriptor);

/// An InetAddress's `address` as the socket layer's 4 bytes, the int's high byte first, and back.
void cvSockAddressBytes(int32_t address, CvIpv4Address out);
int32_t cvSockAddressInt(const CvIpv4Address address);
/// Makes `inetAddress` the IPv4 address `address`.
void cvSockStoreAddress(CvObject& inetAddress, const CvIpv4Address address);

/// Raises the exception of a failed socket-layer answer: BindException, ConnectException,
/// NoRouteToHostException, else SocketException.
CvNativeRequestCode cvSockRaise(CvNativeEnv& env, int32_t result);

/// Tries `attempt` until its answer is not kCvSockWouldBlock, yielding between tries, and raises
/// InterruptedIOException once `timeoutMs` (0: none) has passed. An attempt is called as
/// attempt(failure) and answers the socket layer's answer, or sets `failure` to what the native
/// must answer now (an exception it raised); it reads its objects afresh each time, since a yield
/// may move them or let another thread close the socket. Answers Returned with `answer`, or the
/// code of the exception that ended the wait.
template <typename Attempt>
[[nodiscard]] CvNativeRequestCode cvSockWait(CvNativeEnv& env, int32_t timeoutMs, Attempt&& attempt,
                                             int32_t& answer) {
    const uint32_t start = cvOsGetTickCount();
    for (;;) {
        CvNativeRequestCode failure = CvNativeRequestCode::Returned;
        answer = attempt(failure);
        if (failure != CvNativeRequestCode::Returned)
            return failure;
        if (answer != kCvSockWouldBlock)
            return CvNativeRequestCode::Returned;
        if (cvNativeYield(env) != CvNativeRequestCode::Returned)
            return CvNativeRequestCode::ExceptionPending;
        if (timeoutMs > 0 && cvOsGetTickCount() - start >= static_cast<uint32_t>(timeoutMs))
            return cvNativeThrow(env, CvLibraryException::InterruptedIOException);
    }
}
