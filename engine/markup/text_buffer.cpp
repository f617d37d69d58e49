/*
 * The buffer's size before the append becomes the span's offset, so an empty text also gets a span
 * that exists.
 */
#include "markup/text_buffer.h"

static_assert(kMaxBlockSize <= INT32_MAX, "every offset into the buffer fits a span");

std::optional<TTextSpan> TTextBuffer_Append(TTextBuffer& buffer, std::string_view text) {
    const size_t offset = buffer.bytes.size();
    if (!buffer.bytes.append(text))
        return std::nullopt;
    return TTextSpan{static_cast<int32_t>(offset), static_cast<int32_t>(text.size())};
}
