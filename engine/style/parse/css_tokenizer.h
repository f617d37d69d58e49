// The tokens of CSS 2, section 4.1.1.
#pragma once

#include <array>
#include <string_view>

#include "base/charset/charset.h"
#include "base/containers/vector.h"

enum class CssTokenType : uint8_t {
    End,
    Ident,
    Function,  ///< a name and its opening parenthesis
    AtKeyword,
    Hash,
    String,
    Url,
    Number,
    Percentage,
    Dimension,
    SgmlComment,  ///< "<!--" or "-->"
    Delimiter,    ///< any other single character
    Broken,       ///< a string or URL that does not end as it should
};

struct CssToken {
    CssTokenType type = CssTokenType::End;
    bool afterSpace = false;
    bool escaped = false;  ///< `text` holds escapes
    /// The name, a dimension's unit, or what stands between quotes or parentheses.
    std::string_view text;
    float number = 0;

    bool is(char delimiter) const {
        return type == CssTokenType::Delimiter && text[0] == delimiter;
    }
};

/// Stands on one token of a text, with comments and white space skipped. Copy it to look ahead or
/// to come back.
class CssTokenizer {
public:
    CssTokenizer(std::string_view text, Charset charset);

    Charset charset() const { return charset_->id; }
    const CssToken& token() const { return token_; }
    bool at(CssTokenType type) const { return token_.type == type; }
    bool at(char delimiter) const { return token_.is(delimiter); }

    void advance();
    /// Steps over the delimiter if that is the token.
    bool accept(char delimiter);
    /// Steps over the token and, if it opens a block or a bracket, everything up to its end.
    void skipComponent();

    /// The token's text without escapes, for looking it up: empty when it is longer than any word
    /// of CSS. Good until the next call.
    std::string_view word();
    /// Appends the token's text without escapes. False when out of memory.
    [[nodiscard]] bool appendText(TByteBuffer& out) const;

private:
    static constexpr size_t kMaxWordLength = 32;

    char peek(size_t ahead = 0) const {
        return position_ + ahead < text_.size() ? text_[position_ + ahead] : '\0';
    }
    bool atEnd() const { return position_ >= text_.size(); }
    size_t characterLength(std::string_view text, size_t position) const;
    bool startsEscape(size_t ahead) const;
    bool startsName(size_t ahead) const;
    bool startsNumber() const;

    bool skipSpace();
    void skipEscape();
    CssTokenType readToken();
    void readName();
    CssTokenType readNumeric();
    CssTokenType readIdentLike();
    CssTokenType readString();
    CssTokenType readUrl();

    template <typename Put>
    bool unescape(Put put) const;

    std::string_view text_;
    size_t position_ = 0;
    const TCharsetInfo* charset_;
    CssToken token_;
    std::array<char, kMaxWordLength> word_{};
};
