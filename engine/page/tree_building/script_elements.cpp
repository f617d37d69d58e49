// SCRIPT, and the attributes that hold event handlers.
#include <algorithm>

#include "base/strings/str.h"
#include "dom/events/doc_script.h"
#include "dom/focus/focus_item.h"
#include "dom/host/script_engine.h"
#include "dom/items/doc_item.h"
#include "layout/layout.h"
#include "net/resource/resource_handle.h"
#include "page/frame_calls.h"
#include "page/page_frame.h"
#include "page/tree_building/doc_builder.h"

namespace {

// Runs the page's scripts and binds the handlers written in event attributes.
// THtmlBuilder_EndScript works on the script that the job is blocked on: Run compiles or defers
// inline text, and RunExternal first loads the text, answering TryLater until it is there. Between
// such calls builder.awaited remembers the load, and job->blockingScript stays set until the
// script is dealt with. Handlers go through BindHandlers in two passes, one for the element's own
// events and one for the window events that BODY holds.
struct EventAttribute {
    AttrId id;
    DomEventType type;
    bool isWindowEventOnBody = false;
};

// The entries marked true belong to the window when they stand on BODY; on other elements they are
// ordinary events of the element. The identifiers have to lie between OnAbort and OnUnload, or
// FindEventAttribute turns them down before it looks here.
constexpr EventAttribute kEventAttributes[] = {
    {AttrId::OnAbort, DomEventType::Abort},         {AttrId::OnBlur, DomEventType::Blur, true},
    {AttrId::OnChange, DomEventType::Change},       {AttrId::OnClick, DomEventType::Click},
    {AttrId::OnError, DomEventType::Error},         {AttrId::OnFocus, DomEventType::Focus, true},
    {AttrId::OnKeyDown, DomEventType::KeyDown},     {AttrId::OnKeyPress, DomEventType::KeyPress},
    {AttrId::OnKeyUp, DomEventType::KeyUp},         {AttrId::OnLoad, DomEventType::Load, true},
    {AttrId::OnMouseDown, DomEventType::MouseDown}, {AttrId::OnMouseMove, DomEventType::MouseMove},
    {AttrId::OnMouseOut, DomEventType::MouseOut},   {AttrId::OnMouseOver, DomEventType::MouseOver},
    {AttrId::OnMouseUp, DomEventType::MouseUp},     {AttrId::OnReset, DomEventType::Reset},
    {AttrId::OnResize, DomEventType::Resize, true}, {AttrId::OnScroll, DomEventType::Scroll, true},
    {AttrId::OnSelect, DomEventType::Select},       {AttrId::OnSubmit, DomEventType::Submit},
    {AttrId::OnUnload, DomEventType::Unload, true},
};

const EventAttribute* FindEventAttribute(AttrId id) {
    // Most attributes are no handlers, so the range check spares them the search. It relies on the
    // order of AttrId.
    if (id < AttrId::OnAbort || id > AttrId::OnUnload)
        return nullptr;
    const EventAttribute* found =
        std::find_if(std::begin(kEventAttributes), std::end(kEventAttributes),
                     [&](const EventAttribute& each) { return each.id == id; });
    return found == std::end(kEventAttributes) ? nullptr : found;
}

// An attribute is bound in one of the two passes, never in both. For a BODY with ONLOAD and
// ONCLICK, the pass with forWindow false binds the click and the other binds the load. If a
// binding fails, those made before it stay.
bool BindHandlers(THtmlBuilder& builder, TElementNode& element, bool forWindow) {
    for (const TAttr& attr : element.attrs()) {
        const EventAttribute* event = FindEventAttribute(attr.id);
        if (!event || attr.value.length == 0 || !TParseJob_RunsScripts(*builder.job) ||
            forWindow != (element.tag == TagId::Body && event->isWindowEventOnBody))
            continue;
        // Window handlers are attached to the root element's box and the root of the tree, not to
        // BODY.
        TFocusItem* item = forWindow
                               ? TFocusItem_ForNode(*builder.layout, *builder.layout->rootElement,
                                                    element.tree->root)
                               : TDocBuilder_FocusItem(builder, element);
        // What answers to a tap must be within reach of the keys too.
        const bool makesFocusable =
            event->type == DomEventType::Click && element.tag != TagId::Body;
        if (!item ||
            !TFocusItem_AddChild(*item, TDocItem_NewScriptHandler(
                                            *builder.page->domDocument, event->type,
                                            element.valueOf(attr), makesFocusable, element.line)))
            return false;
    }
    return true;
}

// TYPE decides, and LANGUAGE counts only when TYPE is blank. With neither, the script is taken for
// JavaScript.
bool IsJavaScript(const TElementNode& script) {
    constexpr std::string_view kNames[] = {"javascript", "jscript", "ecmascript", "livescript"};
    std::string_view language = TStr_TrimSpace(script.value(AttrId::Type));
    if (language.empty())
        language = TStr_TrimSpace(script.value(AttrId::Language));
    return language.empty() ||
           std::any_of(std::begin(kNames), std::end(kNames), [&](std::string_view name) {
               // A match anywhere in the name is enough, whatever the case: "text/javascript" and
               // "JavaScript1.2" both pass, "text/vbscript" does not.
               return TStr_FindNoCase(language, name) != language.npos;
           });
}

// Pages hide a script from old browsers in a comment, and not all of them hide its end from us.
std::string_view WithoutCommentEnd(std::string_view text) {
    // The trimmed view serves to find the end. The result still begins where the text began, so
    // leading line ends stay and line numbers keep counting from `line`. A last line of "//-->"
    // becomes "//", an empty comment.
    const std::string_view trimmed = TStr_TrimSpace(text);
    constexpr std::string_view kCommentEnd = "-->";
    return trimmed.ends_with(kCommentEnd)
               ? std::string_view{text.begin(), trimmed.end() - kCommentEnd.size()}
               : text;
}

// Inline and loaded scripts both end here, so DEFER is honoured for either. A blank script is done
// at once.
Status Run(TDocBuilder& builder, const TElementNode& script, std::string_view text, int line) {
    if (TStr_IsBlank(text))
        return Status::Ok;
    text = WithoutCommentEnd(text);
    if (script.has(AttrId::Defer))
        return TDocScript_Defer(*builder.page->domDocument, text, line) ? Status::Ok
                                                                        : Status::OutOfMemory;

    // Without a slot the script is passed over and the page goes on.
    TScriptSlot* slot = TPage_FrameCalls().scriptSlot(*builder.document, true);
    if (!slot)
        return Status::Ok;
    slot->pendingContext = slot->engine->funcs->compile(*slot, text, line);
    // The flag is cleared as well as set here: it holds just when compiling has left a context to
    // be run.
    builder.job->flags.set(ParseJobFlag::WaitsForScript, slot->pendingContext != nullptr);
    return Status::Ok;
}

// The entry is kept in builder.awaited whatever the status, and RunExternal judges the load by it.
Status StartLoad(TDocBuilder& builder, const TElementNode& script) {
    ScopedAtom url;
    const Status status = TDocBuilder_ResolveUrl(builder, script.value(AttrId::Src), url);
    if (status != Status::Ok)
        return status;
    const TDocResourceResult load = TPage_FrameCalls().loadScript(*builder.document, url.get());
    builder.awaited = load.entry;
    return load.status;
}

Status RunExternal(TDocBuilder& builder, const TElementNode& script) {
    // While a load is awaited this is a repeated call, and the script must not be requested again.
    // Failures other than lack of memory leave no handle, and the script is then skipped below.
    if (!builder.awaited && StartLoad(builder, script) == Status::OutOfMemory)
        return Status::OutOfMemory;
    TResourceHandle* handle = builder.awaited ? builder.awaited->handle : nullptr;
    if (handle && !TResourceHandle_IsFinished(*handle))
        return Status::TryLater;
    // Cleared before the outcome is looked at, so the next external script starts a load of its
    // own.
    builder.awaited = nullptr;
    if (!handle || TDocBuilder_LoadFailed(*handle))
        return Status::Ok;

    Charset charset = Charset::Unknown;
    ScopedStr text{TPage_FrameCalls().readResourceText(*builder.document, *handle, charset)};
    // The text is converted when its charset differs from the page's, because the rest of the
    // builder works in the page's charset.
    if (const Charset own = TParseJob_GetCharset(*builder.job); text && charset != own)
        text.reset(TCharset_ConvertToHandle(TStrHandle_View(text), own, charset));
    // Lines are counted from 1 here, as the text is a resource of its own and not part of the
    // page.
    return text ? Run(builder, script, TStrHandle_View(text), 1) : Status::OutOfMemory;
}

}  // namespace

Status THtmlBuilder_EndScript(TDocBuilder& builder, TElementNode& script) {
    // Once a script is dealt with it no longer blocks the job, so a further call for it does
    // nothing and cannot run it twice.
    if (builder.job->blockingScript != &script)
        return Status::Ok;
    Status status = Status::Ok;
    if (!builder.skipped && IsJavaScript(script)) {
        status = TStr_IsBlank(script.value(AttrId::Src))
                     ? Run(builder, script, TElementNode_GetFirstText(script), script.line)
                     : RunExternal(builder, script);
    }
    // On TryLater the script goes on blocking, which lets a later call for the same element pick
    // up the awaited load.
    if (status != Status::TryLater)
        builder.job->blockingScript = nullptr;
    return status;
}

bool THtmlBuilder_BindEventAttributes(THtmlBuilder& builder, TElementNode& element) {
    // An element without a box gets no handlers, and that is no failure.
    return !element.box || BindHandlers(builder, element, false);
}

bool THtmlBuilder_BindWindowEvents(TDocBuilder& builder, TElementNode& body) {
    // Needs no box of BODY's own, since the handlers go to the root element's box. For an element
    // other than BODY this binds nothing.
    return BindHandlers(builder, body, true);
}
