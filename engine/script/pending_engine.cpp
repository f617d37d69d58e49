// Stands in for the parts of the script engine that are not written yet: the compiler, the
// interpreter and the standard library. Environments get no global object, so documents load
// with their scripts switched off. Each stand-in goes when its part lands.
#include "script/builtins/primitive.h"
#include "script/compiler/code.h"
#include "script/script.h"
#include "script/vm/interpreter.h"

// Nothing below is reached while no environment has a global object.

TJsObject* TJsEnvironment_InitGlobals(TJsEnvironment&, TJsContext&) {
    return nullptr;
}

JsLocked TJsError_New(TJsContext& context, TJsErrorType) {
    TJsContext_Abort(context);
    return JsLocked{};
}

const TJsClass TJsErrorClass{};

JsStringRef TJsError_ToText(TJsContext&, TJsObject&) {
    return {};
}

JsLocked TJsPrimitive_Wrap(TJsContext& context, const TJsValue&) {
    TJsContext_Abort(context);
    return JsLocked{};
}

void JsRef_Destroy(TJsCode* code) {
    TMem_Delete(code);
}

JsCodeRef TJsCode_Compile(TJsContext& context, const TJsSourceText&) {
    TJsContext_Abort(context);
    return {};
}

JsStringRef TJsCode_ToSource(const TJsCode&) {
    return {};
}

bool TJsContext_PushCodeFrame(TJsContext& context, TJsObject*, TJsCode&, JsScopeRef, TJsObject*,
                              TJsCallSite, bool) {
    return TJsContext_Abort(context);
}

void TJsContext_EndCall(TJsContext& context, TJsValue) {
    TJsContext_Abort(context);
}

Millis TJsContext_Run(TJsContext& context, Millis) {
    TJsContext_Abort(context);
    return kTickIdle;
}
