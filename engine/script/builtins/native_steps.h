// What the natives of the library share: their this value, and the slots and steps of those
// that call script on the way. Private to the built-ins.
#pragma once

#include "script/vm/native.h"

/// For the methods that take their this value unwrapped: the primitive, or the internal value of
/// a wrapper of the class. Nothing for any other this value.
const TJsValue* JsBuiltin_ThisValue(TJsArgs args, const TJsClass& wrapperClass, JsTag primitive);

/// The native state word that `JsBuiltin_ThisString` keeps.
inline constexpr size_t kThisConversionState = 3;

/// The this value of a method that takes it unwrapped and that is no string yet, converted to one
/// in its own slot. Private to `JsBuiltin_ThisString`.
[[nodiscard]] TJsString* JsBuiltin_ConvertThisToString(TJsContext& context, TJsArgs args);

/// The this value of a method that takes it unwrapped, converted to a string in its own slot.
/// Null while an object's toString or valueOf runs (the step must end) and after a failure.
[[nodiscard]] inline TJsString* JsBuiltin_ThisString(TJsContext& context, TJsArgs args) {
    TJsValue& self = args.slot(TJsArgs::kThis);
    return self.isString() ? &self.string() : JsBuiltin_ConvertThisToString(context, args);
}

/// Pushes a value as one more argument. False after aborting the context.
[[nodiscard]] bool JsBuiltin_AppendArgument(TJsContext& context, TJsArgs args, TJsValue value);

/// For a native that calls script once a step and gets nearer its end with every call (sort's
/// comparator, replace's function, join's conversions): such steps are work, not a loop, and the
/// loop guard does not count them.
inline void JsBuiltin_CountProgress(TJsArgs args) {
    args.frame().steps = 0;
}

/// Appends text to the string in a slot, in place where the string has room. False after
/// aborting the context.
[[nodiscard]] inline bool JsBuiltin_AppendToSlot(TJsContext& context, TJsValue& slot,
                                                 std::string_view text) {
    JsStringRef longer = TJsString_Concat(slot.string(), text);
    if (!longer)
        return TJsContext_Abort(context);
    slot = TJsValue::String(std::move(longer));
    return true;
}
