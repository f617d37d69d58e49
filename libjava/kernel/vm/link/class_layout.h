#pragma once
// Laying out a class defined at run time: where its static and instance fields lie, the type maps
// by which the collector scans them, the entries of its superclass and interfaces while the
// definition resolves them, and its virtual table.
//
// The image generator runs the same steps over the class library, so a class of the image and
// the same class defined at run time have the same slots, maps and table. Tables come from the
// arena; a class whose layout failed keeps what was allocated until cvFreeClassData.

#include <cstdint>

#include "libjava/kernel/vm/classes/class_model.h"

/// Places the static fields in declaration order and gives each its type code from the first
/// letter of its descriptor (a long or double takes two words), then builds the static type map:
/// each field's code at its slot, Int at the second word of a long or double. Run right after
/// parsing. Done, or OutOfMemoryError with no static words.
[[nodiscard]] CvJavaError cvLayoutStatics(CvClass& cls);

/// Starts resolving the superclass. A class without a superclass index gets a null superclass
/// and answers 0. Otherwise the superclass becomes kSuperclassInProgress and the answer is the
/// symbol of its name, which the definition resolves in the class's loader; when the superclass
/// entry is already resolved (a class that names itself), the superclass is that record and the
/// answer is 0.
CvSymbolId cvSuperclassNameOf(CvClass& cls);

/// The name symbol of direct superinterface `number` while its Class entry is unresolved; 0 once
/// it is resolved, or for a number the class does not have.
CvSymbolId cvInterfaceNameOf(const CvClass& cls, uint32_t number);

/// Resolves direct superinterface `number` to `iface`.
void cvSetInterfaceEntry(CvClass& cls, uint32_t number, CvClass& iface);

/// Places the instance fields after the superclass's, builds the instance type map (the
/// superclass's, then the class's own fields) and, for a class, the virtual table; then sets the
/// link state to LaidOut. The superclass and the interfaces must be resolved and laid out.
///
/// The virtual table, which only a class has, starts as the superclass's. A static method of a
/// class or an interface takes the next static ordinal.
/// An instance method takes the slot of the method that it overrides, else a new one: it
/// overrides the first instance method of its name and descriptor up the superclass chain (static
/// methods are passed over) when that method is public or protected, or has package access and
/// lies in the class's runtime package. Constructors and private methods take slots like any
/// other method; `<init>()V` always takes slot 0, where newInstance looks for it. Overriding
/// Object.finalize()V, or inheriting such an override, marks the class Finalizable.
///
/// Done; VerifyError when a method overrides a final method; OutOfMemoryError. On failure the
/// link state stays as it was.
[[nodiscard]] CvJavaError cvLayoutClass(CvClass& cls);
