// The Object constructor and the methods of Object.prototype.
#include "script/value/conversions.h"
#include "script/vm/errors.h"
#include "script/vm/function.h"
#include "script/vm/native.h"

namespace {

// The step that follows a call which the native pushed: its result is the native's.
constexpr uint32_t kCallPushed = 1;

// "[object Class]".
void ToString(TJsContext& context, TJsArgs args) {
    JsTextBuffer buffer;
    TJsContext_ReturnNewString(context, TJsValue_FormatText(buffer, args[TJsArgs::kThis]));
}

// The standard has it call this.toString(), which a script may have replaced.
void ToLocaleString(TJsContext& context, TJsArgs args) {
    // This native runs in two steps. The first looks up and pushes the call; the second finds the
    // state set and hands on the result that the call left on top of the stack.
    if (args.state(0) == kCallPushed) {
        TJsContext_ReturnTop(context);
        return;
    }
    TJsObject& self = args.self();
    TJsValue method;
    TJsObject_GetChain(context, self, context.runtime.name(JsWord::ToString), method);
    // The lookup may have thrown, aborted or asked to be run again, so `method` says nothing yet.
    // The state is still unset here, so a rerun starts with the lookup.
    if (TJsContext_IsInterrupted(context))
        return;
    TJsObject* callable = TJsValue_GetCallable(method);
    if (!callable) {
        TJsContext_ThrowError(context, TJsErrorType::TypeError);
        return;
    }
    // Without this mark, the step after the call would look up the method and call it again.
    args.state(0) = kCallPushed;
    // The this value goes on the stack before the call, which takes it as its operand with 0
    // arguments. If the push fails, no call may follow.
    if (TJsValueStack_Push(context, TJsValue::Object(self)))
        TJsContext_PushCall(context, *callable, 0);
}

void ValueOf(TJsContext& context, TJsArgs args) {
    TJsContext_ReturnObject(context, &args.self());
}

// The property named by the first argument, or nothing when the step must end.
std::optional<TJsName> NameArgument(TJsContext& context, TJsArgs args) {
    TJsString* text = TJsArgs_GetString(context, args, 0);
    if (!text)
        return std::nullopt;
    std::optional<TJsName> name = TJsName_FromString(*text);
    if (!name)
        TJsContext_Abort(context);
    return name;
}

void HasOwnProperty(TJsContext& context, TJsArgs args) {
    const std::optional<TJsName> name = NameArgument(context, args);
    if (!name)
        return;
    TJsObject& self = args.self();
    // Asks the class, so an object that answers for names outside its stored properties is heard.
    // Prototypes are not asked.
    const bool has = self.objectClass->hasOwn(context, self, *name);
    // A false `has` can also mean failure, so it is returned only once the context shows no
    // interruption.
    if (!TJsContext_IsInterrupted(context))
        TJsContext_ReturnBoolean(context, has);
}

void IsPrototypeOf(TJsContext& context, TJsArgs args) {
    const TJsObject* self = &args.self();
    const TJsObject* object = args[0].asObject();
    // Starting one step up means that an object is not its own prototype: with a chain a, b, null,
    // `b.isPrototypeOf(a)` is true and `a.isPrototypeOf(a)` false. A primitive argument skips the
    // loop and gives false.
    for (object = object ? object->prototype : nullptr; object; object = object->prototype) {
        if (object == self) {
            TJsContext_ReturnBoolean(context, true);
            return;
        }
    }
    TJsContext_ReturnBoolean(context, false);
}

void PropertyIsEnumerable(TJsContext& context, TJsArgs args) {
    const std::optional<TJsName> name = NameArgument(context, args);
    if (!name)
        return;
    TJsObject& self = args.self();
    const bool has = self.objectClass->hasOwn(context, self, *name);
    if (!TJsContext_IsInterrupted(context))
        TJsContext_ReturnBoolean(context, has && TJsObject_IsEnumerable(self, *name));
}

constexpr TJsMethodDesc kObjectMethods[] = {
    {"toString", ToString, 0},
    {"toLocaleString", ToLocaleString, 0},
    {"valueOf", ValueOf, 0},
    {"hasOwnProperty", HasOwnProperty, 1},
    {"isPrototypeOf", IsPrototypeOf, 1},
    {"propertyIsEnumerable", PropertyIsEnumerable, 1},
};

}  // namespace

void TJsObject_Constructor(TJsContext& context, TJsArgs args) {
    const TJsValue& value = args[0];
    // Must come before the conversion, which throws for undefined and null.
    if (value.isNullish()) {
        // The lock keeps the new object alive through a collection until it has been returned.
        const JsLocked object = TJsObject_NewPlain(context);
        if (object)
            TJsContext_ReturnObject(context, object.get());
        return;
    }
    const JsLocked object = TJsValue_ToObject(context, value);
    if (object)
        TJsContext_ReturnObject(context, object.get());
}

bool TJsObject_DefineObjectMethods(TJsContext& context, TJsObject& prototype) {
    return TJsObject_DefineMethods(context, prototype, kObjectMethods);
}
