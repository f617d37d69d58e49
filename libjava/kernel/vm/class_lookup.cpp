/*
 * Finds class and array-class records for a loader and frees the data that a class record owns.
 * Look-ups by name use a hash index of the loader's class chain, which IndexOf builds on first use
 * and rebuilds when the head of the chain has moved; cvFindClassBySymbol then also tries the
 * loader's table of loaded Class objects. Array classes are found by walking their own chain and
 * that table, and cvGetArrayClass makes a missing one on the chain of the element's home loader.
 * The indexes hang in one global list keyed by the loader's address, so cvForgetClassIndex has to
 * run before a loader record is freed.
 */
#include "libjava/kernel/vm/class_lookup.h"

#include <cstring>

#include "libjava/kernel/vm/heap.h"
#include "libjava/kernel/vm/symbols.h"

// The index of one loader's class chain: open addressing by name symbol. The newest class of a
// name wins, as a walk from the chain's head finds it first.
struct CvClassIndex {
    const CvClassLoader* loader;
    // The chain's head when the index was built, and the only sign of its age: a class unlinked
    // further down the chain would go unnoticed.
    CvRef<CvClass> indexedHead;
    uint32_t capacity;  // a power of two, at least twice the classes
    CvRef<CvRef<CvClass>> slots;
    CvClassIndex* next;
};

namespace {

constexpr uint32_t kMinIndexCapacity = 64;
constexpr uint32_t kHashMix = 0x9E3779B1u;

CvClassIndex* gIndexes;

// The mask works because the capacity is a power of two. With 64 slots, symbol 1 lands in slot 49
// and symbol 2 in slot 34.
uint32_t SlotOf(CvSymbolId name, uint32_t capacity) {
    return (name * kHashMix) & (capacity - 1);
}

// Answers the pointer that leads to the loader's entry, or the null one at the end of the list.
// IndexOf can so append and cvForgetClassIndex unlink through it, with no special case for the
// first entry.
CvClassIndex** IndexLink(const CvClassLoader& loader) {
    CvClassIndex** link = &gIndexes;
    while (*link && (*link)->loader != &loader)
        link = &(*link)->next;
    return link;
}

// The probe has no bound of its own; it ends because Rebuild keeps at least half of the slots
// empty.
void Insert(CvClassIndex& index, CvClass* cls) {
    CvRef<CvClass>* slots = index.slots.get();
    CvSymbolId name = cls->nameSymbol();
    for (uint32_t at = SlotOf(name, index.capacity);; at = (at + 1) & (index.capacity - 1)) {
        if (!slots[at]) {
            slots[at] = cvRefOf(cls);
            return;
        }
        // Rebuild inserts from the head, so the class already here is the newer one and stays.
        if (slots[at]->nameSymbol() == name)
            return;
    }
}

// Builds the index of the chain as it stands; false when the arena cannot hold it.
bool Rebuild(CvClassIndex& index, const CvClassLoader& loader) {
    // Counted in 64 bits, so that doubling it in the comparison below cannot wrap.
    uint64_t classes = 0;
    for (CvClass* c = loader.classes.get(); c; c = c->next.get())
        classes++;
    uint32_t capacity = kMinIndexCapacity;
    // 32 classes still fit the minimum of 64 slots; 33 need 66 and get 128.
    while (capacity < classes * 2)
        capacity *= 2;
    // Allocated before the old slots are freed, so a failure leaves the index as it was. The block
    // comes zero-filled, which makes each slot empty.
    auto* slots = cvArenaNew<CvRef<CvClass>>(capacity);
    if (!slots)
        return false;
    cvArenaFree(index.slots.get());
    index.slots = cvRefOf(slots);
    index.capacity = capacity;
    index.indexedHead = loader.classes;
    for (CvClass* c = loader.classes.get(); c; c = c->next.get())
        Insert(index, c);
    return true;
}

// The loader's index, brought up to date; null when it cannot be had.
CvClassIndex* IndexOf(const CvClassLoader& loader) {
    CvClassIndex** link = IndexLink(loader);
    if (!*link) {
        // The zero-filled block has no slots yet, which makes the test below build them.
        auto* index = cvArenaNew<CvClassIndex>();
        if (!index)
            return nullptr;
        index->loader = &loader;
        *link = index;
    }
    CvClassIndex* index = *link;
    // The slots are tested apart from the head because an empty chain has a null head, equal to
    // that of a new index, and ChainClass would then probe slots that do not exist. After a failed
    // Rebuild the entry stays in the list, and the next look-up tries again.
    if ((!index->slots || index->indexedHead != loader.classes) && !Rebuild(*index, loader))
        return nullptr;
    return index;
}

CvClass* ChainClass(const CvClassLoader& loader, CvSymbolId name) {
    if (CvClassIndex* index = IndexOf(loader)) {
        const CvRef<CvClass>* slots = index->slots.get();
        // Single entries are never removed from an index, so the first empty slot proves that the
        // name is not in the chain.
        for (uint32_t at = SlotOf(name, index->capacity); slots[at];
             at = (at + 1) & (index->capacity - 1)) {
            if (slots[at]->nameSymbol() == name)
                return slots[at].get();
        }
        return nullptr;
    }
    // Without room for an index the chain is walked as it is.
    for (CvClass* c = loader.classes.get(); c; c = c->next.get()) {
        if (c->nameSymbol() == name)
            return c;
    }
    return nullptr;
}

// The record that a Class object mirrors: its "peer", a record or a primitive code.
CvTypeWord MirroredRecord(CvRef<CvObject> classObject) {
    if (!classObject)
        return {};
    return CvTypeWord{classObject->data()[static_cast<uint32_t>(CvClassObjectField::Peer)]};
}

// Element i of a Class[] heap array.
CvRef<CvObject> ClassTableElement(CvRef<CvObject> table, int32_t i) {
    return reinterpret_cast<CvRef<CvObject>*>(table->data())[i];
}

template <typename Match>
CvTypeWord FindLoaded(const CvClassLoader& loader, Match match) {
    for (int32_t i = 0; i < loader.loadedCount; i++) {
        CvTypeWord record = MirroredRecord(ClassTableElement(loader.loadedTable, i));
        // An entry may mirror a primitive type, whose word is a code and not an offset, so it is
        // skipped before match follows it.
        if (record.isRecord() && match(record))
            return record;
    }
    return {};
}

CvArrayClass* FindArrayIn(const CvClassLoader& loader, CvTypeWord element, uint32_t dimensions) {
    for (CvArrayClass* a = loader.arrayClasses.get(); a; a = a->next.get()) {
        if (a->element == element && a->dimensions == dimensions)
            return a;
    }
    return FindLoaded(loader,
                      [&](CvTypeWord record) {
                          // The loaded table holds plain classes too, hence the null test before
                          // the fields are compared.
                          CvArrayClass* a = record.asArrayClass().get();
                          return a && a->element == element && a->dimensions == dimensions;
                      })
        .asArrayClass()
        .get();
}

// Asks the given loader first and then the element's home, where cvGetArrayClass puts new records.
// A null loader means the home alone, and when both are the same loader it is searched once.
CvArrayClass* FindArray(CvClassLoader* loader, CvTypeWord element, uint32_t dimensions) {
    CvClassLoader* home = cvHomeLoaderOf(element);
    CvClassLoader* first = loader ? loader : home;
    if (!first)
        return nullptr;
    if (CvArrayClass* found = FindArrayIn(*first, element, dimensions))
        return found;
    return home && home != first ? FindArrayIn(*home, element, dimensions) : nullptr;
}

void FreeArena(const void* block) {
    cvArenaFree(const_cast<void*>(block));
}

}  // namespace

CvClass* cvFindClassBySymbol(const CvClassLoader& loader, CvSymbolId name) {
    if (name == kNoSymbol)
        return nullptr;
    if (CvClass* found = ChainClass(loader, name))
        return found;
    return FindLoaded(loader,
                      [&](CvTypeWord record) {
                          CvClass* c = record.asClass().get();
                          return c && c->nameSymbol() == name;
                      })
        .asClass()
        .get();
}

CvClass* cvFindClassByName(const CvClassLoader& loader, const char* name) {
    return cvFindClassBySymbol(loader, cvLookupSymbol(name));
}

// Unlike cvFindClassByName, this leaves out the loaded table, so it finds only classes on the
// loader's own chain.
CvClass* cvFindLoaderClass(const CvClassLoader& loader, const char* name) {
    // Every class name is a symbol, so a text that is none names no class.
    CvSymbolId symbol = cvLookupSymbol(name);
    return symbol == kNoSymbol ? nullptr : ChainClass(loader, symbol);
}

// Takes a plain class name, or a descriptor when the text starts with '['. "[[Ljava/lang/String;"
// gives 2 dimensions and the element java/lang/String. An empty word means no such class, while
// kClassLookupOutOfMemory means that the array class could not be made.
CvTypeWord cvFindClassByDescriptor(const CvClassLoader& loader, CvSymbolId nameOrDescriptor) {
    const char* text = cvSymbolText(nameOrDescriptor);
    if (!text)
        return {};
    if (*text != '[')
        return CvTypeWord::of(cvRefOf(cvFindClassBySymbol(loader, nameOrDescriptor)));
    uint32_t dimensions = 0;
    while (text[dimensions] == '[')
        dimensions++;
    const char* elementText = text + dimensions;
    CvTypeWord element;
    if (*elementText == 'L') {
        std::string_view name{elementText + 1};
        // "[L;" leaves only ";" here and is refused for its empty name; "[Lab" is refused because
        // the semicolon is missing.
        if (name.size() < 2 || name.back() != ';')
            return {};
        name.remove_suffix(1);
        CvClass* cls = cvFindClassBySymbol(loader, cvLookupSymbol(name));
        if (!cls)
            return {};
        element = CvTypeWord::of(cvRefOf(cls));
    } else {
        CvType code = cvTypeOfDescriptorLetter(*elementText);
        // Arrays of primitives are answered for the built-in loader only, and the letter must end
        // the text, so "[I" passes there and "[II" does not.
        if (!cvIsPrimitiveType(static_cast<uint32_t>(code)) || elementText[1] != 0 ||
            &loader != cvRomLoader())
            return {};
        element = CvTypeWord::of(code);
    }
    // The const is cast away because making an array class changes a loader's chain.
    auto* loaderRecord = const_cast<CvClassLoader*>(&loader);
    CvArrayClass* array = cvGetArrayClass(loaderRecord, element, dimensions);
    return array ? CvTypeWord::of(cvRefOf(array)) : kClassLookupOutOfMemory;
}

CvClassLoader* cvHomeLoaderOf(CvTypeWord element) {
    if (element.isPrimitive())
        return cvRomLoader();
    CvClass* cls = element.asClass().get();
    return cls ? cls->loader.get() : nullptr;
}

CvArrayClass* cvFindArrayClass(CvClassLoader* loader, CvTypeWord element, uint32_t dimensions) {
    return FindArray(loader, element, dimensions);
}

CvArrayClass* cvGetArrayClass(CvClassLoader* loader, CvTypeWord element, uint32_t dimensions) {
    // A nested array is given as its innermost element and a count, so String[][] is String with 2
    // dimensions.
    if (dimensions == 0 || !(element.isPrimitive() || element.isClass()))
        return nullptr;
    if (CvArrayClass* found = FindArray(loader, element, dimensions))
        return found;
    CvClassLoader* home = cvHomeLoaderOf(element);
    // The record belongs to the element's home loader, not to the one that asked, so loaders that
    // share an element class also share its array classes.
    auto* array = home ? cvArenaNew<CvArrayClass>() : nullptr;
    if (!array)
        return nullptr;
    array->form = CvClassForm::ArrayClass;
    array->classSlot = -1;
    array->loader = cvRefOf(home);
    array->element = element;
    array->dimensions = dimensions;
    array->next = home->arrayClasses;
    home->arrayClasses = cvRefOf(array);
    return array;
}

// Moving the head is what makes the index out of date, so the next look-up rebuilds it without
// being told. The class must not be on a chain already: pushing the head again would make it its
// own successor, and walks would not end.
void cvPushLoaderClass(CvClassLoader& loader, CvClass& cls) {
    cls.next = loader.classes;
    loader.classes = cvRefOf(&cls);
}

// Entries are matched by address, so one left behind could answer for another loader record placed
// at the same address later. A loader that was never looked up has no entry, and nothing happens.
void cvForgetClassIndex(const CvClassLoader& loader) {
    CvClassIndex** link = IndexLink(loader);
    if (CvClassIndex* index = *link) {
        *link = index->next;
        cvArenaFree(index->slots.get());
        cvArenaFree(index);
    }
}

// Does not take the class off its loader's chain, which is left to the caller. With keepSymbols
// the references held by the constant pool are not given back.
void cvFreeClassData(CvClass* cls, bool keepSymbols) {
    if (!cls)
        return;
    const CvCpTag* tags = cls->cpTags.get();
    if (!keepSymbols && tags) {
        // Entry 0 of a constant pool is not used, so the walk starts at 1; it ends at the first
        // Empty tag even if the count is larger. Each Utf8 entry gives back one reference to its
        // symbol, which must happen before the tags and entries are freed.
        for (uint32_t i = 1; i < cls->constantPoolCount && tags[i] != CvCpTag::Empty; i++) {
            if (tags[i] == CvCpTag::Utf8)
                cvReleaseSymbol(cls->cpEntry(i), 1);
        }
    }
    FreeArena(tags);
    FreeArena(cls->cpEntries.get());
    FreeArena(cls->interfaces.get());
    FreeArena(cls->fields.get());
    // What each method owns is freed before the method array, since the pointers to it lie in that
    // array.
    CvMethod* methods = cls->methods.get();
    for (uint32_t i = 0; methods && i < cls->methodCount; i++) {
        CvMethod& method = methods[i];
        if (!method.has(CvMethodAccess::Native))
            FreeArena(method.bytecode().get());
        FreeArena(method.handlers.get());
        FreeArena(method.refMap.get());
        FreeArena(method.checkedExceptions.get());
    }
    FreeArena(methods);
    FreeArena(cls->innerClasses.get());
    FreeArena(cls->staticTypes.get());
    FreeArena(cls->instanceTypes.get());
    FreeArena(cls->vtable.get());
    // Only a record made at run time is a block of its own; otherwise the record itself stays
    // where it is.
    if (cls->has(CvClassAccess::RunTimeRecord))
        cvArenaFree(cls);
}
