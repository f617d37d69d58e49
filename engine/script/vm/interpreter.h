// The interpreter's side of a call: frames of compiled code begin here, and every call, compiled or
// native, ends here. `TJsContext_Run` (context.h) is the interpreter's loop.
//
// A call's operands lie on top of the caller's stack: the this value, then the arguments. When the
// call ends they go, and its result is stored in the result slot, which is the this value's or one
// below it: the call instruction keeps its callee there, and a conversion the object that it
// converts, wherever that lies.
#pragma once

#include "script/compiler/code.h"
#include "script/vm/context.h"

/// Begins a frame that runs `code`, over the top `site.argumentCount` values of the stack, with the
/// this value just below them. The caller has made `variables` (an activation, or the global object
/// for global code, or the caller's for eval code) and the scope chain, and bound the declarations.
/// False after aborting the context beyond the frame limit or when memory runs out.
bool TJsContext_PushCodeFrame(TJsContext& context, TJsObject* function, TJsCode& code,
                              JsScopeRef scope, TJsObject* variables, TJsCallSite site,
                              bool constructing);

/// Ends the newest frame, of compiled code or of a native, with `result`, which goes to the result
/// slot; the values from the this value on are dropped. A construction whose result is no object
/// answers its this value. When the first frame ends the context has completed, with the result as
/// its value.
void TJsContext_EndCall(TJsContext& context, TJsValue result);
/// The same for a native's frame, with the value on top of the stack as the result.
void TJsContext_EndNativeCall(TJsContext& context);

/// The frame's this value.
inline TJsValue& TJsFrame_This(TJsContext& context, const TJsFrame& frame) {
    return context.stack[frame.base - 1];
}
