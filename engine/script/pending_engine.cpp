// Stands in for the script engine until its interpreter is written: a runtime that makes no
// environment, so that documents load with their scripts switched off. Goes when the engine lands.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "script/script.h"

const TJsValue TJsArgs::kMissing{};

bool TJsRuntime_Init(TJsRuntime&) {
    return true;
}

void TJsRuntime_Fin(TJsRuntime&) {}

Millis TJsRuntime_Tick(TJsRuntime&, Millis) {
    return kTickIdle;
}

JsStringRef TJsRuntime_String(TJsRuntime&, std::string_view) {
    return {};
}

TJsEnvironment* TJsEnvironment_New(TJsRuntime&, Charset) {
    return nullptr;
}

void TJsEnvironment_Destroy(TJsEnvironment*) {}

// Nothing below is reached while no environment exists.

TJsObject* TJsEnvironment_InitGlobals(TJsEnvironment&, TJsContext&) {
    return nullptr;
}

TJsContext* TJsContext_New(TJsEnvironment&) {
    return nullptr;
}

void TJsContext_Destroy(TJsContext*) {}

bool TJsContext_Load(TJsContext&, const TJsSourceText&, JsScopeRef) {
    return false;
}

bool TJsContext_Abort(TJsContext& context, JsAbortCause cause) {
    context.completion = JsCompletion::Aborted;
    context.abortCause = cause;
    return false;
}

void TJsObject_Detach(TJsObject&) {}

bool TJsObject_PutByName(TJsContext&, TJsObject&, std::string_view, const TJsValue&, JsAttributes) {
    return false;
}

JsLocked TJsError_New(TJsContext&, TJsErrorType) {
    return JsLocked{};
}

std::string_view TJsAbortCause_Text(JsAbortCause) {
    return "scripts are not available";
}

bool TJsArgs_ConvertAll(TJsContext& context, TJsArgs, JsHint) {
    return TJsContext_Abort(context);
}

std::optional<double> TJsArgs_GetNumber(TJsContext& context, TJsArgs, int) {
    TJsContext_Abort(context);
    return std::nullopt;
}

TJsString* TJsArgs_GetString(TJsContext& context, TJsArgs, int) {
    TJsContext_Abort(context);
    return nullptr;
}

JsStringRef TJsArgs_Join(TJsArgs, int, int, std::string_view) {
    return {};
}

bool TJsContext_Call(TJsContext& context, TJsObject&, TJsObject&, std::span<const TJsValue>) {
    return TJsContext_Abort(context);
}

JsCompletion TJsContext_GetCompletion(const TJsContext&, TJsValue& value) {
    value = TJsValue{};
    return JsCompletion::Normal;
}

void TJsContext_ReturnObject(TJsContext&, TJsObject*) {}

void TJsContext_ReturnValue(TJsContext&, TJsValue) {}

void TJsContext_Throw(TJsContext& context, const TJsValue&) {
    TJsContext_Abort(context);
}

bool TJsContext_ThrowError(TJsContext& context, TJsErrorType) {
    return TJsContext_Abort(context);
}

const TJsClass TJsErrorClass{};

JsStringRef TJsError_ToText(TJsContext&, TJsObject&) {
    return {};
}

JsLocked TJsFunction_Compile(TJsContext& context, const TJsSourceText&, JsScopeRef) {
    TJsContext_Abort(context);
    return JsLocked{};
}

const TJsHostData* TJsFunction_GetNativeData(const TJsObject&) {
    return nullptr;
}

JsLocked TJsFunction_NewNative(TJsContext& context, JsLevel, const TJsNativeDesc&) {
    TJsContext_Abort(context);
    return JsLocked{};
}

bool TJsObject_DefaultValue(TJsContext& context, TJsObject&, JsHint, int) {
    return TJsContext_Abort(context);
}

bool TJsObject_DefineMethods(TJsContext& context, TJsObject&, std::span<const TJsMethodDesc>) {
    return TJsContext_Abort(context);
}

bool TJsObject_Delete(TJsContext&, TJsObject&, TJsName) {
    return false;
}

bool TJsObject_Get(TJsContext&, TJsObject&, TJsName, TJsValue& out) {
    out = TJsValue{};
    return true;
}

bool TJsObject_HasOwn(TJsContext&, TJsObject&, TJsName) {
    return false;
}

JsLocked TJsObject_New(TJsContext& context, JsLevel, const TJsClass&, TJsObject*) {
    TJsContext_Abort(context);
    return JsLocked{};
}

JsStringRef TJsObject_NextProperty(TJsContext&, TJsObject&, TJsPropertyCursor&) {
    return {};
}

bool TJsObject_Put(TJsContext& context, TJsObject&, TJsName, const TJsValue&, JsAttributes) {
    return TJsContext_Abort(context);
}

bool TJsObject_PutStringByName(TJsContext& context, TJsObject&, std::string_view, std::string_view,
                               JsAttributes) {
    return TJsContext_Abort(context);
}

JsAttributes TJsObject_ReadOnly(TJsContext&, TJsObject&, TJsName) {
    return {};
}

void TJsRuntime_CollectIfDue(TJsRuntime&) {}
