// The resources of a page as one stream of bytes, and back: a web archive (multipart/related,
// RFC 2557) or the compact page-state stream.
#pragma once

#include <string_view>

#include "base/containers/vector.h"
#include "base/dates/date.h"
#include "net/mime_types.h"
#include "net/net_status.h"
#include "net/url.h"

/// One document, image or object. `TPageSaver::ownsResources` says who owns URL, head and body.
struct TSavedResource {
    MimeType contentType = MimeType::Unknown;
    std::string_view charset;  ///< A name from the charset table, for text.
    TUrl url = nullptr;
    TStrHandle head = nullptr;
    THandle body = nullptr;
    int32_t bodyLength = 0;
    int32_t expectedLength = 0;  ///< As the response announced it.
    TDate date;
    TByteBuffer certificateData;  ///< From `TServerCertificates_Save`.

    std::string_view bodyText() const {
        return body ? std::string_view{body->data, static_cast<size_t>(bodyLength)} : "";
    }
};

/// A deep copy into an empty record, whose holder owns it even after a failure.
[[nodiscard]] Status TSavedResource_CopyFrom(TSavedResource& destination,
                                             const TSavedResource& source);

enum class PageFormat : int32_t { StateStream = 0, WebArchive = 1 };

struct TMimeMessage;

/// A place in the stream that is being written.
struct TPageCursor {
    enum class Section { Opening, Head, Body, Closing, Done };

    Section section = Section::Opening;
    size_t resource = 0;
    size_t position = 0;  ///< In that resource's body.
};

/// Made for one operation: filled by the engine and written, or read and then shown.
struct TPageSaver {
    TVector<TSavedResource> resources;      ///< The top frame's document first.
    bool ownsResources = false;             ///< After reading. Otherwise the documents own them.
    int32_t stillToServe = 0;               ///< The resource manager counts it down.
    const TMimeTypes* mimeTypes = nullptr;  ///< Names the registered types.

    // The progress of a write or a read.
    TPageCursor cursor;
    TByteBuffer pending;  ///< Made but not yet handed out, or taken but not yet understood.
    size_t pendingSent = 0;
    Status readStatus = Status::TryLater;
    int32_t announcedCount = kUnknownLength;
    TMimeMessage* message = nullptr;

    TPageSaver() = default;
    TPageSaver(const TPageSaver&) = delete;
    TPageSaver& operator=(const TPageSaver&) = delete;
    TPageSaver& operator=(TPageSaver&&) = default;
    /// Frees what it owns, as `TPageSaver_Free` does.
    ~TPageSaver();
};

/// Clears a record that holds nothing.
void TPageSaver_Init(TPageSaver& saver);
/// Frees what the saver owns and clears it.
void TPageSaver_Free(TPageSaver& saver);

inline constexpr int32_t kPageWriteFailed = -1;

/// Fills the buffer with the next bytes and answers their count: 0 after the last, when the saver
/// is ready to be written again, or `kPageWriteFailed`.
int32_t TPageSaver_Write(TPageSaver& saver, PageFormat format, MutableBytes buffer);
/// The size of all that `TPageSaver_Write` would give, or `kPageWriteFailed`.
int64_t TPageSaver_Measure(const TPageSaver& saver, PageFormat format);

/// Takes the whole of the next chunk, of any size; an empty one is the end of the file. `TryLater`
/// while more is wanted, `Ok` once the resources are complete, `Failed` for a bad or cut stream.
[[nodiscard]] Status TPageSaver_Read(TPageSaver& saver, PageFormat format, Bytes chunk);

/// Puts the page first, then the rest by type, the unknown ones last.
void TPageSaver_SortResources(TPageSaver& saver);
