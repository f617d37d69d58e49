// A MIME message, read chunk by chunk into its tree of parts.
#pragma once

#include <string_view>

#include "net/mime/mime_header.h"

inline constexpr int32_t kNoMimePart = -1;

struct TMimePart {
    int32_t parent = kNoMimePart;
    TMimeHeader header;
    TransferEncoding encoding = TransferEncoding::Text;
    TByteBuffer body;  ///< Decoded. A multipart has none: its preamble and epilogue are dropped.
    std::string_view boundary;  ///< Of a multipart; it lies in `header`.
};

/// Item 0 of the part's Content-Type.
std::string_view TMimePart_GetMediaType(const TMimePart& part);
/// Whether that begins with `type`, in any case.
bool TMimeMessage_IsContentType(const TMimePart& part, std::string_view type);
/// The "boundary" parameter of the part's Content-Type; empty when it has none.
std::string_view TMimePart_GetBoundary(const TMimePart& part);
/// The part's Content-Location, as unstructured text; empty when it has none.
std::string_view TMimePart_GetContentLocation(const TMimePart& part);
/// The identifier inside the angle brackets of the part's Content-ID; empty when it has none.
std::string_view TMimePart_GetContentId(const TMimePart& part);

struct TMimeMessage {
    enum class State { Header, Body, BetweenParts, Finished };

    /// In document order, so a part's descendants follow it directly. The first is the root.
    TVector<TMimePart> parts;
    State state = State::Header;
    int32_t container = kNoMimePart;  ///< The innermost multipart that is still open.
    TMimeHeader header;               ///< While it is being read.
    TByteBuffer carry;                ///< A line that the last chunk left unfinished.
};

/// Takes the whole chunk; an empty one is the end of the input. `TryLater` while more is wanted,
/// `Ok` once the message is complete, `Failed` when it is malformed or cut short. The result never
/// depends on where the chunks end.
[[nodiscard]] Status TMimeMessage_Feed(TMimeMessage& message, std::string_view chunk);
