#pragma once
// Typed allocation on the Java heap: instances, arrays, multi-dimensional arrays and Class
// objects, with their sizes, and the instance test of casts and reference-array stores.
//
// Every allocation that may collect can move every object: a caller keeps what it still needs in
// root slots and reads it back from them afterwards.

#include <cstdint>

#include "libjava/kernel/vm/classes/class_model.h"
#include "libjava/kernel/vm/heap/heap.h"

/// The classes whose instances the heap and the collector treat apart. Found once at set-up in the
/// ROM loader; absent ones stay null.
struct CvHeapClasses {
    CvClass* classClass;        ///< java/lang/Class
    CvClass* stringClass;       ///< java/lang/String
    CvClass* loaderClass;       ///< the native class-loader handle, jp/co/ombrel/lang/CLDR
    CvClass* fieldClass;        ///< java/lang/reflect/Field
    CvClass* methodClass;       ///< java/lang/reflect/Method
    CvClass* constructorClass;  ///< java/lang/reflect/Constructor
};

/// Finds the classes of CvHeapClasses in the ROM loader. Done, or ClassFormatError when Class or
/// String is missing.
[[nodiscard]] CvJavaError cvBindHeapClasses();
/// Installs them directly (tests, and set-up over an image that says where they are).
void cvSetHeapClasses(const CvHeapClasses& classes);
const CvHeapClasses& cvHeapClasses();

/// An array length with any of these bits set is refused: negative, or 2^28 or more.
inline constexpr uint32_t kArrayLengthRefusedBits = 0xF0000000u;

/// log2 of an element's size: 0 for boolean and byte, 1 for char and short, 3 for long and double,
/// 2 for everything else.
uint32_t cvElementSizeShift(CvTypeWord element);
/// The words of an array of `length` such elements, header included.
uint32_t cvArrayWords(CvTypeWord element, int32_t length);

/// A new array of a primitive code or an element class or array-class record; null when full or
/// when `length` is refused.
[[nodiscard]] CvObject* cvAllocArray(CvTypeWord element, int32_t length, bool mayCollect,
                                     int32_t rootCount, uint32_t* rootSlots);

/// What cvAllocMultiArray answers besides the array.
enum class CvMultiArrayResult : uint8_t {
    Done,
    OutOfMemory,
    NegativeLength,
};
/// An array of `count` dimensions over `arrayClass`. `lengths` arrive innermost first and are
/// reversed in place. `work` is 3 x count words: its first row holds the partly built arrays and
/// must be kept by the caller where the collector sees it (it is not a root here); the rows after
/// it are scratch. A negative length allocates nothing.
[[nodiscard]] CvMultiArrayResult cvAllocMultiArray(CvArrayClass& arrayClass, uint32_t count,
                                                   int32_t* lengths, uint32_t* work,
                                                   int32_t rootCount, uint32_t* rootSlots,
                                                   CvObject*& array);

/// A Class object for a class or array-class record or a primitive code, with room for an
/// ordinary class's statics; null when the heap is full. The caller fills its fields.
[[nodiscard]] CvObject* cvAllocClassObject(CvTypeWord record, bool mayCollect);

/// `object` when it is an instance of `type` (a class or array-class record), else null. Arrays
/// are judged from their element type and dimensions; no class is made. `object` is not null.
CvObject* cvCheckInstanceOf(CvObject* object, CvTypeWord type);

/// The element type and dimensions of an array object, the element never an array.
struct CvArrayShape {
    CvTypeWord element;
    uint32_t dimensions;
};
CvArrayShape cvArrayShapeOf(const CvObject& array);

/// Instance word `slot` of an object (word 6 + slot).
inline uint32_t& cvObjectWord(CvObject& object, uint32_t slot) {
    return object.data()[slot];
}
/// The object held in a 32-bit reference word.
inline CvObject* cvObjectAt(uint32_t reference) {
    return CvRef<CvObject>{reference}.get();
}
/// The reference word of an object; 0 for null.
inline uint32_t cvReferenceOf(const CvObject* object) {
    return cvRefOf(object).offset;
}
