#pragma once
// Stand-ins for what set-up and the run loop need of neighbours that are not on this branch yet:
// the JNI reference tables, exception dispatch and the native invoker. Each definition in
// neighbours_placeholder.cpp is weak, so the real one wins once it is linked; both files go when
// the native interface lands.

#include "libjava/kernel/vm/class_model.h"

/// The JNI reference tables: made at set-up, freed at tear-down.
[[nodiscard]] CvJavaError cvInitJni();
void cvFreeJniRefTables();

struct CvThread;
/// Dispatches the thread's pending exception to the nearest handler, leaving frames without one;
/// a thread left with no frame has an uncaught exception.
void cvDispatchException(CvThread& thread);
