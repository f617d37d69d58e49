#pragma once
// Resolving constant-pool entries of a class: Class entries, field references and method
// references, with the checks that the class-linking natives make.
//
// Each member resolution has two halves around the one step that may call Java. The find half
// reads the records: it answers the member, or marks the entry as failed (kCpEntryNotFound,
// kCpEntryNotAccessible) and answers the error. When the member's class has another loader than
// the referring class, the caller then checks that both loaders mean the same classes by the
// member's descriptor (cvCheckLoaderConstraint, or the checkLoad native); the store half finally
// rewrites the entry. The cvLink... functions run all of it through a CvClassSource.

#include <cstdint>

#include "libjava/kernel/vm/classes/class_model.h"
#include "libjava/kernel/vm/verify/class_source.h"

/// Finds Fieldref `index` of `from`, whose Class entry must be resolved or failed, along the
/// referenced class's superclass chain and then its superinterfaces. NoClassDefFoundError for a
/// failed Class entry or an array class; NoSuchFieldError (entry marked not found);
/// IllegalAccessError (entry marked not accessible).
[[nodiscard]] CvJavaError cvFindFieldEntry(CvClass& from, uint32_t index, CvField*& field);

/// Finds Methodref or InterfaceMethodref `index` of `from`, whose Class entry must be resolved
/// or failed. A method reference needs a class and searches its superclass chain, then its
/// superinterfaces; an interface-method reference needs an interface and searches it and its
/// superinterfaces. NoClassDefFoundError for a failed Class entry or an array class;
/// IncompatibleClassChangeError for the wrong kind of class; NoSuchMethodError (entry marked not
/// found), also for a constructor inherited from another class; IllegalAccessError (entry marked
/// not accessible).
[[nodiscard]] CvJavaError cvFindMethodEntry(CvClass& from, uint32_t index, CvMethod*& method);

/// True when `declaring`, the class of a member that `from` reaches, has another loader: the two
/// loaders must agree on the member's descriptor before the entry is stored.
bool cvNeedsLoaderConstraint(const CvClass& from, const CvClass& declaring);

/// Rewrites a member entry as resolved: a field's tag becomes ResolvedField, a method's gets
/// kCpResolvedTagBit; the entry holds the record.
void cvStoreFieldEntry(CvClass& from, uint32_t index, CvField& field);
void cvStoreMethodEntry(CvClass& from, uint32_t index, CvMethod& method);

/// The loader check of checkLoad: every class that `descriptor` names (an "L...;" type) must be
/// found, and be the same record, for `from`'s loader and for `other`'s. Done or LinkageError,
/// also for a descriptor character that no descriptor holds.
[[nodiscard]] CvJavaError cvCheckLoaderConstraint(CvClassSource& source, CvClass& from,
                                                  CvClass& other, CvSymbolId descriptor);

/// Resolves Class entry `index` of `from` through `source`: a class name or an array
/// descriptor. Done when it was resolved already; NoClassDefFoundError when the entry failed
/// before, or nothing of that name is found (the entry is then left for a later try);
/// OutOfMemoryError when an array class cannot be made.
[[nodiscard]] CvJavaError cvLinkClassEntry(CvClassSource& source, CvClass& from, uint32_t index);

/// The whole resolution of a field or method reference through `source`: the Class entry, the
/// member, the loader check and the store. Done at once for an entry resolved already.
[[nodiscard]] CvJavaError cvLinkFieldEntry(CvClassSource& source, CvClass& from, uint32_t index);
[[nodiscard]] CvJavaError cvLinkMethodEntry(CvClassSource& source, CvClass& from, uint32_t index);
