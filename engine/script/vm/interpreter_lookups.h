// What the interpreter's handlers and its slow paths of look-ups share: where a name or a member
// was found the last time, and the look-ups along the scope chain and the prototypes for when it
// is not there any more.
#pragma once

#include "script/vm/interpreter_steps.h"

/// Whether the class reads the word from the stored properties, as every object does.
inline bool JsInterp_ReadsStoredWord(const TJsContext& context, const TJsClass& objectClass,
                                     TAtom* atom) {
    if (objectClass.get == &TJsObject_Get)
        return true;
    // Arrays and strings answer only their own words and indices themselves.
    return objectClass.ordinaryWords && atom != context.runtime.name(JsWord::Length).atom &&
           atom != context.runtime.name(JsWord::Arguments).atom;
}

/// The value of a name that the object stores where the instruction found it before; null when it
/// has to be looked for.
[[gnu::always_inline]] inline const TJsValue* JsInterp_StoredAtHint(const TJsContext& context,
                                                                    const TJsObject& object,
                                                                    TAtom* atom, uint32_t hint) {
    const TJsPropertyTable& properties = object.properties;
    if (hint < properties.size() && properties[hint].atom == atom &&
        properties[hint].value.isVisible() &&
        JsInterp_ReadsStoredWord(context, *object.objectClass, atom))
        return &properties[hint].value;
    return nullptr;
}

/// Where a property of a primitive is found without making its wrapper: the prototype of the
/// wrapper, for every name that the wrapper does not hold itself. A string holds its length and
/// its characters.
[[gnu::always_inline]] inline TJsObject* JsInterp_PrototypeOfPrimitive(TJsContext& context,
                                                                       const TJsValue& base,
                                                                       TJsName name) {
    if (base.isString()) {
        if (name.isIndex() || name == context.runtime.name(JsWord::Length))
            return nullptr;
        return context.environment.prototype(JsBuiltin::String);
    }
    if (base.isNumber())
        return context.environment.prototype(JsBuiltin::Number);
    return base.isBoolean() ? context.environment.prototype(JsBuiltin::Boolean) : nullptr;
}

/// The property of the instruction's name in the innermost scope object, found where it was found
/// the last time; null when it has to be looked for.
[[gnu::always_inline]] inline TJsProperty* JsInterp_FoundWhereItWas(const TJsFrame& frame,
                                                                    const TJsInstr& instr) {
    const TJsScopeNode* node = frame.scope.get();
    if (!node || !node->object || node->object->objectClass->get != &TJsObject_Get)
        return nullptr;
    const TJsPropertyTable& properties = node->object->properties;
    if (instr.hint >= properties.size() || properties[instr.hint].atom != instr.name)
        return nullptr;
    TJsProperty& property = properties[instr.hint];
    return property.value.isVisible() ? &property : nullptr;
}

/// The name's value in the object or its prototypes; false when none has it or the lookup waits.
[[gnu::noinline]] bool JsInterp_GetChainAlong(TJsContext& context, TJsObject& object, TAtom* atom,
                                              uint32_t& hint, TJsValue& out);

/// A property of any value but undefined and null; a primitive lends its wrapper's properties.
bool JsInterp_GetMember(TJsContext& context, const TJsValue& base, TJsName name, TJsValue& out);

/// Pushes the value of a name that is not where the instruction found it before.
[[gnu::noinline]] void JsInterp_LookUpIdentifier(TJsContext& context, TJsFrame& frame,
                                                 const TJsInstr& instr);

/// Pushes the reference [object or null, name, placeholder] of the instruction's name, wherever the
/// scope chain has it.
[[gnu::noinline]] void JsInterp_LookUpNameReference(TJsContext& context, TJsFrame& frame,
                                                    const TJsInstr& instr);
