#include "script/regexp/pattern_cache.h"

#include "base/str.h"
#include "script/regexp/program.h"

namespace {

bool SameKey(const JsPatternCacheEntry& entry, uint32_t hash, std::string_view source,
             JsRegExpFlags flags, Charset charset) {
    return entry.regexp && entry.hash == hash && entry.flags == flags && entry.charset == charset &&
           std::string_view{entry.source.data(), entry.source.size()} == source;
}

void Release(JsPatternCacheEntry& entry) {
    TJsRegExp_Free(std::exchange(entry.regexp, nullptr));
    entry.source.reset();
}

/// The slot for a new source: a fresh one while there is room, else the least recently used.
JsPatternCacheEntry* FreeSlot(TJsPatternCache& cache) {
    if (cache.entries.size() < kJsPatternCacheSize)
        return cache.entries.push({}) ? &cache.entries.back() : nullptr;
    JsPatternCacheEntry* oldest = &cache.entries.front();
    for (JsPatternCacheEntry& entry : cache.entries) {
        if (entry.lastUse < oldest->lastUse)
            oldest = &entry;
    }
    Release(*oldest);
    return oldest;
}

}  // namespace

TJsRegExp* TJsPatternCache_Find(TJsPatternCache& cache, std::string_view source,
                                JsRegExpFlags flags, Charset charset) {
    const uint32_t hash = TStr_Hash(source);
    for (JsPatternCacheEntry& entry : cache.entries) {
        if (SameKey(entry, hash, source, flags, charset)) {
            entry.lastUse = ++cache.uses;
            return TJsRegExp_Share(*entry.regexp);
        }
    }
    return nullptr;
}

void TJsPatternCache_Keep(TJsPatternCache& cache, std::string_view source, TJsRegExp& regexp) {
    JsPatternCacheEntry* slot = FreeSlot(cache);
    if (!slot)
        return;
    if (!slot->source.append(std::span{source.data(), source.size()})) {
        // A slot without a program matches nothing, and the next source takes it.
        slot->lastUse = 0;
        return;
    }
    slot->flags = regexp.flags;
    slot->charset = regexp.charset;
    slot->hash = TStr_Hash(source);
    slot->lastUse = ++cache.uses;
    slot->regexp = TJsRegExp_Share(regexp);
}

void TJsPatternCache_Clear(TJsPatternCache& cache) {
    for (JsPatternCacheEntry& entry : cache.entries)
        Release(entry);
    cache.entries.reset();
    cache.uses = 0;
}
