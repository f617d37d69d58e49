#pragma once
// The C++ natives of the JNI test classes (data/jni), which drive every group of JNI functions
// from inside a running virtual machine, and the run that boots it over those classes.

#include <string>

#include "libjava/host/jni/jni.h"

/// The native that the run binds by name; it registers every other one.
void JniTestInstall(JNIEnv* env, jclass cls);

/// The class of the exception pending in `env`, in slash form, or "" when none is; it is
/// cleared.
std::string TakePending(JNIEnv* env);
/// The text of a String.
std::string Utf(JNIEnv* env, jstring string);

/// Runs JniCases on a virtual machine of its own and answers what it printed, its line ends
/// made "\n" and the start line left out.
std::string RunJniCases();
