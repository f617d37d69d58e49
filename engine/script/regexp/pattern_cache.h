// Compiled patterns shared between the RegExp objects of one source and the same flags.
//
// A compiled pattern never changes once its flags are set, and pages build the same patterns
// again and again (a colouring script makes hundreds from a few dozen sources), so each object
// holds a counted reference to one program rather than a copy of its own. The state of a match,
// such as "lastIndex", belongs to the object and to the matcher, never to the program.
#pragma once

#include <cstdint>
#include <string_view>

#include "base/charset/charset.h"
#include "base/containers/vector.h"
#include "script/regexp/regexp.h"

/// The most sources that the cache remembers, and the most memory that their programs may take
/// (counted as if no object shared them); the source used least recently gives way.
inline constexpr size_t kJsPatternCacheSize = 256;
inline constexpr size_t kJsPatternCacheBytes = size_t{1} << 20;

struct JsPatternCacheEntry {
    TVector<char> source;
    JsRegExpFlags flags;
    Charset charset = Charset::Latin1;
    uint64_t lastUse = 0;
    size_t bytes = 0;             ///< Of the program and the source.
    TJsRegExp* regexp = nullptr;  ///< One of its references; null in an empty slot.
};

/// Owned by the runtime, and emptied with its objects.
struct TJsPatternCache {
    /// Slots of the hints, each the entry plus one that a source of that hash was last found in,
    /// or 0; a hint is only where to look first.
    static constexpr size_t kHintSlots = 512;

    TVector<JsPatternCacheEntry> entries;
    uint64_t uses = 0;
    size_t bytes = 0;
    uint16_t hints[kHintSlots] = {};
};

/// Another reference to the program compiled for that source, flags and charset; null when none
/// is kept.
[[nodiscard]] TJsRegExp* TJsPatternCache_Find(TJsPatternCache& cache, std::string_view source,
                                              JsRegExpFlags flags, Charset charset);
/// Keeps a reference to `regexp`, whose flags are final, as compiled from `source`. Without
/// memory it keeps nothing, which costs only a later compile.
void TJsPatternCache_Keep(TJsPatternCache& cache, std::string_view source, TJsRegExp& regexp);
/// Releases every reference that the cache holds.
void TJsPatternCache_Clear(TJsPatternCache& cache);
