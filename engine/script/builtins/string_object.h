// String objects, and the String constructor and prototype.
#pragma once

#include "script/heap/object.h"

extern const TJsClass TJsStringClass;

/// A String object of the string, with its "length"; locked once. Null after aborting the context.
[[nodiscard]] JsLocked TJsString_NewObject(TJsContext& context, JsLevel level, TJsString& string);

inline bool TJsString_IsStringObject(const TJsObject& object) {
    return object.objectClass == &TJsStringClass;
}
