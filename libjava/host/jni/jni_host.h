#pragma once
// Installing the host's JNI in the virtual machine.

#include "libjava/kernel/vm/natives/native_table.h"

/// The native function that runs a JNI-bound method through its JNI function.
CV_NATIVE(cvJniCallBridge);

/// Fills the JNI function table, gives the library's JNI natives their functions and hands the
/// table and the bridge to the native invoker. Done before set-up; doing it again is harmless.
void cvInstallJni();
