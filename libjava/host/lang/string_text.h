#pragma once
// Reading a java/lang/String's chars in place, whichever form it has: its own char array, or only
// the modified UTF-8 text of its symbol, which is decoded as it is read and never copied whole.
// A reader stays valid until the next request that may collect.

#include <cstdint>

#include "libjava/kernel/vm/classes/class_model.h"
#include "libjava/kernel/vm/heap/heap.h"
#include "libjava/kernel/vm/heap/string_cache.h"

/// A String's fields as the natives read them.
struct CvStringFields {
    CvSymbolId symbol;
    CvObject* chars;  ///< the char array, or null for a String backed by its symbol alone
    int32_t length;
};
CvStringFields cvStringFieldsOf(CvObject& string);
/// The triple that the String services compare.
CvStringText cvStringTextOf(CvObject& string);

/// Reads a String's chars in order from a starting index.
class CvStringReader {
public:
    CvStringReader(CvObject& string, int32_t start);
    /// The next char; 0 past the end.
    char16_t next();
    int32_t index() const { return index_; }

private:
    const char16_t* array_ = nullptr;
    const char* cursor_ = nullptr;
    int32_t index_ = 0;
    int32_t length_ = 0;
};

/// The chars of a char array.
inline char16_t* cvCharArrayData(CvObject& array) {
    return reinterpret_cast<char16_t*>(array.data());
}
/// The bytes of a byte array.
inline int8_t* cvByteArrayData(CvObject& array) {
    return reinterpret_cast<int8_t*>(array.data());
}
/// The length of an array.
inline int32_t cvArrayLength(const CvObject& array) {
    return array.lengthOrLink;
}
