#pragma once
// What every JNI function shares: the one place where the words and records of the virtual
// machine meet the pointers that natives hold, and the rules by which the functions raise.
//
// A JNIEnv is the CvNativeEnv of the native call, whose first word points to the function table.
// A reference that natives hold is the address of a reference entry; it is checked against the
// blocks of the running call's local frames and of the global table before it is followed, so a
// stale or foreign reference finds nothing and reads as null. IDs are records of the virtual
// machine; the call and field functions check that an ID belongs to the class they act on.

#include <cstdint>
#include <type_traits>

#include "libjava/host/jni/jni.h"
#include "libjava/kernel/vm/classes/class_model.h"
#include "libjava/kernel/vm/exec/native_env.h"
#include "libjava/kernel/vm/exec/vm_exceptions.h"
#include "libjava/kernel/vm/heap/heap.h"
#include "libjava/kernel/vm/natives/jni_refs.h"

/// The native environment behind a JNIEnv.
CvNativeEnv& cvJniNativeEnv(JNIEnv* env);
/// The JNIEnv of a JNI native's environment.
JNIEnv* cvJniEnvOf(CvNativeEnv& env);

/// The entry behind a reference: one of the call's local frames, or the global table; null for
/// the null reference, and for a reference that finds nothing, which raises NullPointerException
/// (by class, so that nothing collects) unless an exception is pending already.
CvJniRefEntry* cvJniEntry(JNIEnv* env, jobject ref);
/// The object a reference holds; null for null and for a reference that finds nothing.
CvObject* cvJniObject(JNIEnv* env, jobject ref);
CvRef<CvObject> cvJniObjectRef(JNIEnv* env, jobject ref);
/// The reference of an entry, as natives hold it.
jobject cvJniHandle(CvJniRefEntry* entry);
/// A new local reference of the current local frame to `object`; null for a null object. When it
/// cannot be made, the preallocated OutOfMemoryError is pending and the answer is null.
jobject cvJniNewLocal(JNIEnv* env, CvRef<CvObject> object);

/// The record of a Class object that is not an array: a class or array-class record or a
/// primitive code; none for anything else.
CvTypeWord cvJniClassRecord(CvObject* object);
/// The ordinary class (not an array class, not a primitive type) that a class reference names,
/// or null.
CvClass* cvJniOrdinaryClass(JNIEnv* env, jclass cls);
/// The class of an instance; java/lang/Object for an array.
CvClass* cvJniClassOfObject(CvObject& object);

/// A new instance of `cls` made pending without running a constructor; the preallocated
/// OutOfMemoryError when it cannot be made or `cls` is OutOfMemoryError. May collect.
void cvJniRaise(JNIEnv* env, CvClass* cls);
void cvJniRaise(JNIEnv* env, CvVmException exception);
/// Raises a class of the library by its slash-form name.
void cvJniRaise(JNIEnv* env, const char* className);
/// Makes the preallocated OutOfMemoryError pending.
void cvJniRaiseOutOfMemory(JNIEnv* env);
/// True while an exception is pending.
bool cvJniExceptionPending(JNIEnv* env);

/// The records behind IDs, and back.
CvMethod* cvJniMethod(jmethodID id);
jmethodID cvJniMethodId(CvMethod* method);
CvField* cvJniField(jfieldID id);
jfieldID cvJniFieldId(CvField* field);
/// True when `method` is declared by `cls`, one of its superclasses or, when `withInterfaces`,
/// one of the interfaces they implement. Only compared, never followed, until it is found.
bool cvJniClassHasMethod(const CvClass& cls, const CvMethod* method, bool withInterfaces);
/// The same for a field; interfaces declare only static fields.
bool cvJniClassHasField(const CvClass& cls, const CvField* field, bool withInterfaces);
/// True when `cls` is `name` (slash form) or extends it.
bool cvJniClassExtends(const CvClass* cls, const char* name);

/// The virtual machine's type code of a JNI value type: Reference for jobject.
template <typename T>
inline constexpr CvType kJniValueType = std::is_same_v<T, jobject>    ? CvType::Reference
                                        : std::is_same_v<T, jboolean> ? CvType::Boolean
                                        : std::is_same_v<T, jbyte>    ? CvType::Byte
                                        : std::is_same_v<T, jchar>    ? CvType::Char
                                        : std::is_same_v<T, jshort>   ? CvType::Short
                                        : std::is_same_v<T, jint>     ? CvType::Int
                                        : std::is_same_v<T, jlong>    ? CvType::Long
                                        : std::is_same_v<T, jfloat>   ? CvType::Float
                                                                      : CvType::Double;
