#pragma once
// Finding classes and array classes within one loader, and freeing a class's data.
//
// A loader's classes form a chain with the newest at its head, so a class defined at run time
// into the ROM loader is found before an image class of the same name. The chain is reached
// through a hash index by name, rebuilt when the chain's head has moved; what a look-up answers
// is what a walk of the chain from its head would answer.

#include <cstdint>
#include <string_view>

#include "libjava/kernel/vm/classes/class_model.h"

/// What cvFindClassByDescriptor answers when an array class was needed and could not be made.
inline constexpr CvTypeWord kClassLookupOutOfMemory{0xFFFFFFFF};

/// The class of that name symbol that `loader` defined (its class chain) or has returned (its
/// loaded table); null when none. Array classes are found through their descriptors below.
CvClass* cvFindClassBySymbol(const CvClassLoader& loader, CvSymbolId name);
/// The same by NUL-terminated name; an unknown text answers null at once.
CvClass* cvFindClassByName(const CvClassLoader& loader, const char* name);
/// The class of that name that `loader` defined, its loaded table not searched.
CvClass* cvFindLoaderClass(const CvClassLoader& loader, const char* name);

/// The class or array class that a class name or array descriptor names in `loader`: 0 when none
/// (primitive arrays are found only through the ROM loader; "[V" names nothing, as no array holds
/// voids), kClassLookupOutOfMemory when an
/// array class had to be made and could not be.
CvTypeWord cvFindClassByDescriptor(const CvClassLoader& loader, CvSymbolId nameOrDescriptor);

/// The array class of `dimensions` over `element`, the innermost non-array type; made and pushed
/// on its home loader's chain when none exists; null when out of memory, or for void. `loader` is
/// searched first; null (which the callers' -1 means too) searches only the home loader.
CvArrayClass* cvGetArrayClass(CvClassLoader* loader, CvTypeWord element, uint32_t dimensions);
/// The same without making anything.
CvArrayClass* cvFindArrayClass(CvClassLoader* loader, CvTypeWord element, uint32_t dimensions);
/// The loader that an array class of `element` belongs to: the ROM loader for a primitive
/// element, else the element class's loader.
CvClassLoader* cvHomeLoaderOf(CvTypeWord element);

/// Pushes a newly defined class at the head of its loader's chain.
void cvPushLoaderClass(CvClassLoader& loader, CvClass& cls);
/// Drops the index of a loader's chain. Whoever takes classes off a chain or frees a loader
/// calls it, so that no index names a freed record.
void cvForgetClassIndex(const CvClassLoader& loader);
/// Drops the indexes of every loader: tear-down does so before the arena is reset.
void cvForgetAllClassIndexes();

/// Frees a run-time class's pool, members, tables and, for a record allocated at run time, the
/// record. Unless `keepSymbols`, one use of every UTF-8 entry's symbol is released first, up to
/// the first slot never filled. Never for an image class.
void cvFreeClassData(CvClass* cls, bool keepSymbols);
