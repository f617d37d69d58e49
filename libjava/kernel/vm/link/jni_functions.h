#pragma once
// The JNI functions that JNI-bound methods run. A method record holds a 32-bit word, which can
// hold no function, so it holds a CvNativeId into this registry: the class library's own JNI
// natives at fixed ids that the image generator writes, then every function that RegisterNatives
// was given, each once.

#include <cstdint>
#include <span>
#include <string_view>

#include "libjava/kernel/vm/classes/class_model.h"

/// A JNI function of any signature; the bridge calls it by its method's descriptor.
using CvJniFunction = void (*)();

/// A JNI native of the class library, by class (slash form), method and descriptor.
struct CvLibraryJniNative {
    const char* className;
    const char* methodName;
    const char* descriptor;
};
/// The class library's JNI natives; the one at index i has CvNativeId i + 1.
std::span<const CvLibraryJniNative> cvLibraryJniNatives();
/// The id of a library JNI native; none when the library has no such JNI native.
CvNativeId cvLibraryJniNativeId(std::string_view className, std::string_view methodName,
                                std::string_view descriptor);
/// Gives a library JNI native its function; the host does this before set-up.
void cvSetLibraryJniFunction(CvNativeId id, CvJniFunction function);

/// The id of `function`, entered on first use; none for a null function or when the registry is
/// full.
CvNativeId cvJniFunctionId(CvJniFunction function);
/// The function of an id; null for an id that names none.
CvJniFunction cvJniFunctionOf(CvNativeId id);
