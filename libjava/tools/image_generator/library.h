#pragma once
// The class library as the generator holds it: every class file of the compiled library parsed
// into a class record of the library's loader, in the order of the image's class chain.

#include <string>
#include <vector>

#include "libjava/kernel/vm/class_model.h"
#include "libjava/kernel/vm/class_source.h"

/// The largest library that an image can hold: Class slots are signed 16-bit numbers.
inline constexpr size_t kMaxImageClasses = 32767;

struct Library {
    /// Finds classes for the verifier among the library's own; first, as CvClassSource asks.
    CvClassSource source;
    /// Chain order: java/lang/ClassLoader first, then the others by name.
    std::vector<CvClass*> classes;
    /// In chain order, once linking has made them all.
    std::vector<CvArrayClass*> arrayClasses;
};

/// Sets up the parts of the virtual machine that the generator runs: the arena, a heap for the
/// symbols met while parsing, and the symbol table.
void StartVirtualMachine();

/// Reads and parses every class file below `folder` into `library`, on the library's loader's
/// chain in chain order; a file that does not parse ends the generation.
void ReadLibrary(const std::string& folder, Library& library);

/// The text of a symbol.
std::string SymbolText(CvSymbolId id);
/// The name of a class record, slash form.
std::string ClassName(const CvClass& cls);
/// The text of a UTF-8 entry of a class's pool.
std::string Utf8Text(const CvClass& cls, uint32_t index);
