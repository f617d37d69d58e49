#include "libjava/kernel/vm/classes/symbols.h"

#include <cstring>

#include "libjava/kernel/vm/classes/utf8.h"
#include "libjava/kernel/vm/gc/collector.h"

namespace {

constexpr uint32_t kBucketMask = kSymbolBuckets - 1;
constexpr unsigned kPageShift = 16;
// The low half of a run-time id: its bucket.
constexpr uint32_t kIdBucketMask = 0xFFFF;
// Page numbers fill the id's high half; the last one would still not make kNoSymbol.
constexpr uint32_t kMaxPages = 0xFFFF;
constexpr uint32_t kFirstIndexCapacity = 1024;
constexpr uint32_t kFirstPageDirectoryCapacity = 16;
constexpr uint32_t kHashMix = 0x9E3779B1u;
// An index entry whose symbol has gone: probing goes on past it.
constexpr CvSymbolId kGoneSymbol = kNoSymbol;
constexpr CvSymbolId kEmptyEntry = 0;

CvSymbolImage gImage;
CvSymbolTable* gTable;

// Beside the pages, and never changing which id a text gets:
// - pages by number - 1, so that an id reaches its page at once;
// - for each bucket, the first page that may have its slot free (every page below is full);
// - an open-addressed index of every run-time id by hash, so that a look-up does not walk pages.
struct RunTimeIndex {
    CvRef<CvSymbolPage>* pages;
    uint32_t pageCount;
    uint32_t pageCapacity;
    uint32_t* firstFreePage;  // kSymbolBuckets page numbers
    CvSymbolId* entries;
    uint32_t capacity;  // a power of two
    uint32_t used;      // entries that are not empty, gone ones included
};
RunTimeIndex gIndex;

uint32_t BucketOf(uint32_t hash) {
    return hash & kBucketMask;
}

bool SameText(const char* stored, std::string_view text) {
    return std::strncmp(stored, text.data(), text.size()) == 0 && stored[text.size()] == 0;
}

CvSymbolId FindInImage(uint32_t hash, std::string_view text) {
    // The empty text is id 0 of every image, and of a table that has none.
    if (text.empty())
        return kEmptySymbol;
    if (!gImage.symbols)
        return kNoSymbol;
    uint32_t bucket = BucketOf(hash);
    for (uint32_t id = gImage.bucketStarts[bucket]; id < gImage.bucketStarts[bucket + 1]; id++) {
        const CvImageSymbol& symbol = gImage.symbols[id];
        if (symbol.hash == hash && SameText(symbol.text.get(), text))
            return id;
    }
    return kNoSymbol;
}

CvSymbolId RunTimeId(uint32_t bucket, uint32_t pageNumber) {
    return bucket | (pageNumber << kPageShift);
}

CvRef<CvSymbolBlock>* SlotOf(CvSymbolId id) {
    if (id < kFirstRunTimeSymbol)
        return nullptr;
    uint32_t pageNumber = id >> kPageShift;
    uint32_t bucket = id & kIdBucketMask;
    if (bucket >= kSymbolBuckets || pageNumber > gIndex.pageCount)
        return nullptr;
    return &gIndex.pages[pageNumber - 1]->slots[bucket];
}

CvSymbolBlock* BlockOf(CvSymbolId id) {
    CvRef<CvSymbolBlock>* slot = SlotOf(id);
    return slot ? slot->get() : nullptr;
}

uint32_t ProbeStart(uint32_t hash) {
    return (hash * kHashMix) & (gIndex.capacity - 1);
}

CvSymbolId FindInPages(uint32_t hash, std::string_view text) {
    if (!gIndex.capacity)
        return kNoSymbol;
    for (uint32_t at = ProbeStart(hash); gIndex.entries[at] != kEmptyEntry;
         at = (at + 1) & (gIndex.capacity - 1)) {
        CvSymbolId id = gIndex.entries[at];
        CvSymbolBlock* block = id == kGoneSymbol ? nullptr : BlockOf(id);
        if (block && block->hash == hash && SameText(block->text(), text))
            return id;
    }
    return kNoSymbol;
}

void IndexInsert(CvSymbolId id, uint32_t hash) {
    uint32_t at = ProbeStart(hash);
    while (gIndex.entries[at] != kEmptyEntry && gIndex.entries[at] != kGoneSymbol)
        at = (at + 1) & (gIndex.capacity - 1);
    if (gIndex.entries[at] == kEmptyEntry)
        gIndex.used++;
    gIndex.entries[at] = id;
}

// Entries that name a symbol, gone ones not counted.
uint32_t LiveIndexEntries() {
    uint32_t live = 0;
    for (uint32_t i = 0; i < gIndex.capacity; i++)
        live += gIndex.entries[i] != kEmptyEntry && gIndex.entries[i] != kGoneSymbol;
    return live;
}

// Room for one more entry, keeping the index at most half full; false when memory runs out.
// An index crowded mostly by gone entries is rebuilt at its size, so that symbols that come and
// go, as interned Strings do, cannot grow it without end.
bool ReserveIndexEntry() {
    if ((gIndex.used + 1) * 2 <= gIndex.capacity)
        return true;
    constexpr uint32_t kLiveShareToGrow = 4;
    uint32_t capacity = kFirstIndexCapacity;
    if (gIndex.capacity)
        capacity = (LiveIndexEntries() + 1) * kLiveShareToGrow <= gIndex.capacity
                       ? gIndex.capacity
                       : gIndex.capacity * 2;
    auto* entries = cvArenaNew<CvSymbolId>(capacity);
    if (!entries)
        return false;
    CvSymbolId* old = gIndex.entries;
    uint32_t oldCapacity = gIndex.capacity;
    gIndex.entries = entries;
    gIndex.capacity = capacity;
    gIndex.used = 0;
    for (uint32_t i = 0; i < oldCapacity; i++) {
        CvSymbolId id = old[i];
        if (CvSymbolBlock* block = id == kGoneSymbol ? nullptr : BlockOf(id))
            IndexInsert(id, block->hash);
    }
    cvArenaFree(old);
    return true;
}

bool GrowPageDirectory() {
    uint32_t capacity = gIndex.pageCapacity ? gIndex.pageCapacity * 2 : kFirstPageDirectoryCapacity;
    auto* pages = cvArenaNew<CvRef<CvSymbolPage>>(capacity);
    if (!pages)
        return false;
    if (gIndex.pageCount)
        std::memcpy(pages, gIndex.pages, sizeof(*pages) * gIndex.pageCount);
    cvArenaFree(gIndex.pages);
    gIndex.pages = pages;
    gIndex.pageCapacity = capacity;
    return true;
}

// A new empty page linked after the last one; 0 when none can be had.
uint32_t AddPage() {
    if (gIndex.pageCount >= kMaxPages)
        return 0;
    if (gIndex.pageCount == gIndex.pageCapacity && !GrowPageDirectory())
        return 0;
    auto* page = cvArenaNew<CvSymbolPage>();
    if (!page)
        return 0;
    if (gIndex.pageCount)
        gIndex.pages[gIndex.pageCount - 1]->next = cvRefOf(page);
    else
        gTable->firstPage = cvRefOf(page);
    gIndex.pages[gIndex.pageCount++] = cvRefOf(page);
    return gIndex.pageCount;
}

// The first page whose slot of the bucket is empty, a new page when none is; 0 when out of memory.
uint32_t FreePageFor(uint32_t bucket) {
    for (uint32_t number = gIndex.firstFreePage[bucket]; number <= gIndex.pageCount; number++) {
        if (!gIndex.pages[number - 1]->slots[bucket])
            return number;
    }
    return AddPage();
}

// A heap block for a text of `length` bytes, its text still to be written.
CvSymbolBlock* NewBlock(uint32_t hash, uint64_t length, int32_t rootCount, uint32_t* rootSlots) {
    // The block's size is counted in 32-bit words, and class files hold no longer texts.
    constexpr uint64_t kMaxSymbolBytes = 0x10000000;
    if (length >= kMaxSymbolBytes)
        return nullptr;
    auto* block = reinterpret_cast<CvSymbolBlock*>(
        cvAllocHeapBlock(CvBlockKind::Symbol, cvSymbolBlockWords(static_cast<uint32_t>(length)),
                         true, rootCount, rootSlots));
    if (block)
        block->hash = hash;
    return block;
}

// Finds the text of a block that the caller filled, or enters the block; counts one use.
CvSymbolId Enter(CvSymbolBlock* block, std::string_view text) {
    uint32_t hash = block->hash;
    CvSymbolId id = FindInImage(hash, text);
    if (id != kNoSymbol)
        return id;
    id = FindInPages(hash, text);
    if (id == kNoSymbol) {
        uint32_t bucket = BucketOf(hash);
        uint32_t pageNumber = ReserveIndexEntry() ? FreePageFor(bucket) : 0;
        if (pageNumber == 0)
            return kNoSymbol;
        gIndex.pages[pageNumber - 1]->slots[bucket] = cvRefOf(block);
        gIndex.firstFreePage[bucket] = pageNumber + 1;
        id = RunTimeId(bucket, pageNumber);
        IndexInsert(id, hash);
    }
    BlockOf(id)->useCount++;
    return id;
}

CvObject* ObjectIn(uint32_t slot) {
    return CvRef<CvObject>{slot}.get();
}

// Whether [start, start + count) lies inside an array of `length` elements.
bool InRange(int32_t start, int32_t count, int32_t length) {
    return start >= 0 && count >= 0 && int64_t{start} + count <= length;
}

}  // namespace

void cvSetSymbolImage(const CvSymbolImage& image) {
    gImage = image;
}

CvJavaError cvInitSymbols() {
    cvFreeSymbols();
    gTable = cvArenaNew<CvSymbolTable>();
    gIndex.firstFreePage = cvArenaNew<uint32_t>(kSymbolBuckets);
    if (!gTable || !gIndex.firstFreePage) {
        cvFreeSymbols();
        return CvJavaError::OutOfMemoryError;
    }
    for (uint32_t bucket = 0; bucket < kSymbolBuckets; bucket++)
        gIndex.firstFreePage[bucket] = 1;
    if (gImage.symbols)
        gTable->imageSymbols = cvRefOf(gImage.symbols).as<const CvImageSymbol>();
    return CvJavaError::Done;
}

void cvFreeSymbols() {
    for (uint32_t i = 0; i < gIndex.pageCount; i++)
        cvArenaFree(gIndex.pages[i].get());
    cvArenaFree(gIndex.pages);
    cvArenaFree(gIndex.firstFreePage);
    cvArenaFree(gIndex.entries);
    cvArenaFree(gTable);
    gIndex = {};
    gTable = nullptr;
}

CvSymbolId cvLookupSymbol(std::string_view text) {
    uint32_t hash;
    if (!gTable || !cvUtf8Hash(text, hash))
        return kNoSymbol;
    CvSymbolId id = FindInImage(hash, text);
    return id != kNoSymbol ? id : FindInPages(hash, text);
}

CvSymbolId cvMakeSymbol(std::string_view text) {
    uint32_t hash;
    if (!gTable || !cvUtf8Hash(text, hash))
        return kNoSymbol;
    // A text that exists costs no block.
    CvSymbolId id = FindInImage(hash, text);
    if (id == kNoSymbol && (id = FindInPages(hash, text)) != kNoSymbol)
        BlockOf(id)->useCount++;
    if (id != kNoSymbol)
        return id;
    CvSymbolBlock* block = NewBlock(hash, text.size(), 0, nullptr);
    if (!block)
        return kNoSymbol;
    std::memcpy(block->text(), text.data(), text.size());
    return Enter(block, text);
}

CvSymbolId cvMakeSymbolFromChars(uint32_t* stringAndChars, int32_t start, int32_t count) {
    constexpr int kCharsSlot = 1;
    CvObject* chars = ObjectIn(stringAndChars[kCharsSlot]);
    if (!gTable || !chars || !InRange(start, count, chars->lengthOrLink))
        return kNoSymbol;
    auto charsOf = [&] { return reinterpret_cast<const char16_t*>(chars->data()) + start; };
    uint32_t hash = cvHashChars(charsOf(), count);
    uint64_t length = cvUtf16Utf8Size(charsOf(), count);
    CvSymbolBlock* block = NewBlock(hash, length, 2, stringAndChars);
    if (!block)
        return kNoSymbol;
    chars = ObjectIn(stringAndChars[kCharsSlot]);
    cvUtf16ToUtf8(charsOf(), block->text(), count);
    return Enter(block, {block->text(), static_cast<size_t>(length)});
}

CvSymbolId cvMakeSymbolFromByteArray(uint32_t* bytesSlot, int32_t offset, int32_t length,
                                     uint32_t hash) {
    CvObject* bytes = ObjectIn(*bytesSlot);
    if (!gTable || !bytes || !InRange(offset, length, bytes->lengthOrLink))
        return kNoSymbol;
    CvSymbolBlock* block = NewBlock(hash, static_cast<uint32_t>(length), 1, bytesSlot);
    if (!block)
        return kNoSymbol;
    bytes = ObjectIn(*bytesSlot);
    std::memcpy(block->text(), reinterpret_cast<const char*>(bytes->data()) + offset, length);
    return Enter(block, {block->text(), static_cast<size_t>(length)});
}

void cvClearSymbolSlot(CvSymbolId id) {
    CvRef<CvSymbolBlock>* slot = SlotOf(id);
    if (!slot || !*slot)
        return;
    uint32_t hash = (*slot)->hash;
    for (uint32_t at = ProbeStart(hash); gIndex.entries[at] != kEmptyEntry;
         at = (at + 1) & (gIndex.capacity - 1)) {
        if (gIndex.entries[at] == id) {
            gIndex.entries[at] = kGoneSymbol;
            break;
        }
    }
    *slot = {};
    uint32_t bucket = id & kIdBucketMask;
    uint32_t pageNumber = id >> kPageShift;
    if (pageNumber < gIndex.firstFreePage[bucket])
        gIndex.firstFreePage[bucket] = pageNumber;
}

void cvReleaseSymbol(CvSymbolId id, uint32_t uses) {
    if (CvSymbolBlock* block = BlockOf(id))
        block->useCount -= uses;
}

uint32_t cvSymbolUseCount(CvSymbolId id) {
    CvSymbolBlock* block = BlockOf(id);
    return block ? block->useCount : 0;
}

uint32_t cvSymbolHash(CvSymbolId id) {
    if (id < gImage.count)
        return gImage.symbols[id].hash;
    CvSymbolBlock* block = BlockOf(id);
    return block ? block->hash : 0;
}

const char* cvSymbolText(CvSymbolId id) {
    if (id < gImage.count)
        return gImage.symbols[id].text.get();
    if (id == kEmptySymbol)
        return "";
    CvSymbolBlock* block = BlockOf(id);
    return block ? block->text() : nullptr;
}

uint32_t cvSymbolCharCount(CvSymbolId id) {
    const char* text = cvSymbolText(id);
    return text ? cvUtf8Length(text) : 0;
}

void cvGcKeepUsedSymbols() {
    for (uint32_t page = 0; page < gIndex.pageCount; page++) {
        for (CvRef<CvSymbolBlock>& slot : gIndex.pages[page]->slots) {
            if (slot && slot->useCount != 0)
                cvGcSetMark(reinterpret_cast<CvObject*>(slot.get()));
        }
    }
}

void cvGcMarkSymbol(CvSymbolId id) {
    if (CvSymbolBlock* block = BlockOf(id))
        cvGcSetMark(reinterpret_cast<CvObject*>(block));
}

void cvGcSweepSymbols() {
    constexpr uint32_t kMarks = static_cast<uint32_t>(CvHeaderBit::Marked) |
                                static_cast<uint32_t>(CvHeaderBit::KeptForFinalization);
    for (uint32_t page = 0; page < gIndex.pageCount; page++) {
        for (uint32_t bucket = 0; bucket < kSymbolBuckets; bucket++) {
            CvRef<CvSymbolBlock>& slot = gIndex.pages[page]->slots[bucket];
            if (!slot)
                continue;
            if (slot->header & kMarks)
                slot = CvRef<CvSymbolBlock>{slot->forwarding};
            else
                cvClearSymbolSlot(RunTimeId(bucket, page + 1));
        }
    }
}
