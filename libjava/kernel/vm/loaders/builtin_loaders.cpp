/*
 * Gives the classes of the ROM loader their Class objects at set-up and releases the loaders'
 * class records at the end. cvtinit_init_builtin_cldr has to run first: it binds the heap classes
 * and allocates the class table that cvMakeImageClassObject stores into. cvInitBuiltinLoaders then
 * walks the class chain and after it the array chain, filling in static constants and
 * initialisation states. The first class of the walk yields the loader object that is stored in
 * the Class objects of both chains. A failed step ends set-up with OutOfMemory and undoes nothing.
 */
#include "libjava/kernel/vm/loaders/builtin_loaders.h"

#include <cstring>

#include "libjava/kernel/vm/classes/class_lookup.h"
#include "libjava/kernel/vm/classes/member_lookup.h"
#include "libjava/kernel/vm/heap/class_objects.h"
#include "libjava/kernel/vm/heap/heap.h"
#include "libjava/kernel/vm/heap/objects.h"
#include "libjava/kernel/vm/heap/string_cache.h"
#include "libjava/kernel/vm/image/rom_image.h"
#include "libjava/kernel/vm/support/vm_messages.h"

namespace {

// Set-up allocates with nothing else alive, so it never collects: a full heap is a failure.
constexpr bool kSetupMayCollect = false;
constexpr int32_t kTraceLevel = -1;

CvTypeWord RecordWord(const CvClass& cls) {
    return CvTypeWord::of(cvRefOf(&cls));
}

void SetClassField(CvObject& classObject, CvClassObjectField field, uint32_t value) {
    cvObjectWord(classObject, static_cast<uint32_t>(field)) = value;
}

}  // namespace

// Ties record and object both ways: Peer leads to the record, and the record's slot in the class
// table leads to the object. Null when the slot lies outside the table or the heap is full. Init
// and Loader are left for the caller to set.
CvObject* cvMakeImageClassObject(CvTypeWord record) {
    const CvClassHead& head = *record.head().get();
    CvObject* table = cvRomLoader()->classTable.get();
    if (head.classSlot < 0 || head.classSlot >= table->lengthOrLink)
        return nullptr;
    CvObject* object = cvAllocClassObject(record, kSetupMayCollect);
    if (!object)
        return nullptr;
    SetClassField(*object, CvClassObjectField::Peer, record.word);
    cvObjectWord(*table, static_cast<uint32_t>(head.classSlot)) = cvReferenceOf(object);
    return object;
}

namespace {

// A static field's ConstantValue into its words of the Class object.
bool StoreConstant(CvObject& classObject, const CvClass& cls, const CvField& field) {
    const uint16_t index = field.constantValueIndex;
    uint32_t& word = cvClassStaticWord(classObject, field.slot);
    switch (cls.cpTag(index)) {
    case CvCpTag::String: {
        // A String entry holds the index of another entry, which holds the symbol: if entry 7
        // holds 12, the symbol is read from entry 12.
        const CvSymbolId symbol = cls.cpEntry(cls.cpEntry(index));
        CvObject* string = cvInternSymbolString(symbol);
        if (!string)
            return false;
        word = cvReferenceOf(string);
        return true;
    }
    case CvCpTag::Long:
    case CvCpTag::Double:
        // Two pool entries go to two static words in the same order: with index 9 and slot 4,
        // entries 9 and 10 fill words 4 and 5.
        word = cls.cpEntry(index);
        cvClassStaticWord(classObject, field.slot + 1) = cls.cpEntry(index + 1);
        return true;
    default: word = cls.cpEntry(index); return true;
    }
}

bool StoreConstants(CvObject& classObject, const CvClass& cls) {
    for (uint32_t i = 0; i < cls.fieldCount; i++) {
        const CvField& field = cls.fields.get()[i];
        // Index 0 stands for no ConstantValue, as the class-file format leaves pool entry 0
        // unused. Instance fields are passed over even when they have one.
        if (field.has(CvFieldFlag::Static) && field.constantValueIndex &&
            !StoreConstant(classObject, cls, field))
            return false;
    }
    return true;
}

// Superclasses count too, because initialising a class initialises its superclass first: a class
// without a <clinit> of its own still has work pending when a superclass has one. Superinterfaces
// are not searched.
bool DeclaresInitialiser(const CvClass& cls) {
    for (const CvClass* c = &cls; c; c = c->superclass.get())
        if (cvFindMethod(*c, "<clinit>", "()V"))
            return true;
    return false;
}

// An instance of a library class, unconstructed; null when the class is missing or the heap full.
CvObject* NewLibraryObject(const char* className) {
    CvClass* cls = cvFindLoaderClass(*cvRomLoader(), className);
    return cls ? cvAllocObject(cls, kSetupMayCollect, 0, nullptr) : nullptr;
}

uint32_t* InstanceFieldWord(CvObject& object, const CvClass& cls, const char* name) {
    const CvField* field = cvFindFieldByName(cls, name);
    return field ? &cvObjectWord(object, field->slot) : nullptr;
}

// The ROMClassLoader over a CLDR handle whose peer is the ROM loader record, in ClassLoader's
// "rom_cldr" and "sys_cldr".
bool MakeLoaderObjects(CvObject& loaderClassObject, const CvClass& loaderClass) {
    CvObject* handle = NewLibraryObject("jp/co/ombrel/lang/CLDR");
    CvObject* loader = NewLibraryObject("java/lang/ROMClassLoader");
    if (!handle || !loader)
        return false;
    cvObjectWord(*handle, kLoaderObjectPeerSlot) = cvRefOf(cvRomLoader()).offset;
    // The slot comes from ClassLoader but is used on a ROMClassLoader instance, which relies on a
    // subclass keeping inherited fields at the same slots.
    uint32_t* impl = InstanceFieldWord(*loader, loaderClass, "impl");
    const CvField* rom = cvFindFieldByName(loaderClass, "rom_cldr");
    const CvField* sys = cvFindFieldByName(loaderClass, "sys_cldr");
    if (!impl || !rom || !sys)
        return false;
    *impl = cvReferenceOf(handle);
    cvClassStaticWord(loaderClassObject, rom->slot) = cvReferenceOf(loader);
    cvClassStaticWord(loaderClassObject, sys->slot) = cvReferenceOf(loader);
    return true;
}

// Class's "prim_classes": a plain Class object for each primitive code, by code.
bool MakePrimitiveClasses(CvObject& classClassObject) {
    CvClass* classClass = cvHeapClasses().classClass;
    CvObject* table =
        cvAllocArray(RecordWord(*classClass), kPrimitiveClassCount, kSetupMayCollect, 0, nullptr);
    if (!table)
        return false;
    // Word 0 is used without a lookup by name, so the table's field has to stay the first static
    // of Class.
    cvClassStaticWord(classClassObject, 0) = cvReferenceOf(table);
    // Each code is also an index in the table, so the codes from Void to Long have to be
    // consecutive and below kPrimitiveClassCount. Peer holds the bare code here, not a reference
    // to a record.
    for (auto code = static_cast<uint32_t>(CvType::Void);
         code <= static_cast<uint32_t>(CvType::Long); code++) {
        CvObject* primitive = cvAllocClassObject(CvTypeWord{code}, kSetupMayCollect);
        if (!primitive)
            return false;
        SetClassField(*primitive, CvClassObjectField::Peer, code);
        SetClassField(*primitive, CvClassObjectField::Init,
                      static_cast<uint32_t>(CvClassInitState::Initialised));
        cvObjectWord(*table, code) = cvReferenceOf(primitive);
    }
    return true;
}

uint32_t RomLoaderObject(CvObject& loaderClassObject, const CvClass& loaderClass) {
    const CvField* rom = cvFindFieldByName(loaderClass, "rom_cldr");
    return rom ? cvClassStaticWord(loaderClassObject, rom->slot) : 0;
}

bool InitImageClass(CvClass& cls, CvObject*& loaderClassObject, uint32_t& romLoaderObject) {
    CvObject* object = cvMakeImageClassObject(RecordWord(cls));
    if (!object || !StoreConstants(*object, cls))
        return false;
    const CvHeapClasses& heapClasses = cvHeapClasses();
    auto state =
        DeclaresInitialiser(cls) ? CvClassInitState::Prepared : CvClassInitState::Initialised;
    // A null loaderClassObject marks the first call of the walk; later calls reuse the loader
    // object it leaves in romLoaderObject.
    if (!loaderClassObject) {
        // The chain starts with java/lang/ClassLoader, whose statics hold the loader objects.
        if (!MakeLoaderObjects(*object, cls))
            return false;
        loaderClassObject = object;
        romLoaderObject = RomLoaderObject(*object, cls);
        // Overrides the state chosen above, so that a <clinit> of this class is not left pending
        // after its statics were filled in here.
        state = CvClassInitState::Initialised;
    } else if (&cls == heapClasses.classClass) {
        if (!MakePrimitiveClasses(*object))
            return false;
        state = CvClassInitState::Initialised;
    }
    SetClassField(*object, CvClassObjectField::Init, static_cast<uint32_t>(state));
    SetClassField(*object, CvClassObjectField::Loader, romLoaderObject);
    return true;
}

// Frees each chain from its head up to the first image record, which is not arena memory to give
// back; this needs run-time records to stand in front of the image's. With a null stop record the
// whole chain goes. The next link is read before its record is freed.
void FreeLoaderChains(CvClassLoader& loader, const CvClass* firstImageClass,
                      const CvArrayClass* firstImageArray) {
    for (CvClass* cls = loader.classes.get(); cls && cls != firstImageClass;) {
        CvClass* next = cls->next.get();
        cvFreeClassData(cls, true);
        cls = next;
    }
    for (CvArrayClass* array = loader.arrayClasses.get(); array && array != firstImageArray;) {
        CvArrayClass* next = array->next.get();
        cvArenaFree(array);
        array = next;
    }
    cvForgetClassIndex(loader);
}

}  // namespace

CvLoaderSetupResult cvtinit_init_builtin_cldr() {
    cvTrace(kTraceLevel, "cvtinit_init_builtin_cldr", 0, "");
    CvClassLoader& rom = *cvRomLoader();
    if (cvBindHeapClasses() != CvJavaError::Done)
        return CvLoaderSetupResult::OutOfMemory;
    CvClass* classClass = cvHeapClasses().classClass;
    // The table is made exactly as large as the image's slot count, so it counts as full from the
    // start.
    rom.slotsUsed = static_cast<int32_t>(cvRomClassSlots());
    rom.slotCapacity = rom.slotsUsed;
    rom.loadedCount = 0;
    rom.loadedTable = {};
    CvObject* table =
        cvAllocArray(RecordWord(*classClass), rom.slotCapacity, kSetupMayCollect, 0, nullptr);
    if (!table)
        return CvLoaderSetupResult::OutOfMemory;
    rom.classTable = cvRefOf(table);
    return CvLoaderSetupResult::Done;
}

CvLoaderSetupResult cvInitBuiltinLoaders() {
    CvObject* loaderClassObject = nullptr;
    uint32_t romLoaderObject = 0;
    for (CvClass* cls = cvRomLoader()->classes.get(); cls; cls = cls->next.get())
        if (!InitImageClass(*cls, loaderClassObject, romLoaderObject))
            return CvLoaderSetupResult::OutOfMemory;
    for (CvArrayClass* array = cvRomLoader()->arrayClasses.get(); array;
         array = array->next.get()) {
        CvObject* object = cvMakeImageClassObject(CvTypeWord::of(cvRefOf(array)));
        if (!object)
            return CvLoaderSetupResult::OutOfMemory;
        // An array class has no initialiser to run, so it is complete at once. This loop has to
        // follow the class loop, which supplies romLoaderObject.
        SetClassField(*object, CvClassObjectField::Init,
                      static_cast<uint32_t>(CvClassInitState::Initialised));
        SetClassField(*object, CvClassObjectField::Loader, romLoaderObject);
    }
    return CvLoaderSetupResult::Done;
}

void cvFreeClasses() {
    CvClassLoader& rom = *cvRomLoader();
    const CvRomImageHeader* image = cvPlacedRomImage();
    FreeLoaderChains(rom, image ? image->classes.get() : nullptr,
                     image ? image->arrayClasses.get() : nullptr);
    for (CvClassLoader* loader = rom.next.get(); loader;) {
        CvClassLoader* next = loader->next.get();
        FreeLoaderChains(*loader, nullptr, nullptr);
        cvArenaFree(loader);
        loader = next;
    }
    // The ROM loader's record is reset, not freed like the others. This comes last because the
    // steps above still read its chains and its next link.
    rom = CvClassLoader{};
}
