// Turning attribute values, which are stored as written, into text and URLs.
#pragma once

#include <string_view>

#include "base/charset/charset.h"
#include "base/containers/vector.h"
#include "base/status.h"
#include "base/strings/atom.h"
#include "base/strings/str_handle.h"

struct TFrame;

/// What becomes of white space (the bytes up to 0x20) and of no-break space references.
enum class DecodeMode : uint8_t {
    /// Each such byte but a tab becomes one space: for one-line values.
    SpacesForControls = 1,
    AsWritten = 2,
    /// As written, and a no-break space stays one wherever the charset has it. In the other
    /// modes it becomes a plain space unless the charset is a Latin or a Unicode one.
    KeepNoBreakSpace = 3,
    /// Each run of such bytes becomes one space.
    CollapseSpaces = 6,
};

/// Appends one character. One that the charset lacks is asked of the host (when there is a frame),
/// then spelt in ASCII. False when out of memory, here and below.
[[nodiscard]] bool TText_AppendCodePoint(TByteBuffer& out, char32_t codePoint, TFrame* frame,
                                         Charset charset);

/// Appends `text` with its character references decoded into `charset`.
[[nodiscard]] bool TText_Decode(TByteBuffer& out, std::string_view text, TFrame* frame,
                                Charset charset, DecodeMode mode);

/// The same as a new string in the `target` charset; null when out of memory.
[[nodiscard]] TStrHandle TText_DecodeToHandle(std::string_view text, TFrame* frame, Charset source,
                                              Charset target, DecodeMode mode);

/// Decodes an attribute value and resolves it against `base`. On failure `url` is left alone:
/// Status::OutOfMemory, or another failure for an unusable URL.
[[nodiscard]] Status TDocUrl_ResolveAttr(TAtom* base, std::string_view text, Charset charset,
                                         TFrame& frame, ScopedAtom& url);
