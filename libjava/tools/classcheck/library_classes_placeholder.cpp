// Where classcheck finds the class library while there is no pre-linked image: the class files
// that the build compiled. They are defined as classes of the library's own loader, as the image
// would hold them. This file goes when the image can be placed.

#include "libjava/tools/classcheck/library_classes.h"

std::filesystem::path LibraryClassFolder() {
    return BUILT_LIBRARY_CLASSES;
}
