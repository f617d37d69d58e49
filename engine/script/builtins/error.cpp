// Error objects: the seven constructors, their prototypes, and the errors that the engine raises.
#include "script/builtins/error.h"

#include <array>

#include "script/builtins/builtin_setup.h"
#include "script/builtins/global.h"
#include "script/value/conversions.h"
#include "script/value/string_builder.h"
#include "script/vm/errors.h"

namespace {

// Builds one constructor and one prototype per error type from templates over TJsErrorType, and
// makes and prints error objects for the engine. The enum value is the common key: it indexes the
// name table, gives the offset among the built-in slots and picks the template instance.
// Registration passes the descriptors on with Error first, because the other types name it as
// their parent. Errors made by a script's constructor call take the prototype stored in the
// environment, while the engine's own look the constructor up by name at that moment. Both kinds
// carry TJsErrorClass, which is how an object is recognised as an error.
constexpr std::array<std::string_view, 7> kErrorNames = {
    "Error", "EvalError", "RangeError", "ReferenceError", "SyntaxError", "TypeError", "URIError",
};

std::string_view ErrorClassName(const TJsObject&) {
    return "Error";
}

// JsBuiltin must list the error constructors in a row, in the order of TJsErrorType. RangeError
// has the value 2, so its slot is JsBuiltin::Error + 2.
constexpr JsBuiltin BuiltinOf(TJsErrorType type) {
    return static_cast<JsBuiltin>(static_cast<size_t>(JsBuiltin::Error) +
                                  static_cast<size_t>(type));
}

// Takes any object as its this value, not only errors, since the text comes from the name and
// message properties alone.
void TJsError_toString(TJsContext& context, TJsArgs args) {
    TJsObject* self = args[TJsArgs::kThis].asObject();
    if (!self) {
        TJsContext_ErrIncompatible(context, args[TJsArgs::kThis]);
        return;
    }
    TJsContext_ReturnString(context, TJsError_ToText(context, *self));
}

constexpr TJsMethodDesc kErrorMethods[] = {
    {"toString", TJsError_toString, 0},
};

template <TJsErrorType Type>
void Construct(TJsContext& context, TJsArgs args) {
    // An undefined message leaves the error without one of its own, and the prototype's shows.
    TJsString* message = nullptr;
    if (!args[0].isUndefined()) {
        message = TJsArgs_GetString(context, args, 0);
        if (!message)
            return;
    }
    // Made by the constructor, an error has the original prototype of its type.
    JsLocked error = TJsObject_New(context, JsLevel::Ordinary, TJsErrorClass,
                                   context.environment.prototype(BuiltinOf(Type)));
    if (!error)
        return;
    // The test is for a message given, not for a filled one: new Error("") gets an empty message
    // of its own, new Error() gets none.
    if (message && !TJsObject_Put(context, *error, context.runtime.name(JsWord::Message),
                                  TJsValue::String(*message)))
        return;
    TJsContext_ReturnObject(context, error.get());
}

// Each prototype gets a name of its own, so that TypeError.prototype does not show the "Error" of
// its parent. The empty message is what an error made without one inherits.
template <TJsErrorType Type>
bool FinishPrototype(TJsContext& context, TJsObject&, TJsObject& prototype) {
    return TJsObject_PutStringByName(context, prototype, "name", TJsErrorType_Name(Type),
                                     JsAttribute::DontEnum) &&
           TJsObject_PutStringByName(context, prototype, "message", "", JsAttribute::DontEnum);
}

// Only Error's prototype gets toString; the other types find it through their parent, Error.
template <TJsErrorType Type>
constexpr JsBuiltinDesc kErrorBuiltin{
    .name = kErrorNames[static_cast<size_t>(Type)],
    .construct = Construct<Type>,
    .length = 1,
    .builtin = BuiltinOf(Type),
    .prototypeClass = &TJsErrorClass,
    .prototypeMethods = Type == TJsErrorType::Error ? std::span<const TJsMethodDesc>{kErrorMethods}
                                                    : std::span<const TJsMethodDesc>{},
    .parent = Type == TJsErrorType::Error ? JsBuiltin::Object : JsBuiltin::Error,
    .finish = FinishPrototype<Type>,
};

}  // namespace

// The address of this one object marks an error, so errors must point to it and not to a copy.
const TJsClass TJsErrorClass{.className = ErrorClassName};

std::string_view TJsErrorType_Name(TJsErrorType type) {
    const auto index = static_cast<size_t>(type);
    return index < kErrorNames.size() ? kErrorNames[index] : std::string_view{};
}

JsLocked TJsError_New(TJsContext& context, TJsErrorType type) {
    // A script that has replaced a constructor gives the engine's own errors its prototype too.
    TJsObject* prototype = TJsEnvironment_GetPrototype(context, TJsErrorType_Name(type));
    // The name may no longer lead to an object with a prototype object, as after a script's
    // TypeError = 5; the original prototype then serves.
    if (!prototype)
        prototype = context.environment.prototype(BuiltinOf(type));
    if (TJsContext_HasFailed(context))
        return JsLocked{};
    return TJsObject_New(context, JsLevel::Ordinary, TJsErrorClass, prototype);
}

JsStringRef TJsError_ToText(TJsContext& context, TJsObject& error) {
    TJsValue name;
    TJsValue message;
    TJsObject_GetChain(context, error, context.runtime.name(JsWord::Name), name);
    TJsObject_GetChain(context, error, context.runtime.name(JsWord::Message), message);
    // Null comes back for an interrupted context too, here without an abort.
    if (TJsContext_IsInterrupted(context))
        return {};
    TJsStringBuilder builder;
    TJsStringBuilder_AppendValue(builder, name);
    // The separator is added even for an empty message: a TypeError without one reads "TypeError:
    // ".
    TJsStringBuilder_AppendBytes(builder, ": ");
    TJsStringBuilder_AppendValue(builder, message);
    JsStringRef text = TJsStringBuilder_End(builder);
    // The appends are not tested one by one; a failure shows here, as a null text.
    if (!text)
        TJsContext_Abort(context);
    return text;
}

// Stops at the first constructor that cannot be defined, so after false the global object may hold
// some of them.
bool TJsError_Register(TJsContext& context, TJsObject& global) {
    return TJsObject_DefineConstructor(context, global, kErrorBuiltin<TJsErrorType::Error>) &&
           TJsObject_DefineConstructor(context, global, kErrorBuiltin<TJsErrorType::EvalError>) &&
           TJsObject_DefineConstructor(context, global, kErrorBuiltin<TJsErrorType::RangeError>) &&
           TJsObject_DefineConstructor(context, global,
                                       kErrorBuiltin<TJsErrorType::ReferenceError>) &&
           TJsObject_DefineConstructor(context, global, kErrorBuiltin<TJsErrorType::SyntaxError>) &&
           TJsObject_DefineConstructor(context, global, kErrorBuiltin<TJsErrorType::TypeError>) &&
           TJsObject_DefineConstructor(context, global, kErrorBuiltin<TJsErrorType::UriError>);
}
