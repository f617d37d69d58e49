// How the built-in constructors and their prototypes are made. Private to the built-ins.
#pragma once

#include <span>
#include <string_view>

#include "script/vm/errors.h"
#include "script/vm/function.h"
#include "script/vm/native.h"

/// A built-in constructor, its prototype and their methods.
struct JsBuiltinDesc {
    std::string_view name;
    TJsNative construct = nullptr;
    int32_t length = 0;
    JsBuiltin builtin = JsBuiltin::Object;
    const TJsClass* prototypeClass = nullptr;  ///< Of the prototype object; Object's when null.
    /// For a prototype whose record is larger than an object's.
    JsLocked (*newPrototype)(TJsContext& context, TJsObject* parent) = nullptr;
    std::span<const TJsMethodDesc> prototypeMethods;
    std::span<const TJsMethodDesc> constructorMethods;
    JsBuiltin parent = JsBuiltin::Object;  ///< Whose prototype the prototype inherits from.
    bool makesItsObject = false;           ///< See `TJsNativeDesc`.
    /// Gives the constructor and the prototype what the tables cannot say.
    bool (*finish)(TJsContext& context, TJsObject& constructor, TJsObject& prototype) = nullptr;
};

/// Makes the constructor and its prototype at environment level, and puts the constructor on the
/// global object. The environment keeps the prototype, locked.
[[nodiscard]] bool TJsObject_DefineConstructor(TJsContext& context, TJsObject& global,
                                               const JsBuiltinDesc& desc);

/// Makes a constant that a script can neither change, delete nor enumerate.
[[nodiscard]] bool JsBuiltin_PutConstant(TJsContext& context, TJsObject& object,
                                         std::string_view name, const TJsValue& value);

/// The original prototype of a built-in in the running environment.
inline TJsObject* JsBuiltin_Prototype(TJsContext& context, JsBuiltin builtin) {
    return context.environment.prototype(builtin);
}

// Each puts one built-in on the global object; false when memory runs out.
[[nodiscard]] bool TJsMath_Register(TJsContext& context, TJsObject& global);
[[nodiscard]] bool TJsNumber_Register(TJsContext& context, TJsObject& global);
[[nodiscard]] bool TJsBoolean_Register(TJsContext& context, TJsObject& global);
[[nodiscard]] bool TJsArray_Register(TJsContext& context, TJsObject& global);
[[nodiscard]] bool TJsString_Register(TJsContext& context, TJsObject& global);
[[nodiscard]] bool TJsDate_Register(TJsContext& context, TJsObject& global);
[[nodiscard]] bool TJsRegExp_Register(TJsContext& context, TJsObject& global);
[[nodiscard]] bool TJsError_Register(TJsContext& context, TJsObject& global);

/// The native of eval, which runs its text in the place of its own call.
void TJsGlobal_eval(TJsContext& context, TJsArgs args);

extern const TJsClass TJsNumberClass;
extern const TJsClass TJsBooleanClass;

/// Wrappers of a number and of a boolean, under the original prototypes; null after aborting.
[[nodiscard]] JsLocked TJsNumber_NewObject(TJsContext& context, JsLevel level, double number);
[[nodiscard]] JsLocked TJsBoolean_NewObject(TJsContext& context, JsLevel level, bool truth);
