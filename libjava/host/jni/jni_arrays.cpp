// Arrays: lengths, object arrays, and primitive arrays with their copies, regions and critical
// access. A typed function works only on arrays of its own element type.

#include <cstring>

#include "libjava/host/jni/jni_env.h"
#include "libjava/host/jni/jni_groups.h"
#include "libjava/kernel/vm/heap/objects.h"
#include "libjava/kernel/vm/memory/allocator.h"
#include "libjava/kernel/vm/natives/array_range.h"

namespace {

// Resolves JNI array handles to heap objects, works on their element words directly and enters the
// resulting functions in the JNI table. A function that takes an array first passes its handle
// through ArrayOf or a stricter form of it, and a handle that yields no array of the wanted kind
// ends the call with null, zero or no effect. Object arrays hold 32-bit reference words and add
// index and type checks, while primitive arrays share templates over the element type.
// GetArrayElements hands out a copy that ReleaseArrayElements writes back; the critical pair works
// on the array's own storage.
CvObject* ArrayOf(JNIEnv* env, jarray array) {
    CvObject* object = cvJniObject(env, array);
    return object && object->kind() == CvBlockKind::Array ? object : nullptr;
}

// An array of references.
CvObject* ObjectArrayOf(JNIEnv* env, jarray array) {
    CvObject* object = ArrayOf(env, array);
    return object && object->classOrElement.isRecord() ? object : nullptr;
}

// An array whose elements are T; null for any other.
template <typename T>
CvObject* TypedArrayOf(JNIEnv* env, jarray array) {
    CvObject* object = ArrayOf(env, array);
    return object && object->classOrElement == CvTypeWord::of(kJniValueType<T>) ? object : nullptr;
}

// Does no check of its own: T must already be known to match the array's element type, which
// Region and the copy functions establish through TypedArrayOf.
template <typename T>
T* Elements(CvObject& array) {
    return reinterpret_cast<T*>(array.data());
}

uint32_t* References(CvObject& array) {
    return array.data();
}

jsize GetArrayLength(JNIEnv* env, jarray array) {
    CvObject* object = ArrayOf(env, array);
    return object ? object->lengthOrLink : 0;
}

// Only what the element class admits may be stored in an object array.
bool Storable(JNIEnv* env, CvObject& array, CvObject* value) {
    // A null value skips the test and may go into any object array.
    if (value && !cvCheckInstanceOf(value, array.classOrElement)) {
        cvJniRaise(env, CvVmException::ArrayStoreException);
        return false;
    }
    return true;
}

jobjectArray NewObjectArray(JNIEnv* env, jsize length, jclass cls, jobject initial) {
    const CvTypeWord element = cvJniClassRecord(cvJniObject(env, cls));
    if (!element.isRecord())
        return nullptr;
    // The new array is held through a local reference, and both it and the initial value are
    // resolved to pointers after the allocation, so no raw heap pointer is kept across it.
    const jobject array =
        cvJniNewLocal(env, cvNativeNewArray(cvJniNativeEnv(env), element, length, 0, nullptr));
    if (!array) {
        cvJniRaiseOutOfMemory(env);
        return nullptr;
    }
    CvObject& made = *cvJniObject(env, array);
    CvObject* value = cvJniObject(env, initial);
    // This runs before the fill and whatever the length, so an unsuitable initial value raises
    // even for an array of length 0.
    if (!Storable(env, made, value))
        return nullptr;
    for (int32_t i = 0; i < made.lengthOrLink; i++)
        References(made)[i] = cvRefOf(value).offset;
    return static_cast<jobjectArray>(array);
}

// Accepts 0 to length - 1: for length 3, index 2 passes while 3 and -1 raise. It must succeed
// before References is indexed, since that access has no check.
bool IndexFits(JNIEnv* env, const CvObject& array, jsize index) {
    if (index < 0 || index >= array.lengthOrLink) {
        cvJniRaise(env, CvVmException::ArrayIndexOutOfBoundsException);
        return false;
    }
    return true;
}

jobject GetObjectArrayElement(JNIEnv* env, jobjectArray array, jsize index) {
    CvObject* object = ObjectArrayOf(env, array);
    if (!object || !IndexFits(env, *object, index))
        return nullptr;
    // The stored word is a heap offset, not something a native can hold, so it is wrapped in a new
    // local reference.
    return cvJniNewLocal(env, CvRef<CvObject>{References(*object)[index]});
}

void SetObjectArrayElement(JNIEnv* env, jobjectArray array, jsize index, jobject value) {
    CvObject* object = ObjectArrayOf(env, array);
    if (!object || !IndexFits(env, *object, index))
        return;
    // The index has been checked by now, so when both index and value are bad it is the index
    // error that gets raised.
    CvObject* stored = cvJniObject(env, value);
    if (Storable(env, *object, stored))
        References(*object)[index] = cvRefOf(stored).offset;
}

// A is the handle type returned and T the element type. Neither appears in the parameters, so the
// table entries must name both.
template <typename A, typename T>
A NewArray(JNIEnv* env, jsize length) {
    const jobject array =
        cvJniNewLocal(env, cvNativeNewArray(cvJniNativeEnv(env), CvTypeWord::of(kJniValueType<T>),
                                            length, 0, nullptr));
    return static_cast<A>(array);
}

template <typename A, typename T>
T* GetArrayElements(JNIEnv* env, A array, jboolean* isCopy) {
    CvObject* object = TypedArrayOf<T>(env, array);
    if (!object)
        return nullptr;
    // The product is formed in 64 bits so that it cannot wrap before the limit test. A long array
    // of 268435455 elements needs 2147483640 bytes and passes; one element more gives 2147483648
    // and yields null.
    const uint64_t bytes = uint64_t{sizeof(T)} * static_cast<uint32_t>(object->lengthOrLink);
    // An empty array still asks for one byte, so that it gets a real pointer and null keeps
    // meaning failure.
    auto* copy = bytes < INT32_MAX
                     ? static_cast<T*>(cvMalloc(static_cast<int32_t>(bytes ? bytes : 1)))
                     : nullptr;
    if (!copy)
        return nullptr;
    std::memcpy(copy, Elements<T>(*object), bytes);
    // Written only on success; a caller that gets null finds its flag unchanged.
    if (isCopy)
        *isCopy = JNI_TRUE;
    return copy;
}

// Mode 0 copies back and frees, JNI_COMMIT copies back and keeps the buffer for further use, and
// JNI_ABORT frees without copying. The copy size comes from the array, so `elements` must be the
// buffer that GetArrayElements made for this same array.
template <typename A, typename T>
void ReleaseArrayElements(JNIEnv* env, A array, T* elements, jint mode) {
    CvObject* object = TypedArrayOf<T>(env, array);
    if (!object || !elements || (mode != 0 && mode != JNI_COMMIT && mode != JNI_ABORT))
        return;
    if (mode != JNI_ABORT)
        std::memcpy(Elements<T>(*object), elements,
                    sizeof(T) * static_cast<uint32_t>(object->lengthOrLink));
    if (mode != JNI_COMMIT)
        cvFree(elements);
}

// The elements of a region, or null with ArrayIndexOutOfBoundsException when it leaves the array.
template <typename T>
T* Region(JNIEnv* env, jarray array, jsize start, jsize length) {
    CvObject* object = TypedArrayOf<T>(env, array);
    if (!object)
        return nullptr;
    // The range is tested before `start` is added, so no pointer outside the array is formed.
    if (!cvRangeFits(start, length, object->lengthOrLink)) {
        cvJniRaise(env, CvVmException::ArrayIndexOutOfBoundsException);
        return nullptr;
    }
    // `start` counts elements, not bytes: for jint, start 2 lies 8 bytes into the data.
    return Elements<T>(*object) + start;
}

// Region does the range check even when length is 0, but the buffer is then left untouched. For
// jint, start 2 and length 3 copy 12 bytes, from elements 2 to 4.
template <typename A, typename T>
void GetArrayRegion(JNIEnv* env, A array, jsize start, jsize length, T* buffer) {
    if (const T* elements = Region<T>(env, array, start, length); elements && length > 0)
        std::memcpy(buffer, elements, sizeof(T) * static_cast<uint32_t>(length));
}

// The mirror of GetArrayRegion. The whole range is checked before the first byte is written, so a
// region that leaves the array changes nothing in it.
template <typename A, typename T>
void SetArrayRegion(JNIEnv* env, A array, jsize start, jsize length, const T* buffer) {
    if (T* elements = Region<T>(env, array, start, length); elements && length > 0)
        std::memcpy(elements, buffer, sizeof(T) * static_cast<uint32_t>(length));
}

// In place, for arrays of primitives only: a native must not write references.
void* GetPrimitiveArrayCritical(JNIEnv* env, jarray array, jboolean* isCopy) {
    CvObject* object = ArrayOf(env, array);
    if (!object || !object->classOrElement.isPrimitive())
        return nullptr;
    if (isCopy)
        *isCopy = JNI_FALSE;
    return object->data();
}

// Nothing is left to do, because the native wrote straight into the array. The mode therefore has
// no effect: even JNI_ABORT does not undo those writes.
void ReleasePrimitiveArrayCritical(JNIEnv*, jarray, void*, jint) {}

}  // namespace

// Fills five table entries for one element type: (Int, jint) sets NewIntArray to
// NewArray<jintArray, jint>, and so on. The last line has no semicolon because the place of use
// supplies it.
#define CV_JNI_ARRAY_FAMILY(Type, type)                                           \
    table.New##Type##Array = NewArray<type##Array, type>;                         \
    table.Get##Type##ArrayElements = GetArrayElements<type##Array, type>;         \
    table.Release##Type##ArrayElements = ReleaseArrayElements<type##Array, type>; \
    table.Get##Type##ArrayRegion = GetArrayRegion<type##Array, type>;             \
    table.Set##Type##ArrayRegion = SetArrayRegion<type##Array, type>

// Instantiates the templates for the eight primitive types and writes just the array entries,
// leaving the rest of the table as it was.
void cvJniFillArrayFunctions(JNINativeInterface& table) {
    table.GetArrayLength = GetArrayLength;
    table.NewObjectArray = NewObjectArray;
    table.GetObjectArrayElement = GetObjectArrayElement;
    table.SetObjectArrayElement = SetObjectArrayElement;
    table.GetPrimitiveArrayCritical = GetPrimitiveArrayCritical;
    table.ReleasePrimitiveArrayCritical = ReleasePrimitiveArrayCritical;
    CV_JNI_ARRAY_FAMILY(Boolean, jboolean);
    CV_JNI_ARRAY_FAMILY(Byte, jbyte);
    CV_JNI_ARRAY_FAMILY(Char, jchar);
    CV_JNI_ARRAY_FAMILY(Short, jshort);
    CV_JNI_ARRAY_FAMILY(Int, jint);
    CV_JNI_ARRAY_FAMILY(Long, jlong);
    CV_JNI_ARRAY_FAMILY(Float, jfloat);
    CV_JNI_ARRAY_FAMILY(Double, jdouble);
}
