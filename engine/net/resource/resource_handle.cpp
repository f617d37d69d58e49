/*
 * Gives each requester its own reading position in a body that is shared with others. Once a
 * reader is attached, each pump offers the consumer what has arrived, either as raw bytes or, with
 * a charset state, converted through a buffer in the handle. The handle counts what was read and
 * taken, so a consumer may take less than it is offered. Flags, content type and cache mode belong
 * to the resource, so setting them through one handle changes them for all.
 */
#include "net/resource/resource_handle.h"

#include <algorithm>

#include "net/http/http_head.h"
#include "net/mime/field_values.h"
#include "net/resource/resource_manager.h"
#include "net/schemes/scheme_handler.h"

namespace {

TContentType DeclaredContentType(const TResourceHandle& handle) {
    const auto value = TResourceHandle_FindHeader(handle, HttpHeader::ContentType);
    return value ? TMime_ParseContentType(*handle.resource->manager->mimeTypes, *value)
                 : TContentType{};
}

// `Finished` alone is not enough: the load may be over while the body record is still marked open.
bool BodyHasEnded(const TResource& resource) {
    return resource.has(ResourceFlag::Finished) && !resource.has(ResourceFlag::BodyOpen);
}

// Keeps the consumer and the charset state, so the next pump feeds the same reader from byte 0.
void Rewind(TResourceHandle& handle) {
    handle.readerStatus = ReaderStatus::Reading;
    handle.bodyRead = handle.convertedTaken = 0;
    handle.converted.reset();
}

/// The body bytes that the reader has not had yet.
std::string_view Unread(TResourceHandle& handle) {
    const std::string_view body = handle.resource->body.text();
    // The body can shrink under a reader: a redirect resets `received` to 0. Without the clamp,
    // `substr` would be given a position past the end.
    handle.bodyRead = std::min(handle.bodyRead, body.size());
    return body.substr(handle.bodyRead);
}

/// Answers how many of the bytes the consumer took.
size_t Offer(TResourceHandle& handle, std::string_view bytes, Charset charset, bool final) {
    // An empty offer is made only to tell the consumer that the end has come.
    if (bytes.empty() && !final)
        return 0;
    size_t taken = bytes.size();
    handle.readerStatus = handle.consumer(handle, bytes, taken, charset, final);
    // Guards the counters against a consumer that reports more than it was offered.
    return std::min(taken, bytes.size());
}

void DeliverBytes(TResourceHandle& handle) {
    const TResource& resource = *handle.resource;
    // Once all expected bytes are in, the offer is final even if the handler has not yet reported
    // the end.
    const bool final = resource.body.expected == resource.body.received || BodyHasEnded(resource);
    handle.bodyRead += Offer(handle, Unread(handle), Charset::Unknown, final);
}

bool ConvertUnread(TResourceHandle& handle) {
    const std::string_view unread = Unread(handle);
    if (unread.empty())
        return true;
    TByteBuffer& converted = handle.converted;
    // Drops what the consumer took and keeps the rest in front of the new text. When there are no
    // unread bytes this is skipped, and `convertedTaken` goes on marking the start of the
    // remainder.
    converted.erase(0, std::exchange(handle.convertedTaken, 0));
    const size_t held = converted.size();
    const TCharsetState& state = *handle.charsetState;
    // The first conversion has no output and only measures. With 10 bytes held and 200 measured,
    // the buffer becomes 211 long, and is cut to 210 once 200 have been written.
    if (!converted.resize(held + TCharsetState_Convert(state, nullptr, unread).written + 1))
        return false;
    const TConversion done = TCharsetState_Convert(state, converted.chars() + held, unread);
    converted.truncate(held + done.written);
    // Bytes that the converter did not consume stay unread and are presented again together with
    // those that follow.
    handle.bodyRead += done.consumed;
    return true;
}

void DeliverText(TResourceHandle& handle) {
    if (!ConvertUnread(handle)) {
        // The error is noted on the shared resource, but only this handle's reader stops.
        handle.resource->error = NetStatus::OutOfMemory;
        handle.readerStatus = ReaderStatus::Failed;
        return;
    }
    handle.convertedTaken +=
        Offer(handle, handle.converted.text().substr(handle.convertedTaken),
              TCharsetState_InternalCharset(*handle.charsetState), BodyHasEnded(*handle.resource));
    if (handle.readerStatus != ReaderStatus::Reading)
        handle.converted.reset();
}

}  // namespace

TResourceHandle* TResourceHandle_Create(TResource& resource, std::string_view fragment) {
    ScopedStr copy{fragment.empty() ? nullptr : TStrHandle_FromBytes(fragment)};
    // The handle is made only if the fragment was copied or there is none, so a failure leaves the
    // use count untouched. If the handle itself cannot be made, `copy` frees the fragment.
    TResourceHandle* handle = fragment.empty() || copy ? TMem_New<TResourceHandle>() : nullptr;
    if (!handle)
        return nullptr;
    handle->resource = &resource;
    handle->fragment = copy.release();
    // Adds to the creator's own use, which a resource starts with: the first handle brings the
    // count from 1 to 2.
    TResource_AddRef(resource, 1);
    return handle;
}

TResourceHandle* TResourceHandle_Duplicate(const TResourceHandle& handle,
                                           std::string_view fragment) {
    return TResourceHandle_Create(*handle.resource, fragment);
}

void TResourceHandle_Release(TResourceHandle* handle) {
    if (!handle)
        return;
    TResource_AddRef(*handle->resource, -1);
    TMem_DisposeHandle(handle->fragment);
    TMem_Delete(handle);
}

void TResourceHandle_Abort(TResourceHandle& handle) {
    TResource_Abort(*handle.resource);
}

PollResult TResourceHandle_Poll(TResourceHandle& handle, Millis& wait) {
    wait = kTickIdle;
    // A load that failed or was aborted also carries `Finished`, so later polls answer `Finished`
    // for it; the flags tell how it ended.
    return TResourceHandle_IsFinished(handle) ? PollResult::Finished
                                              : TResource_PollHandler(*handle.resource, wait);
}

bool TResourceHandle_AppendBody(TResourceHandle& handle, std::string_view bytes) {
    TResourceBody& body = handle.resource->body;
    // Covers a creator that wrote `contentType` directly; without the flag,
    // TResourceHandle_GetContentType would go on answering `Undetected`.
    if (MimeType_IsKnown(body.contentType))
        body.flags.set(ResourceFlag::TypeKnown);
    // Opens the body on the first append. A creator that knows the length sets it beforehand,
    // which opens the body and so keeps this from overwriting it.
    if (!body.flags.has(ResourceFlag::BodyOpen))
        TResource_SetExpectedLength(body, kUnknownLength);
    if (TResource_AppendBody(body, bytes))
        return true;
    handle.resource->error = NetStatus::OutOfMemory;
    return false;
}

void TResourceHandle_EndBody(TResourceHandle& handle) {
    TResource& resource = *handle.resource;
    TResource_EndBody(resource.body, resource.ownsBody);
    resource.body.flags.set(ResourceFlag::Finished);
}

TUrl TResourceHandle_GetFullUrl(const TResourceHandle& handle) {
    const TUrl url = TResourceHandle_GetUrl(handle);
    if (!handle.fragment)
        return TAtom_Retain(url);
    // A redirect may have brought a fragment of its own.
    TStrBuilder text;
    // The handle's fragment replaces that of the URL: `/a#x` with `#y` gives `/a#y`.
    TStrWriter_Write(text, url->text().substr(0, url->text().find('#')),
                     TStrHandle_View(handle.fragment));
    return text.intern();
}

MimeType TResourceHandle_GetContentType(const TResourceHandle& handle) {
    const TResource& resource = *handle.resource;
    return resource.has(ResourceFlag::TypeKnown) ? resource.body.contentType : MimeType::Undetected;
}

void TResourceHandle_SetContentType(TResourceHandle& handle, MimeType type) {
    TResource_SetContentType(handle.resource->body, type);
}

MimeType TResourceHandle_GetTypeBySource(const TResourceHandle& handle, TypeSource source) {
    if (source == TypeSource::Header)
        return DeclaredContentType(handle).type;
    const std::string_view path = TUrl_Parse(handle.resource->url->text()).path;
    // Only the last extension counts: `a.tar.gz` is looked up as `gz`.
    const size_t dot = path.rfind('.');
    if (dot == std::string_view::npos)
        return MimeType::Unknown;
    return TMimeTypes_Lookup(*handle.resource->manager->mimeTypes, path.substr(dot + 1),
                             MimeLookup::ByExtension);
}

Charset TResourceHandle_GetCharsetInfo(const TResourceHandle& handle, CharsetSource source) {
    if (source == CharsetSource::Header)
        return DeclaredContentType(handle).charset;
    if (!handle.charsetState)
        return Charset::Unknown;
    return source == CharsetSource::Detected ? handle.charsetState->detectedCharsetId
                                             : handle.charsetState->charsetId;
}

std::optional<std::string_view> TResourceHandle_FindHeader(const TResourceHandle& handle,
                                                           HttpHeader header) {
    return THttpHead_FindHeader(TStrHandle_View(handle.resource->body.head), header);
}

void TResourceHandle_Unkeep(TResourceHandle& handle) {
    TResource& resource = *handle.resource;
    if (resource.load && resource.handler->funcs->keep)
        resource.handler->funcs->keep(*resource.load, resource, false);
}

void TResourceHandle_SetCacheMode(TResourceHandle& handle, CacheMode mode) {
    // Replaces just the cache mode bits. They are among the flags that a redirect carries over.
    handle.resource->body.flags = WithCacheMode(TResourceHandle_GetFlags(handle), mode);
}

void TResourceHandle_SetByteReader(TResourceHandle& handle, TResourceConsumer consumer) {
    Rewind(handle);
    handle.consumer = consumer;
    handle.charsetState = nullptr;
}

void TResourceHandle_SetTextReader(TResourceHandle& handle, TResourceConsumer consumer,
                                   TCharsetState& charsetState) {
    TResourceHandle_SetByteReader(handle, consumer);
    // Has to follow the call above, which clears the charset state; its presence is what makes the
    // pump convert.
    handle.charsetState = &charsetState;
}

ReaderStatus TResourceHandle_PumpReader(TResourceHandle& handle) {
    const TResource& resource = *handle.resource;
    // An ended reader stays ended, and its consumer is not called again until a reader is attached
    // anew.
    if (handle.readerStatus != ReaderStatus::Reading || !handle.consumer)
        return handle.readerStatus;
    // The buffer is looked at first, so bytes that arrived before a failure are still delivered,
    // and the consumer then decides the status. Without a buffer the consumer is not called at all
    // and the flags decide, `Failed` before `Finished` because a failed load has both.
    if (resource.body.buffer)
        (handle.charsetState ? DeliverText : DeliverBytes)(handle);
    else if (resource.has(ResourceFlag::Failed))
        handle.readerStatus = ReaderStatus::Failed;
    else if (resource.has(ResourceFlag::Finished))
        handle.readerStatus = ReaderStatus::Finished;
    // The caller sees `Reading` instead of `Restart`, and the next pump delivers from the first
    // byte.
    if (handle.readerStatus == ReaderStatus::Restart)
        Rewind(handle);
    return handle.readerStatus;
}

// Converts from the first byte whatever an attached reader has had, and leaves that reader's
// position alone.
TStrHandle TResourceHandle_ReadAll(TResourceHandle& handle, const TCharsetState& charsetState) {
    const std::string_view body = handle.resource->body.text();
    TStrBuilder text;
    TStrWriter_WriteWith(
        text, [&](char* room) { return TCharsetState_Convert(charsetState, room, body).written; });
    return text.finish();
}
