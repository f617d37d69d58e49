#pragma once
// The services that natives ask of the class loaders: entering a class into the table of the
// classes that a loader has returned, and finding the Class objects of array classes and of the
// classes that a loader knows. Each may allocate and so collect.

#include <cstdint>

#include "libjava/kernel/vm/classes/class_model.h"

struct CvThread;

/// Enters the Class object of `record` (a class or array class that has one) into `loader`'s
/// loaded table, unless the table holds a class of the same name or an array class of the same
/// element and dimensions. False with OutOfMemoryError pending when the table cannot grow.
[[nodiscard]] bool cvAddClassToLoader(CvThread& thread, CvClassLoader& loader, CvTypeWord record);

/// The Class object of the array class of `dimensions` over `element`, made when it has none and
/// registered with `loader` (null: the array's home loader). Null with OutOfMemoryError pending.
[[nodiscard]] CvObject* cvArrayClassObject(CvThread& thread, CvClassLoader* loader,
                                           CvTypeWord element, uint32_t dimensions);

/// The Class object of the class or array class that `nameOrDescriptor` names in `loader`; null
/// without an exception when the loader knows none, null with OutOfMemoryError pending when an
/// array class or its Class object could not be made.
[[nodiscard]] CvObject* cvLoadedClassObject(CvThread& thread, CvClassLoader& loader,
                                            CvSymbolId nameOrDescriptor);
