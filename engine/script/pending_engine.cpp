// Stands in for the script engine until its interpreter is written: a runtime that makes no
// environment, so that documents load with their scripts switched off. Goes when the engine lands.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "script/builtins/primitive.h"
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

JsLocked TJsError_New(TJsContext&, TJsErrorType) {
    return JsLocked{};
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

JsLocked TJsPrimitive_Wrap(TJsContext& context, const TJsValue&) {
    TJsContext_Abort(context);
    return JsLocked{};
}
