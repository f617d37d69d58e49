// A script string seen as characters of the context's charset, for the string methods.
#pragma once

#include <algorithm>
#include <string_view>

#include "script/builtins/characters.h"
#include "script/value/string.h"

/// Where every so many characters of a long string begin, so that a character is found without
/// walking from the start. Made on first use and kept with the string, which frees it.
struct JsCharIndex {
    static constexpr uint32_t kStride = 64;
    /// Shorter strings are walked.
    static constexpr size_t kMinLength = 256;

    Charset charset;
    uint32_t charCount;
    uint32_t entries;
    /// `entries` offsets follow: of the characters 0, kStride, 2 kStride...
    const uint32_t* offsets() const { return reinterpret_cast<const uint32_t*>(this + 1); }
};

/// The string's index for the charset, made when missing; null for a short string or when
/// memory runs out, and the string is then walked.
const JsCharIndex* JsCharIndex_Of(TJsString& string, JsCharRule rule, Charset charset);

/// Positions are byte offsets unless named as character indexes. Strings of ASCII only, and all
/// strings of a charset without two-byte characters, count one character a byte at no cost.
class JsText {
public:
    static constexpr size_t kNotFound = std::string_view::npos;

    JsText(TJsString& string, Charset charset)
        : text_(string.text()),
          rule_(JsCharRule_Of(charset)),
          bytewise_(!rule_.hasTwoByteChars() || TJsString_IsAscii(string)),
          index_(bytewise_ ? nullptr : JsCharIndex_Of(string, rule_, charset)) {}
    JsText(std::string_view text, Charset charset)
        : text_(text),
          rule_(JsCharRule_Of(charset)),
          bytewise_(JsCharRule_IsBytewise(rule_, text)) {}

    std::string_view text() const { return text_; }
    size_t size() const { return text_.size(); }
    bool bytewise() const { return bytewise_; }

    size_t charCount() const {
        return bytewise_ ? text_.size()
               : index_  ? index_->charCount
                         : JsCharRule_Count(rule_, text_);
    }
    /// The offset of the character with that index, or the text's end.
    size_t offsetOf(size_t index) const {
        if (bytewise_)
            return std::min(index, text_.size());
        if (!index_)
            return JsCharRule_Skip(rule_, text_, index);
        if (index >= index_->charCount)
            return text_.size();
        const size_t from = index_->offsets()[index / JsCharIndex::kStride];
        return from + JsCharRule_Skip(rule_, text_.substr(from), index % JsCharIndex::kStride);
    }
    /// The characters before an offset that lies on a character.
    size_t indexOf(size_t offset) const {
        if (bytewise_)
            return offset;
        if (!index_)
            return JsCharRule_Count(rule_, text_.substr(0, offset));
        const uint32_t* offsets = index_->offsets();
        const uint32_t* after = std::upper_bound(offsets, offsets + index_->entries, offset);
        const size_t entry = static_cast<size_t>(after - offsets) - 1;
        return entry * JsCharIndex::kStride +
               JsCharRule_Count(rule_, text_.substr(offsets[entry], offset - offsets[entry]));
    }
    size_t next(size_t offset) const {
        return bytewise_ ? offset + 1 : JsCharRule_Next(rule_, text_, offset);
    }
    JsChar charAt(size_t offset) const { return JsCharRule_Decode(rule_, text_, offset); }

private:
    std::string_view text_;
    JsCharRule rule_;
    bool bytewise_;
    const JsCharIndex* index_ = nullptr;
};

/// The first occurrence of `pattern` that begins on a character at `from` or later, which must
/// itself lie on a character.
inline size_t TJsText_FindText(const JsText& text, std::string_view pattern, size_t from) {
    for (size_t at = from;;) {
        const size_t found = text.text().find(pattern, at);
        if (found == JsText::kNotFound || text.bytewise())
            return found;
        while (at < found)
            at = text.next(at);
        if (at == found)
            return found;
    }
}

/// The bytes of the characters [first, end); empty when `end` is not past `first`.
inline std::string_view TJsText_CharRange(const JsText& text, size_t first, size_t end) {
    const size_t from = text.offsetOf(first);
    const size_t to = end <= first ? from : text.offsetOf(end);
    return text.text().substr(from, to - from);
}
