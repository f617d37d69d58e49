#pragma once
// The symbol table: every name, descriptor and String text of the virtual machine, entered once
// and known by a 32-bit id (CvSymbolId, class_model.h).
//
// Its read-only part is the image's: a symbol array grouped by bucket (hash & 0x3ff) and a
// 1025-entry index of where each bucket starts. Its run-time part holds texts met later, in
// symbol blocks on the Java heap, reached through pages of one slot per bucket: page k (from 1)
// holds at most one symbol of each bucket b, whose id is b | (k << 16).

#include <cstdint>
#include <string_view>

#include "libjava/kernel/vm/classes/class_model.h"
#include "libjava/kernel/vm/heap/heap.h"

/// Buckets of both parts; a symbol's bucket is its hash & (kSymbolBuckets - 1).
inline constexpr uint32_t kSymbolBuckets = 1024;
/// Ids from this up are run-time symbols.
inline constexpr CvSymbolId kFirstRunTimeSymbol = 0x10000;
/// The id of the empty text, in the image as in class files.
inline constexpr CvSymbolId kEmptySymbol = 0;

/// The image's part of the table, as the image lays it out.
struct CvSymbolImage {
    const CvImageSymbol* symbols;
    uint32_t count;
    /// kSymbolBuckets + 1 ids: bucket b holds ids from bucketStarts[b] up to bucketStarts[b + 1].
    const uint16_t* bucketStarts;
};

/// A run-time symbol: a heap block of kind Symbol whose NUL-terminated text follows this record.
/// It lives while its use count is not 0 or a String names it (the collector's hooks).
struct CvSymbolBlock {
    uint32_t header;
    uint32_t sizeWords;
    uint32_t forwarding;
    uint32_t hash;
    uint32_t useCount;

    char* text() { return reinterpret_cast<char*>(this + 1); }
};
static_assert(sizeof(CvSymbolBlock) == 20);

/// A page of the run-time part: one slot per bucket.
struct CvSymbolPage {
    CvRef<CvSymbolPage> next;
    CvRef<CvSymbolBlock> slots[kSymbolBuckets];
};

/// The table's header record.
struct CvSymbolTable {
    CvRef<CvSymbolPage> firstPage;
    CvRef<const CvImageSymbol> imageSymbols;
    uint32_t cleared;
};

/// The words of a symbol block holding a text of `length` bytes and its NUL.
constexpr uint32_t cvSymbolBlockWords(uint32_t length) {
    return (length + 4) / 4 + 5;
}

/// Hands the table the image's part; set-up does this before cvInitSymbols. Without it the image
/// part is empty.
void cvSetSymbolImage(const CvSymbolImage& image);

/// Makes the table's header over the image's part. Answers Done or OutOfMemoryError.
[[nodiscard]] CvJavaError cvInitSymbols();
/// Frees the header and every page; the symbol blocks go with the heap.
void cvFreeSymbols();

/// The id of an existing text, entering nothing; kNoSymbol when the text is unknown or not valid
/// modified UTF-8.
CvSymbolId cvLookupSymbol(std::string_view text);
/// The id of a text, entered when new, with its use count raised by one (image symbols are not
/// counted); kNoSymbol when the text is not valid modified UTF-8 or memory runs out.
CvSymbolId cvMakeSymbol(std::string_view text);
/// The same for `count` chars of a Java char array from `start`. `stringAndChars` are two slots
/// that the collector keeps and updates, holding a String and its char array; the array is read
/// again after the block is allocated. kNoSymbol also for a range outside the array.
CvSymbolId cvMakeSymbolFromChars(uint32_t* stringAndChars, int32_t start, int32_t count);
/// The same for `length` bytes of a Java byte array from `offset`, whose hash the caller has
/// computed; `bytesSlot` holds the array and is kept and updated by the collector.
CvSymbolId cvMakeSymbolFromByteArray(uint32_t* bytesSlot, int32_t offset, int32_t length,
                                     uint32_t hash);
/// Lowers the use count of a run-time symbol by `uses`; image ids are ignored.
void cvReleaseSymbol(CvSymbolId id, uint32_t uses);
/// The uses counted on a run-time symbol; 0 for an image symbol.
uint32_t cvSymbolUseCount(CvSymbolId id);
/// Ends a run-time symbol: its page slot is cleared, and its id may later go to another text of
/// its bucket. The collector's sweep ends symbols through it, which keeps the look-up index true.
void cvClearSymbolSlot(CvSymbolId id);

/// The hash of a symbol; 0 for an id that names none.
uint32_t cvSymbolHash(CvSymbolId id);
/// The NUL-terminated text of a symbol, or null for an id that names none. A run-time text lies
/// in a heap block and moves with a collection.
const char* cvSymbolText(CvSymbolId id);
/// The UTF-16 chars of a symbol's text.
uint32_t cvSymbolCharCount(CvSymbolId id);

// The collector's hooks (gc/collector.h), in the order a collection calls them.

/// Before marking: every run-time symbol whose use count is not 0 gets the reachable mark.
void cvGcKeepUsedSymbols();
/// While marking: the block of a run-time symbol that a reached String names gets the mark.
void cvGcMarkSymbol(CvSymbolId id);
/// After the new addresses are known: slots of marked blocks take the new addresses; the symbols
/// of unmarked ones end.
void cvGcSweepSymbols();
