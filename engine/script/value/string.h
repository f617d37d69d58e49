// Script strings: immutable, counted, 8-bit texts in the charset of the document.
#pragma once

#include <cstdint>
#include <string_view>

#include "base/charset/charset.h"
#include "base/strings/atom.h"
#include "script/value/ref.h"

struct JsCharIndex;

inline constexpr size_t kJsMaxStringLength = size_t{1} << 28;

/// The text may hold NUL bytes and has no terminator.
///
/// The bytes follow the record in its block, but for a record that shares another's. A string made
/// by concatenation keeps spare room behind its text. Appending to it fills that room and gives a
/// new record that shares the bytes, which makes `s += c` linear.
struct TJsString {
    enum class Bytes : uint8_t { Unexamined, Ascii, Mixed };

    int32_t refCount = 1;
    uint32_t length = 0;  ///< In bytes.
    char* chars = nullptr;
    TJsString* owner = nullptr;  ///< The string whose block holds the bytes, when not this one.
    uint32_t used = 0;           ///< Of an owner: the length of the longest string that shares it.
    uint32_t capacity = 0;
    bool concatenated = false;  ///< Has `capacity` bytes of room.

    // Worked out on demand.
    Bytes bytes = Bytes::Unexamined;
    TAtom* atom = nullptr;
    JsCharIndex* charIndex =
        nullptr;  ///< One block of the engine's allocator, freed with the string.

    std::string_view text() const { return {chars, length}; }
};

void JsRef_Destroy(TJsString* string);
using JsStringRef = JsRef<TJsString>;

// Every maker answers null when memory runs out.
[[nodiscard]] JsStringRef TJsString_New(std::string_view text);
[[nodiscard]] JsStringRef TJsString_NewFromAtom(TAtom* atom);
/// The maker fills `chars` before anybody else sees the string.
[[nodiscard]] JsStringRef TJsString_NewUnfilled(size_t length);
/// Gives a string made by `TJsString_NewUnfilled`, that nobody else has seen yet, another length,
/// keeping the bytes that both lengths hold. False leaves it as it was.
[[nodiscard]] bool TJsString_ResizeUnfilled(JsStringRef& string, size_t length);
[[nodiscard]] JsStringRef TJsString_Concat(TJsString& left, std::string_view right);

/// For records that cannot hold a `JsStringRef`. Both ignore null.
inline TJsString* TJsString_AddRef(TJsString* string) {
    return JsStringRef{string}.release();
}

inline void TJsString_Release(TJsString* string) {
    JsStringRef::Adopt(string);
}

/// Empty for null.
inline std::string_view TJsString_Text(const TJsString* string) {
    return string ? string->text() : std::string_view{""};
}

// Texts that differ mostly differ in their length or their first byte, as single characters do.
inline bool TJsString_Equals(const TJsString& a, const TJsString& b) {
    if (&a == &b)
        return true;
    if (a.length != b.length)
        return false;
    return a.length == 0 || (a.chars[0] == b.chars[0] && a.text() == b.text());
}

/// The atom of the text, which lives as long as the string does; null when memory runs out.
TAtom* TJsString_AtomOfString(TJsString& string);

bool TJsString_IsAscii(TJsString& string);

bool TJsString_EqualsNoCase(const TJsString& a, std::string_view b);

/// Orders two texts by the codes of their characters in the charset: negative, zero or positive.
int TJsString_Collate(const TJsString& a, const TJsString& b, Charset charset);
