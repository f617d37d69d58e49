#pragma once
// The services by which natives register classes with a loader and get the Class objects of the
// classes it knows: each records what a loader has returned in its loaded table.

#include "libjava/kernel/vm/class_model.h"

struct CvThread;

/// Enters the Class object of `record` (a class or array class, which has one) into the loader's
/// loaded table, unless the table holds a class of that name or an array class of that element
/// and dimensions. May collect. False with OutOfMemoryError pending when the table cannot grow.
[[nodiscard]] bool cvAddClassToLoader(CvThread& thread, CvTypeWord record, CvClassLoader& loader);
/// The Class object of the array class of `dimensions` over `element`, made and registered with
/// the loader on first use; null with OutOfMemoryError pending.
[[nodiscard]] CvObject* cvArrayClassObject(CvThread& thread, CvClassLoader& loader,
                                           CvTypeWord element, uint32_t dimensions);
/// The Class object of the class or array class that a name or descriptor names in the loader,
/// registered with it; null with nothing pending when it knows none, or with OutOfMemoryError.
[[nodiscard]] CvObject* cvLoadedClassObject(CvThread& thread, CvClassLoader& loader,
                                            CvSymbolId name);
