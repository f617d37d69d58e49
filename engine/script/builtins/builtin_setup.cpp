/*
 * Turns a descriptor into a constructor and prototype that refer to each other, then publishes the
 * constructor on the global object and the prototype in the environment's table, where later
 * descriptors find their parent.
 */
#include "script/builtins/builtin_setup.h"

#include "script/value/conversions.h"
#include "script/vm/function.h"

bool JsBuiltin_PutConstant(TJsContext& context, TJsObject& object, std::string_view name,
                           const TJsValue& value) {
    return TJsObject_PutByName(context, object, name, value, kJsConstant);
}

bool TJsObject_DefineConstructor(TJsContext& context, TJsObject& global,
                                 const JsBuiltinDesc& desc) {
    TJsEnvironment& environment = context.environment;
    // Read from the table that the end of this function fills, so a built-in that others inherit
    // from must be defined before them.
    TJsObject* parent = environment.prototype(desc.parent);
    JsLocked prototype =
        desc.newPrototype
            ? desc.newPrototype(context, parent)
            : TJsObject_New(context, JsLevel::Environment,
                            desc.prototypeClass ? *desc.prototypeClass : TJsObjectClass, parent);
    if (!prototype || !TJsObject_DefineMethods(context, *prototype, desc.prototypeMethods))
        return false;
    JsLocked constructor = TJsFunction_NewNative(context, JsLevel::Environment,
                                                 {.name = desc.name,
                                                  .step = desc.construct,
                                                  .length = desc.length,
                                                  .constructs = true,
                                                  .makesItsObject = desc.makesItsObject});
    if (!constructor)
        return false;
    const TJsRuntime& runtime = context.runtime;
    // The first failure skips the rest. `finish` runs once both links and both method tables are
    // in place, but before the constructor gets its global name.
    if (!TJsObject_Put(context, *constructor, runtime.name(JsWord::Prototype),
                       TJsValue::Object(*prototype), kJsConstant) ||
        !TJsObject_Put(context, *prototype, runtime.name(JsWord::Constructor),
                       TJsValue::Object(*constructor), JsAttribute::DontEnum) ||
        !TJsObject_DefineMethods(context, *constructor, desc.constructorMethods) ||
        (desc.finish && !desc.finish(context, *constructor, *prototype)) ||
        !TJsObject_PutByName(context, global, desc.name, TJsValue::Object(*constructor),
                             JsAttribute::DontEnum))
        return false;
    // Comes last, so a failure above leaves the table entry as it was. `release` hands this
    // function's lock to the environment.
    environment.prototypes[static_cast<size_t>(desc.builtin)] = prototype.release();
    return true;
}
