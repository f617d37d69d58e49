#include "net/url.h"

#include <algorithm>

#include "base/strings/str.h"
#include "net/mime/mime_lexer.h"
#include "net/url_schemes.h"

namespace {

constexpr size_t npos = std::string_view::npos;
constexpr std::string_view kAuthorityMark = "//";
constexpr std::string_view kHttps = "https:";
constexpr size_t kEscapeLength = 3;

/// Cuts the first `length` bytes, or all there are, off the front of `text`.
std::string_view Take(std::string_view& text, size_t length) {
    const std::string_view front = text.substr(0, length);
    text.remove_prefix(front.size());
    return front;
}

size_t SchemeLength(std::string_view text) {
    const auto end = std::find_if_not(text.begin(), text.end(), [](char c) {
        return TChar_IsAlnum(c) || c == '+' || c == '.' || c == '-';
    });
    return end != text.end() && *end == ':' ? end - text.begin() + 1 : 0;
}

void SplitAuthority(std::string_view authority, TUrlParts& parts) {
    const size_t bracket = authority.starts_with('[') ? authority.find(']') : npos;
    const size_t hostStart = bracket != npos ? bracket : authority.find('@');
    const size_t colon = authority.find(':', hostStart == npos ? 0 : hostStart);
    parts.host = authority.substr(0, bracket != npos ? bracket + 1 : colon);
    parts.port = authority.substr(colon == npos ? authority.size() : colon + 1);
    parts.emptyAuthority = authority.empty();
}

Status Intern(TAtom* atom, ScopedAtom& result) {
    result.reset(atom);
    return result ? Status::Ok : Status::OutOfMemory;
}

Status Assemble(const TUrlParts& parts, ScopedAtom& result) {
    if (parts.scheme.empty())
        return Status::BadArgument;
    TStrBuilder text;
    TStrWriter_Write(text, parts.scheme);
    if (parts.emptyAuthority || !parts.host.empty()) {
        TStrWriter_Write(text, kAuthorityMark, parts.host);
        if (!parts.port.empty())
            TStrWriter_Write(text, ':', parts.port);
    }
    TStrWriter_Write(text, parts.path, parts.query, parts.fragment);
    return Intern(text.intern(), result);
}

Status Combine(const TUrlParts& base, TUrlParts reference, ScopedAtom& result) {
    if (!reference.scheme.empty() || !reference.host.empty()) {
        if (reference.scheme.empty())
            reference.scheme = base.scheme;
        if (!reference.host.empty() && reference.path.empty())
            reference.path = "/";
        return Assemble(reference, result);
    }

    TUrlParts parts = base;
    parts.fragment = reference.fragment;
    if (reference.pathAndQuery.empty())
        return Assemble(parts, result);
    parts.query = reference.query;
    if (reference.path.starts_with('/')) {
        parts.path = reference.path;
        return Assemble(parts, result);
    }

    std::string_view folder = reference.path.empty() ? base.path : TUrlParts_GetFolder(base);
    // Without a '/' between them the path would become part of the host's name.
    if (folder.empty() && !base.host.empty())
        folder = "/";
    const ScopedStr path{TUrl_RemoveDotSegments(folder, reference.path)};
    if (!path)
        return Status::OutOfMemory;
    parts.path = TStrHandle_View(path);
    return Assemble(parts, result);
}

Status ResolveAs(const TUrlSchemeEntry* scheme, TUrl base, std::string_view text,
                 ScopedAtom& result) {
    const TUrlParts reference = TUrl_Parse(text);
    if (scheme && scheme->resolver)
        return scheme->resolver(base, text, result);
    if (scheme && (scheme->flags.has(SchemeFlag::Opaque) ||
                   (!base && scheme->flags.has(SchemeFlag::VerbatimWithoutBase))))
        return Intern(reference.scheme.empty() ? TAtom_Retain(base) : TAtom_Intern(text), result);
    return Combine(TUrl_Parse(TAtom_View(base)), reference, result);
}

}  // namespace

TUrlParts TUrl_Parse(std::string_view text) {
    TUrlParts parts;
    parts.fragment = TStr_TrimSpace(text);
    std::string_view rest = Take(parts.fragment, parts.fragment.find('#'));
    parts.scheme = Take(rest, SchemeLength(rest));
    parts.host = parts.port = rest.substr(0, 0);
    if (rest.starts_with(kAuthorityMark)) {
        rest.remove_prefix(kAuthorityMark.size());
        SplitAuthority(Take(rest, rest.find_first_of("/?")), parts);
    }
    parts.pathAndQuery = parts.query = rest;
    parts.path = Take(parts.query, rest.find('?'));
    return parts;
}

std::string_view TUrlParts_GetHostName(const TUrlParts& parts) {
    return parts.host.substr(parts.host.rfind('@') + 1);
}

int32_t TUrlParts_GetPort(const TUrlParts& parts, int32_t httpPort, int32_t httpsPort) {
    if (!parts.port.empty())
        return TStr_ParseIntSaturated(parts.port);
    return TUrlParts_IsHttps(parts) ? httpsPort : httpPort;
}

std::string_view TUrlParts_GetFolder(const TUrlParts& parts) {
    return parts.path.substr(0, parts.path.rfind('/') + 1);
}

bool TUrlParts_IsHttps(const TUrlParts& parts) {
    return TStr_EqualsNoCase(parts.scheme, kHttps);
}

Status TUrl_Resolve(TUrl base, std::string_view text, const TUrlSchemeTable* schemes,
                    ScopedAtom& result, UrlScheme* scheme) {
    text = TStr_TrimSpace(text);
    std::string_view name = text.substr(0, SchemeLength(text));
    if (name.empty())
        name = TUrl_Parse(TAtom_View(base)).scheme;
    const UrlScheme id = schemes ? TUrlSchemeTable_Lookup(*schemes, name) : UrlScheme::Unknown;

    // `result` may hold the only reference to the base or the text, so it changes last.
    ScopedAtom resolved;
    const Status status =
        ResolveAs(schemes ? TUrlSchemeTable_GetEntry(*schemes, id) : nullptr, base, text, resolved);
    result = std::move(resolved);
    if (status == Status::Ok && scheme)
        *scheme = id;
    return status;
}

TStrHandle TUrl_RemoveDotSegments(std::string_view prefix, std::string_view path) {
    ScopedStr joined{TStrHandle_Join(prefix, path)};
    if (!joined)
        return nullptr;
    // What is kept is written over the front of the text, which the reading stays ahead of.
    char* const kept = joined->data;
    std::string_view rest = TStrHandle_View(joined);
    size_t length = Take(rest, rest.find('/')).size();
    while (!rest.empty()) {
        const std::string_view segment = Take(rest, rest.find('/', 1));
        if (segment != "/." && segment != "/..") {
            std::char_traits<char>::move(kept + length, segment.data(), segment.size());
            length += segment.size();
            continue;
        }
        if (segment == "/.." && length > 0) {
            const size_t slash = std::string_view{kept, length}.rfind('/');
            length = slash == npos ? 0 : slash;
            if (slash == npos) {
                Take(rest, 1);
                const std::string_view first = Take(rest, rest.find('/'));
                std::char_traits<char>::move(kept, first.data(), length = first.size());
                continue;
            }
        }
        if (rest.empty())
            kept[length++] = '/';
    }
    kept[length] = '\0';
    return joined.release();
}

bool TUrl_IsHttps(TUrl url) {
    return TStr_StartsWithNoCase(TAtom_View(url), kHttps);
}

bool TUrl_IsSameServer(TUrl a, TUrl b) {
    const TUrlParts first = TUrl_Parse(TAtom_View(a));
    const TUrlParts second = TUrl_Parse(TAtom_View(b));
    return first.host == second.host && TUrlParts_GetPort(first) == TUrlParts_GetPort(second);
}

size_t TUrl_DecodeForm(TUrl url, char* destination) {
    size_t length = 0;
    for (std::string_view rest = url->text(); !rest.empty(); ++length) {
        const bool escape = rest.front() == '%';
        if (escape && rest.size() < kEscapeLength)
            break;
        const std::string_view unit = Take(rest, escape ? kEscapeLength : 1);
        if (destination && escape)
            destination[length] = static_cast<char>(TStr_ParseInt(unit.substr(1), nullptr, kHex));
        else if (destination)
            destination[length] = unit == "+" ? ' ' : unit.front();
    }
    return length;
}

TUrl TUrl_DecodeToString(TUrl url) {
    TStrBuilder text;
    TStrWriter_WriteWith(text, [url](char* room) { return TUrl_DecodeForm(url, room); });
    return text.text().empty() ? nullptr : text.intern();
}

TUrl TUrl_ReplaceQuery(TUrl url, std::string_view query) {
    const TUrlParts parts = TUrl_Parse(url->text());
    if (parts.scheme == "javascript:")
        return TAtom_Retain(url);
    TStrBuilder text;
    TStrWriter_Write(text, std::string_view{url->c_str(), parts.query.data()}, '?', query,
                     parts.fragment);
    return text.intern();
}

Status TUrl_GetFragment(TUrl url, ScopedStr& fragment) {
    const std::string_view text = TUrl_Parse(url->text()).fragment;
    fragment.reset(text.empty() ? nullptr : TStrHandle_FromBytes(text));
    return fragment ? Status::Ok : text.empty() ? Status::NotFound : Status::OutOfMemory;
}

TUrl TUrl_StripFragment(TUrl url) {
    const size_t mark = url->text().find('#');
    return mark == npos ? TAtom_Retain(url) : TAtom_Intern(url->text().substr(0, mark));
}

bool TUrl_WriteEscaped(TStrWriter& writer, std::string_view text) {
    for (const char& c : text) {
        if (c == ' ' || TMimeLex_IsCtl(c))
            TStrWriter_WritePercentEncoded(writer, {&c, 1});
        else
            TStrWriter_WriteChar(writer, c);
    }
    return !writer.failed;
}

bool TUrl_WriteForPeer(TStrWriter& writer, const TUrlParts& parts) {
    TStrWriter_Write(writer, parts.scheme);
    if (parts.emptyAuthority || !parts.host.empty())
        TStrWriter_Write(writer, kAuthorityMark);
    TUrl_WriteEscaped(writer, TUrlParts_GetHostName(parts));
    if (!parts.port.empty()) {
        TStrWriter_Write(writer, ':');
        TUrl_WriteEscaped(writer, parts.port);
    }
    return TUrl_WriteEscaped(writer, parts.pathAndQuery);
}
