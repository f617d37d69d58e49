#include "net/http/cookie_jar.h"

#include <algorithm>

#include "base/containers/vector.h"
#include "base/strings/str.h"
#include "base/strings/text_cursor.h"
#include "net/dns/host_address.h"
#include "net/mime/mime_lexer.h"
#include "net/url.h"

namespace {

constexpr std::string_view kFileDateFormat = "%d %b %Y %H:%M:%S GMT";
constexpr size_t kLongestFileDate = 64;

/// A cookie whose texts still lie in a header or a file.
struct CookieView {
    std::string_view domain;
    std::string_view path;
    std::string_view name;
    std::string_view value;
    TDate expires;
    Flags<CookieFlag> flags;
};

struct CookieScope {
    std::string_view host;
    std::string_view path;
};

struct Attribute {
    std::string_view name;
    std::string_view value;
};

CookieScope TCookie_DefaultScope(std::string_view url) {
    const TUrlParts parts = TUrl_Parse(url);
    const std::string_view folder = TUrlParts_GetFolder(parts);
    return {TUrlParts_GetHostName(parts), folder.size() > 1 ? folder : "/"};
}

/// Nothing at the end of the text, or at an empty item.
std::optional<Attribute> TCookie_NextAttribute(TTextCursor& items) {
    TTextCursor_FindByte(items, ';', Split::DropMatch);
    TTextCursor item{items.token};
    const Attribute attribute =
        TTextCursor_FindByte(item, '=', Split::DropMatch)
            ? Attribute{TStr_TrimSpace(item.token), TStr_TrimSpace(item.rest)}
            : Attribute{"", TStr_TrimSpace(item.token)};
    if (attribute.name.empty() && attribute.value.empty())
        return std::nullopt;
    return attribute;
}

bool TCookie_DomainMatches(std::string_view domain, std::string_view host) {
    // A leading dot is not part of the name: ".example.com" is example.com too (RFC 6265, 5.2.3).
    if (domain.starts_with('.') && TStr_EqualsNoCase(domain.substr(1), host))
        return true;
    if (domain.size() >= host.size() || domain.empty() || THostAddr_ParseNumeric(host))
        return TStr_EqualsNoCase(domain, host);
    // A dot must precede the suffix, or example.com's cookies would reach evilexample.com.
    return TStr_EndsWithNoCase(host, domain) &&
           (domain.front() == '.' || host[host.size() - domain.size() - 1] == '.');
}

bool HasTwoDots(std::string_view domain) {
    domain = domain.substr(0, domain.find_last_not_of('.') + 1);
    return std::count(domain.begin(), domain.end(), '.') >= 2;
}

bool HoldsControl(std::string_view text) {
    return std::any_of(text.begin(), text.end(), TMimeLex_IsCtl);
}

bool IsExpired(const TCookie& cookie, TDate now) {
    return cookie.flags.has(CookieFlag::Persistent) && cookie.expires < now;
}

void DropExpired(TCookieJar& jar, TDate now) {
    for (TCookie& cookie : jar.cookies) {
        if (IsExpired(cookie, now))
            TList_Remove(jar.cookies, &cookie);
    }
}

/// What already lies in the jar for a new cookie's domain.
struct Neighbours {
    int32_t count = 0;
    TCookie* oldest = nullptr;
    TCookie* same = nullptr;
};

Neighbours FindNeighbours(const TCookieJar& jar, const CookieView& view) {
    Neighbours found;
    for (TCookie& cookie : jar.cookies) {
        if (!TStr_EqualsNoCase(TStrHandle_View(cookie.domain), view.domain))
            continue;
        if (found.count++ == 0)
            found.oldest = &cookie;
        if (TStrHandle_View(cookie.path) == view.path && TStrHandle_View(cookie.name) == view.name)
            found.same = &cookie;
    }
    return found;
}

Status TCookieJar_Insert(TCookieJar& jar, const CookieView& view) {
    // A control byte could forge a line of the cookie file, or a header.
    if (HoldsControl(view.domain) || HoldsControl(view.path) || HoldsControl(view.name) ||
        HoldsControl(view.value))
        return Status::BadArgument;
    const auto copy = [](std::string_view text) { return ScopedStr{TStrHandle_FromBytes(text)}; };
    TCookie cookie{copy(view.domain), copy(view.path), copy(view.name),
                   copy(view.value),  view.expires,    view.flags};
    if (!cookie.domain || !cookie.path || !cookie.name || !cookie.value)
        return Status::OutOfMemory;

    const TDate now = TDate_Now();
    DropExpired(jar, now);
    const Neighbours neighbours = FindNeighbours(jar, view);
    if (IsExpired(cookie, now)) {  // This is how a server deletes a cookie.
        if (neighbours.same)
            TList_Remove(jar.cookies, neighbours.same);
        return Status::Ok;
    }

    const bool domainFull = neighbours.count >= jar.limits.perDomain;
    if (!neighbours.same && !domainFull && jar.cookies.count < jar.limits.total)
        return TList_Append(jar.cookies, std::move(cookie)) ? Status::Ok : Status::OutOfMemory;
    TCookie* displaced = neighbours.same ? neighbours.same
                         : domainFull    ? neighbours.oldest
                                         : TList_First(jar.cookies);
    if (displaced) {
        *displaced = std::move(cookie);
        TList_MoveBefore(jar.cookies, nullptr, displaced);
    }
    return Status::Ok;
}

/// False when the attribute is a reason to refuse the cookie.
bool ApplyAttribute(CookieView& cookie, Attribute attribute, std::string_view host) {
    const auto [name, value] = attribute;
    if (TStr_EqualsNoCase(name, "domain")) {
        cookie.domain = value;
        return HasTwoDots(value) && TCookie_DomainMatches(value, host);
    }
    if (TStr_EqualsNoCase(name, "expires")) {
        // A date that cannot be read is ignored, and the cookie lives for the session.
        if (const std::optional<TDate> date = TDate_Parse(value, TwoDigitYear::NearNow)) {
            cookie.expires = *date;
            cookie.flags.set(CookieFlag::Persistent);
        }
    } else if (TStr_EqualsNoCase(name, "path") && !value.empty()) {
        cookie.path = value;
    } else if (TStr_EqualsNoCase(name.empty() ? value : name, "secure")) {
        cookie.flags.set(CookieFlag::Secure);
    }
    return true;
}

bool LoadLine(TCookieJar& jar, std::string_view line) {
    CookieView cookie;
    std::string_view flags;
    std::string_view expires;
    TTextCursor fields{line};
    for (std::string_view* field : {&cookie.domain, &cookie.path, &flags, &expires, &cookie.name}) {
        if (!TTextCursor_FindByte(fields, '\t', Split::DropMatch))
            return false;
        *field = fields.token;
    }
    const std::optional<TDate> date = TDate_Parse(expires, TwoDigitYear::In1900s);
    if (!date)
        return false;
    cookie.value = fields.rest;
    cookie.expires = *date;
    cookie.flags = Flags<CookieFlag>::FromBits(TStr_ParseInt(flags));
    return TCookieJar_Insert(jar, cookie) == Status::Ok;
}

}  // namespace

void TCookieJar_SetLimits(TCookieJar& jar, CookieLimits limits) {
    jar.limits = limits;
}

void TCookieJar_Clear(TCookieJar& jar) {
    TList_Clear(jar.cookies);
}

Status TCookieJar_SetCookie(TCookieJar& jar, std::string_view url, std::string_view header) {
    const CookieScope scope = TCookie_DefaultScope(url);
    const auto sizeLimit = static_cast<size_t>(std::max(jar.limits.bytes, 0));
    TTextCursor items{header};
    const std::optional<Attribute> pair = TCookie_NextAttribute(items);
    if (!pair || pair->name.size() > sizeLimit)
        return Status::BadArgument;

    CookieView cookie{scope.host, scope.path, pair->name,
                      pair->value.substr(0, sizeLimit - pair->name.size())};
    while (const std::optional<Attribute> attribute = TCookie_NextAttribute(items)) {
        if (!ApplyAttribute(cookie, *attribute, scope.host))
            return Status::BadArgument;
    }
    return TCookieJar_Insert(jar, cookie);
}

TStrHandle TCookieJar_BuildHeader(TCookieJar& jar, std::string_view url, bool secure) {
    const CookieScope scope = TCookie_DefaultScope(url);
    DropExpired(jar, TDate_Now());

    TVector<TCookie*> sent;  // The longest path first, else in the jar's order.
    for (TCookie& cookie : jar.cookies) {
        const std::string_view path = TStrHandle_View(cookie.path);
        if (!TCookie_DomainMatches(TStrHandle_View(cookie.domain), scope.host) ||
            !scope.path.starts_with(path) || (cookie.flags.has(CookieFlag::Secure) && !secure))
            continue;
        const auto place = std::partition_point(sent.begin(), sent.end(), [&](TCookie* other) {
            return TStrHandle_Length(other->path.get()) >= path.size();
        });
        if (!sent.insert(place - sent.begin(), &cookie))
            return nullptr;
    }
    if (sent.empty())
        return nullptr;

    TStrBuilder header;
    for (TCookie* cookie : sent) {
        TList_MoveBefore(jar.cookies, nullptr, cookie);
        TStrWriter_Write(header, cookie == sent.front() ? "" : "; ", TStrHandle_View(cookie->name),
                         '=', TStrHandle_View(cookie->value));
    }
    return header.finish();
}

TStrHandle TCookieJar_Save(const TCookieJar& jar) {
    const TDate now = TDate_Now();
    TStrBuilder text;
    for (const TCookie& cookie : jar.cookies) {
        if (!cookie.flags.has(CookieFlag::Persistent) || cookie.expires <= now)
            continue;
        char date[kLongestFileDate];
        const size_t length = TDate_Format(date, kFileDateFormat, TDate_ToParts(cookie.expires));
        TStrWriter_Write(text, TStrHandle_View(cookie.domain), '\t', TStrHandle_View(cookie.path),
                         '\t', cookie.flags.bits(), '\t', std::string_view{date, length}, '\t',
                         TStrHandle_View(cookie.name), '\t', TStrHandle_View(cookie.value), '\n');
    }
    return text.finish();
}

bool TCookieJar_Load(TCookieJar& jar, std::string_view text) {
    for (TTextCursor lines{text}; TTextCursor_FindByte(lines, '\n', Split::DropMatch);) {
        if (!LoadLine(jar, lines.token))
            return false;
    }
    return true;
}
