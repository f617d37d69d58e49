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

// The families of the table whose slots differ only in a value type, written once: for each of
// the published order's types, a call of a method with its arguments spread, in a va_list and in
// an array, and a field's read and write; and for each primitive type, the five array functions.
// `Kind` is nothing, Nonvirtual or Static, and the arguments after it are what name the object or
// class before the method or field.
// clang-format off
#define CV_JNI_CALL_FORMS(type, Type, Kind, ...)                                                  \
    type (*Call##Kind##Type##Method)(JNIEnv* env, __VA_ARGS__, jmethodID method, ...);            \
    type (*Call##Kind##Type##MethodV)(JNIEnv* env, __VA_ARGS__, jmethodID method, va_list args);  \
    type (*Call##Kind##Type##MethodA)(JNIEnv* env, __VA_ARGS__, jmethodID method,                 \
                                      const jvalue* args);
#define CV_JNI_CALL_FUNCTIONS(Kind, ...)                    \
    CV_JNI_CALL_FORMS(jobject, Object, Kind, __VA_ARGS__)   \
    CV_JNI_CALL_FORMS(jboolean, Boolean, Kind, __VA_ARGS__) \
    CV_JNI_CALL_FORMS(jbyte, Byte, Kind, __VA_ARGS__)       \
    CV_JNI_CALL_FORMS(jchar, Char, Kind, __VA_ARGS__)       \
    CV_JNI_CALL_FORMS(jshort, Short, Kind, __VA_ARGS__)     \
    CV_JNI_CALL_FORMS(jint, Int, Kind, __VA_ARGS__)         \
    CV_JNI_CALL_FORMS(jlong, Long, Kind, __VA_ARGS__)       \
    CV_JNI_CALL_FORMS(jfloat, Float, Kind, __VA_ARGS__)     \
    CV_JNI_CALL_FORMS(jdouble, Double, Kind, __VA_ARGS__)   \
    CV_JNI_CALL_FORMS(void, Void, Kind, __VA_ARGS__)
#define CV_JNI_FIELD_TYPES(Form, Kind, ...)    \
    Form(jobject, Object, Kind, __VA_ARGS__)   \
    Form(jboolean, Boolean, Kind, __VA_ARGS__) \
    Form(jbyte, Byte, Kind, __VA_ARGS__)       \
    Form(jchar, Char, Kind, __VA_ARGS__)       \
    Form(jshort, Short, Kind, __VA_ARGS__)     \
    Form(jint, Int, Kind, __VA_ARGS__)         \
    Form(jlong, Long, Kind, __VA_ARGS__)       \
    Form(jfloat, Float, Kind, __VA_ARGS__)     \
    Form(jdouble, Double, Kind, __VA_ARGS__)
#define CV_JNI_GET_FIELD(type, Type, Kind, ...) \
    type (*Get##Kind##Type##Field)(JNIEnv* env, __VA_ARGS__, jfieldID field);
#define CV_JNI_SET_FIELD(type, Type, Kind, ...) \
    void (*Set##Kind##Type##Field)(JNIEnv* env, __VA_ARGS__, jfieldID field, type value);
#define CV_JNI_FIELD_FUNCTIONS(Kind, ...)                   \
    CV_JNI_FIELD_TYPES(CV_JNI_GET_FIELD, Kind, __VA_ARGS__) \
    CV_JNI_FIELD_TYPES(CV_JNI_SET_FIELD, Kind, __VA_ARGS__)
// The array families: one slot for each primitive type, `type##Array` its array reference.
#define CV_JNI_ARRAY_TYPES(Form) \
    Form(jboolean, Boolean)      \
    Form(jbyte, Byte)            \
    Form(jchar, Char)            \
    Form(jshort, Short)          \
    Form(jint, Int)              \
    Form(jlong, Long)            \
    Form(jfloat, Float)          \
    Form(jdouble, Double)
#define CV_JNI_NEW_ARRAY(type, Type) type##Array (*New##Type##Array)(JNIEnv* env, jsize length);
#define CV_JNI_GET_ELEMENTS(type, Type) \
    type* (*Get##Type##ArrayElements)(JNIEnv* env, type##Array array, jboolean* isCopy);
#define CV_JNI_RELEASE_ELEMENTS(type, Type)                                                      \
    void (*Release##Type##ArrayElements)(JNIEnv* env, type##Array array, type* elements,         \
                                         jint mode);
#define CV_JNI_GET_REGION(type, Type)                                                            \
    void (*Get##Type##ArrayRegion)(JNIEnv* env, type##Array array, jsize start, jsize length,    \
                                   type* buffer);
#define CV_JNI_SET_REGION(type, Type)                                                            \
    void (*Set##Type##ArrayRegion)(JNIEnv* env, type##Array array, jsize start, jsize length,    \
                                   const type* buffer);
// clang-format on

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
    CV_JNI_CALL_FUNCTIONS(, jobject object)
    CV_JNI_CALL_FUNCTIONS(Nonvirtual, jobject object, jclass cls)
    jfieldID (*GetFieldID)(JNIEnv* env, jclass cls, const char* name, const char* signature);
    CV_JNI_FIELD_FUNCTIONS(, jobject object)
    jmethodID (*GetStaticMethodID)(JNIEnv* env, jclass cls, const char* name,
                                   const char* signature);
    CV_JNI_CALL_FUNCTIONS(Static, jclass cls)
    jfieldID (*GetStaticFieldID)(JNIEnv* env, jclass cls, const char* name, const char* signature);
    CV_JNI_FIELD_FUNCTIONS(Static, jclass cls)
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
    CV_JNI_ARRAY_TYPES(CV_JNI_NEW_ARRAY)
    CV_JNI_ARRAY_TYPES(CV_JNI_GET_ELEMENTS)
    CV_JNI_ARRAY_TYPES(CV_JNI_RELEASE_ELEMENTS)
    CV_JNI_ARRAY_TYPES(CV_JNI_GET_REGION)
    CV_JNI_ARRAY_TYPES(CV_JNI_SET_REGION)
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

#undef CV_JNI_SET_REGION
#undef CV_JNI_GET_REGION
#undef CV_JNI_RELEASE_ELEMENTS
#undef CV_JNI_GET_ELEMENTS
#undef CV_JNI_NEW_ARRAY
#undef CV_JNI_ARRAY_TYPES
#undef CV_JNI_FIELD_FUNCTIONS
#undef CV_JNI_SET_FIELD
#undef CV_JNI_GET_FIELD
#undef CV_JNI_FIELD_TYPES
#undef CV_JNI_CALL_FUNCTIONS
#undef CV_JNI_CALL_FORMS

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
