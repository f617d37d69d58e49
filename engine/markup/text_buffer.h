// The one buffer that holds all text of a document: text nodes, attribute values, unknown names.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "base/charset/charset.h"
#include "base/containers/vector.h"

/// A piece of a document's text buffer. It stays good when the buffer grows; a view does not.
struct TTextSpan {
    static constexpr int32_t kNoText = -1;

    int32_t offset = kNoText;  ///< kNoText: none, as for an attribute without a value
    int32_t length = 0;

    bool exists() const { return offset >= 0; }
};

/// A document's text state. Owned by its tree; the layout reads text runs from it.
struct TTextBuffer {
    TByteBuffer bytes;
    bool charsetsFixed = false;
    Charset textCharset = Charset::UsAscii;    ///< the internal charset that `bytes` are in
    Charset sourceCharset = Charset::UsAscii;  ///< what the page came in; its URLs and forms use it

    /// Good until the next append. Empty for a span that does not exist.
    std::string_view view(TTextSpan span) const { return view(span.offset, span.length); }
    std::string_view view(int32_t offset, int32_t length) const {
        if (offset < 0 || length <= 0)
            return {};
        return {reinterpret_cast<const char*>(bytes.data()) + offset, static_cast<size_t>(length)};
    }

    /// Where a view that was taken from this buffer (and perhaps trimmed) lies.
    TTextSpan spanOf(std::string_view piece) const {
        if (piece.empty())
            return {0, 0};
        return {static_cast<int32_t>(piece.data() - reinterpret_cast<const char*>(bytes.data())),
                static_cast<int32_t>(piece.size())};
    }
};

/// Stores a copy of `text`. Nothing when out of memory.
[[nodiscard]] std::optional<TTextSpan> TTextBuffer_Append(TTextBuffer& buffer,
                                                          std::string_view text);
