/*
 * Gives the reflection natives their common lookups: from VM records to Class objects and text,
 * and between primitive values and box objects. Boxing picks a table row by primitive type,
 * allocates the row's library class and writes the value field; unboxing goes the other way, from
 * the object's class to the row and then to the same field. Class objects are taken from the
 * existing slot where there is one, and are otherwise made through the class's loader. Functions
 * that can allocate return null with an exception pending, while the plain lookups answer null,
 * None or an empty text.
 */
#include "libjava/host/lang/reflection/reflection_support.h"

#include <cstring>

#include "libjava/host/lang/java_fields.h"
#include "libjava/kernel/vm/classes/symbols.h"
#include "libjava/kernel/vm/exec/frames.h"
#include "libjava/kernel/vm/heap/class_objects.h"
#include "libjava/kernel/vm/heap/objects.h"
#include "libjava/kernel/vm/threads/thread.h"

namespace {

// Ties a primitive type to its box class and to the descriptor under which that box's value field
// is looked up.
struct BoxRow {
    CvType type;
    const char* className;
    const char* valueDescriptor;
};

constexpr BoxRow kBoxes[] = {
    {CvType::Boolean, "java/lang/Boolean", "Z"}, {CvType::Char, "java/lang/Character", "C"},
    {CvType::Float, "java/lang/Float", "F"},     {CvType::Double, "java/lang/Double", "D"},
    {CvType::Byte, "java/lang/Byte", "B"},       {CvType::Short, "java/lang/Short", "S"},
    {CvType::Int, "java/lang/Integer", "I"},     {CvType::Long, "java/lang/Long", "J"},
};

// The box's "value": the library keeps it the box's first instance field.
constexpr const char* kBoxValueField = "value";

// Null for a type without a row, such as None, so callers test the result before using it.
const BoxRow* RowOf(CvType type) {
    for (const BoxRow& row : kBoxes) {
        if (row.type == type)
            return &row;
    }
    return nullptr;
}

// Points into the box itself, so the result must be used before anything allocates. Null when the
// class has no such field.
uint32_t* ValueWords(CvObject& box, const BoxRow& row) {
    return cvObjectField(box, kBoxValueField, row.valueDescriptor);
}

// A symbol without text becomes an empty view, which cvTypeMatchesDescriptor refuses at once.
std::string_view SymbolView(CvSymbolId symbol) {
    const char* text = cvSymbolText(symbol);
    return text ? std::string_view(text) : std::string_view();
}

std::string_view ClassName(const CvClass& cls) {
    return SymbolView(cls.nameSymbol());
}

}  // namespace

CvClass* cvReflectionCaller(CvNativeEnv& env) {
    CvFrame* frame = env.thread->currentFrame;
    // The first hop leaves the native for the reflection method, the second reaches that method's
    // caller. A null frame ends the walk early.
    for (int hops = 0; frame && hops < 2; hops++)
        frame = frame->common.caller;
    return frame ? frame->common.method->declaringClass.get() : nullptr;
}

// A null class gives a null result with no exception pending, unlike the failure below.
CvRef<CvObject> cvReflectionClassObject(CvNativeEnv& env, CvClass* cls) {
    if (!cls)
        return {};
    if (CvObject* known = cvClassObjectOfSlot(CvTypeWord::of(cvRefOf(cls))))
        return cvRefOf(known);
    CvRef<CvObject> made = cvNativeLoadedClassObject(env, cls->loader.get(), cls->nameSymbol());
    // Keeps the rule that a failure leaves an exception pending: InternalError is raised only if
    // the loading raised nothing itself.
    if (!made && !env.thread->pendingExceptionClass)
        (void)cvNativeThrow(env, CvLibraryException::InternalError);
    return made;
}

// The index is relative to the constant pool of the declaring class, so the text must be looked up
// there. The three functions below work the same way.
std::string_view cvFieldNameText(const CvField& field) {
    return SymbolView(field.declaringClass->cpEntry(field.nameIndex));
}

std::string_view cvFieldDescriptorText(const CvField& field) {
    return SymbolView(field.declaringClass->cpEntry(field.descriptorIndex));
}

std::string_view cvMethodNameText(const CvMethod& method) {
    return SymbolView(method.declaringClass->cpEntry(method.nameIndex));
}

std::string_view cvMethodDescriptorText(const CvMethod& method) {
    return SymbolView(method.declaringClass->cpEntry(method.descriptorIndex));
}

bool cvTypeMatchesDescriptor(CvTypeWord type, std::string_view descriptor) {
    if (descriptor.empty())
        return false;
    if (type.isPrimitive())
        return descriptor.size() == 1 && cvDescriptorLetterOfType(type.code()) == descriptor[0];
    CvTypeWord element = type;
    uint32_t dimensions = 0;
    if (const CvArrayClass* array = type.asArrayClass().get()) {
        element = array->element;
        dimensions = array->dimensions;
    }
    // The first character that is not a bracket must stand exactly at the dimension count. For
    // int[][] the count is 2: "[[I" passes, while "[I" and "[[[I" fail, and so does "[[" with
    // nothing after it.
    if (descriptor.size() < dimensions || descriptor.find_first_not_of('[') != dimensions)
        return false;
    descriptor.remove_prefix(dimensions);
    if (element.isPrimitive())
        return dimensions > 0 && descriptor.size() == 1 &&
               cvDescriptorLetterOfType(element.code()) == descriptor[0];
    const CvClass* cls = element.asClass().get();
    if (!cls || descriptor.size() < 2 || descriptor.front() != 'L' || descriptor.back() != ';')
        return false;
    // Strips the L and the semicolon: "Ljava/lang/String;" has 18 characters, and the 16 from
    // index 1 are the class name.
    return descriptor.substr(1, descriptor.size() - 2) == ClassName(*cls);
}

CvClass* cvBoxClass(CvType type) {
    const BoxRow* row = RowOf(type);
    return row ? cvLibraryClass(row->className) : nullptr;
}

CvType cvBoxedType(CvObject& box) {
    const CvClass* cls = box.classOrElement.asClass().get();
    // Box classes belong to the ROM loader, so an object of another loader's class is answered
    // without walking the table.
    if (!cls || cls->loader.get() != cvRomLoader())
        return CvType::None;
    for (const BoxRow& row : kBoxes) {
        if (cvLibraryClass(row.className) == cls)
            return row.type;
    }
    return CvType::None;
}

CvRef<CvObject> cvNativeNewBox(CvNativeEnv& env, CvType type, const uint32_t* words) {
    const BoxRow* row = RowOf(type);
    CvClass* cls = row ? cvLibraryClass(row->className) : nullptr;
    if (!cls) {
        (void)cvNativeThrow(env, CvLibraryException::InternalError);
        return {};
    }
    // The words are copied first: the caller's may lie where an allocation moves things.
    const uint32_t value[2] = {words[0], cvTypeWords(type) == 2 ? words[1] : 0};
    CvRef<CvObject> box = cvNativeNewObject(env, cls, 0, nullptr);
    if (!box)
        return {};
    // Looked up only after the allocation, since the address lies inside the new object.
    uint32_t* slot = ValueWords(*box.get(), *row);
    if (!slot) {
        (void)cvNativeThrow(env, CvLibraryException::InternalError);
        return {};
    }
    std::memcpy(slot, value, cvTypeWords(type) * sizeof(uint32_t));
    return box;
}

void cvBoxValue(CvObject& box, uint32_t* words) {
    // Both words are cleared whatever the type, so the caller must provide room for two. An object
    // that is no box leaves them zero.
    words[0] = 0;
    words[1] = 0;
    const CvType type = cvBoxedType(box);
    const BoxRow* row = RowOf(type);
    if (const uint32_t* slot = row ? ValueWords(box, *row) : nullptr)
        std::memcpy(words, slot, cvTypeWords(type) * sizeof(uint32_t));
}
