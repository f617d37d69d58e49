#pragma once

#include <string_view>

#include "script/heap/object.h"

enum class TJsErrorType : uint8_t {
    Error,
    EvalError,
    RangeError,
    ReferenceError,
    SyntaxError,
    TypeError,
    UriError,
};

extern const TJsClass TJsErrorClass;

std::string_view TJsErrorType_Name(TJsErrorType type);

/// An error without own properties, under the prototype of whichever function has that type's name
/// in the global object now.
[[nodiscard]] JsLocked TJsError_New(TJsContext& context, TJsErrorType type);

inline bool TJsError_IsError(const TJsObject& object) {
    return object.objectClass == &TJsErrorClass;
}

/// "name: message", without running script; null when memory runs out.
[[nodiscard]] JsStringRef TJsError_ToText(TJsContext& context, TJsObject& error);
