// The natives of com/corvel/net/BLURLConn, the class library's HTTP connection, over a connection
// of the browser's network stack. The object names its connection by a handle in its int field
// `id`, 0 while it has none; a stale or forged handle finds nothing.

#include <algorithm>
#include <string>

#include "libjava/host/bridge/host_services.h"
#include "libjava/host/bridge/host_text.h"
#include "libjava/host/lang/java_fields.h"
#include "libjava/host/lang/native_results.h"
#include "libjava/host/lang/string_text.h"
#include "libjava/kernel/vm/classes/utf8.h"
#include "libjava/kernel/vm/memory/handles.h"
#include "libjava/kernel/vm/natives/native_table.h"

namespace {

using Code = CvNativeRequestCode;

constexpr const char* kIdField = "id";
constexpr const char* kIntDescriptor = "I";
constexpr uint32_t kFirstArgument = 1;
constexpr uint32_t kSecondArgument = 2;
constexpr uint32_t kThirdArgument = 3;
/// connect0's arguments: the method id, allowUserInteraction (not passed on), useCaches.
constexpr uint32_t kUseCachesArgument = 3;
/// What connect0 answers.
constexpr int32_t kConnectFailed = -1;
constexpr int32_t kConnectStarted = 0;
/// getContentLength0 without a length.
constexpr int32_t kNoLength = -1;
/// What ends a header line's name, and the highest byte skipped between it and the value.
constexpr char kHeaderNameEnd = ':';
constexpr uint8_t kLastBlankOrControl = 0x20;
/// read0 when nothing is wanted.
constexpr int32_t kNothingRead = 0;

int32_t* IdField(CvRef<CvObject> receiver) {
    CvObject* object = receiver.get();
    return object ? reinterpret_cast<int32_t*>(cvObjectField(*object, kIdField, kIntDescriptor))
                  : nullptr;
}

/// The receiver's connection; null when it has none.
TJavaConnection* ConnectionOf(CvRef<CvObject> receiver) {
    const int32_t* id = IdField(receiver);
    return id ? cvHandleFind<TJavaConnection>({*id}, CvHandleKind::UrlConnection) : nullptr;
}

void Close(TJavaConnection* connection) {
    cvHostNetClose(connection);
}

/// Closes the receiver's connection, once, and clears `id`.
Code Dispose(CvRef<CvObject> receiver) {
    int32_t* id = IdField(receiver);
    if (!id)
        return Code::Returned;
    cvHostNetClose(cvHandleTake<TJavaConnection>({*id}, CvHandleKind::UrlConnection));
    *id = 0;
    return Code::Returned;
}

/// A String of the response head's bytes at offset, read as UTF-8, or null; OutOfMemoryError
/// when the String cannot be made.
Code ReturnHeadBytes(CvNativeEnv& env, TJavaConnection* connection, int32_t offset,
                     int32_t length) {
    if (length < 0)
        return cvNativeReturnRef(env, {});
    std::unique_ptr<char, CvMallocFree> bytes{static_cast<char*>(cvMalloc(length + 1))};
    if (!bytes || !cvHostNetCopyHeaderBytes(connection, bytes.get(), offset, length))
        return cvNativeReturnRef(env, {});
    // A server may send any bytes: each that is not UTF-8 stands for one U+FFFD, and a char beyond
    // 0xFFFF for its two surrogates, where the virtual machine's own reading would drop or merge
    // the rest of the value.
    const std::string text = cvModifiedUtf8FromUtf8({bytes.get(), static_cast<size_t>(length)});
    bytes.reset();
    const CvRef<CvObject> string = cvNativeNewStringUTF(env, text.c_str());
    return string ? cvNativeReturnRef(env, string)
                  : cvNativeThrow(env, CvVmException::OutOfMemoryError);
}

/// The connection when its response head is in, else null.
TJavaConnection* WithHead(CvRef<CvObject> receiver) {
    TJavaConnection* connection = ConnectionOf(receiver);
    return connection && cvHostNetReadStatus(connection) != JavaNet_Ok ? connection : nullptr;
}

}  // namespace

// Arguments: receiver, the URL's text.
CV_NATIVE(Java_com_corvel_net_BLURLConn_create0) {
    int32_t* id = IdField(receiver);
    if (!id)
        return cvNativeThrow(env, CvLibraryException::InternalError);
    CvHostText url;
    if (cvNarrowString(cvNativeObjectArg(env, kFirstArgument), CvHostTextUse::Url, url) !=
        CvHostTextResult::Ok)
        return Code::Returned;
    TJavaConnection* connection = cvHostNetOpen(url.get());
    if (!connection)
        return Code::Returned;
    const CvHandle handle =
        cvHandleNew<TJavaConnection, Close>(CvHandleKind::UrlConnection, connection);
    if (!handle) {
        cvHostNetClose(connection);
        return Code::Returned;
    }
    cvHostNetClose(cvHandleTake<TJavaConnection>({*id}, CvHandleKind::UrlConnection));
    *id = handle.word;
    return Code::Returned;
}

// Arguments: receiver, method id, allowUserInteraction, useCaches, ifModifiedSince (two words).
// The browser's flag says "do not answer from the cache", the opposite of useCaches.
CV_NATIVE(Java_com_corvel_net_BLURLConn_connect0) {
    TJavaConnection* connection = ConnectionOf(receiver);
    if (!connection)
        return cvNativeReturnInt(env, kConnectFailed);
    const auto method = static_cast<JavaHttpMethod>(cvNativeIntArg(env, kFirstArgument));
    const bool noCache = cvNativeIntArg(env, kUseCachesArgument) == 0;
    return cvNativeReturnInt(env, cvHostNetSendRequest(connection, method, noCache) < 0
                                      ? kConnectFailed
                                      : kConnectStarted);
}

CV_NATIVE(Java_com_corvel_net_BLURLConn_isConnecting) {
    TJavaConnection* connection = ConnectionOf(receiver);
    return cvNativeReturnInt(env, connection ? cvHostNetReadStatus(connection) : JavaNet_Ok);
}

// Without a connection nothing says that the proxy is not used.
CV_NATIVE(Java_com_corvel_net_BLURLConn_usingProxy) {
    return cvNativeReturnBoolean(env, !ConnectionOf(receiver) || cvHostNetUsesProxy());
}

// Arguments: receiver, "Name: value". Text that narrowing would split or change is refused
// outright, so that the request is never sent without the applet knowing.
CV_NATIVE(Java_com_corvel_net_BLURLConn_setReqProp0) {
    TJavaConnection* connection = ConnectionOf(receiver);
    if (!connection)
        return Code::Returned;
    CvHostText line;
    switch (
        cvNarrowString(cvNativeObjectArg(env, kFirstArgument), CvHostTextUse::HeaderField, line)) {
    case CvHostTextResult::Ok: break;
    case CvHostTextResult::Refused:
        return cvNativeThrow(env, CvLibraryException::IllegalArgumentException);
    case CvHostTextResult::NoText:
    case CvHostTextResult::OutOfMemory: return Code::Returned;
    }
    (void)cvHostNetAddHeaders(connection, line.get(), line.length);
    return Code::Returned;
}

// Arguments: receiver, the header's name.
CV_NATIVE(Java_com_corvel_net_BLURLConn_getHeaderField0) {
    CvHostText name;
    const CvHostTextResult named =
        cvNarrowString(cvNativeObjectArg(env, kFirstArgument), CvHostTextUse::HeaderField, name);
    TJavaConnection* connection = WithHead(receiver);
    int32_t offset = 0;
    int32_t length = 0;
    if (!connection || named != CvHostTextResult::Ok ||
        !cvHostNetFindHeader(connection, name.get(), &offset, &length))
        return cvNativeReturnRef(env, {});
    return ReturnHeadBytes(env, connection, offset, length);
}

// Arguments: receiver, the index of the header line.
CV_NATIVE(Java_com_corvel_net_BLURLConn_getHeaderFieldKey0) {
    TJavaConnection* connection = WithHead(receiver);
    int32_t offset = 0;
    int32_t length = 0;
    if (!connection ||
        !cvHostNetGetHeaderLine(connection, cvNativeIntArg(env, kFirstArgument), &offset, &length))
        return cvNativeReturnRef(env, {});
    return ReturnHeadBytes(env, connection, offset, length);
}

// Arguments: receiver, the index of the header line. The value of the line whose name
// getHeaderFieldKey0 answers: after its colon and the blanks and controls that follow it, to the
// line's end, without the blanks that close it. The browser answers only where the name lies, so
// the value is read on from there a byte at a time, as far as the head goes.
CV_NATIVE(Java_com_corvel_net_BLURLConn_getHeaderFieldValue0) {
    TJavaConnection* connection = WithHead(receiver);
    int32_t offset = 0;
    int32_t length = 0;
    if (!connection ||
        !cvHostNetGetHeaderLine(connection, cvNativeIntArg(env, kFirstArgument), &offset, &length))
        return cvNativeReturnRef(env, {});
    const auto byteAt = [connection](int32_t at, char& byte) {
        return cvHostNetCopyHeaderBytes(connection, &byte, at, 1);
    };
    int32_t at = offset + length;
    char byte = 0;
    while (byteAt(at, byte) && byte != kHeaderNameEnd && byte != '\r' && byte != '\n')
        ++at;
    if (byte != kHeaderNameEnd)
        return cvNativeReturnRef(env, {});
    ++at;
    while (byteAt(at, byte) && static_cast<uint8_t>(byte) <= kLastBlankOrControl && byte != '\r' &&
           byte != '\n')
        ++at;
    int32_t end = at;
    while (byteAt(end, byte) && byte != '\r' && byte != '\n')
        ++end;
    while (end > at && byteAt(end - 1, byte) && (byte == ' ' || byte == '\t'))
        --end;
    return ReturnHeadBytes(env, connection, at, end - at);
}

CV_NATIVE(Java_com_corvel_net_BLURLConn_getContentLength0) {
    TJavaConnection* connection = WithHead(receiver);
    return cvNativeReturnInt(env, connection ? cvHostNetGetContentLength(connection) : kNoLength);
}

// Arguments: receiver, array, offset, count. A count that passes the array's end is cut to it;
// only -1 is the end of the body: a failed or timed-out read raises, so that a cut-off body never
// passes for a whole one.
CV_NATIVE(Java_com_corvel_net_BLURLConn_read0) {
    CvObject* array = cvNativeObjectArg(env, kFirstArgument);
    const int32_t offset = cvNativeIntArg(env, kSecondArgument);
    const int32_t asked = cvNativeIntArg(env, kThirdArgument);
    if (!array)
        return cvNativeThrow(env, CvVmException::NullPointerException);
    const int32_t size = cvArrayLength(*array);
    if (offset < 0 || asked < 0 || offset > size)
        return cvNativeThrow(env, CvVmException::ArrayIndexOutOfBoundsException);
    TJavaConnection* connection = ConnectionOf(receiver);
    if (!connection)
        return cvNativeThrow(env, CvLibraryException::IOException);
    const int32_t count = std::min(asked, size - offset);
    if (count == 0)
        return cvNativeReturnInt(env, kNothingRead);
    const int32_t answer =
        cvHostNetRead(connection, reinterpret_cast<char*>(cvByteArrayData(*array) + offset), count);
    if (answer == JavaRead_End || (answer >= 0 && answer <= count))
        return cvNativeReturnInt(env, answer);
    return cvNativeThrow(env, CvLibraryException::IOException);
}

// Arguments: receiver, the request body.
CV_NATIVE(Java_com_corvel_net_BLURLConn_closeOut0) {
    CvObject* body = cvNativeObjectArg(env, kFirstArgument);
    TJavaConnection* connection = ConnectionOf(receiver);
    if (!connection || !body)
        return Code::Returned;
    if (cvHostNetSetBody(connection, reinterpret_cast<const char*>(cvByteArrayData(*body)),
                         cvArrayLength(*body)) < 0)
        return cvNativeThrow(env, CvVmException::OutOfMemoryError);
    return Code::Returned;
}

CV_NATIVE(Java_com_corvel_net_BLURLConn_finalize) {
    return Dispose(receiver);
}

CV_NATIVE(Java_com_corvel_net_BLURLConn_dispose0) {
    return Dispose(receiver);
}
