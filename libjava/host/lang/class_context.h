#pragma once
// The classes of the methods on a thread's stack, as the security manager and resource bundles
// ask for them.

#include "libjava/kernel/vm/exec/frames.h"

/// Answers a new Class[] of the declaring classes of the frames from `first` outwards, innermost
/// first; ExceptionPending when it cannot be made.
CvNativeRequestCode cvNativeClassContext(CvNativeEnv& env, CvFrame* first);
