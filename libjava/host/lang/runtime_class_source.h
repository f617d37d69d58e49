#pragma once
// The class source of the running virtual machine, for the verifier and the linking steps that a
// class native runs: a class that the asking class's loader has already returned, or one of the
// library, is found at once; any other is loaded through Class.forNameVM, a Java call made from
// the native's own stack.

#include "libjava/kernel/vm/verify/class_source.h"

struct CvNativeEnv;

/// A class source over the native that runs; valid while that native runs.
struct CvRuntimeClassSource : CvClassSource {
    CvNativeEnv* env;
};

CvRuntimeClassSource cvRuntimeClassSource(CvNativeEnv& env);
