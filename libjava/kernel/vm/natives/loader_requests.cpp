#include "libjava/kernel/vm/natives/loader_requests.h"

#include "libjava/kernel/vm/class_lookup.h"
#include "libjava/kernel/vm/exec/native_env.h"
#include "libjava/kernel/vm/exec/vm_exceptions.h"
#include "libjava/kernel/vm/heap.h"
#include "libjava/kernel/vm/heap/class_objects.h"
#include "libjava/kernel/vm/heap/objects.h"
#include "libjava/kernel/vm/threads/thread.h"

namespace {

// The first loaded table, and what each growth adds.
constexpr int32_t kLoadedTableStep = 4;

bool SameEntry(CvTypeWord entry, CvTypeWord record) {
    CvClassHead* a = entry.head().get();
    CvClassHead* b = record.head().get();
    if (!a || !b || a->form != b->form)
        return false;
    if (a->form == CvClassForm::ArrayClass) {
        auto* x = reinterpret_cast<CvArrayClass*>(a);
        auto* y = reinterpret_cast<CvArrayClass*>(b);
        return x->element.word == y->element.word && x->dimensions == y->dimensions;
    }
    return reinterpret_cast<CvClass*>(a)->nameSymbol() ==
           reinterpret_cast<CvClass*>(b)->nameSymbol();
}

// The Class object of `record`, made with its peer when it has none yet; an array class's is
// initialised from the start, having nothing to run.
CvObject* ClassObjectOf(CvTypeWord record) {
    if (CvObject* existing = cvClassObjectOfSlot(record))
        return existing;
    CvObject* made = cvClassObject(record, true);
    if (!made)
        return nullptr;
    cvObjectWord(*made, static_cast<uint32_t>(CvClassObjectField::Peer)) = record.word;
    if (record.head().get()->form == CvClassForm::ArrayClass)
        cvObjectWord(*made, static_cast<uint32_t>(CvClassObjectField::Init)) =
            static_cast<uint32_t>(CvClassInitState::Initialised);
    return made;
}

}  // namespace

bool cvAddClassToLoader(CvThread& thread, CvTypeWord record, CvClassLoader& loader) {
    CvObject* table = loader.loadedTable.get();
    for (int32_t i = 0; table && i < loader.loadedCount; i++) {
        CvObject* entry = cvObjectAt(table->data()[i]);
        if (entry && SameEntry(cvClassOfClassObject(*entry), record))
            return true;
    }
    if (!table || loader.loadedCount >= table->lengthOrLink) {
        CvClass* classClass = cvHeapClasses().classClass;
        int32_t length = loader.loadedCount + kLoadedTableStep;
        CvObject* grown =
            classClass ? cvAllocArray(CvTypeWord::of(cvRefOf(classClass)), length, true, 0, nullptr)
                       : nullptr;
        if (!grown) {
            cvRaise(thread, CvVmException::OutOfMemoryError);
            return false;
        }
        // The old table may have moved while the new one was made.
        if (CvObject* old = loader.loadedTable.get())
            for (int32_t i = 0; i < loader.loadedCount; i++)
                grown->data()[i] = old->data()[i];
        loader.loadedTable = cvRefOf(grown);
        table = grown;
    }
    CvObject* classObject = cvClassObjectOfSlot(record);
    table->data()[loader.loadedCount++] = cvRefOf(classObject).offset;
    return true;
}

CvObject* cvArrayClassObject(CvThread& thread, CvClassLoader& loader, CvTypeWord element,
                             uint32_t dimensions) {
    CvArrayClass* arrayClass = cvGetArrayClass(&loader, element, dimensions);
    CvTypeWord record = CvTypeWord::of(cvRefOf(arrayClass));
    if (!arrayClass || !ClassObjectOf(record)) {
        cvRaise(thread, CvVmException::OutOfMemoryError);
        return nullptr;
    }
    if (!cvAddClassToLoader(thread, record, loader))
        return nullptr;
    return cvClassObjectOfSlot(record);
}

CvObject* cvLoadedClassObject(CvThread& thread, CvClassLoader& loader, CvSymbolId name) {
    CvTypeWord record = cvFindClassByDescriptor(loader, name);
    if (record.word == kClassLookupOutOfMemory.word) {
        cvRaise(thread, CvVmException::OutOfMemoryError);
        return nullptr;
    }
    if (!record.isRecord())
        return nullptr;
    if (!ClassObjectOf(record)) {
        cvRaise(thread, CvVmException::OutOfMemoryError);
        return nullptr;
    }
    if (!cvAddClassToLoader(thread, record, loader))
        return nullptr;
    return cvClassObjectOfSlot(record);
}

CvClass* cvFindLoaderClassBySymbol(CvClassLoader* loader, CvSymbolId name) {
    CvObject* table = loader ? loader->loadedTable.get() : nullptr;
    for (int32_t i = 0; table && i < loader->loadedCount; i++) {
        CvObject* entry = cvObjectAt(table->data()[i]);
        CvClassHead* head = entry ? cvClassOfClassObject(*entry).head().get() : nullptr;
        if (head && head->form == CvClassForm::Class &&
            reinterpret_cast<CvClass*>(head)->nameSymbol() == name)
            return reinterpret_cast<CvClass*>(head);
    }
    return nullptr;
}

CvArrayClass* cvFindLoaderArrayClass(CvClassLoader* loader, CvTypeWord element,
                                     uint32_t dimensions) {
    CvObject* table = loader ? loader->loadedTable.get() : nullptr;
    for (int32_t i = 0; table && i < loader->loadedCount; i++) {
        CvObject* entry = cvObjectAt(table->data()[i]);
        CvClassHead* head = entry ? cvClassOfClassObject(*entry).head().get() : nullptr;
        if (!head || head->form != CvClassForm::ArrayClass)
            continue;
        auto* arrayClass = reinterpret_cast<CvArrayClass*>(head);
        if (arrayClass->element.word == element.word && arrayClass->dimensions == dimensions)
            return arrayClass;
    }
    return nullptr;
}
