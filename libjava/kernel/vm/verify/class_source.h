#pragma once
// Finding a class by name, as one class sees it. The verifier, the linker's checks and the
// resolution natives ask for classes only through this interface; the image generator, the
// classcheck driver and the running virtual machine (through java/lang/Class.forNameVM) each
// implement it over their own class store.

#include <string_view>

struct CvClass;

/// A place that classes are found in. Implementers put this record first in their own and
/// recover it in `findClass`.
struct CvClassSource {
    /// The class called `name` (slash form, "java/lang/Object"; never an array descriptor) as
    /// `from`'s defining loader sees it: a class already loaded by that loader, else one loaded
    /// now, which may run Java. Null when it cannot be found or loaded; the caller reports it.
    /// The class stays loaded while `from` lives.
    CvClass* (*findClass)(CvClassSource& source, CvClass* from, std::string_view name);
};
