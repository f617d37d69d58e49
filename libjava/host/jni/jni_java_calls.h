#pragma once
// Running a Java method from a JNI function: the direct call procedure, which FindClass,
// GetObjectClass and DefineClass share with the call families.

#include "libjava/host/jni/jni.h"
#include "libjava/kernel/vm/classes/class_model.h"

/// Where the arguments of a call come from: a jvalue array (the A forms), a variable argument
/// list (the V and plain forms), or nothing beyond the receiver.
struct CvJniArgumentSource {
    const jvalue* array = nullptr;
    va_list* list = nullptr;
};

/// Calls `method` directly, with `receiver` first when it is not static: NullPointerException for
/// a null receiver, StackOverflowError when its argument slots cannot be had. The result, zero
/// when an exception is left pending; an object result is a new local reference.
jvalue cvJniCallDirect(JNIEnv* env, CvMethod* method, jobject receiver,
                       const CvJniArgumentSource& arguments);
