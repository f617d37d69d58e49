// What the cascade remembers in each element of the document tree.
#pragma once

#include <cstdint>

#include "base/flags.h"

enum class PseudoClass : uint8_t {
    Link = 1 << 1,
    Visited = 1 << 2,
    Hover = 1 << 3,
    Active = 1 << 4,
    Focus = 1 << 5,
};

/// All zero in a new element; only the cascade touches it.
struct ElementStyleState {
    /// A Bloom filter of the tags, ids and classes of the element and its ancestors.
    uint64_t lineage = 0;
    /// The version of the style sheet that `lineage` was made for.
    uint32_t sheetVersion = 0;
    /// The state in which the element was last styled.
    Flags<PseudoClass> pseudoClasses{};
};
