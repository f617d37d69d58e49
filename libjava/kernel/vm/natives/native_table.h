#pragma once
// The table of the class library's native functions. A 32-bit word can hold no function, so the
// image's native methods hold a CvNativeId, an index into this table, which the image generator
// writes from the library's native methods (libjava/rom_image).
//
// Adding a native: define it anywhere in the host or the AWT with CV_NATIVE and its name in the
// table, the Java_ form of the piece's conventions, for instance
//     CV_NATIVE(Java_java_lang_Object_hashCode) { ... }
// The table refers to every native weakly, so that it picks up a definition wherever it is linked,
// and answers cvUnwrittenNative for every native that nobody has written yet.

#include <cstdint>
#include <span>

#include "libjava/kernel/vm/classes/class_model.h"
#include "libjava/kernel/vm/exec/native_env.h"
#include "libjava/kernel/vm/memory/arena.h"

/// Defines or declares the native function `name`, a CvNativeFunction (exec/native_env.h).
#define CV_NATIVE(name)                                         \
    CvNativeRequestCode name([[maybe_unused]] CvNativeEnv& env, \
                             [[maybe_unused]] CvRef<CvObject> receiver)

/// One entry of the table: the function's name and the function, null when nobody defines it.
struct CvNativeEntry {
    const char* name;
    CvNativeFunction function;
};

/// Every entry, by CvNativeId; entry 0 names none. Generated with the image.
std::span<const CvNativeEntry> cvNativeTable();

/// The function of a native; cvUnwrittenNative for one that neither the program nor its binder
/// holds, null for an id that names none.
CvNativeFunction cvNativeFunction(CvNativeId id);

/// Finds a native that the program was linked without, by its entry in the table, as a module
/// loaded on first use holds it; null when it cannot (the module is missing, or lacks it too).
/// Called for every call of such a native, so it answers from a table once the module is in.
using CvNativeBinder = CvNativeFunction (*)(CvNativeId id);
/// Sets the binder that cvNativeFunction asks for the natives that the table lacks; null for none.
void cvSetNativeBinder(CvNativeBinder binder);

/// The function of every native that is not written yet: raises UnsatisfiedLinkError.
CV_NATIVE(cvUnwrittenNative);

/// Makes `error` the pending exception of the native's thread and answers ExceptionPending. The
/// native interface defines it.
CvNativeRequestCode cvNativeRaiseError(CvNativeEnv& env, CvJavaError error);
