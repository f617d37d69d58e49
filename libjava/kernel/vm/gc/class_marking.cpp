#include "libjava/kernel/vm/gc/class_marking.h"

#include "libjava/kernel/vm/classes/class_lookup.h"
#include "libjava/kernel/vm/gc/collector.h"
#include "libjava/kernel/vm/heap/objects.h"
#include "libjava/kernel/vm/memory/allocator.h"

namespace {

constexpr uint32_t kInProgress = kSuperclassInProgress;

bool IsClassRecord(const CvClass* cls) {
    return cls && cvRefOf(cls).offset != kInProgress;
}

template <typename Record>
bool IsMemberRecord(const Record* member) {
    return member && cvRefOf(member).offset != kCpEntryNotFound &&
           cvRefOf(member).offset != kCpEntryNotAccessible;
}

// The resolved Class and member entries of a class's constant pool.
void MarkConstantPool(CvClass& cls) {
    for (uint32_t index = 1; index < cls.constantPoolCount; index++) {
        uint32_t entry = cls.cpEntry(index);
        switch (cls.cpTag(index)) {
        case CvCpTag::Class:
            if (cvCpEntryIsRecord(entry))
                cvGcMarkType({entry});
            break;
        case CvCpTag::ResolvedField:
            if (cvCpEntryIsRecord(entry))
                cvGcMarkField(CvRef<CvField>{entry}.get());
            break;
        case CvCpTag::ResolvedMethod:
        case CvCpTag::ResolvedInterfaceMethod:
            if (cvCpEntryIsRecord(entry))
                cvGcMarkMethod(CvRef<CvMethod>{entry}.get());
            break;
        default: break;
        }
    }
}

void MarkTables(CvClassLoader& loader) {
    cvGcPushObject(loader.classTable.get());
    cvGcPushObject(loader.loadedTable.get());
}

bool IsRunTimeClass(const CvClass& cls) {
    return !cvIsImageRecord(&cls);
}

// The classes of a loader that were defined at run time: the ROM loader's chain ends in the
// image's classes, which are never marked, cleared or freed.
template <typename Visit>
void ForEachRunTimeClass(CvClassLoader& loader, Visit&& visit) {
    for (CvClass* cls = loader.classes.get(); cls && IsRunTimeClass(*cls);) {
        CvClass* next = cls->next.get();
        visit(*cls);
        cls = next;
    }
}

void FreeLoader(CvClassLoader& loader) {
    cvForgetClassIndex(loader);
    ForEachRunTimeClass(loader, [](CvClass& cls) { cvFreeClassData(&cls, false); });
    for (CvArrayClass* array = loader.arrayClasses.get(); array && !cvIsImageRecord(array);) {
        CvArrayClass* next = array->next.get();
        cvArenaFree(array);
        array = next;
    }
    cvArenaFree(&loader);
}

void ForwardTable(CvRef<CvObject>& table) {
    if (CvObject* object = table.get())
        table.offset = object->forwarding;
}

}  // namespace

bool cvIsImageRecord(const void* record) {
    if (!record || !cvArenaContains(record))
        return false;
    uint32_t offset = cvRefOf(static_cast<const uint8_t*>(record)).offset;
    return offset >= kArenaImageOffset && offset < kArenaImageOffset + kArenaImageMaxBytes;
}

// The visit mark is set when the class is pushed, so that a push that the full work stack drops
// is still found by the marker's recovery walk over marked classes.
void cvGcMarkClass(CvClass* cls) {
    if (!IsClassRecord(cls) || cls->has(CvClassAccess::Visited) ||
        cvGcPhase() != CvGcPhase::Marking)
        return;
    cls->access.set(CvClassAccess::Visited);
    cvGcPushClass(cls);
}

void cvGcMarkArrayClass(CvArrayClass* array) {
    if (!array)
        return;
    cvGcMarkClass(array->element.asClass().get());
    if (CvClassLoader* loader = array->loader.get())
        cvGcMarkLoader(*loader);
}

void cvGcMarkType(CvTypeWord type) {
    if (type.isClass())
        cvGcMarkClass(type.asClass().get());
    else if (type.isArrayClass())
        cvGcMarkArrayClass(type.asArrayClass().get());
}

void cvGcMarkField(CvField* field) {
    if (!IsMemberRecord(field) || field->has(CvFieldFlag::Visited) ||
        cvGcPhase() != CvGcPhase::Marking)
        return;
    field->flags |= static_cast<uint16_t>(CvFieldFlag::Visited);
    cvGcMarkClass(field->declaringClass.get());
}

void cvGcMarkMethod(CvMethod* method) {
    if (!IsMemberRecord(method) || method->has(CvMethodAccess::Visited) ||
        cvGcPhase() != CvGcPhase::Marking)
        return;
    method->access.set(CvMethodAccess::Visited);
    cvGcMarkClass(method->declaringClass.get());
}

void cvGcTraverseClass(CvClass& cls) {
    cvGcMarkClass(cls.superclass.get());
    MarkConstantPool(cls);
    CvMethod* methods = cls.methods.get();
    for (uint32_t i = 0; i < cls.methodCount; i++)
        cvGcMarkMethod(&methods[i]);
    if (CvClassLoader* loader = cls.loader.get())
        cvGcMarkLoader(*loader);
}

void cvGcRetraverseMarkedClasses() {
    for (CvClassLoader* loader = cvRomLoader(); loader; loader = loader->next.get()) {
        ForEachRunTimeClass(*loader, [](CvClass& cls) {
            if (cls.has(CvClassAccess::Visited))
                cvGcTraverseClass(cls);
        });
    }
}

void cvGcClearMemberMarks(CvClass& cls) {
    if (cvIsImageRecord(&cls))
        return;
    cls.access.clear(CvClassAccess::Visited);
    CvField* fields = cls.fields.get();
    for (uint32_t i = 0; i < cls.fieldCount; i++)
        fields[i].flags &= static_cast<uint16_t>(~static_cast<uint16_t>(CvFieldFlag::Visited));
    CvMethod* methods = cls.methods.get();
    for (uint32_t i = 0; i < cls.methodCount; i++)
        methods[i].access.clear(CvMethodAccess::Visited);
}

void cvGcMarkLoader(CvClassLoader& loader) {
    if (loader.marked)
        return;
    loader.marked = 1;
    MarkTables(loader);
}

void cvGcVisitLoader(CvClassLoader& loader, void (*visit)(uint32_t* slot)) {
    if (loader.marked)
        return;
    loader.marked = 1;
    visit(&loader.classTable.offset);
    visit(&loader.loadedTable.offset);
}

void cvSweepLoaders() {
    CvClassLoader* rom = cvRomLoader();
    rom->marked = 1;
    CvClassLoader* previous = nullptr;
    for (CvClassLoader* loader = rom; loader;) {
        CvClassLoader* next = loader->next.get();
        if (!loader->marked) {
            previous->next = cvRefOf(next);
            FreeLoader(*loader);
        } else {
            loader->marked = 0;
            ForwardTable(loader->classTable);
            ForwardTable(loader->loadedTable);
            ForEachRunTimeClass(*loader, [](CvClass& cls) { cvGcClearMemberMarks(cls); });
            previous = loader;
        }
        loader = next;
    }
}
