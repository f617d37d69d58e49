#pragma once
// The verifier over the virtual machine's own class records: its callback table, and the view
// of a CvClass that it reads.

#include <span>

#include "libjava/kernel/vm/classes/class_model.h"
#include "libjava/kernel/vm/verify/class_source.h"

/// Verifies every method of a class defined at run time and stores its reference maps in its
/// method records. Done; VerifyError with the reason in `message` (always terminated); or
/// OutOfMemoryError when a map could not be built. On either failure no method of the class
/// keeps a map or a recording jsr. Classes are found through `classes`, which may run Java: the
/// class's texts are copied first, since a collection moves run-time symbols.
[[nodiscard]] CvJavaError cvVerifyClassRecord(CvClass& cls, CvClassSource& classes,
                                              std::span<char> message);

struct CvMethodRefMap;
struct CvRefMapShape;

/// A method record's reference map as ref_maps.h reads it: the size's high half is the record's
/// reserved word. For cvFindRefMapEntry and cvSubroutineDepthAt.
CvMethodRefMap cvRefMapOf(const CvMethod& method);
/// What the map's layout depends on.
CvRefMapShape cvRefMapShapeOf(const CvMethod& method);
