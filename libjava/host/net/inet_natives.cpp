// The natives of java/net/InetAddressImpl: the local host's name and look-ups of hosts both
// ways. A look-up runs on a worker thread while the native yields to the other Java threads, so
// that a slow name server holds up neither them nor the browser.

#include <cstring>

#include "libjava/host/io/path_text.h"
#include "libjava/host/lang/string_text.h"
#include "libjava/host/net/host_lookup.h"
#include "libjava/host/net/java_sockets.h"
#include "libjava/kernel/vm/classes/class_lookup.h"
#include "libjava/kernel/vm/heap/objects.h"
#include "libjava/kernel/vm/memory/allocator.h"
#include "libjava/kernel/vm/natives/native_table.h"

namespace {

using Code = CvNativeRequestCode;

constexpr const char* kAddressField = "address";
/// byte[count][4]: two dimensions.
constexpr uint32_t kAddressTableDimensions = 2;
/// The one argument word of each native after the receiver: an InetAddress, an address as an
/// int, or a host's name.
constexpr uint32_t kInetAddressArgument = 1;
constexpr uint32_t kAddressIntArgument = 1;
constexpr uint32_t kHostNameArgument = 1;

/// Ends a look-up when the native returns. A virtual machine that stops while the native waits
/// never returns to it, and releases the look-up with the handles instead.
struct LookupEnd {
    CvHandle lookup;
    ~LookupEnd() { cvHostLookupEnd(lookup); }
};

// Yields until the look-up is done; its record then.
Code LookUp(CvNativeEnv& env, const LookupEnd& lookup, CvHostAddr*& done) {
    if (!lookup.lookup)
        return cvNativeThrow(env, CvVmException::OutOfMemoryError);
    while (cvHostLookupPoll(lookup.lookup) == CvLookupProgress::Working) {
        if (cvNativeYield(env) != Code::Returned)
            return Code::ExceptionPending;
    }
    done = cvHostLookupResult(lookup.lookup);
    if (!done)
        return cvNativeThrow(env, CvLibraryException::UnknownHostException);
    return Code::Returned;
}

// A new byte[count][4] of the record's addresses.
Code AddressTable(CvNativeEnv& env, const LookupEnd& lookup, int32_t count) {
    CvArrayClass* tableClass =
        cvGetArrayClass(cvRomLoader(), CvTypeWord::of(CvType::Byte), kAddressTableDimensions);
    if (!tableClass)
        return cvNativeThrow(env, CvVmException::OutOfMemoryError);
    int32_t lengths[kAddressTableDimensions] = {static_cast<int32_t>(kCvIpv4AddressBytes), count};
    const CvRef<CvObject> table =
        cvNativeNewMultiArray(env, tableClass, lengths, kAddressTableDimensions);
    CvHostAddr* record = cvHostLookupResult(lookup.lookup);
    if (!table || !record)
        return Code::ExceptionPending;
    const uint32_t* rows = table.get()->data();
    for (int32_t i = 0; i < count; ++i) {
        auto* row = reinterpret_cast<uint8_t*>(cvByteArrayData(*cvObjectAt(rows[i])));
        (void)cvHostAddrGet(record, i, row);
    }
    return cvNativeReturnRef(env, table);
}

}  // namespace

CV_NATIVE(Java_java_net_InetAddressImpl_getInetFamily) {
    return cvNativeReturnInt(env, kCvInetFamily);
}

// Arguments: receiver, the InetAddress that becomes the any-address.
CV_NATIVE(Java_java_net_InetAddressImpl_makeAnyLocalAddress) {
    CvObject* address = cvNativeObjectArg(env, kInetAddressArgument);
    if (!address)
        return cvNativeThrow(env, CvVmException::NullPointerException);
    cvSockSetIntField(*address, kAddressField, 0);
    return Code::Returned;
}

CV_NATIVE(Java_java_net_InetAddressImpl_getLocalHostName) {
    // Copied out, so that nothing of the native's own is held across the String's making.
    char name[kCvHostNameBlockBytes];
    {
        const CvOwnedText block{cvHostLocalHostName()};
        if (!block)
            return cvNativeThrow(env, CvVmException::OutOfMemoryError);
        std::memcpy(name, block.get(), sizeof name);
    }
    const CvRef<CvObject> string = cvBytesToString(env, name);
    return string ? cvNativeReturnRef(env, string) : Code::ExceptionPending;
}

// Arguments: receiver, the address as an int.
CV_NATIVE(Java_java_net_InetAddressImpl_getHostByAddr) {
    CvIpv4Address bytes;
    cvSockAddressBytes(cvNativeIntArg(env, kAddressIntArgument), bytes);
    CvHostAddr* record = cvHostAddrByAddr(bytes);
    if (!record)
        return cvNativeThrow(env, CvVmException::OutOfMemoryError);
    const LookupEnd lookup{cvHostLookupStart(record)};
    CvHostAddr* done = nullptr;
    if (const Code code = LookUp(env, lookup, done); code != Code::Returned)
        return code;
    // The record's name is the worker's answer; asking cvHostAddrName would look an address
    // without a name up again, here, on the browser's thread.
    if (!done->name)
        return cvNativeThrow(env, CvLibraryException::UnknownHostException);
    const CvRef<CvObject> string = cvBytesToString(env, done->name);
    return string ? cvNativeReturnRef(env, string) : Code::ExceptionPending;
}

// Arguments: receiver, the host's name. Answers its addresses as byte[count][4].
CV_NATIVE(Java_java_net_InetAddressImpl_lookupAllHostAddr) {
    CvOwnedText name;
    switch (cvStringToBytes(
        env, CvRef<CvObject>{static_cast<uint32_t>(cvNativeArg(env, kHostNameArgument))}, name)) {
    case CvPathText::Converted: break;
    case CvPathText::NoSuchName:
        return cvNativeThrow(env, CvLibraryException::UnknownHostException);
    case CvPathText::Failed: return Code::ExceptionPending;
    }
    CvHostAddr* record = cvHostAddrByName(name.get());
    if (!record)
        return cvNativeThrow(env, CvVmException::OutOfMemoryError);
    name.reset();
    const LookupEnd lookup{cvHostLookupStart(record)};
    CvHostAddr* done = nullptr;
    if (const Code code = LookUp(env, lookup, done); code != Code::Returned)
        return code;
    // The record's count is the look-up's; asking cvHostAddrCount would look a failed name up
    // again, here, on the browser's thread.
    const int32_t count = done->count;
    if (count < 1)
        return cvNativeThrow(env, CvLibraryException::UnknownHostException);
    return AddressTable(env, lookup, count);
}
