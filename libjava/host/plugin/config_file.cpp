/*
 * Turns the configuration text into settings in two layers. The tokenizer cuts a line, strips its
 * comment and blanks, and classifies what is left; the parser above it stores top-level keys and
 * hands each opening tag to a loop that reads up to the matching end tag. Tokens and fields are
 * views into the caller's text, so that text must outlive them, and only what is stored in the
 * settings is copied. Any malformed line stops the whole parse.
 */
#include "libjava/host/plugin/config_file.h"

#include <algorithm>
#include <limits>

#include "libjava/host/files/os_files.h"
#include "libjava/kernel/vm/classes/utf8.h"

namespace {

constexpr char kQuote = '"';
constexpr char kComment = '#';
constexpr char kTagOpen = '<';
constexpr char kTagClose = '>';
constexpr char kEndTagMark = '/';
constexpr char kAssign = '=';
constexpr std::string_view kBlanks = " \t\f";
constexpr std::string_view kLineEnds = "\r\n";
constexpr std::string_view kKeyEnd = "=";
/// A value runs to the end of its line.
constexpr std::string_view kValueEnd = "";
/// The shortest section tag, "<>" included.
constexpr size_t kMinTagLength = 2;

std::string_view Trim(std::string_view text) {
    const size_t first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos)
        return {};
    // `first` exists here, so a last non-blank character exists too and the length is at least 1.
    return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

/// Strips a field's enclosing quotes; none when a quote stands anywhere else.
std::optional<std::string_view> Unquote(std::string_view field) {
    // The size check keeps a lone quote from counting as both its own opening and closing one. For
    // example, "" in the file gives an empty field, while a single " stays and is rejected by the
    // search below.
    if (field.size() >= 2 && field.front() == kQuote && field.back() == kQuote)
        field = field.substr(1, field.size() - 2);
    if (field.find(kQuote) != std::string_view::npos)
        return std::nullopt;
    return field;
}

std::string_view TakeLine(CvConfigCursor& cursor) {
    const std::string_view text = cursor.text;
    const size_t end = text.find_first_of(kLineEnds, cursor.position);
    // Without a line end, `end` is npos and the count is huge; substr cuts it to the rest of the
    // text.
    std::string_view line = text.substr(cursor.position, end - cursor.position);
    if (end == std::string_view::npos) {
        cursor.position = text.size();
    } else {
        cursor.position = end + 1;
        // CR LF counts as one line end: in "a\r\nb" the CR is at 1, the position goes to 2 and
        // then past the LF to 3.
        if (text[end] == '\r' && cursor.position < text.size() && text[cursor.position] == '\n')
            cursor.position++;
    }
    return line;
}

/// The line without its comment; none when it ends inside double quotes.
std::optional<std::string_view> StripComment(std::string_view line) {
    size_t quotes = 0;
    size_t comment = std::string_view::npos;
    for (size_t i = 0; i < line.size(); i++) {
        // An odd count means that the scan is inside quotes, where '#' is ordinary text. The count
        // runs over the whole line, comment included, so an unpaired quote after a '#' also makes
        // the line malformed.
        if (line[i] == kQuote)
            quotes++;
        else if (line[i] == kComment && quotes % 2 == 0)
            comment = i;
    }
    if (quotes % 2 != 0)
        return std::nullopt;
    return line.substr(0, comment);
}

// Needs a non-empty, trimmed line, as `front` is read unchecked; cvConfigNextToken skips blank
// lines before calling it. Text after the first '>' of a tag is ignored.
bool Classify(std::string_view line, CvConfigToken& token) {
    // Callers reuse one token for many lines, so the kind and name of the previous line are reset
    // here.
    token = CvConfigToken{.text = line};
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
    token.kind = end ? CvConfigTokenKind::SectionEnd : CvConfigTokenKind::SectionStart;
    token.name = *name;
    return true;
}

// Key names are matched by exact case, a repeated key replaces the earlier value, and an unknown
// key is ignored without an error.
void SetKey(CvConfigSettings& settings, std::string_view key, std::string_view value) {
    if (key == "classpath")
        settings.classPath = cvConfigCopyField(value);
    else if (key == "bootclasspath")
        settings.bootClassPath = cvConfigCopyField(value);
    else if (key == "heapsize")
        settings.heapKilobytes = cvConfigNumber(value);
    else if (key == "stacksize")
        settings.stackKilobytes = cvConfigNumber(value);
    else if (key == "set_ftp_proxy")
        settings.ftpProxy = cvConfigNumber(value);
}

CvConfigResult ReadSection(CvConfigCursor& cursor, const CvConfigToken& start,
                           CvConfigSettings& settings) {
    // A token of its own, because `start` refers to the caller's token and its name is needed to
    // check the end tag.
    CvConfigToken token;
    for (;;) {
        // The end of the text counts as an error here, since the section was never closed.
        if (cvConfigNextToken(cursor, token) != CvConfigStep::Token)
            return CvConfigResult::Malformed;
        if (token.kind == CvConfigTokenKind::SectionEnd)
            return cvConfigSameName(token, start) ? CvConfigResult::Read
                                                  : CvConfigResult::Malformed;
        // Sections do not nest.
        if (token.kind == CvConfigTokenKind::SectionStart)
            return CvConfigResult::Malformed;
        std::string_view key;
        std::string_view value;
        if (!cvConfigSplitKeyValue(token, key, value))
            return CvConfigResult::Malformed;
        // Inserted at the front to keep the newest entry first. Entries stored before an error in
        // the same section stay.
        settings.sectionEntries.insert(settings.sectionEntries.begin(),
                                       {cvConfigCopyField(key), cvConfigCopyField(value)});
    }
}

}  // namespace

void cvConfigCursorInit(CvConfigCursor& cursor, std::string_view text) {
    cursor = CvConfigCursor{.text = text};
}

CvConfigStep cvConfigNextToken(CvConfigCursor& cursor, CvConfigToken& token) {
    while (cursor.position < cursor.text.size()) {
        const auto line = StripComment(TakeLine(cursor));
        if (!line)
            return CvConfigStep::Malformed;
        const std::string_view text = Trim(*line);
        if (text.empty())
            continue;
        return Classify(text, token) ? CvConfigStep::Token : CvConfigStep::Malformed;
    }
    return CvConfigStep::End;
}

// The delimiter itself is not consumed, so the caller must step over it before scanning the next
// field.
bool cvConfigScanField(const CvConfigToken& token, std::string_view& field, size_t& position,
                       std::string_view delimiters) {
    const std::string_view text = token.text;
    // A position past the end is pulled back to it, which gives an empty field where substr would
    // otherwise throw.
    const size_t start = std::min(position, text.size());
    const size_t end =
        delimiters.empty() ? std::string_view::npos : text.find_first_of(delimiters, start);
    position = end == std::string_view::npos ? text.size() : end;
    const auto unquoted = Unquote(Trim(text.substr(start, position - start)));
    if (!unquoted)
        return false;
    field = *unquoted;
    return true;
}

bool cvConfigSplitKeyValue(const CvConfigToken& token, std::string_view& key,
                           std::string_view& value) {
    // For "heapsize = 2048" the key scan stops at the '=' at 9, and the value scan starts at 10
    // and gives "2048" after trimming. Only the first '=' splits: "a=b=c" gives the key "a" and
    // the value "b=c".
    size_t position = 0;
    if (!cvConfigScanField(token, key, position, kKeyEnd))
        return false;
    // A line without '=' is a key with an empty value.
    if (position < token.text.size() && token.text[position] == kAssign)
        position++;
    return cvConfigScanField(token, value, position, kValueEnd);
}

std::string cvConfigCopyField(std::string_view field) {
    return std::string{field};
}

bool cvConfigSameName(const CvConfigToken& a, const CvConfigToken& b) {
    return a.name == b.name;
}

std::string cvConfigJavaText(std::string_view text) {
    return cvModifiedUtf8FromUtf8(cvOsTextInUtf8(text));
}

std::string cvConfigPropertyText(const CvConfigEntry& entry) {
    return cvConfigJavaText(entry.key + "=" + entry.value);
}

// Reading stops at the first character that is no digit, so "2048k" gives 2048, and a leading
// blank gives 0.
int32_t cvConfigNumber(std::string_view text) {
    size_t i = 0;
    const bool negative = i < text.size() && text[i] == '-';
    if (i < text.size() && (text[i] == '-' || text[i] == '+'))
        i++;
    int64_t value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; i++) {
        value = value * 10 + (text[i] - '0');
        // Checked after every digit, so `value` is at most 2147483647 before the next
        // multiplication and cannot overflow 64 bits. The sign is applied later, so "-2147483648"
        // also gives 0.
        if (value > std::numeric_limits<int32_t>::max())
            return 0;
    }
    return static_cast<int32_t>(negative ? -value : value);
}

CvConfigResult cvParseConfig(std::string_view text, CvConfigSettings& settings) {
    CvConfigCursor cursor;
    cvConfigCursorInit(cursor, text);
    CvConfigToken token;
    for (;;) {
        switch (cvConfigNextToken(cursor, token)) {
        case CvConfigStep::End: return CvConfigResult::Read;
        case CvConfigStep::Malformed: return CvConfigResult::Malformed;
        // Leaves only the switch; the token is handled below.
        case CvConfigStep::Token: break;
        }
        // An end tag is consumed by ReadSection when it closes a section, so one seen here has no
        // opening tag.
        if (token.kind == CvConfigTokenKind::SectionEnd)
            return CvConfigResult::Malformed;
        if (token.kind == CvConfigTokenKind::SectionStart) {
            if (ReadSection(cursor, token, settings) != CvConfigResult::Read)
                return CvConfigResult::Malformed;
            continue;
        }
        std::string_view key;
        std::string_view value;
        if (!cvConfigSplitKeyValue(token, key, value))
            return CvConfigResult::Malformed;
        SetKey(settings, key, value);
    }
}

void cvFreeConfigSettings(CvConfigSettings& settings) {
    settings = CvConfigSettings{};
}
