#pragma once
// Java text as the browser takes it: each char reduced to its low 8 bits, followed by a NUL, in a
// block of cvMalloc that is freed with its owner. Narrowing must not make the request say what the
// applet could not write: U+010D becomes CR and U+0100 NUL, and a host of wide chars becomes
// another host. So control chars are refused after narrowing, and so are a URL whose wide chars
// would narrow into its delimiters and a host that narrowing changes.

#include <cstdint>
#include <memory>

#include "libjava/kernel/vm/heap/heap.h"
#include "libjava/kernel/vm/memory/allocator.h"

/// What the text is for, which decides what it may hold.
enum class CvHostTextUse : uint8_t {
    Url,          ///< no control chars or made delimiters; the host only chars up to U+00FF
    HeaderField,  ///< "Name: value", no control chars but the tab that a value may hold
};

enum class CvHostTextResult : uint8_t {
    Ok,
    NoText,       ///< the String was null
    OutOfMemory,  ///< the buffer could not be had
    Refused,      ///< a char that narrowing would turn into another meaning
};

struct CvMallocFree {
    void operator()(char* block) const { cvFree(block); }
};

/// The narrowed text and its length without the NUL.
struct CvHostText {
    std::unique_ptr<char, CvMallocFree> bytes;
    int32_t length = 0;

    const char* get() const { return bytes.get(); }
};

/// Narrows `string` (null allowed) into `text` for `use`.
[[nodiscard]] CvHostTextResult cvNarrowString(CvObject* string, CvHostTextUse use,
                                              CvHostText& text);
