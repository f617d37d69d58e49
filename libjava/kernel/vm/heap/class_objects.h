#pragma once
// Class objects and the other Java objects that mirror a record of the virtual machine: their
// accessors, and the Class object of a class or array-class record, made on first use in its
// loader's Class table.

#include <cstdint>

#include "libjava/kernel/vm/classes/class_model.h"
#include "libjava/kernel/vm/heap/heap.h"

/// Each loader's Class table grows by this many slots when full.
inline constexpr int32_t kClassTableGrowth = 256;
/// A loader has at most this many Class slots: a record's slot is a signed 16-bit number.
inline constexpr int32_t kMaxClassSlots = INT16_MAX;

/// The record that a Class object mirrors: a class or array-class record or a primitive code.
CvTypeWord cvClassOfClassObject(CvObject& classObject);
/// The loader record of a native class-loader handle.
CvClassLoader* cvLoaderOfLoaderObject(CvObject& loaderObject);
/// The field record of a java/lang/reflect/Field.
CvField* cvFieldOfReflectionObject(CvObject& field);
/// The method record of a java/lang/reflect/Method or Constructor.
CvMethod* cvMethodOfReflectionObject(CvObject& method);
/// The symbol id that a String caches, 0 when none.
CvSymbolId cvSymbolOfString(CvObject& string);

/// The value of a Class object's "init" field.
CvClassInitState cvClassInitState(CvObject& classObject);
/// Static word `slot` of the class that `classObject` mirrors. Inline: the interpreter's static
/// field instructions come here each time.
inline uint32_t& cvClassStaticWord(CvObject& classObject, uint32_t slot) {
    return classObject.data()[kClassObjectInstanceWords + slot];
}

/// The Class object of a class whose static initialiser must still run before `thread` (the
/// calling thread's java/lang/Thread object) may use it; null when it has run, or when that thread
/// is the one running it. Also null for a class that has no Class object yet.
CvObject* cvClassNeedsInit(const CvClass& cls, CvRef<CvObject> thread);

/// The Class object of a class or array-class record, made in the next slot of its loader's
/// Class table when the record has none (the table grows first when full). Null when the heap is
/// full or the loader has used all kMaxClassSlots. The caller fills a new object's fields.
[[nodiscard]] CvObject* cvClassObject(CvTypeWord record, bool mayCollect);
/// The Class object of a record that has one, without making anything; null when it has none.
CvObject* cvClassObjectOfSlot(CvTypeWord record);
