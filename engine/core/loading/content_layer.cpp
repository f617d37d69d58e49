// What a host adds for mobile content: WML, pictograms, and frames that suit a small screen.
#include "core/host/entry_points.h"
#include "core/host/set_up.h"
#include "core/loading/network.h"
#include "page/wml/wml_document.h"

namespace {

// A complete header line, so it must keep its closing CR LF. The pieces join into one string.
constexpr std::string_view kMobileAcceptLine =
    "Accept: application/vnd.wap.xhtml+xml, application/xhtml+xml; "
    "profile=\"http://www.wapforum.org/xhtml\", text/vnd.wap.wml, image/vnd.wap.wbmp, */*\r\n";

struct DroppedAttribute {
    TagId tag;
    AttrId attribute;
};

constexpr DroppedAttribute kDroppedAttributes[] = {
    {TagId::FrameSet, AttrId::Border},   {TagId::FrameSet, AttrId::FrameBorder},
    {TagId::Frame, AttrId::NoResize},    {TagId::Frame, AttrId::Scrolling},
    {TagId::Frame, AttrId::FrameBorder},
};

// A filter for the markup: null drops the attribute, and the attribute itself keeps it. Both tag
// and attribute must match, so Border goes from FrameSet but stays on Frame.
const TAttrInfo* TBrowser_IsContentIdAllowed(const TTagInfo& tag, const TAttrInfo& attribute) {
    for (const DroppedAttribute& dropped : kDroppedAttributes) {
        if (dropped.tag == tag.id && dropped.attribute == attribute.id)
            return nullptr;
    }
    return &attribute;
}

/// A deck needs the whole window, and its variables last only while the window shows WML.
Status TBrowser_CreateDocumentHook(TBrowser& engine, TFrame& frame) {
    const bool isDeck = TResourceHandle_GetContentType(*frame.pending) == MimeType::Wml;
    // Must precede the creation below, which picks the document kind by content type. A deck in a
    // child frame is thus not opened as WML.
    if (isDeck && frame.parent)
        TResourceHandle_SetContentType(*frame.pending, MimeType::Unknown);
    const Status status = TBrowser_CreateDocumentForFrame(engine, frame);
    // Checked after creation, against what the top frame now shows. Child frames never reset the
    // variables.
    if (!frame.parent && frame.shown &&
        TResourceHandle_GetContentType(*frame.shown) != MimeType::Wml)
        TWmlWindowState_Reset(frame.window->wml);
    return status;
}

}  // namespace

// Stops at the first step that fails and returns false; the hook and the earlier steps stay in
// place.
bool TBrowser_InitContentLayer(TBrowser& engine) {
    engine.createDocumentHook = TBrowser_CreateDocumentHook;
    return TBrowser_SetResourceComponent(engine, UrlScheme::Pictogram,
                                         &engine.network->pictograms) &&
           THttpContext_SetAccept(engine.network->http.context, kMobileAcceptLine) &&
           TLoadHandlerRegistry_BindDocumentKind(engine.loadHandlers, MimeType::WapXhtml,
                                                 kHtmlDocKind) &&
           TLoadHandlerRegistry_BindDocumentKind(engine.loadHandlers, MimeType::Wml, kWmlDocKind);
}

void TBrowser_ApplyNavigationOptions(TBrowser& engine) {
    // Separate from TBrowser_InitContentLayer: without this call the layer does not filter frame
    // attributes.
    engine.markup.attrFilter = TBrowser_IsContentIdAllowed;
}
