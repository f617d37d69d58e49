#include "libjava/kernel/vm/heap/class_objects.h"

#include <cstring>

#include "libjava/kernel/vm/heap/objects.h"

namespace {

uint32_t FieldWord(CvObject& object, CvClassObjectField field) {
    return cvObjectWord(object, static_cast<uint32_t>(field));
}

// The first word of a long peer: the record's reference.
template <typename T>
T* PeerRecord(CvObject& object, uint32_t slot) {
    return CvRef<T>{cvObjectWord(object, slot)}.get();
}

// A Class table of `capacity` slots holding the old table's elements; false when the heap is full.
bool GrowClassTable(CvClassLoader& loader, bool mayCollect) {
    int32_t capacity = loader.slotCapacity + kClassTableGrowth;
    if (capacity > kMaxClassSlots)
        capacity = kMaxClassSlots;
    CvClass* classClass = cvHeapClasses().classClass;
    CvTypeWord element = CvTypeWord::of(cvRefOf(classClass));
    CvObject* table = cvAllocArray(element, capacity, mayCollect, 0, nullptr);
    if (!table)
        return false;
    if (CvObject* old = loader.classTable.get())
        std::memcpy(table->data(), old->data(),
                    size_t{static_cast<uint32_t>(old->lengthOrLink)} * sizeof(uint32_t));
    loader.classTable = cvRefOf(table);
    loader.slotCapacity = capacity;
    return true;
}

}  // namespace

CvTypeWord cvClassOfClassObject(CvObject& classObject) {
    return {FieldWord(classObject, CvClassObjectField::Peer)};
}

CvClassLoader* cvLoaderOfLoaderObject(CvObject& loaderObject) {
    return PeerRecord<CvClassLoader>(loaderObject, kLoaderObjectPeerSlot);
}

CvField* cvFieldOfReflectionObject(CvObject& field) {
    return PeerRecord<CvField>(field, kReflectionPeerSlot);
}

CvMethod* cvMethodOfReflectionObject(CvObject& method) {
    return PeerRecord<CvMethod>(method, kReflectionPeerSlot);
}

CvSymbolId cvSymbolOfString(CvObject& string) {
    return cvObjectWord(string, static_cast<uint32_t>(CvStringField::Peer));
}

CvClassInitState cvClassInitState(CvObject& classObject) {
    return static_cast<CvClassInitState>(FieldWord(classObject, CvClassObjectField::Init));
}

CvObject* cvClassNeedsInit(const CvClass& cls, CvRef<CvObject> thread) {
    CvObject* classObject = cvClassObjectOfSlot(CvTypeWord::of(cvRefOf(&cls)));
    if (!classObject)
        return nullptr;
    CvClassInitState state = cvClassInitState(*classObject);
    if (state == CvClassInitState::Initialised)
        return nullptr;
    if (state == CvClassInitState::BeingInitialised &&
        FieldWord(*classObject, CvClassObjectField::ByThisThread) == thread.offset)
        return nullptr;
    return classObject;
}

CvObject* cvClassObjectOfSlot(CvTypeWord record) {
    const CvClassHead* head = record.head().get();
    if (!head || head->classSlot < 0)
        return nullptr;
    CvObject* table = head->loader->classTable.get();
    if (!table || head->classSlot >= table->lengthOrLink)
        return nullptr;
    return cvObjectAt(cvObjectWord(*table, static_cast<uint32_t>(head->classSlot)));
}

CvObject* cvClassObject(CvTypeWord record, bool mayCollect) {
    CvClassHead* head = record.head().get();
    if (!head)
        return nullptr;
    if (head->classSlot >= 0)
        return cvClassObjectOfSlot(record);
    CvClassLoader& loader = *head->loader.get();
    if (loader.slotsUsed >= kMaxClassSlots)
        return nullptr;
    if (loader.slotsUsed >= loader.slotCapacity && !GrowClassTable(loader, mayCollect))
        return nullptr;
    CvObject* object = cvAllocClassObject(record, mayCollect);
    if (!object)
        return nullptr;
    int32_t slot = loader.slotsUsed++;
    head->classSlot = static_cast<int16_t>(slot);
    cvObjectWord(*loader.classTable.get(), static_cast<uint32_t>(slot)) = cvReferenceOf(object);
    return object;
}
