#pragma once
// Until the linking steps of the virtual machine land in the kernel, the generator lays classes
// out with this stand-in, which follows the same rules. It goes when they land.

#include "libjava/kernel/vm/class_model.h"

/// Places the static fields of a parsed class. Done or OutOfMemoryError.
CvJavaError cvLayoutStatics(CvClass& cls);
/// Places the instance fields and builds the virtual table of a class whose superclass and
/// interfaces are resolved. Done; VerifyError when a method overrides a final one.
CvJavaError cvLayoutClass(CvClass& cls);
/// True for a class of the system packages, whose natives take the native convention.
bool cvIsSystemClass(const char* name);
