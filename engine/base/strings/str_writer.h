// Building a text in a string handle.
#pragma once

#include <concepts>
#include <cstdint>
#include <string_view>

#include "base/strings/atom.h"
#include "base/strings/str_emit.h"
#include "base/strings/str_handle.h"

/// A cursor that appends to, or inserts into, a string handle. A write answers false when the
/// handle cannot grow, and `failed` remembers it, so a caller may write a whole text and check
/// once. The text is terminated only by `TStrWriter_End`.
struct TStrWriter {
    TStrHandle handle = nullptr;
    size_t pos = 0;   ///< Where the next write goes.
    size_t tail = 0;  ///< The bytes behind `pos`, which move up.
    bool failed = false;
};

/// A writer at the end of the handle's text. A null handle gives a writer that has failed.
TStrWriter TStrWriter_Begin(TStrHandle handle);
/// Terminates the text, shrinks the handle to it, and answers its length.
size_t TStrWriter_End(TStrWriter& writer);

enum class SeekFrom { Start, Current, End };
/// Moves the insertion point (backwards from `End`); false when that would leave the text.
bool TStrWriter_Seek(TStrWriter& writer, SeekFrom whence, int64_t offset);

/// Opens `count` bytes at the insertion point and steps over them. The caller fills them.
char* TStrWriter_Reserve(TStrWriter& writer, size_t count);

/// Writes through `emit(char* destination)`, an emitter whose source is not the handle itself.
template <typename Emit>
bool TStrWriter_WriteWith(TStrWriter& writer, Emit emit) {
    char* room = TStrWriter_Reserve(writer, emit(nullptr));
    if (room)
        emit(room);
    return room != nullptr;
}

/// `bytes` may lie in the writer's own handle.
bool TStrWriter_WriteBytes(TStrWriter& writer, std::string_view bytes);
bool TStrWriter_WriteChar(TStrWriter& writer, char c);
bool TStrWriter_WriteMultiByteChar(TStrWriter& writer, uint32_t code);
bool TStrWriter_WriteInt(TStrWriter& writer, int64_t value);
bool TStrWriter_WriteUIntPadded(TStrWriter& writer, uint32_t value, int base, char pad, int width);
bool TStrWriter_WriteStrHandle(TStrWriter& writer, TStrHandle string);
bool TStrWriter_WriteAtom(TStrWriter& writer, const TAtom* atom);
bool TStrWriter_WritePercentEncoded(TStrWriter& writer, std::string_view text);
bool TStrWriter_WritePercentDecoded(TStrWriter& writer, std::string_view text);

/// Writes texts, characters, numbers and atoms in turn: `TStrWriter_Write(w, host, ':', port)`.
template <typename... Pieces>
bool TStrWriter_Write(TStrWriter& writer, const Pieces&... pieces) {
    const auto write = [&writer]<typename Piece>(const Piece& piece) {
        if constexpr (std::same_as<Piece, char>)
            return TStrWriter_WriteChar(writer, piece);
        else if constexpr (std::integral<Piece>)
            return TStrWriter_WriteInt(writer, static_cast<int64_t>(piece));
        else if constexpr (std::convertible_to<Piece, const TAtom*>)
            return TStrWriter_WriteAtom(writer, piece);
        else
            return TStrWriter_WriteBytes(writer, piece);
    };
    return (write(pieces) && ...);
}

/// A writer over a new string of its own.
class TStrBuilder : public TStrWriter {
public:
    TStrBuilder() : TStrWriter(TStrWriter_Begin(TStrHandle_FromBytes({}))), string_(handle) {}

    /// What has been written so far, NULs included; valid until the next write.
    std::string_view text() const { return {handle ? handle->data : "", pos + tail}; }
    /// The finished string, which the caller owns; null when any write failed.
    [[nodiscard]] TStrHandle finish();
    /// The text as an atom; null when any write failed.
    [[nodiscard]] TAtom* intern() const { return failed ? nullptr : TAtom_Intern(text()); }

private:
    ScopedStr string_;
};

/// A new string of the pieces, as `TStrWriter_Write` takes them; null when out of memory.
template <typename... Pieces>
[[nodiscard]] TStrHandle TStrHandle_Join(const Pieces&... pieces) {
    TStrBuilder builder;
    TStrWriter_Write(builder, pieces...);
    return builder.finish();
}
