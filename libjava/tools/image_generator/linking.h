#pragma once
// What the generator does to the library after the loader has defined, laid out, verified and
// prepared it as the virtual machine does a class loaded at run time: what the virtual machine
// would do later, on first use, done once for the image. Every constant-pool entry resolved,
// the array classes that the library names, quick bytecode and natives. Any fault of the library
// ends the generation with a message that names the class.

#include "libjava/tools/image_generator/library.h"
#include "libjava/tools/image_generator/natives.h"

/// Resolves every Class, field and method entry of every pool, makes the array classes that the
/// library names, and puts them in chain order into `library.arrayClasses`.
void ResolveLibrary(Library& library);

/// Rewrites the field, new and String ldc instructions into their quick forms.
void QuickenLibrary(Library& library);

/// Gives every native method its entry of `natives`.
void BindLibraryNatives(Library& library, const NativeTable& natives);

/// The virtual machine's own start-up check of the fixed fields and service methods.
void CheckVmServices();
