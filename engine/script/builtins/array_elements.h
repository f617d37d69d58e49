// Elements of any object with a "length", read and written as the array methods do: through
// the object's class and its prototypes. Private to the built-ins.
#pragma once

#include "base/port/system.h"
#include "script/vm/native.h"

/// A join or a sort of a long array gives the rest of the page its turn this often, checking the
/// clock every so many elements.
inline constexpr Millis kWorkSlice = 100;
inline constexpr uint32_t kElementsPerClockRead = 4096;

// Each answers false only on a failure; a missing element reads as undefined.
bool JsArray_GetAt(TJsContext& context, TJsObject& object, uint64_t index, TJsValue& out);
bool JsArray_HasAt(TJsContext& context, TJsObject& object, uint32_t index);
bool JsArray_SetAt(TJsContext& context, TJsObject& object, uint64_t index, const TJsValue& value);
bool JsArray_DeleteAt(TJsContext& context, TJsObject& object, uint64_t index);
/// Assigns "length" as a script does.
bool TJsArray_SetLengthValue(TJsContext& context, TJsObject& object, double length);
/// Before a method that works on any object begins: a "length" of the this value that is an
/// object is converted to a number, which `TJsArray_GetLength` then answers for the this value
/// of this call. False while its valueOf or toString runs (the step must end), and after a failure.
[[nodiscard]] bool TJsArray_ConvertThisLength(TJsContext& context, TJsArgs args);

// The methods that call script on the way, each in a file of its own.
void TJsArray_toString(TJsContext& context, TJsArgs args);
void TJsArray_toLocaleString(TJsContext& context, TJsArgs args);
void TJsArray_join(TJsContext& context, TJsArgs args);
void TJsArray_sort(TJsContext& context, TJsArgs args);
