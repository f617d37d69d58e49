#include "script/regexp/pattern_cache.h"

#include "script/regexp/program.h"

namespace {

// Sources of the same length are compared byte by byte, which costs less than hashing the long
// sources that pages build and rules most of them out in their first bytes.
bool SameKey(const JsPatternCacheEntry& entry, std::string_view source, JsRegExpFlags flags,
             Charset charset) {
    return entry.regexp && entry.source.size() == source.size() && entry.flags == flags &&
           entry.charset == charset &&
           std::string_view{entry.source.data(), entry.source.size()} == source;
}

template <typename T>
size_t BytesOf(const TVector<T>& vector) {
    return vector.capacity() * sizeof(T);
}

size_t BytesOf(const TJsRegExp& regexp) {
    // A program not yet made is counted by its tree, which takes about as much room.
    return sizeof(TJsRegExp) + BytesOf(regexp.bytes) + BytesOf(regexp.ranges) +
           BytesOf(regexp.classes) + BytesOf(regexp.nodes) + BytesOf(regexp.prefilter) +
           BytesOf(regexp.program) + BytesOf(regexp.repeats);
}

void Release(TJsPatternCache& cache, JsPatternCacheEntry& entry) {
    TJsRegExp_Free(std::exchange(entry.regexp, nullptr));
    entry.source.reset();
    cache.bytes -= std::exchange(entry.bytes, 0);
    entry.lastUse = 0;
}

/// Null when the cache keeps nothing.
JsPatternCacheEntry* LeastRecentlyUsed(TJsPatternCache& cache) {
    JsPatternCacheEntry* oldest = nullptr;
    for (JsPatternCacheEntry& entry : cache.entries) {
        if (entry.regexp && (!oldest || entry.lastUse < oldest->lastUse))
            oldest = &entry;
    }
    return oldest;
}

/// The slot for a new source: an empty one, a fresh one while there is room, else the least
/// recently used.
JsPatternCacheEntry* FreeSlot(TJsPatternCache& cache) {
    for (JsPatternCacheEntry& entry : cache.entries) {
        if (!entry.regexp)
            return &entry;
    }
    if (cache.entries.size() < kJsPatternCacheSize)
        return cache.entries.push({}) ? &cache.entries.back() : nullptr;
    JsPatternCacheEntry* oldest = LeastRecentlyUsed(cache);
    Release(cache, *oldest);
    return oldest;
}

}  // namespace

TJsRegExp* TJsPatternCache_Find(TJsPatternCache& cache, std::string_view source,
                                JsRegExpFlags flags, Charset charset) {
    for (JsPatternCacheEntry& entry : cache.entries) {
        if (SameKey(entry, source, flags, charset)) {
            entry.lastUse = ++cache.uses;
            return TJsRegExp_Share(*entry.regexp);
        }
    }
    return nullptr;
}

void TJsPatternCache_Keep(TJsPatternCache& cache, std::string_view source, TJsRegExp& regexp) {
    const size_t bytes = BytesOf(regexp) + source.size();
    if (bytes > kJsPatternCacheBytes)
        return;
    while (cache.bytes + bytes > kJsPatternCacheBytes)
        Release(cache, *LeastRecentlyUsed(cache));
    JsPatternCacheEntry* slot = FreeSlot(cache);
    if (!slot || !slot->source.append(std::span{source.data(), source.size()}))
        return;
    slot->flags = regexp.flags;
    slot->charset = regexp.charset;
    slot->lastUse = ++cache.uses;
    slot->bytes = bytes;
    slot->regexp = TJsRegExp_Share(regexp);
    cache.bytes += bytes;
}

void TJsPatternCache_Clear(TJsPatternCache& cache) {
    for (JsPatternCacheEntry& entry : cache.entries)
        Release(cache, entry);
    cache.entries.reset();
    cache.uses = 0;
}
