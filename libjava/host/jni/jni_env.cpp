/*
 * Turns what a native holds into records of the virtual machine and back. References are looked up
 * by address in the local frames and the global table, and only a live entry is followed to its
 * object. IDs are cast records, so the membership tests walk the class hierarchy comparing
 * addresses before a caller follows one. Failures become the thread's pending exception, which
 * callers must check, since control simply returns to them.
 */
#include "libjava/host/jni/jni_env.h"

#include <functional>
#include <string_view>

#include "libjava/kernel/vm/classes/class_lookup.h"
#include "libjava/kernel/vm/classes/member_lookup.h"
#include "libjava/kernel/vm/classes/symbols.h"
#include "libjava/kernel/vm/heap/class_objects.h"
#include "libjava/kernel/vm/heap/objects.h"
#include "libjava/kernel/vm/threads/thread.h"

namespace {

// True when `record` is one of the `count` records from `first`: compared, never followed.
template <typename T>
bool Holds(const T* first, uint32_t count, const T* record) {
    if (!first)
        return false;
    const auto* byte = reinterpret_cast<const uint8_t*>(record);
    const auto* start = reinterpret_cast<const uint8_t*>(first);
    // The built-in comparison of pointers into different arrays is unspecified; std::less gives a
    // total order, so a foreign address can be tested too.
    const std::less<const uint8_t*> before;
    // The remainder refuses an address inside a record. With three records of 24 bytes, offset 48
    // passes, 50 fails the remainder and 72 lies past the end.
    return !before(byte, start) && before(byte, start + count * sizeof(T)) &&
           (byte - start) % sizeof(T) == 0;
}

// True when `cls` itself declares `member`.
bool Declares(const CvClass& cls, const CvMethod* member) {
    return Holds(cls.methods.get(), cls.methodCount, member);
}
bool Declares(const CvClass& cls, const CvField* member) {
    return Holds(cls.fields.get(), cls.fieldCount, member);
}

template <typename Member>
bool InterfacesDeclare(const CvClass& cls, const Member* member, int depth) {
    // Bounds the recursion through superinterfaces; anything nested deeper counts as not declared.
    if (depth > kMaxInterfaceDepth)
        return false;
    for (uint32_t i = 0; i < cls.interfaceCount; i++) {
        const CvClass* iface = cvInterfaceOf(cls, i);
        if (iface && (Declares(*iface, member) || InterfacesDeclare(*iface, member, depth + 1)))
            return true;
    }
    return false;
}

template <typename Member>
bool ClassHas(const CvClass& cls, const Member* member, bool withInterfaces) {
    if (!member)
        return false;
    // Each superclass brings its own interfaces into the search, so a member that only a
    // superclass's interface declares is found as well.
    for (const CvClass* c = &cls; c; c = cvSuperclassOf(*c)) {
        if (Declares(*c, member) || (withInterfaces && InterfacesDeclare(*c, member, 0)))
            return true;
    }
    return false;
}

}  // namespace

CvNativeEnv& cvJniNativeEnv(JNIEnv* env) {
    // The function table pointer is the environment's first member.
    return *reinterpret_cast<CvNativeEnv*>(env);
}

JNIEnv* cvJniEnvOf(CvNativeEnv& env) {
    return &env.jniFunctions;
}

CvJniRefEntry* cvJniEntry(JNIEnv* env, jobject ref) {
    // The null reference is a legal value and raises nothing, unlike a reference that finds no
    // entry.
    if (!ref)
        return nullptr;
    CvJniRefEntry* entry = nullptr;
    // Goes from the innermost frame outwards, so references made before a nested frame was pushed
    // still resolve.
    for (CvJniLocalFrame* frame = cvJniNativeEnv(env).jniLocalFrame; frame && !entry;
         frame = frame->previous)
        entry = cvJniFindEntry(frame->firstBlock, ref);
    if (!entry)
        entry = cvJniFindEntry(cvJniGlobalRefs(), ref);
    if (entry && entry->flags)
        return entry;
    // Deleted, of a frame or call that has ended, or never a reference. The class alone is made
    // pending: making the object could collect under the caller's feet.
    CvThread& thread = *cvJniNativeEnv(env).thread;
    // An exception that is already pending is kept, so the first failure is the one reported.
    if (!thread.pendingExceptionClass)
        cvRaise(thread, CvVmException::NullPointerException);
    return nullptr;
}

CvObject* cvJniObject(JNIEnv* env, jobject ref) {
    CvJniRefEntry* entry = cvJniEntry(env, ref);
    return entry ? entry->object.get() : nullptr;
}

CvRef<CvObject> cvJniObjectRef(JNIEnv* env, jobject ref) {
    CvJniRefEntry* entry = cvJniEntry(env, ref);
    return entry ? entry->object : CvRef<CvObject>{};
}

jobject cvJniHandle(CvJniRefEntry* entry) {
    return reinterpret_cast<jobject>(entry);
}

jobject cvJniNewLocal(JNIEnv* env, CvRef<CvObject> object) {
    if (!object)
        return nullptr;
    CvJniLocalFrame* frame = cvJniNativeEnv(env).jniLocalFrame;
    // A missing frame and a failed entry both leave an empty reference and end in the same
    // OutOfMemoryError.
    CvJniRef ref = frame ? cvJniNewRef(frame->firstBlock, object, false) : CvJniRef{};
    if (!ref) {
        cvJniRaiseOutOfMemory(env);
        return nullptr;
    }
    return cvJniHandle(ref.get());
}

CvTypeWord cvJniClassRecord(CvObject* object) {
    const CvClass* classClass = cvHeapClasses().classClass;
    // The block kind is tested before the class word, because that word of an array does not name
    // the array's own class.
    if (!object || object->kind() != CvBlockKind::Instance || !classClass ||
        object->classOrElement.word != cvRefOf(classClass).offset)
        return {};
    return cvClassOfClassObject(*object);
}

CvClass* cvJniOrdinaryClass(JNIEnv* env, jclass cls) {
    return cvJniClassRecord(cvJniObject(env, cls)).asClass().get();
}

CvClass* cvJniClassOfObject(CvObject& object) {
    if (object.kind() == CvBlockKind::Array)
        return cvFindClassByName(*cvRomLoader(), "java/lang/Object");
    return CvRef<CvClass>{object.classOrElement.word}.get();
}

void cvJniRaise(JNIEnv* env, CvClass* cls) {
    cvJniThrowClass(cvJniNativeEnv(env), cls);
}

void cvJniRaise(JNIEnv* env, CvVmException exception) {
    cvJniRaise(env, cvVmExceptionClass(exception));
}

void cvJniRaise(JNIEnv* env, const char* className) {
    cvJniRaise(env, cvFindClassByName(*cvRomLoader(), className));
}

void cvJniRaiseOutOfMemory(JNIEnv* env) {
    cvJniRaise(env, CvVmException::OutOfMemoryError);
}

bool cvJniExceptionPending(JNIEnv* env) {
    // The class is tested and not the object, because cvJniEntry raises by class alone and leaves
    // no object.
    return static_cast<bool>(cvJniNativeEnv(env).thread->pendingExceptionClass);
}

CvMethod* cvJniMethod(jmethodID id) {
    return reinterpret_cast<CvMethod*>(id);
}

jmethodID cvJniMethodId(CvMethod* method) {
    return reinterpret_cast<jmethodID>(method);
}

CvField* cvJniField(jfieldID id) {
    return reinterpret_cast<CvField*>(id);
}

jfieldID cvJniFieldId(CvField* field) {
    return reinterpret_cast<jfieldID>(field);
}

bool cvJniClassHasMethod(const CvClass& cls, const CvMethod* method, bool withInterfaces) {
    return ClassHas(cls, method, withInterfaces);
}

bool cvJniClassHasField(const CvClass& cls, const CvField* field, bool withInterfaces) {
    return ClassHas(cls, field, withInterfaces);
}

bool cvJniClassExtends(const CvClass* cls, const char* name) {
    // Starts with the class itself, so a class extends its own name here. A null class skips the
    // loop and answers false, which lets callers pass a failed lookup.
    for (; cls; cls = cvSuperclassOf(*cls)) {
        if (std::string_view{cvSymbolText(cls->nameSymbol())} == name)
            return true;
    }
    return false;
}
