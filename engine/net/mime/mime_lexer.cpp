#include "net/mime/mime_lexer.h"

#include <algorithm>

namespace {

constexpr std::string_view kDashes = "--";

bool TMimeLex_IsTspecial(char c) {
    // '/' is left out, so that a media type is one token.
    return std::string_view{"()<>@,;:\\\"[]?="}.find(c) != std::string_view::npos;
}

bool Accept(std::string_view& text, char c) {
    const bool found = text.starts_with(c);
    text.remove_prefix(found ? 1 : 0);
    return found;
}

/// Passes one byte, or a backslash and the byte that it quotes.
void SkipUnit(std::string_view& text) {
    Accept(text, '\\');
    text.remove_prefix(text.empty() ? 0 : 1);
}

void TMimeLex_ScanComment(std::string_view& text) {
    size_t depth = 0;
    do {
        if (Accept(text, '('))
            ++depth;
        else if (Accept(text, ')'))
            --depth;
        else
            SkipUnit(text);
    } while (depth > 0 && !text.empty());
}

std::string_view TMimeLex_ScanToken(std::string_view& text) {
    const auto end = std::find_if(text.begin(), text.end(), [](char c) {
        return c == ' ' || TMimeLex_IsCtl(c) || TMimeLex_IsTspecial(c);
    });
    const std::string_view token{text.begin(), end};
    text.remove_prefix(token.size());
    return token;
}

/// From behind the opening quote. An unclosed string runs to the end.
std::string_view TMimeLex_ScanQuotedString(std::string_view& text) {
    const std::string_view start = text;
    while (!text.empty() && !text.starts_with('"'))
        SkipUnit(text);
    const std::string_view inside = start.substr(0, start.size() - text.size());
    Accept(text, '"');
    return inside;
}

void SkipSeparator(std::string_view& text) {
    TMimeLex_SkipCfws(text);
    Accept(text, ';');
    TMimeLex_SkipCfws(text);
}

}  // namespace

void TMimeLex_SkipCfws(std::string_view& text) {
    for (;;) {
        if (text.starts_with('('))
            TMimeLex_ScanComment(text);
        else if (!Accept(text, ' ') && !Accept(text, '\t'))
            return;
    }
}

std::optional<std::string_view> TMimeLex_ScanValueToken(std::string_view& text) {
    std::string_view rest = text;
    TMimeLex_SkipCfws(rest);
    const std::string_view token = TMimeLex_ScanToken(rest);
    if (token.empty())
        return std::nullopt;
    SkipSeparator(rest);
    text = rest;
    return token;
}

std::optional<TMimeParam> TMimeLex_ScanParameter(std::string_view& text) {
    std::string_view rest = text;
    TMimeLex_SkipCfws(rest);
    TMimeParam param{TMimeLex_ScanToken(rest)};
    TMimeLex_SkipCfws(rest);
    if (param.name.empty() || !Accept(rest, '='))
        return std::nullopt;
    TMimeLex_SkipCfws(rest);
    param.value = Accept(rest, '"') ? TMimeLex_ScanQuotedString(rest) : TMimeLex_ScanToken(rest);
    SkipSeparator(rest);
    text = rest;
    return param;
}

std::optional<std::string_view> TMimeLex_ScanUnstructured(std::string_view& text) {
    std::string_view rest = text;
    TMimeLex_SkipCfws(rest);
    if (rest.empty())
        return std::nullopt;
    text = {};
    return rest;
}

std::optional<std::string_view> TMimeLex_ScanAngleId(std::string_view& text) {
    std::string_view rest = text;
    TMimeLex_SkipCfws(rest);
    const size_t end = Accept(rest, '<') ? rest.find('>') : std::string_view::npos;
    if (end == std::string_view::npos)
        return std::nullopt;
    text = rest.substr(end + 1);
    return rest.substr(0, end);
}

bool TMimeLex_IsBoundaryLine(std::string_view line, std::string_view boundary) {
    return !boundary.empty() && line.starts_with(kDashes) &&
           line.substr(kDashes.size()).starts_with(boundary);
}

bool TMimeLex_IsCloseBoundaryLine(std::string_view line, std::string_view boundary) {
    return TMimeLex_IsBoundaryLine(line, boundary) &&
           line.substr(kDashes.size() + boundary.size()).starts_with(kDashes);
}
