#pragma once
// The String cache: for each symbol id, the one java/lang/String that stands for its text, so that
// String constants and String.intern share objects. Ids of the image index a flat table; run-time
// ids (page << 16 | bucket) index pages shaped like the symbol table's. The cache is weak: a
// collection drops a String that nothing else reached.
//
// Beside it, the services that make Strings from modified UTF-8 and from symbols, intern them and
// compare them.

#include <cstdint>

#include "libjava/kernel/vm/classes/class_model.h"

/// Entries of one page of run-time ids.
inline constexpr uint32_t kStringPageEntries = 1024;

/// A page of the cache's run-time part, from cvMalloc.
struct CvStringPage {
    CvStringPage* next;
    CvRef<CvObject> entries[kStringPageEntries];
    uint32_t spare;
};

/// Makes the flat table (cvRomSymbolCount entries) and the page chain's head. Done or
/// OutOfMemoryError.
[[nodiscard]] CvJavaError cvInitStringCache();
/// Frees the table, the head and every page.
void cvFreeStringCache();

/// The String cached for `id`, or when none: `given`, or when that is null a new empty String
/// (which may collect as `mayCollect` says). `created` tells whether the entry was filled now.
/// Null when the heap is full, a page cannot be made or the id names no entry.
[[nodiscard]] CvObject* cvStringCacheGetOrCreate(CvSymbolId id, CvObject* given, bool mayCollect,
                                                 bool& created);
/// The String cached for `id`: the cached one, else `string`, which is entered. Null when the
/// id's page does not exist.
CvObject* cvStringCacheInsert(CvSymbolId id, CvObject* string);
/// The String cached for `id` without entering anything; null when none.
CvObject* cvStringCacheFind(CvSymbolId id);

/// The collector's update step: entries whose String was reached take its new address, the rest
/// are cleared.
void cvGcSweepStringCache();

/// A new String of a NUL-terminated modified UTF-8 text with its hash computed; peer 0. Null when
/// the heap is full.
[[nodiscard]] CvObject* cvNewStringUTF(const char* text);
/// The cached String of a symbol, made complete (peer, value, length) and cached when new; null
/// for kNoSymbol or when the heap is full, which leaves nothing cached.
[[nodiscard]] CvObject* cvInternSymbolString(CvSymbolId id);
/// A new String of the chars encoded in bytes [offset, offset + length) of a symbol's text; null
/// when the range is not inside the text or the heap is full.
[[nodiscard]] CvObject* cvNewStringFromSymbolBytes(CvSymbolId id, uint32_t offset, uint32_t length);
/// The symbol of the String in `*stringSlot` (kept and updated across collections), entering its
/// text and caching the String when it has none yet. kNoSymbol when memory runs out.
CvSymbolId cvInternString(uint32_t* stringSlot);

/// One side of a comparison: a symbol id (0 when none), a char array or null, and a length.
struct CvStringText {
    CvSymbolId symbol;
    CvObject* chars;
    int32_t length;
};
/// String.compareTo: the difference of the first differing chars, else of the lengths.
int32_t cvCompareStrings(const CvStringText& a, const CvStringText& b);

/// The chars of a String, whether it holds a char array or only a symbol: copies at most `count`
/// of them to `out` and answers how many it copied. Every native that reads a String uses it.
uint32_t cvCopyStringChars(CvObject& string, char16_t* out, uint32_t count);
/// The length of a String in chars.
int32_t cvStringLength(CvObject& string);
