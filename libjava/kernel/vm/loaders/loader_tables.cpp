/*
 * Keeps, for each class loader, a growable table of Class object references that it has returned,
 * and finds or makes the Class objects of array classes. Requests for an array class meet in
 * RegisteredArrayObject, which first secures the Class object and then enters it through
 * cvAddClassToLoader. Growing a table may collect and move objects, so references are held as
 * roots or read again from the record's slot afterwards. Running out of memory leaves
 * OutOfMemoryError pending on the thread.
 */
#include "libjava/kernel/vm/loaders/loader_tables.h"

#include <cstring>

#include "libjava/kernel/vm/classes/class_lookup.h"
#include "libjava/kernel/vm/exec/vm_exceptions.h"
#include "libjava/kernel/vm/heap/class_objects.h"
#include "libjava/kernel/vm/heap/heap.h"
#include "libjava/kernel/vm/heap/objects.h"

namespace {

/// Elements of a loader's first loaded table, and how many more each growth adds.
constexpr int32_t kLoadedTableGrowth = 4;

// Array classes match on element word and dimensions, so int[] and int[][] differ; other classes
// match on name symbol alone, so two distinct records of one name count as the same. An array
// never matches a plain class.
bool SameClass(CvTypeWord a, CvTypeWord b) {
    if (const CvArrayClass* array = a.asArrayClass().get()) {
        const CvArrayClass* other = b.asArrayClass().get();
        return other && other->element.word == array->element.word &&
               other->dimensions == array->dimensions;
    }
    const CvClass* cls = a.asClass().get();
    const CvClass* other = b.asClass().get();
    return cls && other && cls->nameSymbol() == other->nameSymbol();
}

bool InLoadedTable(const CvClassLoader& loader, CvTypeWord record) {
    CvObject* table = loader.loadedTable.get();
    // A loader without a table yet skips the loop and holds nothing.
    for (int32_t i = 0; table && i < loader.loadedCount; i++) {
        CvObject* entry = cvObjectAt(cvObjectWord(*table, static_cast<uint32_t>(i)));
        if (entry && SameClass(cvClassOfClassObject(*entry), record))
            return true;
    }
    return false;
}

// A table with room for one more entry; false when the heap is full. `kept` holds the Class
// object to enter, a root of the allocation.
bool MakeRoom(CvClassLoader& loader, uint32_t& kept) {
    // Capacity is the array's own length, and loadedCount says how much of it is filled. A first
    // table has 4 elements; when the count reaches 4, the next entry brings a table of 8.
    CvObject* old = loader.loadedTable.get();
    if (old && loader.loadedCount < old->lengthOrLink)
        return true;
    const CvTypeWord element = CvTypeWord::of(cvRefOf(cvHeapClasses().classClass));
    CvObject* table =
        cvAllocArray(element, loader.loadedCount + kLoadedTableGrowth, true, 1, &kept);
    if (!table)
        return false;
    // The old table may have moved.
    if ((old = loader.loadedTable.get()))
        std::memcpy(table->data(), old->data(),
                    size_t{static_cast<uint32_t>(loader.loadedCount)} * sizeof(uint32_t));
    loader.loadedTable = cvRefOf(table);
    return true;
}

// The "loader" of an array class's Class object: that of its element class, or the library's
// loader for a primitive element.
uint32_t LoaderObjectOfArray(const CvArrayClass& array) {
    CvTypeWord owner = array.element;
    // A primitive has no loader of its own, so java/lang/Object stands in to lead to the library's
    // loader object.
    if (owner.isPrimitive())
        owner = CvTypeWord::of(cvRefOf(cvFindLoaderClass(*cvRomLoader(), "java/lang/Object")));
    CvObject* ownerObject = cvClassObjectOfSlot(owner);
    return ownerObject
               ? cvObjectWord(*ownerObject, static_cast<uint32_t>(CvClassObjectField::Loader))
               : 0;
}

// The Class object of an array class, made when it has none.
CvObject* ArrayClassObject(CvArrayClass& array) {
    const CvTypeWord record = CvTypeWord::of(cvRefOf(&array));
    if (CvObject* object = cvClassObjectOfSlot(record))
        return object;
    // A new Class object gets its peer, state and loader here; an array class has no initialiser
    // to run, so it starts out initialised.
    CvObject* object = cvClassObject(record, true);
    if (!object)
        return nullptr;
    cvObjectWord(*object, static_cast<uint32_t>(CvClassObjectField::Peer)) = record.word;
    cvObjectWord(*object, static_cast<uint32_t>(CvClassObjectField::Init)) =
        static_cast<uint32_t>(CvClassInitState::Initialised);
    cvObjectWord(*object, static_cast<uint32_t>(CvClassObjectField::Loader)) =
        LoaderObjectOfArray(array);
    return object;
}

CvObject* RegisteredArrayObject(CvThread& thread, CvClassLoader& loader, CvArrayClass& array) {
    CvObject* object = ArrayClassObject(array);
    if (!object) {
        cvRaise(thread, CvVmException::OutOfMemoryError);
        return nullptr;
    }
    const CvTypeWord record = CvTypeWord::of(cvRefOf(&array));
    // Entering the class may allocate and move the Class object, so it is fetched from the slot
    // again instead of returning `object`.
    return cvAddClassToLoader(thread, loader, record) ? cvClassObjectOfSlot(record) : nullptr;
}

}  // namespace

bool cvAddClassToLoader(CvThread& thread, CvClassLoader& loader, CvTypeWord record) {
    if (InLoadedTable(loader, record))
        return true;
    // Held as a word so that the allocation in MakeRoom can treat it as a root; the value stored
    // below is therefore still good after a collection.
    uint32_t kept = cvReferenceOf(cvClassObjectOfSlot(record));
    if (!kept || !MakeRoom(loader, kept)) {
        cvRaise(thread, CvVmException::OutOfMemoryError);
        return false;
    }
    // The count rises only once there is room, so a failed growth leaves the table as it was.
    cvObjectWord(*loader.loadedTable.get(), static_cast<uint32_t>(loader.loadedCount++)) = kept;
    return true;
}

CvObject* cvArrayClassObject(CvThread& thread, CvClassLoader* loader, CvTypeWord element,
                             uint32_t dimensions) {
    CvArrayClass* array = cvGetArrayClass(loader, element, dimensions);
    if (!array) {
        cvRaise(thread, CvVmException::OutOfMemoryError);
        return nullptr;
    }
    CvClassLoader& registering = loader ? *loader : *array->loader.get();
    return RegisteredArrayObject(thread, registering, *array);
}

CvObject* cvLoadedClassObject(CvThread& thread, CvClassLoader& loader,
                              CvSymbolId nameOrDescriptor) {
    const CvTypeWord found = cvFindClassByDescriptor(loader, nameOrDescriptor);
    // The out-of-memory answer is a special word, not a record, and must be ruled out before the
    // word is read as a class.
    if (found.word == kClassLookupOutOfMemory.word) {
        cvRaise(thread, CvVmException::OutOfMemoryError);
        return nullptr;
    }
    if (CvArrayClass* array = found.asArrayClass().get())
        return RegisteredArrayObject(thread, loader, *array);
    // A plain class is answered without being entered in the loaded table.
    return found.isClass() ? cvClassObjectOfSlot(found) : nullptr;
}
