#pragma once
// What the generator does to the parsed library before writing it, in the order in which the
// virtual machine does it to a class loaded at run time: static layout, superclass and
// interfaces, instance layout and virtual table, verification with its reference maps,
// resolution of every constant-pool entry, array classes, quick bytecode and natives. Any fault
// of the library ends the generation with a message that names the class.

#include "libjava/tools/image_generator/library.h"
#include "libjava/tools/image_generator/natives.h"

/// Lays out every class, superclasses first, after resolving and checking their supertypes.
void LinkHierarchy(Library& library);

/// Verifies every method of every class, which leaves its reference map in its record.
void VerifyLibrary(Library& library);

/// Resolves every Class, field and method entry of every pool, makes the array classes that the
/// library names, and puts them in chain order into `library.arrayClasses`.
void ResolveLibrary(Library& library);

/// Rewrites the field, new and String ldc instructions into their quick forms.
void QuickenLibrary(Library& library);

/// Gives every native method its entry of `natives`.
void BindLibraryNatives(Library& library, const NativeTable& natives);

/// The virtual machine's own start-up check of the fixed fields and service methods.
void CheckVmServices();
