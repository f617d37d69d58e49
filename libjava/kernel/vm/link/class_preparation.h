#pragma once
// Preparing a laid-out class for its first active use: verification with its reference maps,
// the catch types of its exception handlers, its String constants in their quick form and its
// natives. The Class-preparation native runs these steps with its supertypes prepared first;
// cvPrepareClassRecord runs them in one go through a CvClassSource.

#include <span>

#include "libjava/kernel/vm/classes/class_model.h"
#include "libjava/kernel/vm/verify/class_source.h"

/// Verifies every method of `cls` and stores their reference maps, finding other classes through
/// `classes`. Done; VerifyError, whose reason goes to the trace output and into `message` when
/// it has room; OutOfMemoryError. A failure leaves no method with a map or a recording jsr.
[[nodiscard]] CvJavaError cvVerifyClass(CvClassSource& classes, CvClass& cls,
                                        std::span<char> message = {});

/// Turns every ldc and ldc_w of a String constant in the method's bytecode into its quick form,
/// so that the interpreter never looks at the constant's tag again. Other instructions, ldc of
/// numbers among them, stay as they are. Answers Done.
CvJavaError cvRewriteLdcString(CvMethod& method);

/// The preparation of `cls`, its supertypes being prepared already: verification, the catch
/// class of every exception handler, the String constants of every method with bytecode, the
/// natives. Done, or the error of the first step that failed (the reason of a VerifyError in
/// `message`); a failed preparation may be tried again.
[[nodiscard]] CvJavaError cvPrepareClassRecord(CvClassSource& classes, CvClass& cls,
                                               std::span<char> message = {});
