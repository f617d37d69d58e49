// The location and history objects, and the URL of a link.
#include "dom/bindings/location.h"

#include "base/strings/str.h"
#include "dom/bindings/member_tables.h"
#include "dom/frame_calls.h"
#include "dom/host/script_host.h"
#include "dom/items/navigation.h"
#include "layout/boxes/element_boxes.h"
#include "net/doc_url.h"

namespace {

using enum HostKind;

/// Keeps a load out of the history.
constexpr ResourceFlag kReplacesHistoryEntry = ResourceFlag::Local;

void WriteAfter(TStrWriter& writer, char separator, std::string_view part) {
    if (!part.empty() && !part.starts_with(separator))
        TStrWriter_WriteChar(writer, separator);
    TStrWriter_WriteBytes(writer, part);
}

TStrHandle JoinUrl(const TUrlParts& parts) {
    TStrBuilder url;
    TStrWriter_WriteBytes(url, parts.scheme);
    if (!parts.scheme.empty() && !parts.scheme.ends_with(':'))
        TStrWriter_WriteChar(url, ':');
    if (parts.emptyAuthority || !parts.host.empty()) {
        TStrWriter_Write(url, "//", parts.host);
        WriteAfter(url, ':', parts.port);
        WriteAfter(url, '/', parts.path);
    } else {
        TStrWriter_WriteBytes(url, parts.path);
    }
    WriteAfter(url, '?', parts.query);
    WriteAfter(url, '#', parts.fragment);
    return url.finish();
}

ScopedAtom Resolve(const TDomScope& scope, TUrl base, std::string_view text) {
    TDomFrame& caller = scope.callerFrame();
    ScopedAtom url;
    if (TDocUrl_Resolve(base, text, scope.context.charset, TDom_FrameCalls().schemes(*caller.self),
                        TDom_FrameCalls().urlCharset(*caller.self), url) == Status::OutOfMemory)
        TJsContext_Abort(scope.context);
    return url;
}

ScopedStr WithPart(const TDomScope& scope, std::string_view url, UrlPart part,
                   const TJsValue& value) {
    ScopedStr changed{TJsDom_ReplaceUrlPart(url, part, ValueText{value})};
    if (!changed)
        TJsContext_Abort(scope.context);
    return changed;
}

// The location.

/// With its fragment. A frame that shows nothing yet takes after the script's own.
ScopedAtom LocationOf(const TDomScope& scope) {
    const TResourceHandle* shown =
        scope.frame().shown ? scope.frame().shown : scope.callerFrame().shown;
    return ScopedAtom{shown ? TResourceHandle_GetFullUrl(*shown) : nullptr};
}

void TJsDomWrapper_Navigate(const TDomScope& scope, std::string_view text) {
    TJsDomWrapper_LoadUrl(scope, scope.frame(), TDom_FrameCalls().url(*scope.callerFrame().self),
                          text);
}

void TJsLocation_Assign(const TDomAccess& access, const TJsValue& value) {
    TJsDomWrapper_Navigate(access, ValueText{value});
}

TJsValue TJsWindowProp_location(const TDomAccess& access) {
    return access.wrap({.kind = Location});
}

// Links.

TDocItem* LinkOf(const TDomScope& scope) {
    const TElementBox* box = scope.elementBox();
    return box ? TDocItem_FindChildByKind(box->focusItem, DocItemKind::Link) : nullptr;
}

template <UrlPart Part>
TJsValue TJsDomProp_UrlPart(const TDomAccess& access) {
    if (access.self.kind() == Location)
        return access.text(TJsDom_UrlPart(TAtom_View(LocationOf(access)), Part));
    const TDocItem* link = LinkOf(access);
    return link ? access.text(TJsDom_UrlPart(TAtom_View(link->url), Part)) : TJsValue{};
}

template <UrlPart Part>
void TJsDomProp_UrlPart(const TDomAccess& access, const TJsValue& value) {
    if (access.self.kind() == Location) {
        if (const ScopedStr url = WithPart(access, TAtom_View(LocationOf(access)), Part, value))
            TJsDomWrapper_Navigate(access, TStrHandle_View(url));
    } else if (TDocItem* link = LinkOf(access)) {
        const ScopedStr text = WithPart(access, TAtom_View(link->url), Part, value);
        ScopedAtom url =
            text ? Resolve(access, access.baseUrl(), TStrHandle_View(text)) : ScopedAtom{};
        if (url)
            link->url = std::move(url);
    }
}

// Another origin may send a frame elsewhere, but not build on the URL that it has.
template <UrlPart Part>
constexpr TDomPropertyEntry UrlPartRow(std::string_view name) {
    Flags<CrossOrigin> crossOrigin;
    crossOrigin.set(CrossOrigin::Write, Part == UrlPart::Href);
    return {name,
            {Location, Anchor, Area},
            TJsDomProp_UrlPart<Part>,
            TJsDomProp_UrlPart<Part>,
            Takes::Strings,
            crossOrigin};
}

TJsValue GetHistoryLength(const TDomAccess& access) {
    return TJsValue::Int(TDom_FrameCalls().historyLength(*access.frame().self));
}

constexpr TDomPropertyEntry kProperties[] = {
    {"location", Window, TJsWindowProp_location, TJsLocation_Assign, Takes::Strings,
     CrossOrigin::Read | CrossOrigin::Write},
    {"location", Document, TJsWindowProp_location, TJsLocation_Assign},
    UrlPartRow<UrlPart::Href>("href"),
    UrlPartRow<UrlPart::Protocol>("protocol"),
    UrlPartRow<UrlPart::Host>("host"),
    UrlPartRow<UrlPart::HostName>("hostname"),
    UrlPartRow<UrlPart::Port>("port"),
    UrlPartRow<UrlPart::PathName>("pathname"),
    UrlPartRow<UrlPart::Search>("search"),
    UrlPartRow<UrlPart::Hash>("hash"),
    {"length", History, GetHistoryLength},
};

void Reload(const TDomScope& scope, CacheMode mode) {
    const TResourceHandle* shown = scope.frame().shown;
    if (shown && !shown->resource->has(ResourceFlag::NeverShare))
        TJsDomWrapper_LoadUrl(scope, scope.frame(), nullptr, TResourceHandle_GetUrl(*shown)->text(),
                              WithCacheMode({}, mode));
}

TJsValue TJsWindow_reload(const TDomCall& call) {
    if (call.args.count() == 0)
        Reload(call, CacheMode::Default);
    else
        Reload(call, TJsValue_ToBoolean(call.args[0]) ? CacheMode::Bypass : CacheMode::Revalidate);
    return {};
}

TJsValue TJsWindow_replace(const TDomCall& call) {
    const bool ownBase = !call.frame().shown || !TJsDomWrapper_SameOrigin(call.context, call.self);
    TJsDomWrapper_LoadUrl(
        call, call.frame(),
        TDom_FrameCalls().url(ownBase ? *call.callerFrame().self : *call.frame().self),
        call.string(0), kReplacesHistoryEntry);
    return {};
}

TJsValue LocationToString(const TDomCall& call) {
    if (!call.frame().shown || !TJsDomWrapper_SameOrigin(call.context, call.self))
        return {};
    return call.text(TAtom_View(LocationOf(call)));
}

TJsValue TJsWindow_home(const TDomCall& call) {
    const std::string_view url = TDom_FrameCalls().startPageUrl(*call.frame().self);
    if (!url.empty())
        TJsDomWrapper_LoadUrl(call, call.frame(), nullptr, url);
    return {};
}

TJsValue TJsDomWrapper_HistoryGo(const TDomScope& scope, int steps) {
    if (steps == 0)
        Reload(scope, CacheMode::Default);
    else
        TDom_FrameCalls().goInHistory(*scope.frame().self, steps);
    return {};
}

/// The way to the oldest entry whose URL contains `text`.
std::optional<int> StepsToUrl(const TFrame& frame, std::string_view text) {
    const TDomFrameCalls& calls = TDom_FrameCalls();
    const int count = calls.historyLength(frame);
    for (int steps = -count; steps < count; ++steps) {
        const TUrl url = calls.historyUrl(frame, steps);
        if (url && TStr_FindNoCase(TAtom_View(url), text) != std::string_view::npos)
            return steps;
    }
    return std::nullopt;
}

TJsValue TJsWindow_go(const TDomCall& call) {
    const auto steps = call.args[0].isString() ? StepsToUrl(*call.frame().self, call.string(0))
                                               : TJsDom_ParseInteger(ValueText{call.args[0]});
    return steps ? TJsDomWrapper_HistoryGo(call, *steps) : TJsValue{};
}

template <int Steps>
TJsValue Move(const TDomCall& call) {
    return TJsDomWrapper_HistoryGo(call, Steps);
}

constexpr TDomMethodEntry kMethods[] = {
    {"reload", Location, 0, TJsWindow_reload, Takes::Anything},
    {"replace", Location, 1, TJsWindow_replace, Takes::Strings, TooFew::DoesNothing,
     CrossOrigin::Read},
    {"toString", Location, 0, LocationToString, Takes::Anything, TooFew::GoesAhead,
     CrossOrigin::Read},
    {"valueOf", Location, 0, LocationToString, Takes::Anything, TooFew::GoesAhead,
     CrossOrigin::Read},
    {"home", Window, 0, TJsWindow_home, Takes::Anything},
    {"back", {History, Window}, 0, Move<-1>, Takes::Anything},
    {"forward", {History, Window}, 0, Move<1>, Takes::Anything},
    {"go", History, 1, TJsWindow_go, Takes::Anything},
};

}  // namespace

const TDomMemberTable kLocationMembers{kProperties, kMethods};

std::string_view TJsDom_UrlPart(std::string_view url, UrlPart part) {
    const TUrlParts parts = TUrl_Parse(url);
    const std::string_view hostName = TUrlParts_GetHostName(parts);
    switch (part) {
    case UrlPart::Href: return url;
    case UrlPart::Protocol: return parts.scheme;
    case UrlPart::Host:
        return parts.port.empty() || hostName.empty()
                   ? hostName
                   : std::string_view{hostName.begin(), parts.port.end()};
    case UrlPart::HostName: return hostName;
    case UrlPart::Port: return parts.port;
    case UrlPart::PathName: return parts.path;
    case UrlPart::Search: return parts.query;
    case UrlPart::Hash: return parts.fragment;
    }
    return {};
}

TStrHandle TJsDom_ReplaceUrlPart(std::string_view url, UrlPart part, std::string_view text) {
    TUrlParts parts = TUrl_Parse(url);
    switch (part) {
    case UrlPart::Href: return TStrHandle_FromBytes(text);
    case UrlPart::Protocol: parts.scheme = text; break;
    case UrlPart::Host:
        parts.host = text;
        parts.port = {};
        break;
    case UrlPart::HostName: parts.host = text; break;
    case UrlPart::Port: parts.port = text; break;
    case UrlPart::PathName: parts.path = text; break;
    case UrlPart::Search: parts.query = text; break;
    case UrlPart::Hash: parts.fragment = text; break;
    }
    return JoinUrl(parts);
}

bool TJsDom_MakeRequest(const TDomScope& scope, TUrl base, std::string_view text,
                        ResourceFlags flags, TResourceRequest& request) {
    const ScopedAtom url = Resolve(scope, base, text);
    if (!url)
        return false;
    const Status status =
        TResourceRequest_Init(request, flags | ResourceFlag::Script, HttpMethod::Get, url.get(),
                              nullptr, TDom_FrameCalls().resources(*scope.frame().self));
    if (status == Status::OutOfMemory)
        TJsContext_Abort(scope.context);
    return status == Status::Ok;
}

void TJsDomWrapper_LoadUrl(const TDomScope& scope, TDomFrame& target, TUrl base,
                           std::string_view text, ResourceFlags flags) {
    ScopedRequest request;
    if (TJsDom_MakeRequest(scope, base, text, flags, request))
        TDomNavigation_Load(*scope.callerFrame().self, *target.self, request);
}
