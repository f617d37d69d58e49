// One requester's hold on a resource: what it can ask about it, and how it reads the body.
#pragma once

#include <optional>
#include <string_view>

#include "base/charset/charset.h"
#include "base/containers/vector.h"
#include "net/hook.h"
#include "net/resource/resource.h"

enum class ReaderStatus : uint32_t {
    Reading = 0,
    Finished = 1,
    Failed = 3,
    Restart = 4,  ///< From a text consumer: convert again from the first byte.
};

struct TResourceHandle;

/// Is offered the bytes not yet taken, in `charset` (`Unknown` for raw bytes), and lowers `taken`
/// when it takes fewer than all. With `final`, no more will follow them.
using TResourceConsumer =
    THook<ReaderStatus, TResourceHandle& /*handle*/, std::string_view /*bytes*/, size_t& /*taken*/,
          Charset /*charset*/, bool /*final*/>;

struct TResourceHandle {
    TResource* resource = nullptr;
    TStrHandle fragment = nullptr;  ///< Of the requested URL, with its '#'; owned.

    ReaderStatus readerStatus = ReaderStatus::Reading;
    TResourceConsumer consumer;
    TCharsetState* charsetState = nullptr;  ///< The consumer's; null for a byte reader.
    size_t bodyRead = 0;                    ///< Body bytes delivered, or converted.
    TByteBuffer converted;
    size_t convertedTaken = 0;
};

/// One more use of the resource. `fragment` may be empty. Null when out of memory.
[[nodiscard]] TResourceHandle* TResourceHandle_Create(TResource& resource,
                                                      std::string_view fragment = {});
[[nodiscard]] TResourceHandle* TResourceHandle_Duplicate(const TResourceHandle& handle,
                                                         std::string_view fragment);
/// Null is ignored.
void TResourceHandle_Release(TResourceHandle* handle);
using ScopedResourceHandle = Scoped<TResourceHandle, TResourceHandle_Release>;

/// Stops the load for all its holders.
void TResourceHandle_Abort(TResourceHandle& handle);
/// Moves the load on by itself, for a caller that waits outside the engine's tick.
PollResult TResourceHandle_Poll(TResourceHandle& handle, Millis& wait);

/// These two fill a local resource. Running out of memory is also noted as its error.
[[nodiscard]] bool TResourceHandle_AppendBody(TResourceHandle& handle, std::string_view bytes);
void TResourceHandle_EndBody(TResourceHandle& handle);

/// After redirects, without a new reference.
inline TUrl TResourceHandle_GetUrl(const TResourceHandle& handle) {
    return handle.resource->url;
}
/// With the handle's fragment, as a new reference; null when out of memory.
[[nodiscard]] TUrl TResourceHandle_GetFullUrl(const TResourceHandle& handle);
inline TStrHandle TResourceHandle_GetFragment(const TResourceHandle& handle) {
    return handle.fragment;
}
inline ResourceFlags TResourceHandle_GetFlags(const TResourceHandle& handle) {
    return handle.resource->body.flags;
}
inline bool TResourceHandle_IsFinished(const TResourceHandle& handle) {
    return handle.resource->has(ResourceFlag::Finished);
}
inline TCertList* TResourceHandle_GetCertificates(const TResourceHandle& handle) {
    return handle.resource->body.certificates;
}
inline TDate TResourceHandle_CopyDate(const TResourceHandle& handle) {
    return handle.resource->body.date;
}

/// `Undetected` until the sniffer has decided, whatever the response declared.
MimeType TResourceHandle_GetContentType(const TResourceHandle& handle);
void TResourceHandle_SetContentType(TResourceHandle& handle, MimeType type);

enum class TypeSource { Header, Extension };
MimeType TResourceHandle_GetTypeBySource(const TResourceHandle& handle, TypeSource source);

/// `Detected` and `InUse` are those of the text reader.
enum class CharsetSource { Detected, Header, InUse };
Charset TResourceHandle_GetCharsetInfo(const TResourceHandle& handle, CharsetSource source);

std::optional<std::string_view> TResourceHandle_FindHeader(const TResourceHandle& handle,
                                                           HttpHeader header);

/// Asks the scheme handler not to retain the response after all.
void TResourceHandle_Unkeep(TResourceHandle& handle);
void TResourceHandle_SetCacheMode(TResourceHandle& handle, CacheMode mode);

/// Attaching a reader starts from the first byte. `charsetState` must outlive the reading.
void TResourceHandle_SetByteReader(TResourceHandle& handle, TResourceConsumer consumer);
void TResourceHandle_SetTextReader(TResourceHandle& handle, TResourceConsumer consumer,
                                   TCharsetState& charsetState);
/// Offers the consumer what has arrived.
ReaderStatus TResourceHandle_PumpReader(TResourceHandle& handle);
/// The whole body of a finished resource as a new string; null when out of memory.
[[nodiscard]] TStrHandle TResourceHandle_ReadAll(TResourceHandle& handle,
                                                 const TCharsetState& charsetState);
