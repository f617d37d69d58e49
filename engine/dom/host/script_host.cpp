/*
 * Creates and ends the contexts in which scripts, handlers and timers run, and keeps what a
 * document's contexts share: its function objects and its one dialog. TScriptHost_EndContext is
 * where a context's dialog is withdrawn, its failure reported and its memory given back.
 */
#include "dom/host/script_host.h"

#include "base/port/system.h"
#include "base/strings/str_writer.h"
#include "dom/engine_calls.h"
#include "script/compiler/code.h"
#include "script/script.h"

namespace {

JsStringRef DescribeFailure(TJsContext& context) {
    if (context.completion == JsCompletion::Aborted)
        return TJsString_New(TJsAbortCause_Text(context.abortCause));
    const TJsValue thrown = context.result;
    const JsLocked error = TJsObject_Hold(thrown.asObject());
    return error && TJsError_IsError(*error) ? TJsError_ToText(context, *error)
                                             : TJsValue_ToString(thrown);
}

// An abort unwinds nothing, so the line is that of the innermost compiled code still under way.
// A caller has moved past its call instruction.
int32_t FailureLine(const TJsContext& context) {
    if (context.errorLine > 0 || context.completion != JsCompletion::Aborted)
        return context.errorLine;
    // The test comes before the decrement, so three frames are visited as 2, 1, 0 and an empty
    // stack not at all.
    for (size_t index = context.frames.size(); index-- > 0;) {
        const TJsFrame& frame = context.frames[index];
        if (frame.native || !frame.pc)
            continue;
        const bool innermost = index + 1 == context.frames.size();
        // If frame 2 of three is native and frame 1 called it, the pc of frame 1 is one past the
        // call, so the line comes from the instruction before.
        return (innermost || frame.converted ? frame.pc : frame.pc - 1)->line;
    }
    return 0;
}

void ReportFailure(TJsContext& context) {
    const bool aborted = context.completion == JsCompletion::Aborted;
    const JsStringRef description = DescribeFailure(context);
    TStrBuilder line;
    TStrWriter_WriteBytes(line, aborted ? "Script aborted: " : "Script error: ");
    // The text is the page's own, and must neither add lines nor command a terminal.
    for (char c : TJsString_Text(description.get()))
        TStrWriter_WriteChar(line, static_cast<uint8_t>(c) < ' ' ? ' ' : c);
    if (const int32_t where = FailureLine(context); where > 0)
        TStrWriter_Write(line, " (line ", where, ')');
    TPlat_DebugOutput(line.text());
}

}  // namespace

TJsValue TScriptDocState_NativeFunction(TJsContext& context, const TJsNativeDesc& desc) {
    TScriptDocState& state = TScriptDocState_Of(context);
    // Each access to a method gives the same object, so scripts can compare methods and find
    // properties they have put on them.
    if (TJsObject* const* known = state.functions.find(desc.data))
        return TJsValue::Object(**known);
    JsLocked function = TJsFunction_NewNative(context, JsLevel::Environment, desc);
    // The map takes over the lock, which TScriptDocState_Free drops. If the map cannot grow, the
    // function is let go and the context aborted.
    if (function && state.functions.set(desc.data, function.get()))
        return TJsValue::Object(*function.release());
    TJsContext_Abort(context);
    return {};
}

void TScriptDocState_EndDialog(TScriptDocState& state) {
    // While it waits, the record is linked into the browser's message queue, so it must be
    // withdrawn before it is cleared.
    if (state.dialog.state == ScriptDialogState::Waiting)
        TDom_EngineCalls().dropDialog(*state.host->browser, state.dialog);
    TMem_DisposeHandle(state.dialog.text);
    state.dialog = {};
    state.dialogAsker = nullptr;
}

TJsContext* TScriptHost_NewContext(TJsEnvironment& environment, std::string_view name) {
    TJsContext* context = TJsContext_New(environment);
    if (context)
        context->name = name;
    return context;
}

void TScriptHost_EndContext(TJsContext* context) {
    if (!context)
        return;
    TScriptDocState& state = TScriptDocState_Of(*context);
    // Another context of the same document may end while the question stays open.
    if (state.dialogAsker == context)
        TScriptDocState_EndDialog(state);
    // Relies on the order of JsCompletion: the failures are the values from Uncaught on.
    if (context->completion >= JsCompletion::Uncaught)
        ReportFailure(*context);
    TJsContext_Destroy(context);
    // Runs after the context is gone, so what only it held can be collected. The state was looked
    // up before for the same reason.
    TJsRuntime_CollectIfDue(state.host->runtime);
}

void TScriptHost_ResetCollections(TScriptHost& host, const TDomFrame& frame) {
    for (TScriptDocState& state : host.states) {
        for (TDomBinding& binding : state.bindings) {
            if (binding.frame != &frame)
                continue;
            binding.names = {};
            // The wrappers themselves stay, so scripts keep the same objects and only the contents
            // are found anew.
            binding.wrappers.forEach(
                [](const auto&, Owned<TJsDomWrapper>& wrapper) { wrapper->collection = {}; });
        }
    }
}
