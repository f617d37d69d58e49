/*
 * Stores and finds the properties of script objects. Plain values under array indexes lie in a row
 * of elements; named properties, and indexes that do not fit the row, lie in a property table.
 * Lookups ask the row first and then the table, and the chain lookups go on through the prototypes
 * by way of each holder's class operations. Methods and function prototypes stand as delayed
 * markers until a first read makes them. False can mean "no such property" or an aborted context,
 * so a caller may have to ask which it was.
 */
#include "script/heap/object.h"

#include <charconv>

#include "script/builtins/primitive.h"
#include "script/heap/heap.h"
#include "script/value/conversions.h"
#include "script/vm/errors.h"
#include "script/vm/function.h"
#include "script/vm/native.h"

namespace {

// How far past the end an element may be stored and still join the row of elements; the places
// between become gaps.
constexpr uint32_t kMaxElementGap = 64;

std::string_view ObjectClassName(const TJsObject&) {
    return "Object";
}

TJsValue* FindElement(const TJsObject& object, uint32_t index) {
    if (index >= object.elements.size())
        return nullptr;
    TJsValue& element = object.elements[index];
    return element.isAbsent() ? nullptr : &element;
}

// Hides deleted entries, which stay in the table. `TJsObject_Put` searches the table directly
// instead, so that it finds such an entry and uses it again.
TJsProperty* FindProperty(const TJsObject& object, TJsName name) {
    if (name.isIndex() && !object.hasIndexInTable)
        return nullptr;
    TJsProperty* property = TJsPropertyTable_Find(object.properties, name);
    return property && !property->value.isAbsent() ? property : nullptr;
}

// A method of a table becomes a function when first read.
JsLocked TJsMethodDesc_Instantiate(TJsContext& context, const TJsObject& object, TJsName name,
                                   const TJsMethodDesc& method) {
    return TJsFunction_NewNative(context, object.level,
                                 {.name = name.text(),
                                  .step = method.native,
                                  .length = method.length,
                                  .takesPrimitive = method.takesPrimitive});
}

// A function's "prototype" is made when first read, with its "constructor" back to the function.
JsLocked TJsObject_CreatePrototype(TJsContext& context, TJsObject& function) {
    JsLocked prototype = TJsObject_NewPlain(context, function.level);
    if (prototype && !TJsObject_Put(context, *prototype, context.runtime.name(JsWord::Constructor),
                                    TJsValue::Object(function), JsAttribute::DontEnum))
        return JsLocked{};
    return prototype;
}

// Makes the value that stands in a property until it is first read.
bool Instantiate(TJsContext& context, TJsObject& object, TJsName name, const TJsValue& slot) {
    // Whatever is not a delayed method is taken for a delayed prototype, so callers must have
    // asked `IsDelayed`. `slot` must not be read after this statement.
    const JsLocked made = slot.tag() == JsTag::DelayedMethod
                              ? TJsMethodDesc_Instantiate(context, object, name, slot.method())
                              : TJsObject_CreatePrototype(context, object);
    if (!made)
        return false;
    // The slot may have moved while the object was made.
    TJsProperty* property = TJsPropertyTable_Find(object.properties, name);
    if (!property)
        return TJsContext_Abort(context);
    property->value = TJsValue::Object(*made);
    TJsObject_WriteBarrier(object, made.get());
    return true;
}

bool IsDelayed(const TJsValue& value) {
    return value.tag() == JsTag::DelayedMethod || value.tag() == JsTag::DelayedPrototype;
}

// For a name that the table does not hold yet. A failed add starts a collection, so the object and
// the value must be reachable or locked by then.
bool AddProperty(TJsContext& context, TJsObject& object, TJsName name, const TJsValue& value,
                 JsAttributes attributes) {
    if (!TJsPropertyTable_Add(object.properties, name, value, attributes)) {
        // One collection may free the room.
        TJsRuntime_Collect(context.runtime, JsLevel::Ordinary);
        if (!TJsPropertyTable_Add(object.properties, name, value, attributes))
            return TJsContext_Abort(context);
    }
    if (name.isIndex())
        object.hasIndexInTable = true;
    // `TJsObject_NextProperty` lists the row before the table, so an index that joined the row now
    // would come ahead of this older property. The row is therefore closed: once "a" is put in an
    // empty object, index 0 goes to the table.
    if (!attributes.has(JsAttribute::DontEnum))
        object.elementsClosed = true;
    if (attributes.has(JsAttribute::ReadOnly))
        object.hasReadOnly = true;
    return true;
}

// An element without attributes joins the row when it is next, or nearly so.
bool PutElement(TJsContext& context, TJsObject& object, uint32_t index, const TJsValue& value) {
    TJsValueArray& elements = object.elements;
    const uint32_t size = elements.size();
    // All the room is reserved before the first append. Storing index 5 in a row of 2 puts gaps at
    // 2, 3 and 4 and makes the row 6 long.
    if (!elements.reserve(size_t{index} + 1))
        return TJsContext_Abort(context);
    for (uint32_t gap = size; gap < index; ++gap)
        elements.append(TJsValue::Marker(JsTag::Gap));
    object.hasHoles |= index > size;
    elements.append(value);
    return true;
}

bool JoinsElements(const TJsObject& object, uint32_t index, JsAttributes attributes) {
    // `index >= size` is tested before the unsigned subtraction, which would wrap round otherwise.
    // In a row of 10, index 74 still joins, after 64 gaps, and 75 goes to the table.
    const uint32_t size = object.elements.size();
    return attributes.empty() && !object.elementsClosed && index >= size &&
           index - size <= kMaxElementGap;
}

}  // namespace

const TJsClass TJsObjectClass{.className = ObjectClassName, .ordinaryWords = true};

bool TJsObject_Get(TJsContext& context, TJsObject& object, TJsName name, TJsValue& out) {
    if (name.isIndex()) {
        if (const TJsValue* element = FindElement(object, name.index)) {
            out = *element;
            return true;
        }
    }
    TJsProperty* property = FindProperty(object, name);
    if (!property)
        return false;
    if (IsDelayed(property->value)) {
        if (!Instantiate(context, object, name, property->value))
            return false;
        property = TJsPropertyTable_Find(object.properties, name);
    }
    out = property->value;
    return true;
}

bool TJsObject_Put(TJsContext& context, TJsObject& object, TJsName name, const TJsValue& value,
                   JsAttributes attributes) {
    // An ordinary collection scans a long-lived object only if it is known to have taken a
    // shorter-lived one. Without the barrier the value could be freed while the object still
    // refers to it.
    TJsObject_WriteBarrier(object, value.asObject());
    const bool inElements = name.isIndex() && name.index < object.elements.size();
    if (inElements && !object.elements[name.index].isAbsent()) {
        object.elements[name.index] = value;
        return true;
    }
    // The table is asked before a gap is filled, as an index can stand there behind its gap. Index
    // 3 put with DontEnum in an empty object goes to the table, and a plain index 4 then makes
    // gaps of 0 to 3; filling gap 3 would leave two values under one name.
    if (TJsProperty* property = name.isIndex() && !object.hasIndexInTable
                                    ? nullptr
                                    : TJsPropertyTable_Find(object.properties, name)) {
        // A deleted property takes the new attributes; a present one keeps its own.
        if (property->value.isAbsent())
            property->attributes = attributes;
        property->value = value;
        // Set even when a present property keeps its own attributes. The flag may be true
        // needlessly, as it only sends writes through the full check.
        object.hasReadOnly |= attributes.has(JsAttribute::ReadOnly);
        return true;
    }
    if (inElements && attributes.empty()) {
        object.elements[name.index] = value;
        return true;
    }
    if (name.isIndex() && JoinsElements(object, name.index, attributes))
        return PutElement(context, object, name.index, value);
    return AddProperty(context, object, name, value, attributes);
}

// Absent sends `TJsObject_ReadOnlyChain` on to the prototype, while an empty answer says that the
// property is here and writable, and ends the search. So a writable property hides a read-only one
// further up.
JsAttributes TJsObject_ReadOnly(TJsContext&, TJsObject& object, TJsName name) {
    if (name.isIndex() && FindElement(object, name.index))
        return {};
    const TJsProperty* property = FindProperty(object, name);
    if (!property)
        return JsAttribute::Absent;
    return property->attributes & JsAttribute::ReadOnly;
}

bool TJsObject_HasOwn(TJsContext&, TJsObject& object, TJsName name) {
    return (name.isIndex() && FindElement(object, name.index)) || FindProperty(object, name);
}

bool TJsObject_Delete(TJsContext&, TJsObject& object, TJsName name) {
    if (name.isIndex()) {
        if (TJsValue* element = FindElement(object, name.index)) {
            *element = TJsValue::Marker(JsTag::Gap);
            object.hasHoles = true;
            return true;
        }
    }
    TJsProperty* property = FindProperty(object, name);
    if (!property)
        return true;
    if (property->attributes.has(JsAttribute::DontDelete))
        return false;
    // The entry is marked, not taken out, so a cursor walking the table does not lose its place. A
    // later put under the same name uses the entry again.
    property->value = TJsValue::Marker(JsTag::Deleted);
    property->attributes = {};
    return true;
}

// Each call goes on from the cursor and gives one name: first the row by rising index, then the
// enumerable entries of the table. A null string means the end, or that memory ran out and the
// context is aborted.
JsStringRef TJsObject_NextProperty(TJsContext& context, TJsObject& object,
                                   TJsPropertyCursor& cursor) {
    while (cursor.element < object.elements.size()) {
        const uint32_t index = cursor.element++;
        if (!object.elements[index].isAbsent()) {
            JsStringRef name = TJsName_ToString(TJsName::Index(index));
            if (!name)
                TJsContext_Abort(context);
            return name;
        }
    }
    while (cursor.property < object.properties.size()) {
        const TJsProperty& property = object.properties[cursor.property++];
        if (property.value.isAbsent() || property.attributes.has(JsAttribute::DontEnum))
            continue;
        JsStringRef name = TJsName_ToString(property.name());
        if (!name)
            TJsContext_Abort(context);
        return name;
    }
    return {};
}

bool TJsObject_IsEnumerable(const TJsObject& object, TJsName name) {
    if (name.isIndex() && FindElement(object, name.index))
        return true;
    const TJsProperty* property = FindProperty(object, name);
    return property && !property->attributes.has(JsAttribute::DontEnum);
}

JsLocked TJsObject_New(TJsContext& context, JsLevel level, const TJsClass& objectClass,
                       TJsObject* prototype) {
    return JsLocked{TJsHeap_AllocObject<TJsObject>(context, level, objectClass, prototype)};
}

JsLocked TJsObject_NewPlain(TJsContext& context, JsLevel level) {
    return TJsObject_New(context, level, TJsObjectClass,
                         context.environment.prototype(JsBuiltin::Object));
}

JsLocked TJsValue_ToObject(TJsContext& context, const TJsValue& value) {
    if (TJsObject* object = value.asObject())
        return TJsObject_Hold(object);
    if (value.isNullish()) {
        TJsContext_ErrNoProperties(context, value);
        return JsLocked{};
    }
    if (!value.isVisible()) {
        TJsContext_Abort(context);
        return JsLocked{};
    }
    return TJsPrimitive_Wrap(context, value);
}

// The old `finalize` runs first, while host and value are still there for it. Changing the class
// then keeps the collector from calling that `finalize` again when it frees the object.
void TJsObject_Detach(TJsObject& object) {
    if (object.objectClass->finalize)
        object.objectClass->finalize(object);
    object.objectClass = &TJsObjectClass;
    object.prototype = nullptr;
    object.host = nullptr;
    object.hostKind = 0;
    object.value = TJsValue{};
}

bool TJsObject_GetChain(TJsContext& context, TJsObject& object, TJsName name, TJsValue& out) {
    for (TJsObject* holder = &object; holder; holder = holder->prototype) {
        if (holder->objectClass->get(context, *holder, name, out))
            return true;
        // Here the lookup was cut short, which does not show that the holder lacks the name; going
        // on could find a different property further up.
        if (TJsContext_IsInterrupted(context))
            break;
    }
    out = TJsValue{};
    return false;
}

bool TJsObject_GetChainByName(TJsContext& context, TJsObject& object, std::string_view name,
                              TJsValue& out) {
    // A `TJsName` holds no reference to its atom, so `atom` must stay in scope until the lookup
    // has ended.
    const ScopedAtom atom{TAtom_Intern(name)};
    if (!atom) {
        out = TJsValue{};
        return TJsContext_Abort(context);
    }
    return TJsObject_GetChain(context, object, TJsName_FromAtom(atom.get()), out);
}

bool TJsObject_HasChain(TJsContext& context, TJsObject& object, TJsName name) {
    for (TJsObject* holder = &object; holder; holder = holder->prototype) {
        if (holder->objectClass->hasOwn(context, *holder, name))
            return true;
    }
    return false;
}

JsAttributes TJsObject_ReadOnlyChain(TJsContext& context, TJsObject& object, TJsName name) {
    for (TJsObject* holder = &object; holder; holder = holder->prototype) {
        const JsAttributes answer = holder->objectClass->readOnly(context, *holder, name);
        if (!answer.has(JsAttribute::Absent))
            return answer;
    }
    return {};
}

// Looks at flags and classes, not at a name: false lets `TJsObject_SetChain` skip the search by
// name. A class with its own `readOnly` must be asked, unless it sets `readOnlyFromAttributes`;
// then `hasReadOnly` alone decides.
bool TJsObject_MayBeReadOnly(const TJsObject& object) {
    for (const TJsObject* holder = &object; holder; holder = holder->prototype) {
        const TJsClass& holderClass = *holder->objectClass;
        if (holder->hasReadOnly ||
            (holderClass.readOnly != &TJsObject_ReadOnly && !holderClass.readOnlyFromAttributes))
            return true;
    }
    return false;
}

// A write to a read-only name is dropped and still answers true. Otherwise the value goes to the
// object's own `put`, even when a prototype holds the name.
bool TJsObject_SetChain(TJsContext& context, TJsObject& object, TJsName name,
                        const TJsValue& value) {
    if (TJsObject_MayBeReadOnly(object) &&
        TJsObject_ReadOnlyChain(context, object, name).has(JsAttribute::ReadOnly))
        return true;
    return object.objectClass->put(context, object, name, value, {});
}

bool TJsObject_SetByName(TJsContext& context, TJsObject& object, std::string_view name,
                         const TJsValue& value) {
    const ScopedAtom atom{TAtom_Intern(name)};
    if (!atom)
        return TJsContext_Abort(context);
    return TJsObject_SetChain(context, object, TJsName_FromAtom(atom.get()), value);
}

bool TJsObject_SetByIndex(TJsContext& context, TJsObject& object, uint64_t index,
                          const TJsValue& value) {
    if (index <= kJsMaxArrayIndex)
        return TJsObject_SetChain(context, object, TJsName::Index(static_cast<uint32_t>(index)),
                                  value);
    // The first index spelled out is 4294967295. The buffer holds the 20 digits of the largest
    // 64-bit number, and `TJsName_FromAtom` keeps such a text a word, as it is over the limit.
    char digits[24];
    const auto written = std::to_chars(digits, digits + sizeof digits, index);
    return TJsObject_SetByName(context, object, {digits, static_cast<size_t>(written.ptr - digits)},
                               value);
}

// Defines rather than assigns: it goes straight to `TJsObject_Put`, past the read-only check and
// the class's own `put`.
bool TJsObject_PutByName(TJsContext& context, TJsObject& object, std::string_view name,
                         const TJsValue& value, JsAttributes attributes) {
    const ScopedAtom atom{TAtom_Intern(name)};
    if (!atom)
        return TJsContext_Abort(context);
    return TJsObject_Put(context, object, TJsName_FromAtom(atom.get()), value, attributes);
}

bool TJsObject_PutStringByName(TJsContext& context, TJsObject& object, std::string_view name,
                               std::string_view text, JsAttributes attributes) {
    JsStringRef string = TJsString_New(text);
    if (!string)
        return TJsContext_Abort(context);
    return TJsObject_PutByName(context, object, name, TJsValue::String(std::move(string)),
                               attributes);
}

// Stores markers only; `TJsObject_Get` makes each function at its first read. A failure leaves the
// methods before it in place.
bool TJsObject_DefineMethods(TJsContext& context, TJsObject& object,
                             std::span<const TJsMethodDesc> methods) {
    for (const TJsMethodDesc& method : methods) {
        if (!TJsObject_PutByName(context, object, method.name, TJsValue::DelayedMethod(method),
                                 JsAttribute::DontEnum))
            return false;
    }
    return true;
}

// True means only that a call has been pushed; its result is not known yet. False means that the
// method is not callable, or that the context was interrupted or a push failed.
bool TJsObject_DefaultValue(TJsContext& context, TJsObject& object, JsHint hint, int attempt) {
    // The string hint tries toString first; the number hint, and no hint, valueOf.
    const bool stringFirst = hint == JsHint::String;
    // With the string hint, attempt 0 compares true with true and takes toString, and attempt 1
    // takes valueOf. With another hint attempt 0 compares false with true and takes valueOf, and
    // attempt 1 toString.
    const JsWord method = stringFirst == (attempt == 0) ? JsWord::ToString : JsWord::ValueOf;
    TJsValue function;
    TJsObject_GetChain(context, object, context.runtime.name(method), function);
    TJsObject* callable = TJsValue_GetCallable(function);
    if (!callable || TJsContext_IsInterrupted(context))
        return false;
    return TJsValueStack_Push(context, TJsValue::Object(object)) &&
           TJsContext_PushCall(context, *callable, 0);
}

namespace {

// An index beyond those of arrays is named by its decimal text, which `holder` keeps.
std::optional<TJsName> IndexName(uint64_t index, ScopedAtom& holder) {
    if (index <= kJsMaxArrayIndex)
        return TJsName::Index(static_cast<uint32_t>(index));
    char digits[24];
    const auto written = std::to_chars(digits, digits + sizeof digits, index);
    holder.reset(TAtom_Intern({digits, static_cast<size_t>(written.ptr - digits)}));
    if (!holder)
        return std::nullopt;
    // The name does not hold the atom, so `holder` must outlive it. The text is over the index
    // limit, so it needs no parsing.
    return TJsName::Word(holder.get());
}

}  // namespace

bool TJsObject_GetChainByIndex(TJsContext& context, TJsObject& object, uint64_t index,
                               TJsValue& out) {
    ScopedAtom holder;
    const std::optional<TJsName> name = IndexName(index, holder);
    if (!name) {
        out = TJsValue{};
        return TJsContext_Abort(context);
    }
    return TJsObject_GetChain(context, object, *name, out);
}

bool TJsObject_DeleteByIndex(TJsContext& context, TJsObject& object, uint64_t index) {
    ScopedAtom holder;
    const std::optional<TJsName> name = IndexName(index, holder);
    if (!name)
        return TJsContext_Abort(context);
    return object.objectClass->remove(context, object, *name);
}

bool TJsObject_HasInstance(TJsContext& context, TJsObject& function, const TJsValue& value) {
    // A class without `hasInstance` raises a TypeError, so false alone does not mean "not an
    // instance".
    if (!function.objectClass->hasInstance)
        return TJsContext_ThrowError(context, TJsErrorType::TypeError);
    return function.objectClass->hasInstance(context, function, value);
}
