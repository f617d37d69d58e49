#pragma once
// The class library's own loader at set-up and tear-down: the ROM loader record over the placed
// image, the Class objects of every image class with their constant statics, and the Java objects
// that stand for the loader (a CLDR handle inside a ROMClassLoader).

#include <cstdint>

#include "libjava/kernel/vm/classes/class_model.h"

/// What the built-in loader steps answer: the codes of the class-model routines.
enum class CvLoaderSetupResult : int32_t {
    Done = 0,
    OutOfMemory = 3,
};

/// Completes the ROM loader record that placing the image began: every image slot in use, an
/// empty loaded table and a Class table of one element per image slot.
[[nodiscard]] CvLoaderSetupResult cvtinit_init_builtin_cldr();

/// Makes the Class object of every image class and array class in its fixed slot, fills the
/// constant statics, the primitive Class objects and the loader objects held by
/// java/lang/ClassLoader's statics "rom_cldr" and "sys_cldr".
[[nodiscard]] CvLoaderSetupResult cvInitBuiltinLoaders();

/// A new Class object for an image class or array class, stored at the record's fixed slot of
/// the ROM loader's Class table with its "peer" set; null when the heap is full. Start-up only.
[[nodiscard]] CvObject* cvMakeImageClassObject(CvTypeWord record);

/// At tear-down: frees every class, array class and loader record made at run time and clears
/// the ROM loader record. The image's own records are never written.
void cvFreeClasses();
