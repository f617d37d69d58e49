#pragma once
// Each group of JNI functions fills its slots of the function table; jni_table.cpp installs it.

#include "libjava/host/jni/jni.h"

/// References, local frames and the virtual machine (GetJavaVM).
void cvJniFillReferenceFunctions(JNINativeInterface& table);
/// Version, classes, exceptions, objects, fields and reflection.
void cvJniFillObjectFunctions(JNINativeInterface& table);
/// Method IDs, the three call families and NewObject.
void cvJniFillCallFunctions(JNINativeInterface& table);
/// Strings.
void cvJniFillStringFunctions(JNINativeInterface& table);
/// Arrays.
void cvJniFillArrayFunctions(JNINativeInterface& table);
/// Native registration and monitors.
void cvJniFillNativeFunctions(JNINativeInterface& table);

/// The invocation table that GetJavaVM hands out, and GetEnv's answer for a running native.
const JNIInvokeInterface& cvJniInvokeTable();
