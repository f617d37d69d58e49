/*
 * Decides whether the frame may show a deck by comparing the page it was reached from with the
 * domain and path of the deck's access element. ReferrerOf finds that page, partly from the
 * goOrigin and goTarget that a go task leaves in the scope's context. IsInDomain and IsUnderPath
 * then do the matching, and a refusal is reported to the host.
 */
#include "page/wml/deck_access.h"

#include "base/strings/str.h"
#include "net/resource/resource_handle.h"
#include "page/frame_calls.h"

namespace {

// Whole labels and whole segments must match, or evilexample.com would pass for example.com.
bool IsInDomain(std::string_view host, std::string_view domain) {
    if (domain.starts_with('.'))
        domain.remove_prefix(1);
    return TStr_EndsWithNoCase(host, domain) &&
           (host.size() == domain.size() || host[host.size() - domain.size() - 1] == '.');
}

bool IsUnderPath(std::string_view path, std::string_view prefix) {
    // For "/news/" the prefix becomes "/news", which admits "/news/today" but not "/newsroom"; "/"
    // becomes empty and admits any path that starts with a slash.
    if (prefix.ends_with('/'))
        prefix.remove_suffix(1);
    return path.starts_with(prefix) && (path.size() == prefix.size() || path[prefix.size()] == '/');
}

TUrl ReferrerOf(const TWmlScope& scope) {
    const TResource& resource = *TPage_FrameCalls().shown(scope.frame)->resource;
    const TAtom* target = scope.context.goTarget.get();
    // A go may send no referrer, yet its origin still counts here.
    const bool cameByTask = target && (target == resource.url || target == resource.originalUrl);
    return cameByTask ? scope.context.goOrigin.get() : resource.referrer;
}

}  // namespace

bool TWmlDeck_CheckAccess(TWmlScope& scope, const TElementNode& deck) {
    const TElementNode* head = TDocNode_FindChild(deck, TagId::Head);
    const TElementNode* access = head ? TDocNode_FindChild(*head, TagId::Access) : nullptr;
    if (!access)
        return true;

    TUrl url = TPage_FrameCalls().url(scope.frame);
    const TUrlParts own = TUrl_Parse(url->text());
    const std::string_view domain =
        access->has(AttrId::Domain) ? access->value(AttrId::Domain) : TUrlParts_GetHostName(own);
    const std::string_view given = access->has(AttrId::Path) ? access->value(AttrId::Path) : "/";
    ScopedStr path{
        TUrl_RemoveDotSegments(given.starts_with('/') ? "" : TUrlParts_GetFolder(own), given)};

    TUrl referrer = ReferrerOf(scope);
    // Without a referrer, or when there is no memory for the path, access is refused.
    if (referrer && path) {
        const TUrlParts from = TUrl_Parse(referrer->text());
        if (referrer == url || (IsInDomain(TUrlParts_GetHostName(from), domain) &&
                                IsUnderPath(from.path, TStrHandle_View(path))))
            return true;
    }
    TPage_FrameCalls().reportWmlAccessDenied(scope.frame, url, referrer, domain, path.release());
    return false;
}
