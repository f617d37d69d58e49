/*
 * Links Java socket objects to the socket layer through fields found by name and descriptor. A
 * socket is reached in two steps: the owner's `fd` refers to a FileDescriptor, whose own int `fd`
 * holds the handle word of a registered socket. Creating a socket writes that word and closing
 * resets it, so everything that shares the FileDescriptor sees the change. The other helpers
 * convert addresses and turn socket-layer results into Java exceptions.
 */
#include "libjava/host/net/java_sockets.h"

#include "libjava/host/lang/java_fields.h"
#include "libjava/kernel/vm/heap/objects.h"

namespace {

// Names two different fields, told apart by descriptor: the owner's reference and the
// FileDescriptor's int.
constexpr const char* kDescriptorField = "fd";
constexpr const char* kDescriptorObjectDescriptor = "Ljava/io/FileDescriptor;";
constexpr uint32_t kBitsPerByte = 8;
constexpr uint32_t kReceiver = 0;

}  // namespace

CvObject* cvSockDescriptorObject(CvObject& owner) {
    const uint32_t* field = cvObjectField(owner, kDescriptorField, kDescriptorObjectDescriptor);
    return field ? cvObjectAt(*field) : nullptr;
}

// The result points into the object itself, so fetch it again after a yield, which may move
// objects.
int32_t* cvSockDescriptorWord(CvObject& descriptorObject) {
    return reinterpret_cast<int32_t*>(cvObjectField(descriptorObject, kDescriptorField, "I"));
}

CvSocket* cvSockOf(CvObject& owner) {
    CvObject* descriptorObject = cvSockDescriptorObject(owner);
    const int32_t* word = descriptorObject ? cvSockDescriptorWord(*descriptorObject) : nullptr;
    return word ? cvSockFind(*word) : nullptr;
}

CvNativeRequestCode cvSockCreateFor(CvNativeEnv& env, CvObject& owner, CvSocketKind kind) {
    CvObject* descriptorObject = cvSockDescriptorObject(owner);
    int32_t* word = descriptorObject ? cvSockDescriptorWord(*descriptorObject) : nullptr;
    // Checked before a socket is made, so an owner without a FileDescriptor costs none.
    if (!word)
        return cvNativeThrow(env, CvLibraryException::SocketException);
    CvSocket* socket = cvSockCreate(kind);
    const CvHandle handle = socket ? cvSockRegister(socket) : CvHandle{};
    if (!handle)
        return cvNativeThrow(env, CvLibraryException::SocketException);
    *word = handle.word;
    return CvNativeRequestCode::Returned;
}

bool cvSockCloseOf(CvObject& owner) {
    CvObject* descriptorObject = cvSockDescriptorObject(owner);
    int32_t* word = descriptorObject ? cvSockDescriptorWord(*descriptorObject) : nullptr;
    // The word is cleared only once the close has succeeded; on failure it keeps its value.
    if (!word || !cvSockCloseHandle(*word))
        return false;
    *word = 0;
    return true;
}

// The close must come first, because it finds the socket through the very field that is cleared
// next. Its result is ignored, since the socket may have been closed before.
void cvSockFinalize(CvObject& owner) {
    (void)cvSockCloseOf(owner);
    if (uint32_t* field = cvObjectField(owner, kDescriptorField, kDescriptorObjectDescriptor))
        *field = 0;
}

int32_t cvSockIntField(CvObject& object, const char* name) {
    const uint32_t* field = cvObjectField(object, name, "I");
    // A missing field and a stored 0 look the same to the caller.
    return field ? static_cast<int32_t>(*field) : 0;
}

void cvSockSetIntField(CvObject& object, const char* name, int32_t value) {
    if (uint32_t* field = cvObjectField(object, name, "I"))
        *field = static_cast<uint32_t>(value);
}

CvObject* cvSockObjectField(CvObject& object, const char* name, const char* descriptor) {
    const uint32_t* field = cvObjectField(object, name, descriptor);
    return field ? cvObjectAt(*field) : nullptr;
}

void cvSockAddressBytes(int32_t address, CvIpv4Address out) {
    const auto bits = static_cast<uint32_t>(address);
    // For 0x7F000001 the shifts are 24, 16, 8 and 0, giving 127, 0, 0, 1. The size is taken from
    // the type because the array parameter is only a pointer here.
    for (size_t i = 0; i < sizeof(CvIpv4Address); ++i)
        out[i] = static_cast<uint8_t>(bits >> (kBitsPerByte * (sizeof(CvIpv4Address) - 1 - i)));
}

int32_t cvSockAddressInt(const CvIpv4Address address) {
    uint32_t bits = 0;
    // The bytes 127, 0, 0, 1 build up 0x7F, 0x7F00, 0x7F0000, 0x7F000001. A first byte of 128 or
    // more gives a negative int.
    for (size_t i = 0; i < sizeof(CvIpv4Address); ++i)
        bits = bits << kBitsPerByte | address[i];
    return static_cast<int32_t>(bits);
}

CvNativeRequestCode cvSockRaise(CvNativeEnv& env, int32_t result) {
    switch (result) {
    case kCvSockAddressInUse: return cvNativeThrow(env, CvLibraryException::BindException);
    case kCvSockRefused: return cvNativeThrow(env, CvLibraryException::ConnectException);
    case kCvSockUnreachable: return cvNativeThrow(env, CvLibraryException::NoRouteToHostException);
    // Any other value ends here, a success included, so call this only after a failure.
    default: return cvNativeThrow(env, CvLibraryException::SocketException);
    }
}

// Argument 0 is dereferenced unchecked, so only natives with a receiver may call this.
CvObject& cvSockReceiver(CvNativeEnv& env) {
    return *cvNativeObjectArg(env, kReceiver);
}

CvSocket* cvSockReceiverSocket(CvNativeEnv& env, CvNativeRequestCode& failure) {
    CvSocket* socket = cvSockOf(cvSockReceiver(env));
    // `failure` is written only when the socket is null; callers test the pointer.
    if (!socket)
        failure = cvNativeThrow(env, CvLibraryException::SocketException);
    return socket;
}

CvSocket* cvSockReceiverAndAddress(CvNativeEnv& env, uint32_t index, CvIpv4Address address,
                                   CvNativeRequestCode& failure) {
    CvObject* inetAddress = cvNativeObjectArg(env, index);
    // Tested before the socket, so a null address on a closed socket raises NullPointerException.
    if (!inetAddress) {
        failure = cvNativeThrow(env, CvVmException::NullPointerException);
        return nullptr;
    }
    CvSocket* socket = cvSockReceiverSocket(env, failure);
    if (socket)
        cvSockAddressBytes(cvSockIntField(*inetAddress, kCvSockAddressField), address);
    return socket;
}

void cvSockStoreAddress(CvObject& inetAddress, const CvIpv4Address address) {
    cvSockSetIntField(inetAddress, kCvSockFamilyField, kCvInetFamily);
    cvSockSetIntField(inetAddress, kCvSockAddressField, cvSockAddressInt(address));
}
