// Objects converted to primitives and to names, by the methods that their classes call.
#include "script/value/conversions.h"
#include "script/vm/errors.h"
#include "script/vm/interpreter_steps.h"

// False means that a method's frame has begun or the context is interrupted; handlers then return
// without advancing, so their instruction stays current.
bool JsInterp_ConvertObject(TJsContext& context, TJsFrame& frame, uint32_t slot, JsHint hint) {
    TJsObject* object = context.stack[slot].asObject();
    if (!object)
        return true;
    constexpr int kAttempts = 2;
    // The count lives in the frame, so it outlasts a return that waits for a method. A class that
    // declines attempt 0 is asked again with 1; at 2 the conversion fails with a TypeError.
    for (; frame.attempt < kAttempts; ++frame.attempt) {
        const size_t depth = context.frames.size();
        if (object->objectClass->defaultValue(context, *object, hint, frame.attempt)) {
            if (context.frames.size() > depth) {
                // `depth` was taken before the call, so this marks the frame that asked, not the
                // new one. Slot 4 is kept as 5.
                context.frames[depth - 1].converted = slot + 1;
                return false;
            }
            // A class that calls nothing converts to its name.
            frame.attempt = 0;
            return TJsValue_ToStringValue(context, context.stack[slot], context.stack[slot]);
        }
        if (TJsContext_IsInterrupted(context))
            return false;
    }
    // Without this the frame's next conversion would start with no attempts left.
    frame.attempt = 0;
    TJsContext_ThrowError(context, TJsErrorType::TypeError);
    return false;
}

std::optional<TJsName> JsInterp_ConvertToName(TJsContext& context, TJsFrame& frame, uint32_t slot) {
    TJsValue& value = context.stack[slot];
    if (value.isObject() && !JsInterp_ToPrimitive(context, frame, slot, JsHint::String))
        return std::nullopt;
    if (!context.stack[slot].isString()) {
        JsStringRef text = TJsValue_ToString(context.stack[slot]);
        if (!text) {
            TJsContext_Abort(context);
            return std::nullopt;
        }
        // Kept in the slot, so an instruction that runs again after a later operand's conversion
        // finds a string here.
        context.stack[slot] = TJsValue::String(std::move(text));
    }
    std::optional<TJsName> name = TJsName_FromString(context.stack[slot].string());
    if (!name)
        TJsContext_Abort(context);
    return name;
}
