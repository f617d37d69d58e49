#pragma once
// The Java Native Interface as natives see it: its types, the function table that every JNI
// environment points to, and the invocation table, in the slot order of the published JNI 1.2
// interface, so that a native written to that interface runs here unchanged.
//
// References (jobject and the types below it) are handles: the address of an entry of a
// reference block (libjava/kernel/vm/natives/jni_refs.h), never an object's address, so objects
// can move while a native holds them. Every function checks the handles it is given: one that no
// block of the running native's frames or of the global table holds reads as null. Field and
// method IDs are the virtual machine's field and method records.

#include <cstdarg>
#include <cstdint>

using jint = int32_t;
using jlong = int64_t;
using jbyte = int8_t;
using jboolean = uint8_t;
using jchar = uint16_t;
using jshort = int16_t;
using jfloat = float;
using jdouble = double;
using jsize = jint;

/// What references point to; no such object exists.
struct JniObjectTag {};
struct JniClassTag : JniObjectTag {};
struct JniThrowableTag : JniObjectTag {};
struct JniStringTag : JniObjectTag {};
struct JniArrayTag : JniObjectTag {};
struct JniObjectArrayTag : JniArrayTag {};
struct JniBooleanArrayTag : JniArrayTag {};
struct JniByteArrayTag : JniArrayTag {};
struct JniCharArrayTag : JniArrayTag {};
struct JniShortArrayTag : JniArrayTag {};
struct JniIntArrayTag : JniArrayTag {};
struct JniLongArrayTag : JniArrayTag {};
struct JniFloatArrayTag : JniArrayTag {};
struct JniDoubleArrayTag : JniArrayTag {};
struct JniFieldTag;
struct JniMethodTag;

using jobject = JniObjectTag*;
using jclass = JniClassTag*;
using jthrowable = JniThrowableTag*;
using jstring = JniStringTag*;
using jarray = JniArrayTag*;
using jobjectArray = JniObjectArrayTag*;
using jbooleanArray = JniBooleanArrayTag*;
using jbyteArray = JniByteArrayTag*;
using jcharArray = JniCharArrayTag*;
using jshortArray = JniShortArrayTag*;
using jintArray = JniIntArrayTag*;
using jlongArray = JniLongArrayTag*;
using jfloatArray = JniFloatArrayTag*;
using jdoubleArray = JniDoubleArrayTag*;
using jweak = jobject;
using jfieldID = JniFieldTag*;
using jmethodID = JniMethodTag*;

/// One argument of the A forms of the call functions.
union jvalue {
    jboolean z;
    jbyte b;
    jchar c;
    jshort s;
    jint i;
    jlong j;
    jfloat f;
    jdouble d;
    jobject l;
};
static_assert(sizeof(jvalue) == 8);

inline constexpr jboolean JNI_FALSE = 0;
inline constexpr jboolean JNI_TRUE = 1;

/// What JNI functions answer.
inline constexpr jint JNI_OK = 0;
inline constexpr jint JNI_ERR = -1;
/// GetEnv on a thread where no JNI native runs.
inline constexpr jint JNI_EDETACHED = -2;
inline constexpr jint JNI_EVERSION = -3;

inline constexpr jint JNI_VERSION_1_1 = 0x00010001;
inline constexpr jint JNI_VERSION_1_2 = 0x00010002;

/// Release modes of the array element functions.
inline constexpr jint JNI_COMMIT = 1;
inline constexpr jint JNI_ABORT = 2;

/// One method for RegisterNatives.
struct JNINativeMethod {
    const char* name;
    const char* signature;
    void* fnPtr;
};

struct JNINativeInterface;
struct JNIInvokeInterface;
/// A native's environment: a pointer to its function table, called as (*env)->Function(env, ...).
using JNIEnv = const JNINativeInterface*;
/// The virtual machine as natives see it: a pointer to the invocation table.
using JavaVM = const JNIInvokeInterface*;

/// The 229 slots of the JNI function table.
struct JNINativeInterface {
    void* reserved0;
    void* reserved1;
    void* reserved2;
    void* reserved3;
    jint (*GetVersion)(JNIEnv* env);
    jclass (*DefineClass)(JNIEnv* env, const char* name, jobject loader, const jbyte* buffer,
                          jsize length);
    jclass (*FindClass)(JNIEnv* env, const char* name);
    jmethodID (*FromReflectedMethod)(JNIEnv* env, jobject method);
    jfieldID (*FromReflectedField)(JNIEnv* env, jobject field);
    jobject (*ToReflectedMethod)(JNIEnv* env, jclass cls, jmethodID method, jboolean isStatic);
    jclass (*GetSuperclass)(JNIEnv* env, jclass cls);
    jboolean (*IsAssignableFrom)(JNIEnv* env, jclass from, jclass to);
    jobject (*ToReflectedField)(JNIEnv* env, jclass cls, jfieldID field, jboolean isStatic);
    jint (*Throw)(JNIEnv* env, jthrowable exception);
    jint (*ThrowNew)(JNIEnv* env, jclass cls, const char* message);
    jthrowable (*ExceptionOccurred)(JNIEnv* env);
    void (*ExceptionDescribe)(JNIEnv* env);
    void (*ExceptionClear)(JNIEnv* env);
    void (*FatalError)(JNIEnv* env, const char* message);
    jint (*PushLocalFrame)(JNIEnv* env, jint capacity);
    jobject (*PopLocalFrame)(JNIEnv* env, jobject result);
    jobject (*NewGlobalRef)(JNIEnv* env, jobject ref);
    void (*DeleteGlobalRef)(JNIEnv* env, jobject ref);
    void (*DeleteLocalRef)(JNIEnv* env, jobject ref);
    jboolean (*IsSameObject)(JNIEnv* env, jobject a, jobject b);
    jobject (*NewLocalRef)(JNIEnv* env, jobject ref);
    jint (*EnsureLocalCapacity)(JNIEnv* env, jint capacity);
    jobject (*AllocObject)(JNIEnv* env, jclass cls);
    jobject (*NewObject)(JNIEnv* env, jclass cls, jmethodID method, ...);
    jobject (*NewObjectV)(JNIEnv* env, jclass cls, jmethodID method, va_list args);
    jobject (*NewObjectA)(JNIEnv* env, jclass cls, jmethodID method, const jvalue* args);
    jclass (*GetObjectClass)(JNIEnv* env, jobject object);
    jboolean (*IsInstanceOf)(JNIEnv* env, jobject object, jclass cls);
    jmethodID (*GetMethodID)(JNIEnv* env, jclass cls, const char* name, const char* signature);
    jobject (*CallObjectMethod)(JNIEnv* env, jobject object, jmethodID method, ...);
    jobject (*CallObjectMethodV)(JNIEnv* env, jobject object, jmethodID method, va_list args);
    jobject (*CallObjectMethodA)(JNIEnv* env, jobject object, jmethodID method, const jvalue* args);
    jboolean (*CallBooleanMethod)(JNIEnv* env, jobject object, jmethodID method, ...);
    jboolean (*CallBooleanMethodV)(JNIEnv* env, jobject object, jmethodID method, va_list args);
    jboolean (*CallBooleanMethodA)(JNIEnv* env, jobject object, jmethodID method,
                                   const jvalue* args);
    jbyte (*CallByteMethod)(JNIEnv* env, jobject object, jmethodID method, ...);
    jbyte (*CallByteMethodV)(JNIEnv* env, jobject object, jmethodID method, va_list args);
    jbyte (*CallByteMethodA)(JNIEnv* env, jobject object, jmethodID method, const jvalue* args);
    jchar (*CallCharMethod)(JNIEnv* env, jobject object, jmethodID method, ...);
    jchar (*CallCharMethodV)(JNIEnv* env, jobject object, jmethodID method, va_list args);
    jchar (*CallCharMethodA)(JNIEnv* env, jobject object, jmethodID method, const jvalue* args);
    jshort (*CallShortMethod)(JNIEnv* env, jobject object, jmethodID method, ...);
    jshort (*CallShortMethodV)(JNIEnv* env, jobject object, jmethodID method, va_list args);
    jshort (*CallShortMethodA)(JNIEnv* env, jobject object, jmethodID method, const jvalue* args);
    jint (*CallIntMethod)(JNIEnv* env, jobject object, jmethodID method, ...);
    jint (*CallIntMethodV)(JNIEnv* env, jobject object, jmethodID method, va_list args);
    jint (*CallIntMethodA)(JNIEnv* env, jobject object, jmethodID method, const jvalue* args);
    jlong (*CallLongMethod)(JNIEnv* env, jobject object, jmethodID method, ...);
    jlong (*CallLongMethodV)(JNIEnv* env, jobject object, jmethodID method, va_list args);
    jlong (*CallLongMethodA)(JNIEnv* env, jobject object, jmethodID method, const jvalue* args);
    jfloat (*CallFloatMethod)(JNIEnv* env, jobject object, jmethodID method, ...);
    jfloat (*CallFloatMethodV)(JNIEnv* env, jobject object, jmethodID method, va_list args);
    jfloat (*CallFloatMethodA)(JNIEnv* env, jobject object, jmethodID method, const jvalue* args);
    jdouble (*CallDoubleMethod)(JNIEnv* env, jobject object, jmethodID method, ...);
    jdouble (*CallDoubleMethodV)(JNIEnv* env, jobject object, jmethodID method, va_list args);
    jdouble (*CallDoubleMethodA)(JNIEnv* env, jobject object, jmethodID method, const jvalue* args);
    void (*CallVoidMethod)(JNIEnv* env, jobject object, jmethodID method, ...);
    void (*CallVoidMethodV)(JNIEnv* env, jobject object, jmethodID method, va_list args);
    void (*CallVoidMethodA)(JNIEnv* env, jobject object, jmethodID method, const jvalue* args);
    jobject (*CallNonvirtualObjectMethod)(JNIEnv* env, jobject object, jclass cls, jmethodID method,
                                          ...);
    jobject (*CallNonvirtualObjectMethodV)(JNIEnv* env, jobject object, jclass cls,
                                           jmethodID method, va_list args);
    jobject (*CallNonvirtualObjectMethodA)(JNIEnv* env, jobject object, jclass cls,
                                           jmethodID method, const jvalue* args);
    jboolean (*CallNonvirtualBooleanMethod)(JNIEnv* env, jobject object, jclass cls,
                                            jmethodID method, ...);
    jboolean (*CallNonvirtualBooleanMethodV)(JNIEnv* env, jobject object, jclass cls,
                                             jmethodID method, va_list args);
    jboolean (*CallNonvirtualBooleanMethodA)(JNIEnv* env, jobject object, jclass cls,
                                             jmethodID method, const jvalue* args);
    jbyte (*CallNonvirtualByteMethod)(JNIEnv* env, jobject object, jclass cls, jmethodID method,
                                      ...);
    jbyte (*CallNonvirtualByteMethodV)(JNIEnv* env, jobject object, jclass cls, jmethodID method,
                                       va_list args);
    jbyte (*CallNonvirtualByteMethodA)(JNIEnv* env, jobject object, jclass cls, jmethodID method,
                                       const jvalue* args);
    jchar (*CallNonvirtualCharMethod)(JNIEnv* env, jobject object, jclass cls, jmethodID method,
                                      ...);
    jchar (*CallNonvirtualCharMethodV)(JNIEnv* env, jobject object, jclass cls, jmethodID method,
                                       va_list args);
    jchar (*CallNonvirtualCharMethodA)(JNIEnv* env, jobject object, jclass cls, jmethodID method,
                                       const jvalue* args);
    jshort (*CallNonvirtualShortMethod)(JNIEnv* env, jobject object, jclass cls, jmethodID method,
                                        ...);
    jshort (*CallNonvirtualShortMethodV)(JNIEnv* env, jobject object, jclass cls, jmethodID method,
                                         va_list args);
    jshort (*CallNonvirtualShortMethodA)(JNIEnv* env, jobject object, jclass cls, jmethodID method,
                                         const jvalue* args);
    jint (*CallNonvirtualIntMethod)(JNIEnv* env, jobject object, jclass cls, jmethodID method, ...);
    jint (*CallNonvirtualIntMethodV)(JNIEnv* env, jobject object, jclass cls, jmethodID method,
                                     va_list args);
    jint (*CallNonvirtualIntMethodA)(JNIEnv* env, jobject object, jclass cls, jmethodID method,
                                     const jvalue* args);
    jlong (*CallNonvirtualLongMethod)(JNIEnv* env, jobject object, jclass cls, jmethodID method,
                                      ...);
    jlong (*CallNonvirtualLongMethodV)(JNIEnv* env, jobject object, jclass cls, jmethodID method,
                                       va_list args);
    jlong (*CallNonvirtualLongMethodA)(JNIEnv* env, jobject object, jclass cls, jmethodID method,
                                       const jvalue* args);
    jfloat (*CallNonvirtualFloatMethod)(JNIEnv* env, jobject object, jclass cls, jmethodID method,
                                        ...);
    jfloat (*CallNonvirtualFloatMethodV)(JNIEnv* env, jobject object, jclass cls, jmethodID method,
                                         va_list args);
    jfloat (*CallNonvirtualFloatMethodA)(JNIEnv* env, jobject object, jclass cls, jmethodID method,
                                         const jvalue* args);
    jdouble (*CallNonvirtualDoubleMethod)(JNIEnv* env, jobject object, jclass cls, jmethodID method,
                                          ...);
    jdouble (*CallNonvirtualDoubleMethodV)(JNIEnv* env, jobject object, jclass cls,
                                           jmethodID method, va_list args);
    jdouble (*CallNonvirtualDoubleMethodA)(JNIEnv* env, jobject object, jclass cls,
                                           jmethodID method, const jvalue* args);
    void (*CallNonvirtualVoidMethod)(JNIEnv* env, jobject object, jclass cls, jmethodID method,
                                     ...);
    void (*CallNonvirtualVoidMethodV)(JNIEnv* env, jobject object, jclass cls, jmethodID method,
                                      va_list args);
    void (*CallNonvirtualVoidMethodA)(JNIEnv* env, jobject object, jclass cls, jmethodID method,
                                      const jvalue* args);
    jfieldID (*GetFieldID)(JNIEnv* env, jclass cls, const char* name, const char* signature);
    jobject (*GetObjectField)(JNIEnv* env, jobject object, jfieldID field);
    jboolean (*GetBooleanField)(JNIEnv* env, jobject object, jfieldID field);
    jbyte (*GetByteField)(JNIEnv* env, jobject object, jfieldID field);
    jchar (*GetCharField)(JNIEnv* env, jobject object, jfieldID field);
    jshort (*GetShortField)(JNIEnv* env, jobject object, jfieldID field);
    jint (*GetIntField)(JNIEnv* env, jobject object, jfieldID field);
    jlong (*GetLongField)(JNIEnv* env, jobject object, jfieldID field);
    jfloat (*GetFloatField)(JNIEnv* env, jobject object, jfieldID field);
    jdouble (*GetDoubleField)(JNIEnv* env, jobject object, jfieldID field);
    void (*SetObjectField)(JNIEnv* env, jobject object, jfieldID field, jobject value);
    void (*SetBooleanField)(JNIEnv* env, jobject object, jfieldID field, jboolean value);
    void (*SetByteField)(JNIEnv* env, jobject object, jfieldID field, jbyte value);
    void (*SetCharField)(JNIEnv* env, jobject object, jfieldID field, jchar value);
    void (*SetShortField)(JNIEnv* env, jobject object, jfieldID field, jshort value);
    void (*SetIntField)(JNIEnv* env, jobject object, jfieldID field, jint value);
    void (*SetLongField)(JNIEnv* env, jobject object, jfieldID field, jlong value);
    void (*SetFloatField)(JNIEnv* env, jobject object, jfieldID field, jfloat value);
    void (*SetDoubleField)(JNIEnv* env, jobject object, jfieldID field, jdouble value);
    jmethodID (*GetStaticMethodID)(JNIEnv* env, jclass cls, const char* name,
                                   const char* signature);
    jobject (*CallStaticObjectMethod)(JNIEnv* env, jclass cls, jmethodID method, ...);
    jobject (*CallStaticObjectMethodV)(JNIEnv* env, jclass cls, jmethodID method, va_list args);
    jobject (*CallStaticObjectMethodA)(JNIEnv* env, jclass cls, jmethodID method,
                                       const jvalue* args);
    jboolean (*CallStaticBooleanMethod)(JNIEnv* env, jclass cls, jmethodID method, ...);
    jboolean (*CallStaticBooleanMethodV)(JNIEnv* env, jclass cls, jmethodID method, va_list args);
    jboolean (*CallStaticBooleanMethodA)(JNIEnv* env, jclass cls, jmethodID method,
                                         const jvalue* args);
    jbyte (*CallStaticByteMethod)(JNIEnv* env, jclass cls, jmethodID method, ...);
    jbyte (*CallStaticByteMethodV)(JNIEnv* env, jclass cls, jmethodID method, va_list args);
    jbyte (*CallStaticByteMethodA)(JNIEnv* env, jclass cls, jmethodID method, const jvalue* args);
    jchar (*CallStaticCharMethod)(JNIEnv* env, jclass cls, jmethodID method, ...);
    jchar (*CallStaticCharMethodV)(JNIEnv* env, jclass cls, jmethodID method, va_list args);
    jchar (*CallStaticCharMethodA)(JNIEnv* env, jclass cls, jmethodID method, const jvalue* args);
    jshort (*CallStaticShortMethod)(JNIEnv* env, jclass cls, jmethodID method, ...);
    jshort (*CallStaticShortMethodV)(JNIEnv* env, jclass cls, jmethodID method, va_list args);
    jshort (*CallStaticShortMethodA)(JNIEnv* env, jclass cls, jmethodID method, const jvalue* args);
    jint (*CallStaticIntMethod)(JNIEnv* env, jclass cls, jmethodID method, ...);
    jint (*CallStaticIntMethodV)(JNIEnv* env, jclass cls, jmethodID method, va_list args);
    jint (*CallStaticIntMethodA)(JNIEnv* env, jclass cls, jmethodID method, const jvalue* args);
    jlong (*CallStaticLongMethod)(JNIEnv* env, jclass cls, jmethodID method, ...);
    jlong (*CallStaticLongMethodV)(JNIEnv* env, jclass cls, jmethodID method, va_list args);
    jlong (*CallStaticLongMethodA)(JNIEnv* env, jclass cls, jmethodID method, const jvalue* args);
    jfloat (*CallStaticFloatMethod)(JNIEnv* env, jclass cls, jmethodID method, ...);
    jfloat (*CallStaticFloatMethodV)(JNIEnv* env, jclass cls, jmethodID method, va_list args);
    jfloat (*CallStaticFloatMethodA)(JNIEnv* env, jclass cls, jmethodID method, const jvalue* args);
    jdouble (*CallStaticDoubleMethod)(JNIEnv* env, jclass cls, jmethodID method, ...);
    jdouble (*CallStaticDoubleMethodV)(JNIEnv* env, jclass cls, jmethodID method, va_list args);
    jdouble (*CallStaticDoubleMethodA)(JNIEnv* env, jclass cls, jmethodID method,
                                       const jvalue* args);
    void (*CallStaticVoidMethod)(JNIEnv* env, jclass cls, jmethodID method, ...);
    void (*CallStaticVoidMethodV)(JNIEnv* env, jclass cls, jmethodID method, va_list args);
    void (*CallStaticVoidMethodA)(JNIEnv* env, jclass cls, jmethodID method, const jvalue* args);
    jfieldID (*GetStaticFieldID)(JNIEnv* env, jclass cls, const char* name, const char* signature);
    jobject (*GetStaticObjectField)(JNIEnv* env, jclass cls, jfieldID field);
    jboolean (*GetStaticBooleanField)(JNIEnv* env, jclass cls, jfieldID field);
    jbyte (*GetStaticByteField)(JNIEnv* env, jclass cls, jfieldID field);
    jchar (*GetStaticCharField)(JNIEnv* env, jclass cls, jfieldID field);
    jshort (*GetStaticShortField)(JNIEnv* env, jclass cls, jfieldID field);
    jint (*GetStaticIntField)(JNIEnv* env, jclass cls, jfieldID field);
    jlong (*GetStaticLongField)(JNIEnv* env, jclass cls, jfieldID field);
    jfloat (*GetStaticFloatField)(JNIEnv* env, jclass cls, jfieldID field);
    jdouble (*GetStaticDoubleField)(JNIEnv* env, jclass cls, jfieldID field);
    void (*SetStaticObjectField)(JNIEnv* env, jclass cls, jfieldID field, jobject value);
    void (*SetStaticBooleanField)(JNIEnv* env, jclass cls, jfieldID field, jboolean value);
    void (*SetStaticByteField)(JNIEnv* env, jclass cls, jfieldID field, jbyte value);
    void (*SetStaticCharField)(JNIEnv* env, jclass cls, jfieldID field, jchar value);
    void (*SetStaticShortField)(JNIEnv* env, jclass cls, jfieldID field, jshort value);
    void (*SetStaticIntField)(JNIEnv* env, jclass cls, jfieldID field, jint value);
    void (*SetStaticLongField)(JNIEnv* env, jclass cls, jfieldID field, jlong value);
    void (*SetStaticFloatField)(JNIEnv* env, jclass cls, jfieldID field, jfloat value);
    void (*SetStaticDoubleField)(JNIEnv* env, jclass cls, jfieldID field, jdouble value);
    jstring (*NewString)(JNIEnv* env, const jchar* chars, jsize length);
    jsize (*GetStringLength)(JNIEnv* env, jstring string);
    const jchar* (*GetStringChars)(JNIEnv* env, jstring string, jboolean* isCopy);
    void (*ReleaseStringChars)(JNIEnv* env, jstring string, const jchar* chars);
    jstring (*NewStringUTF)(JNIEnv* env, const char* bytes);
    jsize (*GetStringUTFLength)(JNIEnv* env, jstring string);
    const char* (*GetStringUTFChars)(JNIEnv* env, jstring string, jboolean* isCopy);
    void (*ReleaseStringUTFChars)(JNIEnv* env, jstring string, const char* bytes);
    jsize (*GetArrayLength)(JNIEnv* env, jarray array);
    jobjectArray (*NewObjectArray)(JNIEnv* env, jsize length, jclass cls, jobject initial);
    jobject (*GetObjectArrayElement)(JNIEnv* env, jobjectArray array, jsize index);
    void (*SetObjectArrayElement)(JNIEnv* env, jobjectArray array, jsize index, jobject value);
    jbooleanArray (*NewBooleanArray)(JNIEnv* env, jsize length);
    jbyteArray (*NewByteArray)(JNIEnv* env, jsize length);
    jcharArray (*NewCharArray)(JNIEnv* env, jsize length);
    jshortArray (*NewShortArray)(JNIEnv* env, jsize length);
    jintArray (*NewIntArray)(JNIEnv* env, jsize length);
    jlongArray (*NewLongArray)(JNIEnv* env, jsize length);
    jfloatArray (*NewFloatArray)(JNIEnv* env, jsize length);
    jdoubleArray (*NewDoubleArray)(JNIEnv* env, jsize length);
    jboolean* (*GetBooleanArrayElements)(JNIEnv* env, jbooleanArray array, jboolean* isCopy);
    jbyte* (*GetByteArrayElements)(JNIEnv* env, jbyteArray array, jboolean* isCopy);
    jchar* (*GetCharArrayElements)(JNIEnv* env, jcharArray array, jboolean* isCopy);
    jshort* (*GetShortArrayElements)(JNIEnv* env, jshortArray array, jboolean* isCopy);
    jint* (*GetIntArrayElements)(JNIEnv* env, jintArray array, jboolean* isCopy);
    jlong* (*GetLongArrayElements)(JNIEnv* env, jlongArray array, jboolean* isCopy);
    jfloat* (*GetFloatArrayElements)(JNIEnv* env, jfloatArray array, jboolean* isCopy);
    jdouble* (*GetDoubleArrayElements)(JNIEnv* env, jdoubleArray array, jboolean* isCopy);
    void (*ReleaseBooleanArrayElements)(JNIEnv* env, jbooleanArray array, jboolean* elements,
                                        jint mode);
    void (*ReleaseByteArrayElements)(JNIEnv* env, jbyteArray array, jbyte* elements, jint mode);
    void (*ReleaseCharArrayElements)(JNIEnv* env, jcharArray array, jchar* elements, jint mode);
    void (*ReleaseShortArrayElements)(JNIEnv* env, jshortArray array, jshort* elements, jint mode);
    void (*ReleaseIntArrayElements)(JNIEnv* env, jintArray array, jint* elements, jint mode);
    void (*ReleaseLongArrayElements)(JNIEnv* env, jlongArray array, jlong* elements, jint mode);
    void (*ReleaseFloatArrayElements)(JNIEnv* env, jfloatArray array, jfloat* elements, jint mode);
    void (*ReleaseDoubleArrayElements)(JNIEnv* env, jdoubleArray array, jdouble* elements,
                                       jint mode);
    void (*GetBooleanArrayRegion)(JNIEnv* env, jbooleanArray array, jsize start, jsize length,
                                  jboolean* buffer);
    void (*GetByteArrayRegion)(JNIEnv* env, jbyteArray array, jsize start, jsize length,
                               jbyte* buffer);
    void (*GetCharArrayRegion)(JNIEnv* env, jcharArray array, jsize start, jsize length,
                               jchar* buffer);
    void (*GetShortArrayRegion)(JNIEnv* env, jshortArray array, jsize start, jsize length,
                                jshort* buffer);
    void (*GetIntArrayRegion)(JNIEnv* env, jintArray array, jsize start, jsize length,
                              jint* buffer);
    void (*GetLongArrayRegion)(JNIEnv* env, jlongArray array, jsize start, jsize length,
                               jlong* buffer);
    void (*GetFloatArrayRegion)(JNIEnv* env, jfloatArray array, jsize start, jsize length,
                                jfloat* buffer);
    void (*GetDoubleArrayRegion)(JNIEnv* env, jdoubleArray array, jsize start, jsize length,
                                 jdouble* buffer);
    void (*SetBooleanArrayRegion)(JNIEnv* env, jbooleanArray array, jsize start, jsize length,
                                  const jboolean* buffer);
    void (*SetByteArrayRegion)(JNIEnv* env, jbyteArray array, jsize start, jsize length,
                               const jbyte* buffer);
    void (*SetCharArrayRegion)(JNIEnv* env, jcharArray array, jsize start, jsize length,
                               const jchar* buffer);
    void (*SetShortArrayRegion)(JNIEnv* env, jshortArray array, jsize start, jsize length,
                                const jshort* buffer);
    void (*SetIntArrayRegion)(JNIEnv* env, jintArray array, jsize start, jsize length,
                              const jint* buffer);
    void (*SetLongArrayRegion)(JNIEnv* env, jlongArray array, jsize start, jsize length,
                               const jlong* buffer);
    void (*SetFloatArrayRegion)(JNIEnv* env, jfloatArray array, jsize start, jsize length,
                                const jfloat* buffer);
    void (*SetDoubleArrayRegion)(JNIEnv* env, jdoubleArray array, jsize start, jsize length,
                                 const jdouble* buffer);
    jint (*RegisterNatives)(JNIEnv* env, jclass cls, const JNINativeMethod* methods, jint count);
    jint (*UnregisterNatives)(JNIEnv* env, jclass cls);
    jint (*MonitorEnter)(JNIEnv* env, jobject object);
    jint (*MonitorExit)(JNIEnv* env, jobject object);
    jint (*GetJavaVM)(JNIEnv* env, JavaVM** vm);
    void (*GetStringRegion)(JNIEnv* env, jstring string, jsize start, jsize length, jchar* buffer);
    void (*GetStringUTFRegion)(JNIEnv* env, jstring string, jsize start, jsize length,
                               char* buffer);
    void* (*GetPrimitiveArrayCritical)(JNIEnv* env, jarray array, jboolean* isCopy);
    void (*ReleasePrimitiveArrayCritical)(JNIEnv* env, jarray array, void* elements, jint mode);
    const jchar* (*GetStringCritical)(JNIEnv* env, jstring string, jboolean* isCopy);
    void (*ReleaseStringCritical)(JNIEnv* env, jstring string, const jchar* chars);
    jweak (*NewWeakGlobalRef)(JNIEnv* env, jobject ref);
    void (*DeleteWeakGlobalRef)(JNIEnv* env, jweak ref);
    jboolean (*ExceptionCheck)(JNIEnv* env);
};
static_assert(sizeof(JNINativeInterface) == 229 * sizeof(void*));

/// The seven slots of the invocation table.
struct JNIInvokeInterface {
    void* reserved0;
    void* reserved1;
    void* reserved2;
    jint (*DestroyJavaVM)(JavaVM* vm);
    jint (*AttachCurrentThread)(JavaVM* vm, void** env, void* args);
    jint (*DetachCurrentThread)(JavaVM* vm);
    jint (*GetEnv)(JavaVM* vm, void** env, jint version);
};
static_assert(sizeof(JNIInvokeInterface) == 7 * sizeof(void*));
