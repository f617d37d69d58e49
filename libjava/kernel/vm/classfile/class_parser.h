#pragma once
// The class-file parser: checks the whole file (class_format_check.h), then reads it again into
// a class record of the class model.

#include <cstdint>

#include "libjava/kernel/vm/classes/class_model.h"
#include "libjava/kernel/vm/classfile/class_reader.h"

/// Parses the class file that `reader` reads into `record`, a new zeroed run-time record (access
/// bit RunTimeRecord set) that nobody else sees yet. `expectedName` is the symbol of the name the
/// loader asked for, or kNoSymbol.
///
/// Answers Done with the record in link state Parsed and every field that a class file decides
/// filled in; or the Java error to raise, the record and all it held already freed:
/// ClassFormatError, OutOfMemoryError, VerifyError, or NoClassDefFoundError (a cut file, a bad
/// magic number under an expected name, the wrong name). The checker's message goes only to the
/// trace; the Java error carries none.
[[nodiscard]] CvJavaError cvParseClassFile(CvClass& record, CvClassReader& reader,
                                           CvSymbolId expectedName);

/// cvParseClassFile over `length` bytes at `bytes`.
[[nodiscard]] CvJavaError cvParseClassBuffer(CvClass& record, const uint8_t* bytes, uint32_t length,
                                             CvSymbolId expectedName);

/// The argument words that a descriptor's type takes: 1 for B C F I L S Z [, 2 for D J, else 0.
constexpr uint32_t cvArgWordsOfType(char letter) {
    switch (letter) {
    case 'B':
    case 'C':
    case 'F':
    case 'I':
    case 'L':
    case 'S':
    case 'Z':
    case '[': return 1;
    case 'D':
    case 'J': return 2;
    default: return 0;
    }
}

/// Compares the text of the UTF-8 entry `index` of a class being parsed with `text`, as strcmp.
int cvCpUtf8Equals(const CvClass& record, uint32_t index, const char* text);
