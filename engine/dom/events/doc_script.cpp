#include "dom/events/doc_script.h"

#include "dom/doc_state.h"
#include "dom/dom_frame.h"
#include "dom/engine_calls.h"
#include "dom/frame_calls.h"
#include "dom/host/script_host.h"
#include "script/vm/runtime.h"

namespace {

const TScriptEngineFuncs& FuncsOf(const TScriptSlot& slot) {
    return *slot.engine->funcs;
}

// Notes how soon a script that is still running wants its next slice: one that waits for the user's
// answer must not have the queue spin on it.
bool RunsAfterSlice(TDomDocument& document, TJsContext* context) {
    TScriptSlot& slot = document.scriptSlot;
    const Millis wait = FuncsOf(slot).tick(slot, false);
    if (!FuncsOf(slot).isRunning(slot, context))
        return false;
    // One that waits for the page itself must be let go on at once.
    if (TDocScript_AwaitsAnswer(document))
        document.dom.headWait = wait == kTickIdle ? kJsWaitDelay : wait;
    return true;
}

bool QueueText(TDomDocument& document, ScopedStr text, int line) {
    if (!text || !document.isActive() || !TDom_FrameCalls().scriptSlot(document, true))
        return false;
    TQueuedEvent queued{{.type = DomEventType::ScriptScheme}, {std::move(text), line}};
    if (!TList_Append(document.dom.events, std::move(queued)))
        return false;
    TDom_EngineCalls().wakeUp(*document.domFrame->domWindow->engine);
    return true;
}

}  // namespace

bool TDocScript_Queue(TDomDocument& document, std::string_view text, int line) {
    return QueueText(document, ScopedStr{TStrHandle_FromBytes(text)}, line);
}

bool TDocScript_Defer(TDomDocument& document, std::string_view text, int line) {
    if (!document.isActive())
        return false;
    ScopedStr copy{TStrHandle_FromBytes(text)};
    return copy && TList_Append(document.dom.deferredScripts, {std::move(copy), line});
}

void TDocScript_RunDeferred(TDomDocument& document) {
    for (TDeferredScript& script : document.dom.deferredScripts)
        QueueText(document, std::move(script.text), script.line);
    TList_Clear(document.dom.deferredScripts);
}

void TDocScript_StartHandler(TDomDocument& document, TFocusItem& focusItem, TDocItem& item,
                             TQueuedEvent& queued) {
    if (!document.isActive() || (!item.handlerFunction && !item.handlerText))
        return;
    TScriptSlot* slot = TDom_FrameCalls().scriptSlot(document, true);
    if (!slot)
        return;
    TScriptRunRecord& run = queued.run;
    if (!run.eventObject)
        run.eventObject = FuncsOf(*slot).newEventObject(*slot, queued.event);
    run.context = FuncsOf(*slot).startHandler(*slot, {.function = item.handlerFunction,
                                                      .text = TStrHandle_View(item.handlerText),
                                                      .line = item.handlerLine,
                                                      .node = focusItem.node,
                                                      .event = &queued.event,
                                                      .eventObject = run.eventObject});
}

bool TDocScript_StepHandler(TDomDocument& document, TQueuedEvent& queued) {
    TScriptSlot& slot = document.scriptSlot;
    if (!queued.run.context)
        return true;
    if (RunsAfterSlice(document, queued.run.context))
        return false;
    if (FuncsOf(slot).finishHandler(slot, std::exchange(queued.run.context, nullptr)))
        queued.event.flags.set(DomEventFlag::DefaultPrevented);
    return true;
}

bool TDocScript_StepScript(TDomDocument& document, TScriptRunRecord& run) {
    // Every context shares in every slice, so one made any earlier would not wait for its turn.
    if (const ScopedStr text = std::move(run.text)) {
        if (TScriptSlot* slot = TDom_FrameCalls().scriptSlot(document, true))
            run.context = FuncsOf(*slot).compile(*slot, TStrHandle_View(text), run.line);
    }
    if (run.context && RunsAfterSlice(document, run.context))
        return false;
    TDocScript_ReleaseRecord(document, run);
    return true;
}

void TDocScript_ReleaseRecord(TDomDocument& document, TScriptRunRecord& run) {
    TScriptSlot& slot = document.scriptSlot;
    if (run.context)
        FuncsOf(slot).endContext(slot, std::exchange(run.context, nullptr));
    if (run.eventObject)
        FuncsOf(slot).detachObject(slot, std::exchange(run.eventObject, nullptr));
}

bool TDocScript_AwaitsAnswer(const TDomDocument& document) {
    const TScriptDocState* state = document.scriptSlot.state;
    return state && state->dialogAsker && state->dialog.state == ScriptDialogState::Waiting;
}
