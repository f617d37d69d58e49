/*
 * Decides whether the page in one frame may reach the page in another, and passes on the loads
 * that pages ask for. A followed link becomes a request, its target name is resolved to a frame or
 * a new window, and a load into an existing frame is checked for script URLs before it is handed
 * to the host.
 */
#include "dom/items/navigation.h"

#include "base/strings/str.h"
#include "base/strings/text_cursor.h"
#include "dom/doc_state.h"
#include "dom/frame_calls.h"
#include "net/resource/resource_handle.h"
#include "net/resource/resource_request.h"

namespace {

// Resolving a URL removes its ".." segments, but not those that only the file system will see.
bool MayClimbOut(std::string_view relativePath) {
    TByteBuffer path;
    // Without memory to decode the path, the answer is the one that denies access.
    if (!path.resize(relativePath.size()))
        return true;
    // Decoding comes before the split, since "%2e%2e/x" shows its ".." only as "../x".
    path.truncate(TStr_EmitPercentDecoded(path.chars(), relativePath));
    for (TTextCursor cursor{path.text(), {}}; TTextCursor_NextFieldOutside(cursor, "/\\");) {
        if (cursor.token == "..")
            return true;
    }
    return false;
}

bool LiesInFolderOf(const TUrlParts& accessor, const TUrlParts& target) {
    // The folder keeps its separator: "/a/b.htm" gives "/a/", which admits "/a/c/d.htm" but not
    // "/ab/c.htm". Without a separator, npos + 1 wraps to 0 and the folder is empty, so only the
    // identical path passes.
    const std::string_view folder = accessor.path.substr(0, accessor.path.find_last_of("/\\") + 1);
    return accessor.path == target.path || (!folder.empty() && target.path.starts_with(folder) &&
                                            !MayClimbOut(target.path.substr(folder.size())));
}

bool IsScriptUrl(TUrl url) {
    return TStr_EqualsNoCase(TUrl_Parse(TAtom_View(url)).scheme, "javascript:");
}

}  // namespace

bool TDomOrigin_Covers(std::string_view accessorUrl, std::string_view targetUrl) {
    const TUrlParts accessor = TUrl_Parse(accessorUrl);
    const TUrlParts target = TUrl_Parse(targetUrl);
    if (accessor.scheme != target.scheme || accessor.host != target.host ||
        accessor.port != target.port)
        return false;
    return !TStr_EqualsNoCase(accessor.scheme, "file:") || LiesInFolderOf(accessor, target);
}

bool TDomOrigin_MayAccess(const TFrame& accessor, const TFrame& target) {
    const TUrl from = TDom_FrameCalls().url(accessor);
    const TUrl to = TDom_FrameCalls().url(target);
    // A requester that shows nothing reaches only a frame that shows nothing either.
    return !to || from == to || (from && TDomOrigin_Covers(from->text(), to->text()));
}

void TDomNavigation_Load(TFrame& requester, TFrame& target, TResourceRequest& request) {
    const TDomFrameCalls& calls = TDom_FrameCalls();
    TResourceRequest_SetRequester(request, calls.url(requester));
    // A load under way may put another page there before the host has agreed to this one.
    const auto staysOurs = [&] {
        const TResourceHandle* pending = calls.pendingLoad(target);
        // A frame may run scripts in itself. For another frame, both the page shown and the URL of
        // a pending load must be within reach.
        return &target == &requester ||
               (TDomOrigin_MayAccess(requester, target) &&
                (!pending || TDomOrigin_Covers(TAtom_View(calls.url(requester)),
                                               TAtom_View(TResourceHandle_GetUrl(*pending)))));
    };
    if (!IsScriptUrl(request.url) || staysOurs())
        calls.requestLoad(target, &requester, request);
}

void TDomNavigation_LoadInTarget(TFrame& requester, TAtom* targetName, TResourceRequest& request) {
    const TDomFrameCalls& calls = TDom_FrameCalls();
    if (TFrame* target = calls.findTargetFrame(requester, targetName))
        TDomNavigation_Load(requester, *target, request);
    else {
        // TDomNavigation_Load sets the requester on the other path; here no frame was found, so it
        // is set before the window is asked for.
        TResourceRequest_SetRequester(request, calls.url(requester));
        calls.requestLinkInNewWindow(requester, targetName, request);
    }
}

void TDomNavigation_FollowLink(TDomDocument& document, TAtom* url, TAtom* targetName) {
    TFrame& frame = *document.frame;
    ScopedRequest request;
    // If the request cannot be set up, nothing is loaded and the caller is not told.
    if (TResourceRequest_Init(request, ResourceFlag::Link, HttpMethod::Get, url,
                              TDom_FrameCalls().url(frame),
                              TDom_FrameCalls().resources(frame)) == Status::Ok)
        TDomNavigation_LoadInTarget(frame, targetName, request);
}
