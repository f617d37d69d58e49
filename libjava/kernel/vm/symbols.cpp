#include "libjava/kernel/vm/symbols.h"

#include <cstring>

#include "libjava/kernel/vm/utf8.h"

namespace {

constexpr uint32_t kBucketMask = kSymbolBuckets - 1;
constexpr unsigned kPageShift = 16;
// Page numbers fill the id's high half; the last one would still not make kNoSymbol.
constexpr uint32_t kMaxPages = 0xFFFF;

CvSymbolImage gImage;
CvSymbolTable* gTable;
// Pages by number - 1, so that an id reaches its page at once. Its pages are those of the
// table's own chain.
CvRef<CvSymbolPage>* gPages;
uint32_t gPageCount;
uint32_t gPageCapacity;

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

CvSymbolBlock* BlockOf(CvSymbolId id) {
    if (id < kFirstRunTimeSymbol)
        return nullptr;
    uint32_t pageNumber = id >> kPageShift;
    uint32_t bucket = id & 0xFFFF;
    if (bucket >= kSymbolBuckets || pageNumber > gPageCount)
        return nullptr;
    return gPages[pageNumber - 1]->slots[bucket].get();
}

// Looks through the run-time pages; `firstFree` learns the first page number whose slot of the
// bucket is empty, 0 when none is.
CvSymbolId FindInPages(uint32_t hash, std::string_view text, uint32_t* firstFree) {
    uint32_t bucket = BucketOf(hash);
    for (uint32_t number = 1; number <= gPageCount; number++) {
        CvSymbolBlock* block = gPages[number - 1]->slots[bucket].get();
        if (!block) {
            if (firstFree && *firstFree == 0)
                *firstFree = number;
        } else if (block->hash == hash && SameText(block->text(), text)) {
            return RunTimeId(bucket, number);
        }
    }
    return kNoSymbol;
}

bool GrowPageDirectory() {
    uint32_t capacity = gPageCapacity ? gPageCapacity * 2 : 16;
    auto* pages = cvArenaNew<CvRef<CvSymbolPage>>(capacity);
    if (!pages)
        return false;
    if (gPageCount)
        std::memcpy(pages, gPages, sizeof(*gPages) * gPageCount);
    cvArenaFree(gPages);
    gPages = pages;
    gPageCapacity = capacity;
    return true;
}

// A new empty page linked after the last one; 0 when none can be had.
uint32_t AddPage() {
    if (gPageCount >= kMaxPages)
        return 0;
    if (gPageCount == gPageCapacity && !GrowPageDirectory())
        return 0;
    auto* page = cvArenaNew<CvSymbolPage>();
    if (!page)
        return 0;
    if (gPageCount)
        gPages[gPageCount - 1]->next = cvRefOf(page);
    else
        gTable->firstPage = cvRefOf(page);
    gPages[gPageCount++] = cvRefOf(page);
    return gPageCount;
}

CvSymbolBlock* NewBlock(uint32_t hash, std::string_view text) {
    auto* block = reinterpret_cast<CvSymbolBlock*>(
        cvAllocHeapBlock(CvBlockKind::Symbol,
                         cvSymbolBlockWords(static_cast<uint32_t>(text.size())), true, 0, nullptr));
    if (!block)
        return nullptr;
    block->hash = hash;
    std::memcpy(block->text(), text.data(), text.size());
    return block;
}

}  // namespace

void cvSetSymbolImage(const CvSymbolImage& image) {
    gImage = image;
}

CvJavaError cvInitSymbols() {
    cvFreeSymbols();
    gTable = cvArenaNew<CvSymbolTable>();
    if (!gTable)
        return CvJavaError::OutOfMemoryError;
    if (gImage.symbols)
        gTable->imageSymbols = cvRefOf(gImage.symbols).as<const CvImageSymbol>();
    return CvJavaError::Done;
}

void cvFreeSymbols() {
    for (uint32_t i = 0; i < gPageCount; i++)
        cvArenaFree(gPages[i].get());
    cvArenaFree(gPages);
    cvArenaFree(gTable);
    gPages = nullptr;
    gPageCount = gPageCapacity = 0;
    gTable = nullptr;
}

CvSymbolId cvLookupSymbol(std::string_view text) {
    uint32_t hash;
    if (!gTable || text.size() >= UINT32_MAX || !cvUtf8Hash(text, hash))
        return kNoSymbol;
    CvSymbolId id = FindInImage(hash, text);
    return id != kNoSymbol ? id : FindInPages(hash, text, nullptr);
}

CvSymbolId cvMakeSymbol(std::string_view text) {
    uint32_t hash;
    // A symbol block's size is in 32-bit words; so is the text's length.
    if (!gTable || text.size() >= UINT32_MAX / 2 || !cvUtf8Hash(text, hash))
        return kNoSymbol;
    CvSymbolId id = FindInImage(hash, text);
    if (id != kNoSymbol)
        return id;
    uint32_t pageNumber = 0;
    id = FindInPages(hash, text, &pageNumber);
    if (id == kNoSymbol) {
        if (pageNumber == 0 && (pageNumber = AddPage()) == 0)
            return kNoSymbol;
        CvSymbolBlock* block = NewBlock(hash, text);
        if (!block)
            return kNoSymbol;
        gPages[pageNumber - 1]->slots[BucketOf(hash)] = cvRefOf(block);
        id = RunTimeId(BucketOf(hash), pageNumber);
    }
    BlockOf(id)->useCount++;
    return id;
}

void cvReleaseSymbol(CvSymbolId id, uint32_t uses) {
    if (CvSymbolBlock* block = BlockOf(id))
        block->useCount -= uses;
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
