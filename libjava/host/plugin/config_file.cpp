#include "libjava/host/plugin/config_file.h"

#include <limits>

namespace {

constexpr char kQuote = '"';
constexpr char kComment = '#';
constexpr char kTagOpen = '<';
constexpr char kTagClose = '>';
constexpr char kEndTagMark = '/';
constexpr char kAssign = '=';
constexpr std::string_view kBlanks = " \t\f";
/// The shortest section tag, "<>" included.
constexpr size_t kMinTagLength = 2;

enum class TokenKind { Entry, SectionStart, SectionEnd };

struct Token {
    TokenKind kind = TokenKind::Entry;
    std::string_view text;
    std::string_view name;
};

enum class NextToken { Token, End, Malformed };

std::string_view Trim(std::string_view text) {
    const size_t first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

/// Strips a field's enclosing quotes; none when a quote stands anywhere else.
std::optional<std::string_view> Unquote(std::string_view field) {
    if (field.size() >= 2 && field.front() == kQuote && field.back() == kQuote)
        field = field.substr(1, field.size() - 2);
    if (field.find(kQuote) != std::string_view::npos)
        return std::nullopt;
    return field;
}

class Cursor {
public:
    explicit Cursor(std::string_view text) : text_(text) {}

    NextToken Next(Token& token) {
        while (position_ < text_.size()) {
            std::string_view line = TakeLine();
            size_t quotes = 0;
            size_t comment = std::string_view::npos;
            for (size_t i = 0; i < line.size(); i++) {
                if (line[i] == kQuote)
                    quotes++;
                else if (line[i] == kComment && quotes % 2 == 0)
                    comment = i;
            }
            if (quotes % 2 != 0)
                return NextToken::Malformed;
            line = Trim(line.substr(0, comment));
            if (line.empty())
                continue;
            return Classify(line, token) ? NextToken::Token : NextToken::Malformed;
        }
        return NextToken::End;
    }

private:
    std::string_view TakeLine() {
        const size_t end = text_.find_first_of("\r\n", position_);
        std::string_view line = text_.substr(position_, end - position_);
        if (end == std::string_view::npos) {
            position_ = text_.size();
        } else {
            position_ = end + 1;
            if (text_[end] == '\r' && position_ < text_.size() && text_[position_] == '\n')
                position_++;
        }
        return line;
    }

    static bool Classify(std::string_view line, Token& token) {
        token = Token{.text = line};
        if (line.front() != kTagOpen)
            return true;
        const size_t close = line.find(kTagClose);
        if (close == std::string_view::npos || line.size() < kMinTagLength)
            return false;
        const bool end = line.size() > 1 && line[1] == kEndTagMark;
        const size_t nameStart = end ? 2 : 1;
        if (close < nameStart)
            return false;
        const auto name = Unquote(Trim(line.substr(nameStart, close - nameStart)));
        if (!name)
            return false;
        token.kind = end ? TokenKind::SectionEnd : TokenKind::SectionStart;
        token.name = *name;
        return true;
    }

    std::string_view text_;
    size_t position_ = 0;
};

/// Key and value of an entry line; none when a quote is misplaced.
std::optional<std::pair<std::string_view, std::string_view>> SplitEntry(std::string_view line) {
    const size_t assign = line.find(kAssign);
    const auto key = Unquote(Trim(line.substr(0, assign)));
    const auto value = Unquote(assign == std::string_view::npos ? std::string_view{}
                                                                : Trim(line.substr(assign + 1)));
    if (!key || !value)
        return std::nullopt;
    return std::pair{*key, *value};
}

void SetKey(CvConfigSettings& settings, std::string_view key, std::string_view value) {
    if (key == "classpath")
        settings.classPath = std::string{value};
    else if (key == "bootclasspath")
        settings.bootClassPath = std::string{value};
    else if (key == "heapsize")
        settings.heapKilobytes = cvConfigNumber(value);
    else if (key == "stacksize")
        settings.stackKilobytes = cvConfigNumber(value);
    else if (key == "set_ftp_proxy")
        settings.ftpProxy = cvConfigNumber(value);
}

CvConfigResult ReadSection(Cursor& cursor, std::string_view name, CvConfigSettings& settings) {
    Token token;
    for (;;) {
        if (cursor.Next(token) != NextToken::Token)
            return CvConfigResult::Malformed;
        if (token.kind == TokenKind::SectionEnd)
            return token.name == name ? CvConfigResult::Read : CvConfigResult::Malformed;
        if (token.kind == TokenKind::SectionStart)
            return CvConfigResult::Malformed;
        const auto entry = SplitEntry(token.text);
        if (!entry)
            return CvConfigResult::Malformed;
        settings.sectionEntries.insert(settings.sectionEntries.begin(),
                                       {std::string{entry->first}, std::string{entry->second}});
    }
}

}  // namespace

int32_t cvConfigNumber(std::string_view text) {
    size_t i = 0;
    const bool negative = i < text.size() && text[i] == '-';
    if (i < text.size() && (text[i] == '-' || text[i] == '+'))
        i++;
    int64_t value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; i++) {
        value = value * 10 + (text[i] - '0');
        if (value > std::numeric_limits<int32_t>::max())
            return 0;
    }
    return static_cast<int32_t>(negative ? -value : value);
}

CvConfigResult cvParseConfig(std::string_view text, CvConfigSettings& settings) {
    Cursor cursor{text};
    Token token;
    for (;;) {
        switch (cursor.Next(token)) {
        case NextToken::End: return CvConfigResult::Read;
        case NextToken::Malformed: return CvConfigResult::Malformed;
        case NextToken::Token: break;
        }
        if (token.kind == TokenKind::SectionEnd)
            return CvConfigResult::Malformed;
        if (token.kind == TokenKind::SectionStart) {
            if (ReadSection(cursor, token.name, settings) != CvConfigResult::Read)
                return CvConfigResult::Malformed;
            continue;
        }
        const auto entry = SplitEntry(token.text);
        if (!entry)
            return CvConfigResult::Malformed;
        SetKey(settings, entry->first, entry->second);
    }
}
