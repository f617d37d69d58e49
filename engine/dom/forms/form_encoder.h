// The three formats of a submitted form's body.
#pragma once

#include <string_view>

#include "base/strings/str_writer.h"
#include "dom/forms/form_control.h"

/// A body being written. A write that runs out of memory makes TFormEncoder_Finish fail.
struct TFormEncoder {
    explicit TFormEncoder(FormEncoding encoding);

    FormEncoding encoding;
    TStrBuilder body;  ///< may hold NUL bytes: read it with text()
    /// Of a multipart body. It is random, so that no value can end its part and forge another.
    ScopedStr boundary;
};

/// Writes nothing for an empty name. Both texts are in the submission's charset.
void TFormEncoder_WriteField(TFormEncoder& encoder, std::string_view name, std::string_view value);
/// A part with the file's bytes, or an empty one for an empty path. False when it cannot be read.
[[nodiscard]] bool TFormEncoder_WriteMultipartFile(TFormEncoder& encoder, std::string_view name,
                                                   std::string_view path);
/// The complete body, which the encoder owns; nothing when a write failed.
[[nodiscard]] std::optional<std::string_view> TFormEncoder_Finish(TFormEncoder& encoder);

void TFormEncoder_UrlEncode(TStrWriter& writer, std::string_view text);

/// `text` in the charset of a submission. Null when out of memory.
[[nodiscard]] TStrHandle TFormEncoder_ToCharset(std::string_view text, Charset from, Charset to);
