// Objects, their class tables, and the operations on their properties.
//
// An operation that takes a context reports failure through it, by aborting it when memory runs out
// or by throwing, and then answers false or null. Any of them may run the collector.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "base/scope.h"
#include "script/heap/property_table.h"
#include "script/heap/value_array.h"

struct TJsClass;
struct TJsContext;
struct TJsHeap;

/// Which collections can free an object.
enum class JsLevel : uint8_t {
    Ordinary = 253,
    Environment = 254,  ///< Global objects, built-ins and the host's wrappers.
    None = 255,
};

/// The base of any record that a host hangs on an object, a native function or an environment.
/// The script engine neither reads nor frees it.
struct TJsHostData {};

struct TJsObject {
    const TJsClass* objectClass = nullptr;
    TJsObject* prototype = nullptr;  ///< Written by `TJsObject_SetPrototype`.
    TJsPropertyTable properties;
    /// The properties 0, 1, 2... for as long as they come in that order, without attributes and
    /// before any other enumerable one. The others lie in `properties`.
    TJsValueArray elements;
    TJsValue value;  ///< Private to the class; written by `TJsObject_SetValue`.

    TJsHostData* host = nullptr;
    uint16_t hostKind = 0;

    JsLevel level = JsLevel::Ordinary;
    JsLevel lowestReferencedLevel = JsLevel::None;
    int32_t lockCount = 1;  ///< A locked object is a root.
    bool marked = false;

    // Each of these stays set once it has been true.
    bool hasReadOnly = false;
    bool hasIndexInTable = false;
    bool hasHoles = false;        ///< In `elements`.
    bool elementsClosed = false;  ///< A new element would no longer be next in order.
};

/// Adds `delta` to the lock count. Null is ignored.
inline void TJsObject_Lock(TJsObject* object, int32_t delta) {
    if (object)
        object->lockCount += delta;
}

inline void TJsObject_Unlock(TJsObject* object) {
    TJsObject_Lock(object, -1);
}

/// Owns one lock. Objects are born with it; `release()` keeps the lock for good.
using JsLocked = Scoped<TJsObject, TJsObject_Unlock>;

[[nodiscard]] inline JsLocked TJsObject_Hold(TJsObject* object) {
    TJsObject_Lock(object, 1);
    return JsLocked{object};
}

/// Must follow every store of an object into another.
inline void TJsObject_WriteBarrier(TJsObject& parent, const TJsObject* child) {
    if (child && child->level < parent.lowestReferencedLevel)
        parent.lowestReferencedLevel = child->level;
}

enum class JsHint : uint8_t { None, String, Number };

/// How far the enumeration of one object has come. It starts as zeros.
struct TJsPropertyCursor {
    uint32_t element = 0;
    uint32_t property = 0;
    uint32_t host = 0;  ///< For a host class's own names.
};

/// The operands of a call are the top of the context's stack: the this value, then the arguments.
/// The call consumes them.
struct TJsCallSite {
    uint32_t argumentCount = 0;
    uint32_t resultSlot = 0;  ///< Where on the stack the result goes; at most the this value's.
};

// The operations of ordinary objects. They concern own properties only.

/// Leaves `out` alone when there is no such property.
bool TJsObject_Get(TJsContext& context, TJsObject& object, TJsName name, TJsValue& out);
/// An existing property keeps its attributes, and is stored even when read-only.
bool TJsObject_Put(TJsContext& context, TJsObject& object, TJsName name, const TJsValue& value,
                   JsAttributes attributes = {});
/// `ReadOnly`, `Absent` or nothing.
JsAttributes TJsObject_ReadOnly(TJsContext& context, TJsObject& object, TJsName name);
bool TJsObject_HasOwn(TJsContext& context, TJsObject& object, TJsName name);
/// False when the property cannot be deleted.
bool TJsObject_Delete(TJsContext& context, TJsObject& object, TJsName name);
/// Pushes a call of valueOf or toString, whichever the hint puts first (`attempt` 0) or second (1),
/// with the object as this: its result ends on top of the stack. False when that is no function. A
/// class that answers true without pushing a call converts to
/// "[object Class]".
bool TJsObject_DefaultValue(TJsContext& context, TJsObject& object, JsHint hint, int attempt);
/// The name of the next enumerable property, or null at the end.
JsStringRef TJsObject_NextProperty(TJsContext& context, TJsObject& object,
                                   TJsPropertyCursor& cursor);

/// What an object does. A class names only the operations in which it differs from the ordinary.
///
/// A host's `get`, `put`, `readOnly` or `hasOwn` that cannot answer yet calls
/// `TJsContext_RequestStop`; the instruction is run again on a later tick.
struct TJsClass {
    std::string_view (*className)(const TJsObject& object) = nullptr;
    std::string_view typeofName = "object";
    decltype(&TJsObject_Get) get = TJsObject_Get;
    decltype(&TJsObject_Put) put = TJsObject_Put;
    decltype(&TJsObject_ReadOnly) readOnly = TJsObject_ReadOnly;
    decltype(&TJsObject_HasOwn) hasOwn = TJsObject_HasOwn;
    decltype(&TJsObject_Delete) remove = TJsObject_Delete;
    decltype(&TJsObject_DefaultValue) defaultValue = TJsObject_DefaultValue;
    decltype(&TJsObject_NextProperty) nextProperty = TJsObject_NextProperty;
    /// Runs before the object is freed, when the objects that it refers to may be gone.
    void (*finalize)(TJsObject& object) = nullptr;

    // Of functions. The first two push a frame.
    bool (*construct)(TJsContext& context, TJsObject& function, TJsCallSite site) = nullptr;
    bool (*call)(TJsContext& context, TJsObject& function, TJsCallSite site) = nullptr;
    bool (*hasInstance)(TJsContext& context, TJsObject& function, const TJsValue& value) = nullptr;

    /// Marks the objects that a larger record holds beside those of `TJsObject`.
    void (*trace)(TJsHeap& heap, TJsObject& object) = nullptr;
    /// A promise that lets the interpreter go straight to the stored properties: the operations are
    /// the ordinary ones for every identifier but "length" and "arguments". Not for host classes.
    bool ordinaryWords = false;
    /// A promise that `readOnly` answers `ReadOnly` only for a property stored with that
    /// attribute, as the ordinary operation does.
    bool readOnlyFromAttributes = false;
};

extern const TJsClass TJsObjectClass;

inline std::string_view TJsObject_ClassName(const TJsObject& object) {
    return object.objectClass->className(object);
}

[[nodiscard]] JsLocked TJsObject_New(TJsContext& context, JsLevel level,
                                     const TJsClass& objectClass, TJsObject* prototype);
/// Of class Object, under Object.prototype.
[[nodiscard]] JsLocked TJsObject_NewPlain(TJsContext& context, JsLevel level = JsLevel::Ordinary);
/// Wraps a primitive. Undefined and null throw.
[[nodiscard]] JsLocked TJsValue_ToObject(TJsContext& context, const TJsValue& value);

inline void TJsObject_SetPrototype(TJsObject& object, TJsObject* prototype) {
    object.prototype = prototype;
    TJsObject_WriteBarrier(object, prototype);
}

inline void TJsObject_SetValue(TJsObject& object, const TJsValue& value) {
    object.value = value;
    TJsObject_WriteBarrier(object, value.asObject());
}

/// Finalises a host object whose thing has gone while scripts may still hold it, and leaves a plain
/// object without prototype or host data.
void TJsObject_Detach(TJsObject& object);

/// Whether an enumeration would list this own property.
bool TJsObject_IsEnumerable(const TJsObject& object, TJsName name);

// These go through the class operations, of the object and then of its prototypes.

/// `out` becomes undefined when there is no such property.
bool TJsObject_GetChain(TJsContext& context, TJsObject& object, TJsName name, TJsValue& out);
bool TJsObject_GetChainByName(TJsContext& context, TJsObject& object, std::string_view name,
                              TJsValue& out);
/// The index may lie beyond those of arrays.
bool TJsObject_GetChainByIndex(TJsContext& context, TJsObject& object, uint64_t index,
                               TJsValue& out);
bool TJsObject_HasChain(TJsContext& context, TJsObject& object, TJsName name);
/// The answer of the first object that has the name; nothing when none has.
JsAttributes TJsObject_ReadOnlyChain(TJsContext& context, TJsObject& object, TJsName name);
/// False when no object of the chain can answer that a name is read-only: each answers from the
/// attributes of its stored properties, and none was ever given a read-only one.
bool TJsObject_MayBeReadOnly(const TJsObject& object);
/// Assigns as a script does: a read-only property is left alone, which is no failure.
bool TJsObject_SetChain(TJsContext& context, TJsObject& object, TJsName name,
                        const TJsValue& value);
bool TJsObject_SetByName(TJsContext& context, TJsObject& object, std::string_view name,
                         const TJsValue& value);
/// The index may lie beyond those of arrays.
bool TJsObject_SetByIndex(TJsContext& context, TJsObject& object, uint64_t index,
                          const TJsValue& value);

/// Through the object's class; false when the property cannot be deleted.
bool TJsObject_DeleteByIndex(TJsContext& context, TJsObject& object, uint64_t index);

/// Whether `value` was made by `function`, by its class's operation: a TypeError when there is
/// none, or when the function's "prototype" is no object.
bool TJsObject_HasInstance(TJsContext& context, TJsObject& function, const TJsValue& value);

// These define own properties with the ordinary put, whatever the class.

bool TJsObject_PutByName(TJsContext& context, TJsObject& object, std::string_view name,
                         const TJsValue& value, JsAttributes attributes = {});
bool TJsObject_PutStringByName(TJsContext& context, TJsObject& object, std::string_view name,
                               std::string_view text, JsAttributes attributes = {});
/// The methods are not enumerated, and each function is made when first read: the table must be a
/// constant.
bool TJsObject_DefineMethods(TJsContext& context, TJsObject& object,
                             std::span<const TJsMethodDesc> methods);
