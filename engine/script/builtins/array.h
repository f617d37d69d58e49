#pragma once

#include <span>

#include "script/heap/object.h"

/// An object whose "length" follows its indexes.
struct TJsArray : TJsObject {
    uint32_t length = 0;
};

extern const TJsClass TJsArrayClass;

inline bool TJsArray_IsArray(const TJsObject& object) {
    return object.objectClass == &TJsArrayClass;
}

/// Null for any other object.
inline TJsArray* TJsArray_From(TJsObject& object) {
    return TJsArray_IsArray(object) ? static_cast<TJsArray*>(&object) : nullptr;
}

[[nodiscard]] JsLocked TJsArray_New(TJsContext& context, std::span<const TJsValue> elements = {});
/// Adds an element at the end of an array that has fewer than the most.
bool TJsArray_Append(TJsContext& context, TJsObject& array, const TJsValue& value);

/// The "length" of any object, as an unsigned number and without running script.
uint32_t TJsArray_GetLength(TJsContext& context, TJsObject& object);
