#pragma once
// What the reflection natives share: the records behind Field, Method and Constructor objects,
// the class that called the reflection method, the Class objects of records, and boxes.

#include <cstdint>
#include <string_view>

#include "libjava/host/lang/native_results.h"
#include "libjava/kernel/vm/classes/class_model.h"
#include "libjava/kernel/vm/heap/heap.h"

/// The class of the method two frames above the running native: the caller of the public
/// reflection method that called it. Null when the stack is shallower.
CvClass* cvReflectionCaller(CvNativeEnv& env);

/// The Class object of a class, made in its loader's table when it has none yet; null with an
/// exception pending when it cannot be made.
CvRef<CvObject> cvReflectionClassObject(CvNativeEnv& env, CvClass* cls);

/// The text of a member's name or descriptor. It points into a symbol block that an allocation
/// may move: copy it before allocating.
std::string_view cvFieldNameText(const CvField& field);
std::string_view cvFieldDescriptorText(const CvField& field);
std::string_view cvMethodNameText(const CvMethod& method);
std::string_view cvMethodDescriptorText(const CvMethod& method);

/// True when the type that a Class object mirrors is the one a field descriptor names: the same
/// primitive, or a class or array class of that name. The natives check Class objects that the
/// Java side hands them against the member's own descriptor, so that a forged type cannot pass a
/// value of another type into a field or a parameter.
bool cvTypeMatchesDescriptor(CvTypeWord type, std::string_view descriptor);

/// The library's box class of a primitive type (java/lang/Integer for Int...), or null.
CvClass* cvBoxClass(CvType type);

/// The primitive type that a box object holds, or None when the object is no box.
CvType cvBoxedType(CvObject& box);

/// A new box of `type` holding the value in `words` (low word first). Null with
/// OutOfMemoryError pending.
CvRef<CvObject> cvNativeNewBox(CvNativeEnv& env, CvType type, const uint32_t* words);

/// The value of a box: one word, or two (low first) for long and double.
void cvBoxValue(CvObject& box, uint32_t* words);

/// The words of a field of `type`: two for long and double, one otherwise.
inline uint32_t cvTypeWords(CvType type) {
    return type == CvType::Long || type == CvType::Double ? 2 : 1;
}
