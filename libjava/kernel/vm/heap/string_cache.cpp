#include "libjava/kernel/vm/heap/string_cache.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <string_view>

#include "libjava/kernel/vm/classes/symbols.h"
#include "libjava/kernel/vm/classes/utf8.h"
#include "libjava/kernel/vm/heap/objects.h"
#include "libjava/kernel/vm/memory/allocator.h"

namespace {

constexpr unsigned kPageShift = 16;
constexpr uint32_t kEntryMask = kStringPageEntries - 1;
constexpr uint32_t kEitherMark = static_cast<uint32_t>(CvHeaderBit::Marked) |
                                 static_cast<uint32_t>(CvHeaderBit::KeptForFinalization);

struct CvStringCache {
    CvRef<CvObject>* flat = nullptr;
    uint32_t flatCount = 0;
    CvStringPage* firstPage = nullptr;
};
CvStringCache gCache;

uint32_t& StringWord(CvObject& string, CvStringField field) {
    return cvObjectWord(string, static_cast<uint32_t>(field));
}

CvStringPage* NewPage() {
    void* block = cvMalloc(sizeof(CvStringPage));
    return block ? new (block) CvStringPage{} : nullptr;
}

// The entry of `id`, making the pages up to its own when `grow`; null when it has none.
CvRef<CvObject>* EntryOf(CvSymbolId id, bool grow) {
    if (id < kFirstRunTimeSymbol)
        return id < gCache.flatCount ? &gCache.flat[id] : nullptr;
    if (id == kNoSymbol)
        return nullptr;
    CvStringPage** link = &gCache.firstPage;
    CvStringPage* page = nullptr;
    for (uint32_t number = 1; number <= id >> kPageShift; number++) {
        if (!*link) {
            if (!grow || !(*link = NewPage()))
                return nullptr;
        }
        page = *link;
        link = &page->next;
    }
    return &page->entries[id & kEntryMask];
}

// A String with a new char array of `count` chars, filled by `fill` once both exist (after the
// allocations that may have moved everything); null when the heap is full.
template <typename Fill>
CvObject* NewStringWithChars(CvObject* string, uint32_t count, Fill&& fill) {
    uint32_t root = cvReferenceOf(string);
    CvObject* chars =
        cvAllocArray(CvTypeWord::of(CvType::Char), static_cast<int32_t>(count), true, 1, &root);
    if (!chars)
        return nullptr;
    string = cvObjectAt(root);
    StringWord(*string, CvStringField::Value) = cvReferenceOf(chars);
    StringWord(*string, CvStringField::Length) = count;
    fill(reinterpret_cast<char16_t*>(chars->data()));
    return string;
}

CvObject* NewBareString() {
    CvClass* stringClass = cvHeapClasses().stringClass;
    return stringClass ? cvAllocObject(stringClass, true, 0, nullptr) : nullptr;
}

// Reads the chars of one side of a comparison in order.
struct CharReader {
    const char16_t* array = nullptr;
    const char* cursor = nullptr;
    uint32_t index = 0;

    explicit CharReader(const CvStringText& text) {
        if (text.chars)
            array = reinterpret_cast<const char16_t*>(text.chars->data());
        else
            cursor = cvSymbolText(text.symbol);
    }
    char16_t next() {
        if (array)
            return array[index++];
        return cursor ? cvUtf8NextChar(cursor) : 0;
    }
};

}  // namespace

CvJavaError cvInitStringCache() {
    cvFreeStringCache();
    uint32_t count = cvRomSymbolCount();
    auto* flat = static_cast<CvRef<CvObject>*>(
        cvMalloc(static_cast<int32_t>(count * sizeof(CvRef<CvObject>))));
    if (!flat)
        return CvJavaError::OutOfMemoryError;
    std::fill(flat, flat + count, CvRef<CvObject>{});
    gCache.flat = flat;
    gCache.flatCount = count;
    return CvJavaError::Done;
}

void cvFreeStringCache() {
    for (CvStringPage* page = gCache.firstPage; page;) {
        CvStringPage* next = page->next;
        cvFree(page);
        page = next;
    }
    cvFree(gCache.flat);
    gCache = {};
}

CvObject* cvStringCacheGetOrCreate(CvSymbolId id, CvObject* given, bool mayCollect, bool& created) {
    created = false;
    CvRef<CvObject>* entry = EntryOf(id, true);
    if (!entry)
        return nullptr;
    if (CvObject* cached = entry->get())
        return cached;
    CvObject* string = given;
    if (!string) {
        CvClass* stringClass = cvHeapClasses().stringClass;
        string = stringClass ? cvAllocObject(stringClass, mayCollect, 0, nullptr) : nullptr;
        if (!string)
            return nullptr;
    }
    created = true;
    *entry = cvRefOf(string);
    return string;
}

CvObject* cvStringCacheInsert(CvSymbolId id, CvObject* string) {
    CvRef<CvObject>* entry = EntryOf(id, false);
    if (!entry)
        return nullptr;
    if (!*entry)
        *entry = cvRefOf(string);
    return entry->get();
}

CvObject* cvStringCacheFind(CvSymbolId id) {
    CvRef<CvObject>* entry = EntryOf(id, false);
    return entry ? entry->get() : nullptr;
}

void cvGcSweepStringCache() {
    auto sweep = [](CvRef<CvObject>& entry) {
        if (CvObject* string = entry.get())
            entry.offset = (string->header & kEitherMark) ? string->forwarding : 0;
    };
    for (uint32_t i = 0; i < gCache.flatCount; i++)
        sweep(gCache.flat[i]);
    for (CvStringPage* page = gCache.firstPage; page; page = page->next) {
        for (CvRef<CvObject>& entry : page->entries)
            sweep(entry);
    }
}

CvObject* cvNewStringUTF(const char* text) {
    std::string_view bytes{text};
    uint32_t count = cvUtf8Length(bytes);
    CvObject* string = NewBareString();
    if (!string)
        return nullptr;
    string = NewStringWithChars(string, count,
                                [&](char16_t* chars) { cvUtf8ToUtf16(bytes, chars, count); });
    if (!string)
        return nullptr;
    CvObject& chars = *cvObjectAt(StringWord(*string, CvStringField::Value));
    StringWord(*string, CvStringField::HashCode) =
        cvHashChars(reinterpret_cast<char16_t*>(chars.data()), count);
    StringWord(*string, CvStringField::HashCodeValid) = 1;
    return string;
}

CvObject* cvInternSymbolString(CvSymbolId id) {
    if (id == kNoSymbol)
        return nullptr;
    bool created = false;
    CvObject* string = cvStringCacheGetOrCreate(id, nullptr, true, created);
    if (!string || !created)
        return string;
    uint32_t count = cvSymbolCharCount(id);
    CvObject* complete = NewStringWithChars(string, count, [&](char16_t* chars) {
        // A run-time text lies in a heap block: read it only after the allocation.
        cvUtf8ToUtf16(cvSymbolText(id), chars, count);
    });
    if (!complete) {
        if (CvRef<CvObject>* entry = EntryOf(id, false))
            *entry = {};
        return nullptr;
    }
    StringWord(*complete, CvStringField::Peer) = id;
    return complete;
}

CvObject* cvNewStringFromSymbolBytes(CvSymbolId id, uint32_t offset, uint32_t length) {
    const char* text = cvSymbolText(id);
    if (!text)
        return nullptr;
    size_t textLength = std::strlen(text);
    if (offset > textLength || length > textLength - offset)
        return nullptr;
    uint32_t count = cvUtf8Length({text + offset, length});
    CvObject* string = NewBareString();
    if (!string)
        return nullptr;
    return NewStringWithChars(string, count, [&](char16_t* chars) {
        cvUtf8ToUtf16({cvSymbolText(id) + offset, length}, chars, count);
    });
}

CvSymbolId cvInternString(uint32_t* stringSlot) {
    CvObject* string = cvObjectAt(*stringSlot);
    if (CvSymbolId peer = StringWord(*string, CvStringField::Peer))
        return peer;
    uint32_t slots[2] = {*stringSlot, StringWord(*string, CvStringField::Value)};
    CvSymbolId id = cvMakeSymbolFromChars(
        slots, 0, static_cast<int32_t>(StringWord(*string, CvStringField::Length)));
    *stringSlot = slots[0];
    if (id == kNoSymbol)
        return kNoSymbol;
    string = cvObjectAt(*stringSlot);
    bool created = false;
    (void)cvStringCacheGetOrCreate(id, string, false, created);
    StringWord(*string, CvStringField::Peer) = id;
    // The String's peer keeps the symbol alive from now on.
    cvReleaseSymbol(id, 1);
    return id;
}

int32_t cvCompareStrings(const CvStringText& a, const CvStringText& b) {
    if (a.symbol && a.symbol == b.symbol)
        return 0;
    CharReader left{a};
    CharReader right{b};
    int32_t common = a.length < b.length ? a.length : b.length;
    for (int32_t i = 0; i < common; i++) {
        char16_t x = left.next();
        char16_t y = right.next();
        if (x != y)
            return int32_t{x} - int32_t{y};
    }
    return a.length - b.length;
}

int32_t cvStringLength(CvObject& string) {
    return static_cast<int32_t>(StringWord(string, CvStringField::Length));
}

uint32_t cvCopyStringChars(CvObject& string, char16_t* out, uint32_t count) {
    uint32_t length = static_cast<uint32_t>(cvStringLength(string));
    if (count > length)
        count = length;
    if (CvObject* chars = cvObjectAt(StringWord(string, CvStringField::Value))) {
        uint32_t held = static_cast<uint32_t>(chars->lengthOrLink);
        if (count > held)
            count = held;
        std::memcpy(out, chars->data(), size_t{count} * sizeof(char16_t));
        return count;
    }
    const char* cursor = cvSymbolText(StringWord(string, CvStringField::Peer));
    if (!cursor)
        return 0;
    for (uint32_t i = 0; i < count; i++)
        out[i] = cvUtf8NextChar(cursor);
    return count;
}
