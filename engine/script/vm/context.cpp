#include "script/vm/context.h"

bool TJsContext_Abort(TJsContext& context, JsAbortCause cause) {
    if (context.completion != JsCompletion::Aborted) {
        context.completion = JsCompletion::Aborted;
        context.abortCause = cause;
    }
    return false;
}

std::string_view TJsAbortCause_Text(JsAbortCause cause) {
    switch (cause) {
    case JsAbortCause::OutOfMemory: return "out of memory";
    case JsAbortCause::LoopGuard: return "the script ran too long";
    case JsAbortCause::FrameLimit: return "too much recursion";
    case JsAbortCause::PatternLimit: return "a regular expression took too long";
    case JsAbortCause::Host: return "stopped by the browser";
    }
    return "aborted";
}

void TJsContext_Throw(TJsContext& context, const TJsValue& exception) {
    if (TJsContext_HasFailed(context))
        return;
    context.completion = JsCompletion::Throwing;
    context.result = exception;
}

bool TJsValueStack_Push(TJsContext& context, TJsValue value) {
    if (!context.stack.reserve(1))
        return TJsContext_Abort(context);
    context.stack.push(std::move(value));
    return true;
}
