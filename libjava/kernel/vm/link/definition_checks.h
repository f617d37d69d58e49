#pragma once
// The checks by which a class being defined gets its superclass and superinterfaces, and the
// definition of a class through a class source from parsing to layout.
//
// The ClassLoader natives resolve supertype names by calling Java and wait for other definers;
// the image generator and the classcheck driver resolve them through a CvClassSource at once.
// Both make the same checks on the records they get back, here. A class counts as pending while
// it is not laid out: its definition has not finished, so meeting it again while resolving the
// supertypes of a class means that the hierarchy loops.

#include <cstdint>
#include <span>

#include "libjava/kernel/vm/classes/class_model.h"
#include "libjava/kernel/vm/verify/class_source.h"

/// LinkageError when `loader` already defined a class of that name, or has returned one for it:
/// two records of one name in one loader would be confused by everything that compares classes by
/// name, the verifier first. Done otherwise.
[[nodiscard]] CvJavaError cvCheckNewDefinition(const CvClassLoader& loader, CvSymbolId name);

/// Checks `super`, what the class's loader found for the superclass name (null when it found
/// nothing), and sets the superclass link. In this order: none found, NoClassDefFoundError; for
/// an interface, a superclass other than java/lang/Object is a VerifyError; for a class, a final
/// superclass is a VerifyError, one it may not reach an IllegalAccessError, an interface an
/// IncompatibleClassChangeError, and a superclass chain that reaches a pending class or the class
/// itself a ClassCircularityError.
[[nodiscard]] CvJavaError cvCheckSuperclass(CvClass& cls, CvClass* super);

/// Checks `iface`, what the loader found for direct superinterface `number`, and stores it in the
/// interface's entry. None found: NoClassDefFoundError; not reachable: IllegalAccessError; not an
/// interface: IncompatibleClassChangeError; pending, or reaching the class through its own
/// superinterfaces: ClassCircularityError.
[[nodiscard]] CvJavaError cvCheckInterface(CvClass& cls, uint32_t number, CvClass* iface);

/// Whether a class without a superclass may be defined: only the class library's own loader
/// defines java/lang/Object (the image generator, or a check of the library in a fresh loader).
enum class CvRootClass { Refused, Accepted };

/// Resolves the superclass and the superinterfaces of a parsed class through `source`, which
/// finds each name as the class's loader sees it (a class still being defined there answers as
/// it is, and the checks find the loop), checks each, and lays the class out. Done, or the error
/// to raise; a failed class keeps no link to a supertype that could loop.
[[nodiscard]] CvJavaError cvLinkDefinedClass(CvClass& cls, CvClassSource& source, CvRootClass root);
