#pragma once
// The class library as the generator holds it: every class file of the compiled library defined
// into the library's own loader through a loader that runs no Java, as the image will hold them.

#include <string>
#include <vector>

#include "libjava/kernel/vm/classes/class_model.h"
#include "libjava/kernel/vm/link/direct_loader.h"

/// The largest library that an image can hold: Class slots are signed 16-bit numbers.
inline constexpr size_t kMaxImageClasses = 32767;

struct Library {
    /// Defines, links and prepares the classes, and finds them for the verifier and the
    /// resolution of the pools.
    CvDirectLoader loader;
    /// Chain order: java/lang/ClassLoader first, then the others by name.
    std::vector<CvClass*> classes;
    /// In chain order, once the library has made them all.
    std::vector<CvArrayClass*> arrayClasses;
};

/// Sets up the parts of the virtual machine that the generator runs: the arena, a heap for the
/// symbols met while parsing, and the symbol table.
void StartVirtualMachine();

/// Defines every class file below `folder` into `library`'s loader, the library's loader record,
/// and puts them on its chain in chain order; a file that cannot be defined ends the generation.
void ReadLibrary(const std::string& folder, Library& library);

/// The text of a symbol.
std::string SymbolText(CvSymbolId id);
/// The name of a class record, slash form.
std::string ClassName(const CvClass& cls);
/// The text of a UTF-8 entry of a class's pool.
std::string Utf8Text(const CvClass& cls, uint32_t index);
/// "NAME: what", with the Java error's class and its message when it has one.
std::string FailureText(const CvLoadFailure& failure);
