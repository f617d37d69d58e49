// Cuts markup into tokens as it arrives. Shared by the HTML parser, the XML parser and the sniffer.
//
// The scanner remembers how far it has looked into an unfinished token, so every byte is looked at
// once however the input is split. Only plain text is delivered in pieces.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "base/containers/vector.h"

enum class TokenKind : uint8_t {
    NeedInput,
    EndOfInput,
    Text,
    RawText,
    CData,
    StartTag,
    EndTag,
    Comment,
    Declaration,  ///< <!DOCTYPE ...> and the like
    Instruction,  ///< <? ... ?>
};

/// Both count from 1; columns are bytes.
struct TextPosition {
    int32_t line = 1;
    int32_t column = 1;

    void advance(std::string_view text);
};

/// Its texts are good until the scanner gets more input.
struct TToken {
    TokenKind kind = TokenKind::NeedInput;
    std::string_view source;   ///< the whole token
    std::string_view content;  ///< without its delimiters
    TextPosition position;
    bool cutOff = false;  ///< the input ended inside it
};

enum class ScanDialect : uint8_t { Html, Xml };

struct TScanner {
    enum class State : uint8_t {
        Between,
        Tag,
        BeforeValue,
        UnquotedValue,
        QuotedValue,
        Comment,
        CData,
        Instruction,
        Declaration,
        DeclarationQuoted,
        InternalSubset,
        SubsetQuoted,
        SubsetComment,
        AfterSubset,
        RawText,
    };
    /// Where a SCRIPT is with respect to "<!--" and a "<script" written inside that.
    enum class ScriptHiding : uint8_t { None, Hidden, NestedScript };

    ScanDialect dialect = ScanDialect::Html;
    TByteBuffer input;
    bool inputEnded = false;

    size_t dropped = 0;  ///< input delivered and erased; offsets count from the first byte
    size_t start = 0;    ///< of the token being scanned
    size_t scanned = 0;  ///< how far into it the scanner has looked
    TextPosition position;
    State state = State::Between;
    char quote = 0;
    ScriptHiding hiding = ScriptHiding::None;
    std::string_view rawTextElement;
    bool lacksCommentEnd = false;  ///< the rest of the input is known to hold no "-->"
};

/// The buffer to append input to, rid of what has been delivered.
TByteBuffer& TScanner_PrepareInput(TScanner& scanner);
/// How far into all of the input the scanner has delivered tokens.
inline size_t TScanner_Offset(const TScanner& scanner) {
    return scanner.dropped + scanner.start;
}
/// Puts `text` in `ahead` bytes behind the last token delivered. False when out of memory.
[[nodiscard]] bool TScanner_Insert(TScanner& scanner, size_t ahead, std::string_view text);
/// Makes everything up to the end tag of `element` one token. The name must outlive that token.
void TScanner_ExpectRawText(TScanner& scanner, std::string_view element);
TToken TScanner_Next(TScanner& scanner);

/// Why a parser on top of the scanner has returned.
enum class ParseResult {
    Paused,  ///< call again
    NeedInput,
    Script,  ///< a SCRIPT has ended; what it writes belongs at the scanner's position
    Finished,
    Failed,
};

struct TTagAttribute {
    std::string_view name;
    std::optional<std::string_view> value;
};

/// Reads the content of a tag or instruction forgivingly: first its name, then its attributes.
class TagReader {
public:
    explicit TagReader(std::string_view content);

    std::string_view name() const { return name_; }
    std::optional<TTagAttribute> next();
    /// Reads on to the attribute of that name, ignoring case.
    std::optional<std::string_view> find(std::string_view attribute);
    /// Whether the tag ended in "/>". Known once `next` has answered nothing.
    bool selfClosing() const { return selfClosing_; }

private:
    std::string_view takeName();
    std::string_view takeValue();

    std::string_view rest_;
    std::string_view name_;
    bool selfClosing_ = false;
};
