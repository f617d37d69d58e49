#pragma once
// The texts that the linking steps read from a class record's constant pool.

#include <cstdint>
#include <string_view>

#include "libjava/kernel/vm/classes/class_model.h"
#include "libjava/kernel/vm/classes/symbols.h"

/// The text of UTF-8 entry `index`; empty for an index that names no UTF-8 entry. A run-time
/// symbol's text moves with a collection: copy it before anything that may allocate on the heap.
inline std::string_view cvPoolText(const CvClass& cls, uint32_t index) {
    if (index == 0 || index >= cls.constantPoolCount || cls.cpTag(index) != CvCpTag::Utf8)
        return {};
    const char* text = cvSymbolText(cls.cpEntry(index));
    return text ? std::string_view{text} : std::string_view{};
}

/// The class's name in slash form.
inline std::string_view cvClassNameText(const CvClass& cls) {
    return cvPoolText(cls, cls.nameIndex);
}

/// The symbol of UTF-8 entry `index`, or kNoSymbol.
inline CvSymbolId cvPoolSymbol(const CvClass& cls, uint32_t index) {
    if (index == 0 || index >= cls.constantPoolCount || cls.cpTag(index) != CvCpTag::Utf8)
        return kNoSymbol;
    return cls.cpEntry(index);
}
