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

/// Push the receiver of an instance method and the arguments of `method`, from a jvalue array
/// or a variable argument list, onto the native's slots, which have room for them.
void cvJniPushArgsA(JNIEnv* env, const CvMethod& method, jobject receiver, const jvalue* args);
void cvJniPushArgsV(JNIEnv* env, const CvMethod& method, jobject receiver, va_list* args);
/// Calls `method` with the pushed arguments and stores its result: zero when it threw; an
/// object result is a new local reference.
void cvJniInvoke(JNIEnv* env, CvMethod& method, jvalue& result);

/// Calls `method` directly, with `receiver` first when it is not static: NullPointerException for
/// a null receiver, StackOverflowError when its argument slots cannot be had. The result, zero
/// when an exception is left pending; an object result is a new local reference.
jvalue cvJniCallDirect(JNIEnv* env, CvMethod* method, jobject receiver,
                       const CvJniArgumentSource& arguments);
