/*
 * Forwards each connection or image call to one of two function tables held in a pair of file-wide
 * pointers, both null at the start. The pointer is tested again on each call, so a table can be
 * stored, replaced or cleared between calls. A connection, context or source therefore goes to
 * whichever table is stored at that moment, not to the one that made it.
 */
#include "libjava/host/bridge/host_services.h"

namespace {

constexpr int32_t kNoLength = -1;
// Serves both as the result of a copy without a table and as the value that a failed step writes
// through its out pointer.
constexpr int32_t kNotDone = -1;

const TJavaNetFuncs* gNet = nullptr;
const TJavaImageFuncs* gImage = nullptr;

}  // namespace

void cvSetHostNetFuncs(const TJavaNetFuncs* table) {
    gNet = table;
}

void cvSetHostImageFuncs(const TJavaImageFuncs* table) {
    gImage = table;
}

// A null record returns early, but a record whose net or image member is null clears that table.
void cvSetHostServices(const TJavaHostFuncs* services) {
    if (!services)
        return;
    cvSetHostNetFuncs(services->net);
    cvSetHostImageFuncs(services->image);
}

TJavaConnection* cvHostNetOpen(const char* url) {
    return gNet && url ? gNet->Open(url) : nullptr;
}

// Null is accepted because create0 and Dispose pass on what cvHandleTake gives without testing it.
void cvHostNetClose(TJavaConnection* connection) {
    if (gNet && connection)
        gNet->Close(connection);
}

// The connection is forwarded untested, so it has to be checked beforehand, as connect0 does.
JavaNetResult cvHostNetSendRequest(TJavaConnection* connection, JavaHttpMethod method,
                                   bool noCache) {
    return gNet ? gNet->SendRequest(connection, method, noCache ? 1 : 0) : JavaNet_Failed;
}

JavaNetResult cvHostNetReadStatus(TJavaConnection* connection) {
    return gNet ? gNet->ReadStatus(connection) : JavaNet_Failed;
}

bool cvHostNetUsesProxy() {
    return gNet && gNet->UsesProxy();
}

JavaNetResult cvHostNetAddHeaders(TJavaConnection* connection, const char* text, int32_t length) {
    return gNet ? gNet->AddHeaders(connection, text, length) : JavaNet_Failed;
}

int32_t cvHostNetSetBody(TJavaConnection* connection, const char* bytes, int32_t length) {
    // The failure must be below zero, since closeOut0 looks only at the sign.
    return gNet ? gNet->SetBody(connection, bytes, length) : JavaNet_Failed;
}

int32_t cvHostNetRead(TJavaConnection* connection, char* buffer, int32_t length) {
    // A missing table must not look like JavaRead_End, which read0 would report as a complete
    // body.
    return gNet ? gNet->Read(connection, buffer, length) : JavaRead_Failed;
}

int32_t cvHostNetGetContentLength(TJavaConnection* connection) {
    return gNet && connection ? gNet->GetContentLength(connection) : kNoLength;
}

bool cvHostNetFindHeader(TJavaConnection* connection, const char* name, int32_t* offset,
                         int32_t* length) {
    // Without a table the two outputs stay unwritten, so they mean something only after true.
    return gNet && gNet->FindHeader(connection, name, offset, length);
}

bool cvHostNetGetHeaderLine(TJavaConnection* connection, int32_t index, int32_t* offset,
                            int32_t* length) {
    return gNet && gNet->GetHeaderLine(connection, index, offset, length);
}

bool cvHostNetCopyHeaderBytes(TJavaConnection* connection, char* buffer, int32_t offset,
                              int32_t length) {
    return gNet && gNet->CopyHeaderBytes(connection, buffer, offset, length);
}

TJavaImageContext* cvHostImageCreateDecoder(int32_t callerWord, uint32_t background) {
    return gImage ? gImage->CreateDecoder(callerWord, background) : nullptr;
}

int32_t cvHostImageCopyPixels(TJavaImageContext* context, uint32_t* pixels, int32_t x, int32_t y,
                              int32_t width, int32_t height) {
    return gImage ? gImage->CopyPixels(context, pixels, x, y, width, height) : kNotDone;
}

void cvHostImageDestroyDecoder(TJavaImageContext* context) {
    if (gImage && context)
        gImage->DestroyDecoder(context);
}

TJavaDecodeState* cvHostImageNewSource(TJavaImageContext* context) {
    return gImage && context ? gImage->NewSource(context) : nullptr;
}

uint32_t cvHostImageStep(TJavaDecodeState* source, const TJavaImageData* input, int32_t* out) {
    if (gImage && source)
        return gImage->Step(source, input, out);
    // The out pointer may be null here; when the call is forwarded, writing it is left to the
    // table.
    if (out)
        *out = kNotDone;
    return JavaImage_Failed;
}

void cvHostImageFreeSource(TJavaDecodeState* source) {
    if (gImage && source)
        gImage->FreeSource(source);
}

JavaImageType cvHostImageGetType(TJavaDecodeState* source) {
    return gImage && source ? gImage->GetType(source) : JavaImageType_None;
}

// The null tests on width and height cover only the fallback; otherwise both pointers go to the
// table as given.
void cvHostImageGetSize(TJavaDecodeState* source, int32_t* width, int32_t* height) {
    if (gImage && source) {
        gImage->GetSize(source, width, height);
        return;
    }
    if (width)
        *width = 0;
    if (height)
        *height = 0;
}

// Without a table or source, the flags and the rectangle keep their old values.
int32_t cvHostImagePollFrame(TJavaDecodeState* source, uint32_t* flags, int32_t* x, int32_t* y,
                             int32_t* width, int32_t* height) {
    return gImage && source ? gImage->PollFrame(source, flags, x, y, width, height)
                            : kJavaNoFrameUpdate;
}
