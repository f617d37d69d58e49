// Stands in for the standard library until it is written. Environments get no global object, so
// documents load with their scripts switched off. Each stand-in goes when its part lands.
#include "script/builtins/primitive.h"
#include "script/builtins/regexp_object.h"
#include "script/script.h"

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

JsLocked TJsRegExp_NewLiteral(TJsContext& context, std::string_view, std::string_view) {
    TJsContext_ThrowError(context, TJsErrorType::SyntaxError);
    return JsLocked{};
}
