#pragma once

#include "script/heap/object.h"

/// The Boolean, Number or String object that holds a primitive, under the original prototype of
/// its constructor; locked once. Null after aborting the context.
[[nodiscard]] JsLocked TJsPrimitive_Wrap(TJsContext& context, const TJsValue& primitive);
