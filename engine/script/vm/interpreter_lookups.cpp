// Names along the scope chain and members along the prototypes, for when the instruction's hint
// has not found them where they were found the last time.
#include "script/vm/interpreter_lookups.h"

#include "script/builtins/string_text.h"
#include "script/value/conversions.h"
#include "script/vm/errors.h"
#include "script/vm/interpreter_stack.h"

namespace {

enum class Lookup : uint8_t { Found, Missing, AskTheClass };

/// A stored own property of an object whose class reads words as every object does, found without
/// asking the class. Properties that are made when first read are for the class to make.
Lookup FindStored(const TJsContext& context, const TJsObject& object, TAtom* atom, uint32_t& hint,
                  TJsValue& out) {
    if (!JsInterp_ReadsStoredWord(context, *object.objectClass, atom))
        return Lookup::AskTheClass;
    const TJsProperty* property = TJsPropertyTable_Find(object.properties, atom, hint);
    if (!property || property->value.isAbsent())
        return Lookup::Missing;
    if (!property->value.isVisible())
        return Lookup::AskTheClass;
    out = property->value;
    return Lookup::Found;
}

/// The same, at once for a name that the object stores where the instruction found it before.
[[gnu::always_inline]] inline bool GetChainFast(TJsContext& context, TJsObject& object, TAtom* atom,
                                                uint32_t& hint, TJsValue& out) {
    if (const TJsValue* stored = JsInterp_StoredAtHint(context, object, atom, hint)) {
        out = *stored;
        return true;
    }
    return JsInterp_GetChainAlong(context, object, atom, hint, out);
}

/// Whether an ordinary object without prototypes, as activations are, has never had the word: most
/// objects that a name is looked for in on its way along the scope chain.
[[gnu::always_inline]] inline bool LacksWord(const TJsObject& object, TAtom* atom) {
    return object.objectClass->get == &TJsObject_Get && !object.prototype &&
           !TJsPropertyTable_Find(object.properties, TJsName::Word(atom));
}

/// The value of the instruction's name in the first object of the scope chain that has it. False
/// when none has, or while the lookup waits; `holder` says which.
[[gnu::always_inline]] inline bool LookUp(TJsContext& context, const TJsFrame& frame,
                                          const TJsInstr& instr, TJsValue& out,
                                          TJsObject*& holder) {
    for (const TJsScopeNode* node = frame.scope.get(); node; node = node->next.get()) {
        // A node without an object stands for variables that only their own code names.
        if (!node->object || LacksWord(*node->object, instr.name))
            continue;
        if (GetChainFast(context, *node->object, instr.name, instr.hint, out)) {
            holder = node->object;
            return true;
        }
        if (TJsContext_IsInterrupted(context))
            return false;
    }
    holder = nullptr;
    return false;
}

/// What a string's wrapper holds itself, its length and its characters, read from the string;
/// false for any other name and for an index beyond its end, which the wrapper's prototypes answer.
bool GetOwnOfString(TJsContext& context, TJsString& string, TJsName name, TJsValue& out) {
    const JsText text{string, context.charset};
    if (name == context.runtime.name(JsWord::Length)) {
        out = TJsValue::Integer(static_cast<int64_t>(text.charCount()));
        return true;
    }
    if (!name.isIndex())
        return false;
    const size_t start = text.offsetOf(name.index);
    if (start >= text.size())
        return false;
    JsStringRef character =
        TJsRuntime_String(context.runtime, text.text().substr(start, text.next(start) - start));
    if (!character)
        return TJsContext_Abort(context);
    out = TJsValue::String(std::move(character));
    return true;
}

}  // namespace

/// The name's value in the object or its prototypes; false when none has it or the lookup waits.
bool JsInterp_GetChainAlong(TJsContext& context, TJsObject& object, TAtom* atom, uint32_t& hint,
                            TJsValue& out) {
    for (TJsObject* holder = &object; holder; holder = holder->prototype) {
        switch (FindStored(context, *holder, atom, hint, out)) {
        case Lookup::Found: return true;
        case Lookup::Missing: continue;
        case Lookup::AskTheClass:
            if (holder->objectClass->get(context, *holder, TJsName::Word(atom), out))
                return true;
            if (TJsContext_IsInterrupted(context))
                return false;
            continue;
        }
    }
    return false;
}

/// A property of any value but undefined and null; a primitive lends its wrapper's properties.
bool JsInterp_GetMember(TJsContext& context, const TJsValue& base, TJsName name, TJsValue& out) {
    if (TJsObject* object = base.asObject()) {
        TJsObject_GetChain(context, *object, name, out);
        return !TJsContext_IsInterrupted(context);
    }
    // Reading a string's own properties needs no wrapper.
    if (base.isString() && GetOwnOfString(context, base.string(), name, out))
        return !TJsContext_IsInterrupted(context);
    if (TJsObject* prototype = JsInterp_PrototypeOfPrimitive(context, base, name)) {
        TJsObject_GetChain(context, *prototype, name, out);
        return !TJsContext_IsInterrupted(context);
    }
    const JsLocked wrapper = TJsValue_ToObject(context, base);
    if (!wrapper)
        return false;
    TJsObject_GetChain(context, *wrapper, name, out);
    return !TJsContext_IsInterrupted(context);
}

/// A name that is not where the instruction found it before.
void JsInterp_LookUpIdentifier(TJsContext& context, TJsFrame& frame, const TJsInstr& instr) {
    TJsValue value;
    TJsObject* holder = nullptr;
    if (!LookUp(context, frame, instr, value, holder)) {
        if (!TJsContext_IsInterrupted(context))
            TJsContext_ErrNotDefined(context, TAtom_View(instr.name));
        return;
    }
    if (JsInterp_Push(context, std::move(value)))
        JsInterp_Advance(frame);
}

/// Pushes the reference [object or null, name, placeholder].
void JsInterp_LookUpNameReference(TJsContext& context, TJsFrame& frame, const TJsInstr& instr) {
    TJsValue current;
    TJsObject* holder = nullptr;
    if (const TJsProperty* property = JsInterp_FoundWhereItWas(frame, instr)) {
        holder = frame.scope->object;
        if (instr.flags.has(JsInstrFlag::ReadsTarget))
            current = property->value;
    } else if (!LookUp(context, frame, instr, current, holder) &&
               TJsContext_IsInterrupted(context)) {
        return;
    }
    const bool reads = instr.flags.has(JsInstrFlag::ReadsTarget);
    if (reads && !holder) {
        TJsContext_ErrNotDefined(context, TAtom_View(instr.name));
        return;
    }
    if (!context.stack.reserve(kReferenceSize)) {
        TJsContext_Abort(context);
        return;
    }
    context.stack.push(TJsValue::ObjectOrNull(holder));
    context.stack.push(instr.value);
    if (!instr.flags.has(JsInstrFlag::Callee))
        context.stack.push(reads ? std::move(current) : TJsValue{});
    JsInterp_Advance(frame);
}
