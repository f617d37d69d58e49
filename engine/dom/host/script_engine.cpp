// The entry points through which documents drive their scripts.
#include "dom/host/script_engine.h"

#include <algorithm>

#include "dom/doc_state.h"
#include "dom/dom_frame.h"
#include "dom/engine_calls.h"
#include "dom/frame_calls.h"
#include "dom/host/event_object.h"
#include "dom/host/script_host.h"
#include "script/script.h"

namespace {

// One slice serves the scripts of all documents, since they share one runtime.
constexpr Millis kScriptSlice = 100;

bool TScriptHost_Init(TScriptHost& host, TBrowser& browser, const TNavigatorInfo& navigator) {
    if (!TStrHandle_Replace(host.platform, "Pocket PC") || !TDomMembers_Init(host.members) ||
        !TJsRuntime_Init(host.runtime))
        return false;
    host.browser = &browser;
    // This copies views, not characters, so the texts behind them must outlive the host.
    host.navigator = navigator;
    return true;
}

// The engine gets the host only once all of it is set up; after a failure the half-made host is
// freed here and engine.host is unchanged. TScriptEngine_Register must have set the browser
// before.
bool TScriptEngine_Init(TContentEngine& engine, const TNavigatorInfo& navigator) {
    Owned<TScriptHost> host{TMem_New<TScriptHost>()};
    if (!host || !engine.browser || !TScriptHost_Init(*host, *engine.browser, navigator))
        return false;
    engine.host = host.release();
    return true;
}

// One body for the three text setters of the table: the member to replace is a template argument,
// so each instance has the plain signature that the table wants. False also before init.
template <ScopedStr TScriptHost::*Field>
bool TScriptEngine_SetString(TContentEngine& engine, std::string_view text) {
    return engine.host && TStrHandle_Replace(engine.host->*Field, text);
}

void TScriptDocState_Free(TScriptDocState& state) {
    TScriptHost& host = *state.host;
    // The timers go first: ending their contexts looks up this state through the environment, so
    // both must still be whole. The environment goes only after the bindings are severed and the
    // function objects unlocked, and the state itself last.
    TDomTimerList_RemoveByOwner(host.timers, state);
    TScriptDocState_EndDialog(state);
    for (TDomBinding& binding : state.bindings)
        TDomBinding_Sever(binding, true);
    state.functions.forEach([](const auto&, TJsObject* function) { TJsObject_Unlock(function); });
    // Null when TScriptDocState_Init could not make one.
    if (state.environment)
        TJsEnvironment_Destroy(state.environment);
    TList_Remove(host.states, &state);
}

/// The documents' states go before the runtime that holds their objects, which frees the rest when
/// the host ends.
void TScriptHost_Fin(TScriptHost& host) {
    for (TScriptDocState& state : host.states)
        TScriptDocState_Free(state);
}

void TScriptEngine_Fin(TContentEngine& engine) {
    // The engine lets go of the host before the states are freed, so a second call finds nothing
    // to do. The host, and the runtime in it, ends with this scope, after TScriptHost_Fin.
    if (const Owned<TScriptHost> host{std::exchange(engine.host, nullptr)})
        TScriptHost_Fin(*host);
}

// Visits the states of all documents, because a script in one window can hold a binding to the
// frame of another. If only the document has gone, the binding is severed but stays in the list;
// if the frame is destroyed, the binding is removed too, and no dialog record may go on pointing
// at the frame.
void TScriptHost_SetWindowEntries(TScriptHost& host, TDomFrame& frame, bool destroyed) {
    for (TScriptDocState& state : host.states) {
        if (destroyed && state.dialog.openedFrame == frame.self)
            state.dialog.openedFrame = nullptr;
        for (TDomBinding& binding : state.bindings) {
            if (binding.frame != &frame)
                continue;
            TDomBinding_Sever(binding, destroyed);
            if (destroyed)
                TList_Remove(state.bindings, &binding);
        }
    }
}

void TScriptEngine_SetWindowEntries(TContentEngine& engine, TDomFrame& frame, bool destroyed) {
    if (engine.host)
        TScriptHost_SetWindowEntries(*engine.host, frame, destroyed);
}

bool MakeWindow(TScriptDocState& state) {
    const ScopedJsContext context{TJsContext_New(*state.environment)};
    TJsObject* global =
        context ? TJsEnvironment_InitGlobals(*state.environment, *context) : nullptr;
    // The state is new, so this becomes the first of its bindings, the one that ownBinding
    // returns.
    TDomBinding* binding =
        global ? TScriptDocState_BindNode(*context, state, *state.frame, global) : nullptr;
    const TJsDomWrapper* constants =
        binding ? TScriptDocState_FindOrMake(*context, *binding, {.kind = HostKind::NodeConstants})
                : nullptr;
    return constants &&
           TJsObject_PutByName(*context, *global, "Node", TJsValue::Object(*constants->object)) &&
           TJsObject_PutByName(*context, *global, "event", TJsValue::Null());
}

/// False when out of memory; the state is then to be freed.
bool TScriptDocState_Init(TScriptDocState& state, TScriptHost& host, TDomFrame& frame) {
    state.host = &host;
    state.frame = &frame;
    state.environment =
        TJsEnvironment_New(host.runtime, TDom_FrameCalls().documentCharset(*frame.domDocument));
    if (!state.environment)
        return false;
    // Must precede MakeWindow: TScriptDocState_Of finds the state of a context through this
    // pointer.
    state.environment->owner = &state;
    return MakeWindow(state);
}

bool TScriptEngine_CreateEnvironment(TScriptSlot& slot, TDomFrame& frame) {
    TScriptHost& host = *slot.engine->host;
    // The state is made in its final place in the list, because the environment keeps its address.
    // The slot is filled in only after everything has worked, so a failure leaves it as it was.
    TScriptDocState* state = TList_Append(host.states);
    if (!state)
        return false;
    if (!TScriptDocState_Init(*state, host, frame)) {
        TScriptDocState_Free(*state);
        return false;
    }
    slot.state = state;
    slot.environment = state->environment;
    return true;
}

void TScriptEngine_DestroyEnvironment(TScriptSlot& slot) {
    // Does nothing for a slot without a state, so it may be called again.
    if (slot.state)
        TScriptDocState_Free(*std::exchange(slot.state, nullptr));
    slot.environment = nullptr;
}

TJsContext* TScriptEngine_Compile(TScriptSlot& slot, std::string_view text, int line) {
    // A script in the head can run before the page has shown what charset it is in.
    slot.environment->charset = TDom_FrameCalls().documentCharset(*slot.state->frame->domDocument);
    // If loading fails, the scope ends the context through TScriptHost_EndContext, which also
    // reports a failure such as a syntax error. On success the caller owns the context and hands
    // it back through endContext.
    ScopedHostContext context{TScriptHost_NewContext(*slot.environment, "Script")};
    const TJsSourceText source{text, line, JsCodeKind::Program, {}};
    return context && TJsContext_Load(*context, source) ? context.release() : nullptr;
}

// A slot that has no state counts as discarded, so callers may use slot.state once this is false.
bool IsDiscarded(const TScriptSlot& slot) {
    return !slot.state || TDom_FrameCalls().isDiscarded(*slot.state->frame->self);
}

Millis TScriptEngine_Tick(TScriptSlot& slot, bool parserWaits) {
    if (IsDiscarded(slot))
        return kTickIdle;
    TScriptHost& host = *slot.state->host;
    // The events that scripts raise must wait until the runtime has returned.
    const DomTickScope asInTick{*host.browser};
    // The runtime goes before the timers, so that a timer whose script finishes in this slice is
    // ended or armed again in the same tick. The shorter wait wins: if the runtime can wait 500
    // and the next timer 41, the result is 41.
    Millis wait = TJsRuntime_Tick(host.runtime, kScriptSlice);
    if (!parserWaits)
        wait = std::min(wait, TDomTimerList_Tick(host.timers));
    return wait;
}

void TScriptEngine_EndContext(TScriptSlot&, TJsContext* context) {
    TScriptHost_EndContext(context);
}

void TScriptEngine_UnlockObject(TScriptSlot& slot, TJsObject* object) {
    // Once the environment has been destroyed, a pointer that a document still holds is not
    // touched.
    if (slot.environment)
        TJsObject_Unlock(object);
}

void TScriptEngine_DetachObject(TScriptSlot& slot, TJsObject* object) {
    // Detaching comes first, while the caller's lock still holds the object.
    if (slot.environment)
        TJsObject_Detach(*object);
    TScriptEngine_UnlockObject(slot, object);
}

// A context of a discarded document counts as not running, even if its script has not finished.
bool TScriptEngine_IsRunning(TScriptSlot& slot, TJsContext* context) {
    return context && !IsDiscarded(slot) && TJsContext_IsRunning(*context);
}

// Designated initializers must keep the order in which TScriptEngineFuncs declares its members,
// and a member left out would be a null pointer.
constexpr TScriptEngineFuncs kScriptEngineFuncs{
    .init = TScriptEngine_Init,
    .setUserAgent = TScriptEngine_SetString<&TScriptHost::userAgent>,
    .setLanguage = TScriptEngine_SetString<&TScriptHost::language>,
    .setPlatform = TScriptEngine_SetString<&TScriptHost::platform>,
    .fin = TScriptEngine_Fin,
    .frameGone = TScriptEngine_SetWindowEntries,
    .createEnvironment = TScriptEngine_CreateEnvironment,
    .compile = TScriptEngine_Compile,
    .tick = TScriptEngine_Tick,
    .endContext = TScriptEngine_EndContext,
    .destroyEnvironment = TScriptEngine_DestroyEnvironment,
    .newEventObject = TScriptEngine_NewEventObject,
    .detachObject = TScriptEngine_DetachObject,
    .startHandler = TScriptEngine_StartHandler,
    .finishHandler = TScriptEngine_FinishHandler,
    .isRunning = TScriptEngine_IsRunning,
    .unlockObject = TScriptEngine_UnlockObject,
};

}  // namespace

void TScriptEngine_Register(TContentEngine& engine, TBrowser& browser) {
    engine.browser = &browser;
    engine.funcs = &kScriptEngineFuncs;
}
