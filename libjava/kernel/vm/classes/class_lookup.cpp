#include "libjava/kernel/vm/classes/class_lookup.h"

#include <cstring>
#include <new>

#include "libjava/kernel/vm/classes/symbols.h"
#include "libjava/kernel/vm/heap/heap.h"

namespace {

constexpr uint32_t kMinTableCapacity = 64;
constexpr uint32_t kHashMix = 0x9E3779B1u;
constexpr uint32_t kDimensionMix = 0x85EBCA77u;

// An open-addressed set of non-zero words, found by a hash that the caller computes from what
// the word stands for. It stays at most half full.
class OpenTable {
public:
    template <typename Matches>
    uint32_t find(uint32_t hash, Matches matches) const {
        if (!capacity_)
            return 0;
        for (uint32_t at = hash & (capacity_ - 1); slots_[at]; at = (at + 1) & (capacity_ - 1)) {
            if (matches(slots_[at]))
                return slots_[at];
        }
        return 0;
    }

    // False when the arena cannot hold a larger table; the table is then as it was.
    template <typename HashOf>
    bool add(uint32_t value, HashOf hashOf) {
        if ((count_ + 1) * 2 > capacity_ && !grow(hashOf))
            return false;
        place(value, hashOf(value));
        count_++;
        return true;
    }

    void clear() {
        cvArenaFree(slots_);
        *this = {};
    }

private:
    void place(uint32_t value, uint32_t hash) {
        uint32_t at = hash & (capacity_ - 1);
        while (slots_[at])
            at = (at + 1) & (capacity_ - 1);
        slots_[at] = value;
    }

    template <typename HashOf>
    bool grow(HashOf hashOf) {
        uint32_t capacity = capacity_ ? capacity_ * 2 : kMinTableCapacity;
        auto* slots = cvArenaNew<uint32_t>(capacity);
        if (!slots)
            return false;
        uint32_t* old = slots_;
        uint32_t oldCapacity = capacity_;
        slots_ = slots;
        capacity_ = capacity;
        for (uint32_t i = 0; i < oldCapacity; i++) {
            if (old[i])
                place(old[i], hashOf(old[i]));
        }
        cvArenaFree(old);
        return true;
    }

    uint32_t* slots_ = nullptr;
    uint32_t capacity_ = 0;
    uint32_t count_ = 0;
};

uint32_t HashOfName(CvSymbolId name) {
    return name * kHashMix;
}

uint32_t HashOfArray(CvTypeWord element, uint32_t dimensions) {
    return element.word * kHashMix ^ dimensions * kDimensionMix;
}

uint32_t HashOfRecord(CvTypeWord record) {
    if (const CvClass* cls = record.asClass().get())
        return HashOfName(cls->nameSymbol());
    const CvArrayClass* array = record.asArrayClass().get();
    return HashOfArray(array->element, array->dimensions);
}

bool IsArrayOf(CvTypeWord record, CvTypeWord element, uint32_t dimensions) {
    const CvArrayClass* array = record.asArrayClass().get();
    return array && array->element == element && array->dimensions == dimensions;
}

bool IsClassNamed(CvTypeWord record, CvSymbolId name) {
    const CvClass* cls = record.asClass().get();
    return cls && cls->nameSymbol() == name;
}

// The record that a Class object mirrors: its "peer", a record or a primitive code.
CvTypeWord MirroredRecord(CvRef<CvObject> classObject) {
    if (!classObject)
        return {};
    return CvTypeWord{classObject->data()[static_cast<uint32_t>(CvClassObjectField::Peer)]};
}

// The record of element i of a loader's loaded table.
CvTypeWord LoadedRecord(const CvClassLoader& loader, int32_t i) {
    auto* elements = reinterpret_cast<CvRef<CvObject>*>(loader.loadedTable->data());
    return MirroredRecord(elements[i]);
}

}  // namespace

// The indexes of one loader: of its class chain by name, of its array-class chain by element and
// dimensions, and of its loaded table by either. Chains are indexed again whenever their head has
// moved; the loaded table only grows, so its new entries are added. A look-up answers what a walk
// from the head, or from the table's first entry, would find first.
struct CvClassIndex {
    const CvClassLoader* loader;
    CvRef<CvClass> indexedClassHead;
    CvRef<CvArrayClass> indexedArrayHead;
    int32_t indexedLoaded;
    OpenTable classes;  // class record offsets
    OpenTable arrays;   // array-class record offsets
    OpenTable loaded;   // loaded-table positions + 1
    bool valid;         // false after a failed allocation: look-ups walk instead
    CvClassIndex* next;
};

namespace {

CvClassIndex* gIndexes;

CvClassIndex** IndexLink(const CvClassLoader& loader) {
    CvClassIndex** link = &gIndexes;
    while (*link && (*link)->loader != &loader)
        link = &(*link)->next;
    return link;
}

// The first of equal keys is kept, as a walk from the head finds it first.
template <typename HashOf, typename Matches>
bool AddFirst(OpenTable& table, uint32_t value, HashOf hashOf, Matches sameKey) {
    return table.find(hashOf(value), sameKey) || table.add(value, hashOf);
}

// Indexes a chain from its head, as IndexChain does when it must start again.
template <typename Record, typename SameKeyAs>
bool IndexWholeChain(OpenTable& table, CvRef<Record>& indexedHead, CvRef<Record> head,
                     SameKeyAs sameKeyAs) {
    table.clear();
    auto hashOf = [](uint32_t offset) { return HashOfRecord(CvTypeWord{offset}); };
    for (Record* r = head.get(); r; r = r->next.get()) {
        if (!AddFirst(table, cvRefOf(r).offset, hashOf, sameKeyAs(*r)))
            return false;
    }
    indexedHead = head;
    return true;
}

// Brings the index of a chain up to its head. Records are pushed at the head, so those before the
// indexed head are the new ones, and only they are added; a chain that no longer reaches the
// indexed head, or a new record whose key the index already holds (the new one comes first in a
// walk), is indexed again from the start. Defining classes one after the other so costs each
// definition its own class, not the whole chain.
template <typename Record, typename SameKeyAs>
bool IndexChain(OpenTable& table, CvRef<Record>& indexedHead, CvRef<Record> head,
                SameKeyAs sameKeyAs) {
    auto hashOf = [](uint32_t offset) { return HashOfRecord(CvTypeWord{offset}); };
    Record* r = head.get();
    for (; r && r != indexedHead.get(); r = r->next.get()) {
        if (table.find(hashOf(cvRefOf(r).offset), sameKeyAs(*r)))
            return IndexWholeChain(table, indexedHead, head, sameKeyAs);
    }
    if (r != indexedHead.get())
        return IndexWholeChain(table, indexedHead, head, sameKeyAs);
    for (r = head.get(); r != indexedHead.get(); r = r->next.get()) {
        if (!AddFirst(table, cvRefOf(r).offset, hashOf, sameKeyAs(*r)))
            return false;
    }
    indexedHead = head;
    return true;
}

bool IndexClasses(CvClassIndex& index, const CvClassLoader& loader) {
    auto sameNameAs = [](const CvClass& c) {
        return [name = c.nameSymbol()](uint32_t offset) {
            return IsClassNamed(CvTypeWord{offset}, name);
        };
    };
    return IndexChain(index.classes, index.indexedClassHead, loader.classes, sameNameAs);
}

bool IndexArrays(CvClassIndex& index, const CvClassLoader& loader) {
    auto sameShapeAs = [](const CvArrayClass& a) {
        return [element = a.element, dimensions = a.dimensions](uint32_t offset) {
            return IsArrayOf(CvTypeWord{offset}, element, dimensions);
        };
    };
    return IndexChain(index.arrays, index.indexedArrayHead, loader.arrayClasses, sameShapeAs);
}

bool IndexLoaded(CvClassIndex& index, const CvClassLoader& loader) {
    auto hashOf = [&](uint32_t position) {
        return HashOfRecord(LoadedRecord(loader, static_cast<int32_t>(position - 1)));
    };
    for (; index.indexedLoaded < loader.loadedCount; index.indexedLoaded++) {
        CvTypeWord record = LoadedRecord(loader, index.indexedLoaded);
        if (!record.isRecord())
            continue;
        auto sameKey = [&](uint32_t position) {
            CvTypeWord other = LoadedRecord(loader, static_cast<int32_t>(position - 1));
            if (const CvClass* cls = record.asClass().get())
                return IsClassNamed(other, cls->nameSymbol());
            const CvArrayClass* array = record.asArrayClass().get();
            return IsArrayOf(other, array->element, array->dimensions);
        };
        uint32_t position = static_cast<uint32_t>(index.indexedLoaded) + 1;
        if (!AddFirst(index.loaded, position, hashOf, sameKey))
            return false;
    }
    return true;
}

// The loader's indexes, brought up to date; null when they cannot be had, and look-ups walk.
CvClassIndex* IndexOf(const CvClassLoader& loader) {
    CvClassIndex** link = IndexLink(loader);
    if (!*link) {
        void* block = cvArenaAlloc(sizeof(CvClassIndex));
        if (!block)
            return nullptr;
        *link = new (block) CvClassIndex{.loader = &loader, .valid = true};
    }
    CvClassIndex& index = **link;
    if (index.valid && index.indexedClassHead != loader.classes)
        index.valid = IndexClasses(index, loader);
    if (index.valid && index.indexedArrayHead != loader.arrayClasses)
        index.valid = IndexArrays(index, loader);
    if (index.valid && index.indexedLoaded != loader.loadedCount)
        index.valid = IndexLoaded(index, loader);
    return index.valid ? &index : nullptr;
}

template <typename Matches>
CvTypeWord FindLoaded(const CvClassLoader& loader, uint32_t hash, Matches matches) {
    if (CvClassIndex* index = IndexOf(loader)) {
        uint32_t position = index->loaded.find(hash, [&](uint32_t p) {
            return matches(LoadedRecord(loader, static_cast<int32_t>(p - 1)));
        });
        return position ? LoadedRecord(loader, static_cast<int32_t>(position - 1)) : CvTypeWord{};
    }
    for (int32_t i = 0; i < loader.loadedCount; i++) {
        CvTypeWord record = LoadedRecord(loader, i);
        if (record.isRecord() && matches(record))
            return record;
    }
    return {};
}

CvClass* ChainClass(const CvClassLoader& loader, CvSymbolId name) {
    auto named = [&](uint32_t offset) { return IsClassNamed(CvTypeWord{offset}, name); };
    if (CvClassIndex* index = IndexOf(loader))
        return CvRef<CvClass>{index->classes.find(HashOfName(name), named)}.get();
    for (CvClass* c = loader.classes.get(); c; c = c->next.get()) {
        if (c->nameSymbol() == name)
            return c;
    }
    return nullptr;
}

CvArrayClass* FindArrayIn(const CvClassLoader& loader, CvTypeWord element, uint32_t dimensions) {
    uint32_t hash = HashOfArray(element, dimensions);
    auto shaped = [&](CvTypeWord record) { return IsArrayOf(record, element, dimensions); };
    CvArrayClass* found = nullptr;
    if (CvClassIndex* index = IndexOf(loader)) {
        found = CvRef<CvArrayClass>{index->arrays.find(hash, [&](uint32_t offset) {
                    return shaped(CvTypeWord{offset});
                })}.get();
    } else {
        for (CvArrayClass* a = loader.arrayClasses.get(); a && !found; a = a->next.get())
            found = shaped(CvTypeWord::of(cvRefOf(a))) ? a : nullptr;
    }
    return found ? found : FindLoaded(loader, hash, shaped).asArrayClass().get();
}

CvArrayClass* FindArray(CvClassLoader* loader, CvTypeWord element, uint32_t dimensions) {
    CvClassLoader* home = cvHomeLoaderOf(element);
    CvClassLoader* first = loader ? loader : home;
    if (!first)
        return nullptr;
    if (CvArrayClass* found = FindArrayIn(*first, element, dimensions))
        return found;
    return home && home != first ? FindArrayIn(*home, element, dimensions) : nullptr;
}

// A class, or a primitive type other than void: no array holds voids, so "[V" names no class.
bool IsArrayElement(CvTypeWord element) {
    return element.isClass() || (element.isPrimitive() && element.code() != CvType::Void);
}

void FreeIndex(CvClassIndex* index) {
    index->classes.clear();
    index->arrays.clear();
    index->loaded.clear();
    index->~CvClassIndex();
    cvArenaFree(index);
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
    auto named = [&](CvTypeWord record) { return IsClassNamed(record, name); };
    return FindLoaded(loader, HashOfName(name), named).asClass().get();
}

CvClass* cvFindClassByName(const CvClassLoader& loader, const char* name) {
    return cvFindClassBySymbol(loader, cvLookupSymbol(name));
}

CvClass* cvFindLoaderClass(const CvClassLoader& loader, const char* name) {
    // Every class name is a symbol, so a text that is none names no class.
    CvSymbolId symbol = cvLookupSymbol(name);
    return symbol == kNoSymbol ? nullptr : ChainClass(loader, symbol);
}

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
        if (name.size() < 2 || name.back() != ';')
            return {};
        name.remove_suffix(1);
        CvClass* cls = cvFindClassBySymbol(loader, cvLookupSymbol(name));
        if (!cls)
            return {};
        element = CvTypeWord::of(cvRefOf(cls));
    } else {
        element = CvTypeWord::of(cvTypeOfDescriptorLetter(*elementText));
        if (!IsArrayElement(element) || elementText[1] != 0 || &loader != cvRomLoader())
            return {};
    }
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
    if (dimensions == 0 || !IsArrayElement(element))
        return nullptr;
    if (CvArrayClass* found = FindArray(loader, element, dimensions))
        return found;
    CvClassLoader* home = cvHomeLoaderOf(element);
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

void cvPushLoaderClass(CvClassLoader& loader, CvClass& cls) {
    cls.next = loader.classes;
    loader.classes = cvRefOf(&cls);
}

void cvForgetClassIndex(const CvClassLoader& loader) {
    CvClassIndex** link = IndexLink(loader);
    if (CvClassIndex* index = *link) {
        *link = index->next;
        FreeIndex(index);
    }
}

void cvForgetAllClassIndexes() {
    while (CvClassIndex* index = gIndexes) {
        gIndexes = index->next;
        FreeIndex(index);
    }
}

void cvFreeClassData(CvClass* cls, bool keepSymbols) {
    if (!cls)
        return;
    const CvCpTag* tags = cls->cpTags.get();
    if (!keepSymbols && tags) {
        for (uint32_t i = 1; i < cls->constantPoolCount && tags[i] != CvCpTag::Empty; i++) {
            if (tags[i] == CvCpTag::Utf8)
                cvReleaseSymbol(cls->cpEntry(i), 1);
        }
    }
    FreeArena(tags);
    FreeArena(cls->cpEntries.get());
    FreeArena(cls->interfaces.get());
    FreeArena(cls->fields.get());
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
    if (cls->has(CvClassAccess::RunTimeRecord))
        cvArenaFree(cls);
}
