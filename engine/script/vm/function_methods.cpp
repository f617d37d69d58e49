// The Function constructor and the methods of Function.prototype.
#include "script/compiler/code.h"
#include "script/value/conversions.h"
#include "script/vm/errors.h"
#include "script/vm/function.h"
#include "script/vm/native.h"

namespace {

// Native state word 0 of call and apply.
constexpr uint32_t kCallPushed = 1;

bool IsFunction(const TJsObject& object) {
    return object.objectClass->call != nullptr;
}

void ToString(TJsContext& context, TJsArgs args) {
    TJsObject& self = args.self();
    if (!TJsFunction_IsCompiled(self) && !TJsFunction_IsNative(self)) {
        TJsContext_ErrIncompatible(context, args[TJsArgs::kThis]);
        return;
    }
    TJsContext_ReturnString(context, TJsFunction_ToSource(self));
}

// Pushes this value and arguments for the call of the function that is this, and the call.
// `this` is the first argument as an object, or the global object.
bool PushCallOfThis(TJsContext& context, TJsArgs args, std::span<const TJsValue> arguments) {
    TJsObject& function = args.self();
    TJsValue self = args[0];
    if (!self.isNullish()) {
        const JsLocked object = TJsValue_ToObject(context, self);
        if (!object)
            return false;
        self = TJsValue::Object(*object);
    }
    if (!context.stack.reserve(arguments.size() + 1))
        return TJsContext_Abort(context);
    context.stack.push(std::move(self));
    for (const TJsValue& argument : arguments)
        context.stack.push(argument);
    args.state(0) = kCallPushed;
    return TJsContext_PushCall(context, function, static_cast<uint32_t>(arguments.size()));
}

void Call(TJsContext& context, TJsArgs args) {
    if (args.state(0) == kCallPushed) {
        TJsContext_ReturnTop(context);
        return;
    }
    if (!IsFunction(args.self())) {
        TJsContext_ErrIncompatible(context, args[TJsArgs::kThis]);
        return;
    }
    // The arguments are copied first: pushing may move the stack under them.
    TVector<TJsValue> arguments;
    for (const TJsValue& argument : args.from(1)) {
        if (!arguments.push(argument)) {
            TJsContext_Abort(context);
            return;
        }
    }
    PushCallOfThis(context, args, arguments.span());
}

// By class name, as the standard puts it, which also admits the host's arrays.
bool IsArrayLike(const TJsObject& object) {
    return object.objectClass == &TJsArgumentsClass || TJsObject_ClassName(object) == "Array";
}

void Apply(TJsContext& context, TJsArgs args) {
    if (args.state(0) == kCallPushed) {
        TJsContext_ReturnTop(context);
        return;
    }
    if (!IsFunction(args.self())) {
        TJsContext_ErrIncompatible(context, args[TJsArgs::kThis]);
        return;
    }
    const TJsValue& list = args[1];
    if (list.isNullish()) {
        PushCallOfThis(context, args, {});
        return;
    }
    if (!list.isObject() || !IsArrayLike(list.object())) {
        TJsContext_ErrApplyArgs(context);
        return;
    }
    // The list lies in an argument slot, which the collector sees, while its elements are read.
    TJsObject& array = list.object();
    TJsValue length;
    TJsObject_GetChain(context, array, context.runtime.name(JsWord::Length), length);
    TVector<TJsValue> arguments;
    const uint32_t count = TJsValue_ToUint32(length);
    if (!arguments.reserve(count)) {
        TJsContext_Abort(context);
        return;
    }
    for (uint32_t i = 0; i < count; ++i) {
        TJsValue element;
        TJsObject_GetChain(context, array, TJsName::Index(i), element);
        if (TJsContext_IsInterrupted(context))
            return;
        (void)arguments.push(std::move(element));
    }
    PushCallOfThis(context, args, arguments.span());
}

constexpr TJsMethodDesc kFunctionMethods[] = {
    {"toString", ToString, 0},
    {"apply", Apply, 2},
    {"call", Call, 1},
};

}  // namespace

void TJsFunction_Constructor(TJsContext& context, TJsArgs args) {
    if (!TJsArgs_ConvertAll(context, args, JsHint::String))
        return;
    const int count = args.count();
    const JsStringRef parameters = TJsArgs_Join(args, 0, count - 1, ",");
    if (!parameters) {
        TJsContext_Abort(context);
        return;
    }
    const TJsSourceText source{
        .text = count > 0 ? args[count - 1].string().text() : std::string_view{},
        .firstLine = 1,
        .kind = JsCodeKind::FunctionExpression,
        .parameters = parameters->text(),
    };
    // The new function sees only the global scope, whatever the caller's.
    const JsLocked function = TJsFunction_Compile(context, source, context.environment.globalScope);
    if (function)
        TJsContext_ReturnObject(context, function.get());
}

bool TJsFunction_DefineProtoMethods(TJsContext& context, TJsObject& prototype) {
    return TJsObject_DefineMethods(context, prototype, kFunctionMethods);
}
