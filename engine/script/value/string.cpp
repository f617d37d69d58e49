/*
 * Allocates, joins, compares and frees the counted records behind script strings. A plain string
 * is one block, its record first and its bytes after it. A concatenation gets a block with spare
 * room; a later append at the end of the used bytes writes there and returns a small record that
 * points at the same bytes and holds a reference to the block's string. Appends leave the bytes
 * within an existing string's `length` alone, so earlier strings keep their text.
 */
#include "script/value/string.h"

#include <algorithm>
#include <cassert>
#include <cstring>
#include <type_traits>

#include "base/charset/charset_text.h"
#include "base/memory.h"
#include "base/strings/str.h"

namespace {

// The bytes of a string made by `TJsString_New` follow its record in the same block.
JsStringRef NewInline(size_t length) {
    // The limit of 2^28 also keeps each length within the 32-bit fields.
    if (length > kJsMaxStringLength)
        return {};
    void* block = TMem_Alloc(sizeof(TJsString) + length);
    if (!block)
        return {};
    // A new record counts 1 already, so it is adopted below; the counting constructor would make
    // that 2 and the block would never be freed.
    auto* string = new (block) TJsString;
    string->length = static_cast<uint32_t>(length);
    string->chars = reinterpret_cast<char*>(string + 1);
    return JsStringRef::Adopt(string);
}

// Room for later appends: doubling keeps a loop of `s += c` linear.
constexpr size_t kMinSpareRoom = 16;

size_t RoomFor(size_t length) {
    // A text of 5 bytes gets max(10, 21) = 21, one of 100 gets 200.
    return std::min(kJsMaxStringLength, std::max(length * 2, length + kMinSpareRoom));
}

}  // namespace

void JsRef_Destroy(TJsString* string) {
    // An owner has no owner itself, so this goes one level deep at most.
    if (string->owner)
        TJsString_Release(string->owner);
    TAtom_Release(string->atom);
    TMem_Free(string->charIndex);
    string->~TJsString();
    TMem_Free(string);
}

JsStringRef TJsString_New(std::string_view text) {
    JsStringRef string = NewInline(text.size());
    if (string && !text.empty())
        std::memcpy(string->chars, text.data(), text.size());
    return string;
}

JsStringRef TJsString_NewFromAtom(TAtom* atom) {
    JsStringRef string = TJsString_New(TAtom_View(atom));
    if (string && atom)
        string->atom = TAtom_Retain(atom);
    return string;
}

JsStringRef TJsString_NewUnfilled(size_t length) {
    return NewInline(length);
}

bool TJsString_ResizeUnfilled(JsStringRef& string, size_t length) {
    assert(string->refCount == 1 && string->chars == reinterpret_cast<char*>(string.get() + 1));
    if (length > kJsMaxStringLength)
        return false;
    // The record moves with its bytes, as its fields are plain.
    static_assert(std::is_trivially_copyable_v<TJsString>);
    void* block = TMem_Realloc(string.get(), sizeof(TJsString) + length);
    if (!block)
        return false;
    (void)string.release();
    // The count moved with the block and is still 1, hence the adoption. `chars` pointed into the
    // old block and is worked out again.
    auto* moved = static_cast<TJsString*>(block);
    moved->length = static_cast<uint32_t>(length);
    moved->chars = reinterpret_cast<char*>(moved + 1);
    string = JsStringRef::Adopt(moved);
    return true;
}

JsStringRef TJsString_Concat(TJsString& left, std::string_view right) {
    const size_t length = size_t{left.length} + right.size();
    if (length > kJsMaxStringLength)
        return {};
    if (right.empty())
        return JsStringRef{&left};

    // Append in place when the left string ends where the shared block's bytes end.
    TJsString* holder = left.owner ? left.owner : &left;
    // "ab" + "c" makes a block with `used` 3 and `capacity` 19. Appending "d" to that "abc" writes
    // at 3 and raises `used` to 4, while "abc" keeps length 3. Appending to the same "abc" again
    // finds its end at 3, not 4, and copies instead.
    if (holder->concatenated && left.chars + left.length == holder->chars + holder->used &&
        holder->used + right.size() <= holder->capacity) {
        // Allocated before the bytes are written, so that a failure leaves `used` as it was.
        auto* record = TMem_New<TJsString>();
        if (!record)
            return {};
        std::memcpy(holder->chars + holder->used, right.data(), right.size());
        holder->used += static_cast<uint32_t>(right.size());
        record->length = static_cast<uint32_t>(length);
        record->chars = left.chars;
        record->owner = TJsString_AddRef(holder);
        return JsStringRef::Adopt(record);
    }

    const size_t capacity = RoomFor(length);
    JsStringRef joined = NewInline(capacity);
    if (!joined)
        return {};
    std::memcpy(joined->chars, left.chars, left.length);
    std::memcpy(joined->chars + left.length, right.data(), right.size());
    // `NewInline` set the length to the whole capacity.
    joined->length = static_cast<uint32_t>(length);
    joined->used = joined->length;
    joined->capacity = static_cast<uint32_t>(capacity);
    joined->concatenated = true;
    return joined;
}

TAtom* TJsString_AtomOfString(TJsString& string) {
    if (!string.atom)
        string.atom = TAtom_Intern(string.text());
    return string.atom;
}

bool TJsString_IsAscii(TJsString& string) {
    if (string.bytes == TJsString::Bytes::Unexamined) {
        // The cast matters where `char` is signed: 0xE9 would be negative there and pass as below
        // 0x80. An empty text counts as ASCII.
        const bool ascii = std::all_of(string.chars, string.chars + string.length,
                                       [](char c) { return static_cast<uint8_t>(c) < 0x80; });
        string.bytes = ascii ? TJsString::Bytes::Ascii : TJsString::Bytes::Mixed;
    }
    return string.bytes == TJsString::Bytes::Ascii;
}

bool TJsString_EqualsNoCase(const TJsString& a, std::string_view b) {
    return TStr_EqualsNoCase(a.text(), b);
}

int TJsString_Collate(const TJsString& a, const TJsString& b, Charset charset) {
    return TCharset_CompareText(a.text(), b.text(), charset, TextCompare::Exact);
}
