#include "script/builtins/native_steps.h"

#include "script/builtins/string_object.h"
#include "script/value/conversions.h"

const TJsValue* JsBuiltin_ThisValue(TJsArgs args, const TJsClass& wrapperClass, JsTag primitive) {
    const TJsValue& self = args[TJsArgs::kThis];
    if (self.tag() == primitive || (primitive == JsTag::Int && self.isNumber()))
        return &self;
    const TJsObject* object = self.asObject();
    return object && object->objectClass == &wrapperClass ? &object->value : nullptr;
}

bool JsBuiltin_AppendArgument(TJsContext& context, TJsArgs args, TJsValue value) {
    // The arguments are the top of the stack while the native has pushed nothing else.
    if (context.stack.size() != args.stackSlot(args.count()) ||
        !TJsValueStack_Push(context, std::move(value)))
        return TJsContext_Abort(context);
    ++args.frame().argumentCount;
    return true;
}

TJsString* JsBuiltin_ConvertThisToString(TJsContext& context, TJsArgs args) {
    TJsValue& self = args.slot(TJsArgs::kThis);
    // A String object of the library's own answers its string, as its valueOf would.
    if (self.isObject() && self.object().objectClass == &TJsStringClass &&
        self.object().value.isString()) {
        TJsValue string = self.object().value;
        self = std::move(string);
        return &self.string();
    }
    if (!self.isObject()) {
        JsStringRef text = TJsValue_ToString(self);
        if (!text) {
            TJsContext_Abort(context);
            return nullptr;
        }
        self = TJsValue::String(std::move(text));
        return &self.string();
    }
    // An object is converted as one more argument, whose string then takes its place.
    uint32_t& pending = args.state(kThisConversionState);
    if (pending == 0) {
        if (!JsBuiltin_AppendArgument(context, args, self))
            return nullptr;
        pending = static_cast<uint32_t>(args.count());
    }
    const int slot = static_cast<int>(pending) - 1;
    TJsString* text = TJsArgs_GetString(context, args, slot);
    if (!text)
        return nullptr;
    TJsValue converted = std::move(args.slot(slot));
    context.stack.truncate(args.stackSlot(slot));
    --args.frame().argumentCount;
    pending = 0;
    TJsValue& thisSlot = args.slot(TJsArgs::kThis);
    thisSlot = std::move(converted);
    return &thisSlot.string();
}
