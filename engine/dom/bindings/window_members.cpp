// The window: its relatives, its parts, its timers.
#include "dom/bindings/access.h"
#include "dom/bindings/member_tables.h"
#include "dom/frame_calls.h"
#include "dom/host/script_host.h"
#include "layout/layout.h"

namespace {

using enum HostKind;

TJsValue TJsWindowProp_WindowRef(const TDomAccess& access) {
    return TJsValue::Object(*access.self.object);
}

TJsValue GetTop(const TDomAccess& access) {
    // Read through the window, so a frame at whatever depth answers the same top.
    return access.window(access.frame().domWindow->topFrame);
}

// A frame that an inner FRAMESET divides has no document, and is no window.
TJsValue GetParent(const TDomAccess& access) {
    TFrame* parent = access.frame().parent;
    while (parent && TDom_FrameCalls().isNestedFramesetCell(*parent))
        parent = TDom_FrameOf(*parent).parent;
    // With no parent left, a window answers itself: a top window's `parent` is its own wrapper,
    // never null.
    return parent ? access.window(parent) : TJsWindowProp_WindowRef(access);
}

TJsValue TJsWindowProp_opener(const TDomAccess& access) {
    return access.window(access.frame().opener);
}

TJsValue TJsWindowProp_length(const TDomAccess& access) {
    // Counts FRAME and IFRAME elements in the markup rather than child frames. Each match adds 1,
    // so two FRAMEs and one IFRAME give 3; a null root skips the loop and gives 0.
    int32_t count = 0;
    for (const TDocNode* node = access.root(); node; node = access.following(*node, access.root()))
        count += node->is(TagId::Frame) || node->is(TagId::IFrame);
    return TJsValue::Int(count);
}

template <HostKind Kind>
TJsValue TJsWindowProp_Objects(const TDomAccess& access) {
    return access.wrap({.kind = Kind});
}

// Once the window has gone its wrapper is severed, and answers true.
TJsValue TJsWindowProp_closed(const TDomAccess&) {
    return TJsValue::Boolean(false);
}

TJsValue GetBar(const TDomAccess& access) {
    // Serves all six bar entries: the name of the entry being read tells the wrappers apart.
    return access.wrap({.kind = Bar, .name = TAtom_Find(access.entry.name)});
}

TJsValue TJsWindowProp_name(const TDomAccess& access) {
    return access.text(TAtom_View(access.frame().name));
}

void TJsWindowProp_name(const TDomAccess& access, const TJsValue& value) {
    // A frameset's name can't be set by script: the assignment is dropped without an error, before
    // an atom is made.
    if (TDom_FrameCalls().isFrameset(*access.frame().self))
        return;
    // The scoped atom holds a reference only while the assignment runs; the frame's slot keeps its
    // own. A null atom counts as failure: the script is aborted and the old name stays.
    if (const ScopedAtom name{TAtom_Intern(ValueText{value})})
        TAtom_Assign(access.frame().name, name.get());
    else
        TJsContext_Abort(access.context);
}

// The template argument picks the window's field, so `status` and `defaultStatus` share this code.
// The text belongs to the window, so all its frames read and write the same one.
template <TStrHandle TDomWindow::*Text>
TJsValue TJsWindowProp_status(const TDomAccess& access) {
    return access.text(TStrHandle_View(access.frame().domWindow->*Text));
}

template <TStrHandle TDomWindow::*Text>
void TJsWindowProp_status(const TDomAccess& access, const TJsValue& value) {
    // The new text is made before the old one is let go. If that fails, the old text stays in
    // place and the script is aborted; otherwise the exchange hands back the old handle for
    // disposal.
    if (TStrHandle text = TStrHandle_FromBytes(ValueText{value}))
        TMem_DisposeHandle(std::exchange(access.frame().domWindow->*Text, text));
    else
        TJsContext_Abort(access.context);
}

// Entries made here can be read across origins and have no setter. The plain entries further down
// don't ask for cross-origin reading.
constexpr TDomPropertyEntry OfAnyOrigin(std::string_view name, TDomGetter get) {
    return {.name = name, .kinds = Window, .get = get, .crossOrigin = CrossOrigin::Read};
}

// Where a getter and a setter share a name, the type of the field being filled picks the overload.
constexpr TDomPropertyEntry kProperties[] = {
    OfAnyOrigin("window", TJsWindowProp_WindowRef),
    OfAnyOrigin("self", TJsWindowProp_WindowRef),
    OfAnyOrigin("frames", TJsWindowProp_WindowRef),
    OfAnyOrigin("top", GetTop),
    OfAnyOrigin("parent", GetParent),
    OfAnyOrigin("opener", TJsWindowProp_opener),
    OfAnyOrigin("length", TJsWindowProp_length),
    OfAnyOrigin("closed", TJsWindowProp_closed),

    {"document", Window, TJsWindowProp_Objects<Document>},
    {"history", Window, TJsWindowProp_Objects<History>},
    {"navigator", Window, TJsWindowProp_Objects<Navigator>},
    {"screen", Window, TJsWindowProp_Objects<Screen>},
    {"locationbar", Window, GetBar},
    {"menubar", Window, GetBar},
    {"personalbar", Window, GetBar},
    {"scrollbars", Window, GetBar},
    {"statusbar", Window, GetBar},
    {"toolbar", Window, GetBar},

    {"name", Window, TJsWindowProp_name, TJsWindowProp_name},
    {"status", Window, TJsWindowProp_status<&TDomWindow::statusText>,
     TJsWindowProp_status<&TDomWindow::statusText>},
    {"defaultStatus", Window, TJsWindowProp_status<&TDomWindow::defaultStatusText>,
     TJsWindowProp_status<&TDomWindow::defaultStatusText>},
};

template <bool Repeats>
TJsValue TJsWindow_SetTimer(const TDomCall& call) {
    constexpr int kFirstExtraArgument = 2;
    // The owner is the script state of the window the method was called on, the caller that of the
    // running script; they differ when one frame sets a timer on another's window. The delay is
    // converted with saturation, so a huge one doesn't wrap round.
    TDomTimer timer{.owner = call.self.binding->state,
                    .caller = &TScriptDocState_Of(call.context),
                    .delay = TJsValue_ToInt32Saturated(TJsValue_ToNumber(call.args[1])),
                    .repeats = Repeats};
    // In setTimeout(f, 50, "a"), f is the code, 50 the delay, and the arguments from index 2, here
    // "a", go along with the timer. Id 0 means that no timer was added, and aborts the script.
    const uint32_t id = TDomTimerList_Add(call.host().timers, std::move(timer), call.args[0],
                                          call.args.from(kFirstExtraArgument));
    if (id == 0)
        TJsContext_Abort(call.context);
    return TJsValue::Integer(id);
}

// Serves both clear methods and doesn't look at whether the timer repeats, so either can be given
// an id from setTimeout or setInterval.
TJsValue TJsWindow_ClearTimer(const TDomCall& call) {
    TDomTimerList_RemoveById(call.host().timers, TJsValue_ToUint32(call.args[0]),
                             TScriptDocState_Of(call.context));
    return {};
}

template <void (*TDomFrameCalls::*Scroll)(TView&, int, int)>
TJsValue TJsDomWrapper_Scroll(const TDomCall& call) {
    // Pending layout is done first, so that the scroll works on the current size of the page
    // rather than a stale one.
    TLayout_RelayoutIfRequested(call.layout());
    (TDom_FrameCalls().*Scroll)(*call.layout().view, ClampCoordinate(call.integer(0)),
                                ClampCoordinate(call.integer(1)));
    return {};
}

TJsValue TJsWindow_stop(const TDomCall& call) {
    TDom_FrameCalls().cancelLoads(*call.frame().self);
    return {};
}

TJsValue TJsWindow_close(const TDomCall& call) {
    // Starts from the top frame whichever frame's window was called, so the whole tree unloads.
    // Closing is handed along as the action that goes with the unload.
    TDom_FrameCalls().unloadTree(*call.frame().domWindow->topFrame,
                                 {.kind = TUnloadAction::Kind::CloseWindowByScript});
    return {};
}

constexpr TDomMethodEntry kMethods[] = {
    {"setTimeout", Window, 6, TJsWindow_SetTimer<false>, Takes::CodeAndDelay},
    {"setInterval", Window, 6, TJsWindow_SetTimer<true>, Takes::CodeAndDelay},
    {"clearTimeout", Window, 1, TJsWindow_ClearTimer, Takes::Numbers},
    {"clearInterval", Window, 1, TJsWindow_ClearTimer, Takes::Numbers},
    {"scroll", Window, 2, TJsDomWrapper_Scroll<&TDomFrameCalls::scrollViewTo>, Takes::Numbers,
     TooFew::GoesAhead},
    {"scrollTo", Window, 2, TJsDomWrapper_Scroll<&TDomFrameCalls::scrollViewTo>, Takes::Numbers,
     TooFew::GoesAhead},
    {"scrollBy", Window, 2, TJsDomWrapper_Scroll<&TDomFrameCalls::scrollViewBy>, Takes::Numbers,
     TooFew::GoesAhead},
    {"stop", Window, 0, TJsWindow_stop, Takes::Anything},
    {"close", Window, 0, TJsWindow_close, Takes::Anything, TooFew::GoesAhead, CrossOrigin::Read},
    // Pages only ask whether it exists; no search is made.
    {"find", Window, 3, [](const TDomCall&) { return TJsValue::Boolean(true); }, Takes::Anything,
     TooFew::GoesAhead},
};

}  // namespace

const TDomMemberTable kWindowMembers{kProperties, kMethods};
