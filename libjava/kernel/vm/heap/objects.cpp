#include "libjava/kernel/vm/heap/objects.h"

#include <cstring>

#include "libjava/kernel/vm/classes/class_lookup.h"
#include "libjava/kernel/vm/classes/type_relations.h"

namespace {

CvHeapClasses gClasses;

// The element type of the arrays one level below an array class of `parent`.
CvTypeWord ElementBelow(CvTypeWord parent) {
    const CvArrayClass* array = parent.asArrayClass().get();
    if (!array)
        return {};
    if (array->dimensions == 1)
        return array->element;
    CvArrayClass* below = cvGetArrayClass(nullptr, array->element, array->dimensions - 1);
    return below ? CvTypeWord::of(cvRefOf(below)) : CvTypeWord{};
}

// The three rows of the multi-array allocator's work area.
struct MultiArrayWork {
    uint32_t* arrays;
    uint32_t* elementTypes;
    uint32_t* filled;
};

}  // namespace

CvJavaError cvBindHeapClasses() {
    const CvClassLoader& rom = *cvRomLoader();
    CvHeapClasses found{
        cvFindLoaderClass(rom, "java/lang/Class"),
        cvFindLoaderClass(rom, "java/lang/String"),
        cvFindLoaderClass(rom, "jp/co/ombrel/lang/CLDR"),
        cvFindLoaderClass(rom, "java/lang/reflect/Field"),
        cvFindLoaderClass(rom, "java/lang/reflect/Method"),
        cvFindLoaderClass(rom, "java/lang/reflect/Constructor"),
    };
    if (!found.classClass || !found.stringClass)
        return CvJavaError::ClassFormatError;
    gClasses = found;
    return CvJavaError::Done;
}

void cvSetHeapClasses(const CvHeapClasses& classes) {
    gClasses = classes;
}

const CvHeapClasses& cvHeapClasses() {
    return gClasses;
}

uint32_t cvElementSizeShift(CvTypeWord element) {
    switch (element.code()) {
    case CvType::Boolean:
    case CvType::Byte: return 0;
    case CvType::Char:
    case CvType::Short: return 1;
    case CvType::Long:
    case CvType::Double: return 3;
    default: return 2;
    }
}

uint32_t cvArrayWords(CvTypeWord element, int32_t length) {
    uint64_t bytes = uint64_t{static_cast<uint32_t>(length)} << cvElementSizeShift(element);
    return static_cast<uint32_t>((bytes + sizeof(uint32_t) - 1) / sizeof(uint32_t) +
                                 kObjectHeaderWords);
}

CvObject* cvAllocArray(CvTypeWord element, int32_t length, bool mayCollect, int32_t rootCount,
                       uint32_t* rootSlots) {
    if (static_cast<uint32_t>(length) & kArrayLengthRefusedBits)
        return nullptr;
    CvObject* array = cvAllocHeapBlock(CvBlockKind::Array, cvArrayWords(element, length),
                                       mayCollect, rootCount, rootSlots);
    if (!array)
        return nullptr;
    array->classOrElement = element;
    array->lengthOrLink = length;
    return array;
}

CvMultiArrayResult cvAllocMultiArray(CvArrayClass& arrayClass, uint32_t count, int32_t* lengths,
                                     uint32_t* work, int32_t rootCount, uint32_t* rootSlots,
                                     CvObject*& outermost) {
    outermost = nullptr;
    if (count == 0)
        return CvMultiArrayResult::NegativeLength;
    for (uint32_t i = 0; i < count / 2; i++)
        std::swap(lengths[i], lengths[count - 1 - i]);
    for (uint32_t i = 0; i < count; i++) {
        if (lengths[i] < 0)
            return CvMultiArrayResult::NegativeLength;
    }
    std::memset(work, 0, size_t{count} * 3 * sizeof(uint32_t));
    MultiArrayWork rows{work, work + count, work + 2 * count};

    CvTypeWord parent = CvTypeWord::of(cvRefOf(&arrayClass));
    for (uint32_t level = 0; level < count; level++) {
        CvTypeWord element = ElementBelow(parent);
        if (!element.word)
            return CvMultiArrayResult::OutOfMemory;
        rows.elementTypes[level] = element.word;
        parent = element;
    }

    uint32_t level = 0;
    for (;;) {
        while (level > 0 &&
               rows.filled[level - 1] ==
                   static_cast<uint32_t>(cvObjectAt(rows.arrays[level - 1])->lengthOrLink))
            level--;
        if (level == 0 && rows.arrays[0])
            break;
        CvObject* array =
            cvAllocArray({rows.elementTypes[level]}, lengths[level], true, rootCount, rootSlots);
        if (!array)
            return CvMultiArrayResult::OutOfMemory;
        rows.arrays[level] = cvReferenceOf(array);
        if (level > 0) {
            CvObject* parentArray = cvObjectAt(rows.arrays[level - 1]);
            cvObjectWord(*parentArray, rows.filled[level - 1]) = rows.arrays[level];
            rows.filled[level - 1]++;
        }
        if (array->lengthOrLink != 0 && level + 1 < count) {
            level++;
            rows.filled[level - 1] = 0;
        }
    }
    outermost = cvObjectAt(rows.arrays[0]);
    return CvMultiArrayResult::Done;
}

CvObject* cvAllocClassObject(CvTypeWord record, bool mayCollect) {
    CvClass* classClass = gClasses.classClass;
    if (!classClass)
        return nullptr;
    uint32_t words = cvInstanceWords(classClass);
    if (const CvClass* mirrored = record.asClass().get())
        words += mirrored->staticWords;
    CvObject* object = cvAllocHeapBlock(CvBlockKind::Instance, words, mayCollect, 0, nullptr);
    if (!object)
        return nullptr;
    object->classOrElement = CvTypeWord::of(cvRefOf(classClass));
    return object;
}

CvArrayShape cvArrayShapeOf(const CvObject& array) {
    CvTypeWord element = array.classOrElement;
    if (const CvArrayClass* inner = element.asArrayClass().get())
        return {inner->element, inner->dimensions + 1};
    return {element, 1};
}

CvObject* cvCheckInstanceOf(CvObject* object, CvTypeWord type) {
    switch (object->kind()) {
    case CvBlockKind::Instance:
        return cvIsAssignable(object->classOrElement, type) ? object : nullptr;
    case CvBlockKind::Array: {
        CvArrayShape shape = cvArrayShapeOf(*object);
        return cvIsArrayAssignable(shape.element, shape.dimensions, type) ? object : nullptr;
    }
    default: return nullptr;
    }
}
