#include "script/regexp/pattern_cache.h"

#include <algorithm>
#include <iterator>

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

static_assert(kJsPatternCacheSize < UINT16_MAX, "a hint names an entry in 16 bits");

/// From the length and a few bytes, which tell most sources apart without reading them whole.
size_t HintSlot(std::string_view source, JsRegExpFlags flags, Charset charset) {
    constexpr uint64_t kOddMultiplier = 0x9E3779B97F4A7C15;
    constexpr int kFoldShift = 29;
    constexpr int kFlagsShift = 8;  ///< The flags lie below the length.
    uint64_t hash =
        (uint64_t{source.size()} << kFlagsShift | flags.bits()) ^ static_cast<uint64_t>(charset);
    if (!source.empty()) {
        for (const char byte : {source.front(), source[source.size() / 2], source.back()})
            hash = (hash ^ static_cast<uint8_t>(byte)) * kOddMultiplier;
    }
    return static_cast<size_t>(hash ^ (hash >> kFoldShift)) % TJsPatternCache::kHintSlots;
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
    uint16_t& hint = cache.hints[HintSlot(source, flags, charset)];
    JsPatternCacheEntry* found = hint != 0 && hint <= cache.entries.size() &&
                                         SameKey(cache.entries[hint - 1u], source, flags, charset)
                                     ? &cache.entries[hint - 1u]
                                     : nullptr;
    for (size_t i = 0; !found && i < cache.entries.size(); ++i) {
        if (SameKey(cache.entries[i], source, flags, charset)) {
            found = &cache.entries[i];
            hint = static_cast<uint16_t>(i + 1);
        }
    }
    if (!found)
        return nullptr;
    found->lastUse = ++cache.uses;
    return TJsRegExp_Share(*found->regexp);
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
    cache.hints[HintSlot(source, regexp.flags, regexp.charset)] =
        static_cast<uint16_t>(slot - cache.entries.begin() + 1);
}

void TJsPatternCache_Clear(TJsPatternCache& cache) {
    for (JsPatternCacheEntry& entry : cache.entries)
        Release(cache, entry);
    cache.entries.reset();
    cache.uses = 0;
    std::fill(std::begin(cache.hints), std::end(cache.hints), uint16_t{0});
}
