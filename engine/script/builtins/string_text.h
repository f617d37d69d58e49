// A script string seen as characters of the context's charset, for the string methods.
#pragma once

#include <string_view>

#include "script/builtins/characters.h"
#include "script/value/string.h"

/// Positions are byte offsets unless named as character indexes. Strings of ASCII only, and all
/// strings of a charset without two-byte characters, count one character a byte at no cost.
class JsText {
public:
    static constexpr size_t kNotFound = std::string_view::npos;

    JsText(TJsString& string, Charset charset)
        : text_(string.text()),
          rule_(JsCharRule_Of(charset)),
          bytewise_(!rule_.hasTwoByteChars() || TJsString_IsAscii(string)) {}
    JsText(std::string_view text, Charset charset)
        : text_(text),
          rule_(JsCharRule_Of(charset)),
          bytewise_(JsCharRule_IsBytewise(rule_, text)) {}

    std::string_view text() const { return text_; }
    size_t size() const { return text_.size(); }
    bool bytewise() const { return bytewise_; }

    size_t charCount() const { return bytewise_ ? text_.size() : JsCharRule_Count(rule_, text_); }
    /// The offset of the character with that index, or the text's end.
    size_t offsetOf(size_t index) const {
        return bytewise_ ? std::min(index, text_.size()) : JsCharRule_Skip(rule_, text_, index);
    }
    /// The characters before an offset that lies on a character.
    size_t indexOf(size_t offset) const {
        return bytewise_ ? offset : JsCharRule_Count(rule_, text_.substr(0, offset));
    }
    size_t next(size_t offset) const {
        return bytewise_ ? offset + 1 : JsCharRule_Next(rule_, text_, offset);
    }
    JsChar charAt(size_t offset) const { return JsCharRule_Decode(rule_, text_, offset); }

    /// The first occurrence of `pattern` that begins on a character at `from` or later, which must
    /// itself lie on a character.
    size_t find(std::string_view pattern, size_t from) const {
        for (size_t at = from;;) {
            const size_t found = text_.find(pattern, at);
            if (found == kNotFound || bytewise_)
                return found;
            while (at < found)
                at = next(at);
            if (at == found)
                return found;
        }
    }

private:
    std::string_view text_;
    JsCharRule rule_;
    bool bytewise_;
};
