#pragma once
// Fields of the class library's objects that the java.lang natives read, found by name in the
// object's class or its superclasses (the library keeps their names and orders).

#include <cstdint>

#include "libjava/kernel/vm/heap/heap.h"

/// A field of an object's class chain: its instance-word slot, or -1 when the class has none.
int32_t cvObjectFieldSlot(CvObject& object, const char* name, const char* descriptor);

/// The word of that field, or null when the class has none.
uint32_t* cvObjectField(CvObject& object, const char* name, const char* descriptor);

/// The ROM loader's class of that name, or null.
CvClass* cvLibraryClass(const char* name);

/// The name of a method, from its class's pool.
const char* cvMethodName(const CvMethod& method);
const char* cvMethodDescriptor(const CvMethod& method);
