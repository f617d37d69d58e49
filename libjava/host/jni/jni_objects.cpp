// The version, classes, exceptions, objects, fields and reflection conversions.

#include <bit>
#include <cstring>
#include <type_traits>

#include "libjava/host/jni/jni_env.h"
#include "libjava/host/jni/jni_groups.h"
#include "libjava/host/jni/jni_java_calls.h"
#include "libjava/kernel/vm/classes/class_lookup.h"
#include "libjava/kernel/vm/classes/member_lookup.h"
#include "libjava/kernel/vm/classes/symbols.h"
#include "libjava/kernel/vm/classes/type_relations.h"
#include "libjava/kernel/vm/classfile/class_definition.h"
#include "libjava/kernel/vm/exec/frames.h"
#include "libjava/kernel/vm/heap/class_objects.h"
#include "libjava/kernel/vm/heap/objects.h"
#include "libjava/kernel/vm/memory/handles.h"
#include "libjava/kernel/vm/natives/vm_context.h"
#include "libjava/kernel/vm/threads/thread.h"

namespace {

// Slash form, as cvJniClassExtends compares it with the symbol text of each class.
constexpr const char* kThrowable = "java/lang/Throwable";

CvThread& ThreadOf(JNIEnv* env) {
    return *cvJniNativeEnv(env).thread;
}

// Looks in the class library's own loader, so a class of the same name in the caller's loader is
// not picked. Callers test for null.
CvClass* LibraryClass(const char* name) {
    return cvFindClassByName(*cvRomLoader(), name);
}

// A local reference to the Class object of a record; null with OutOfMemoryError when it cannot
// be had.
jclass ClassRef(JNIEnv* env, CvTypeWord record) {
    // The class object is wrapped in a local reference before it goes to the native, which must
    // not hold a bare heap address.
    CvObject* classObject = cvClassObject(record, false);
    if (!classObject) {
        cvJniRaiseOutOfMemory(env);
        return nullptr;
    }
    return static_cast<jclass>(cvJniNewLocal(env, cvRefOf(classObject)));
}

jint GetVersion(JNIEnv*) {
    return JNI_VERSION_1_2;
}

// Leaves the work to the Java method defineClass1, which gets the bytes as two longs: a handle and
// a length. The name argument is not used.
jclass DefineClass(JNIEnv* env, const char*, jobject loader, const jbyte* buffer, jsize length) {
    CvClass* loaderClass = LibraryClass("java/lang/ClassLoader");
    CvMethod* define =
        loaderClass ? cvFindMethod(*loaderClass, "defineClass1", "(JJ)Ljava/lang/Class;") : nullptr;
    if (!define || !buffer) {
        cvJniRaise(env, CvVmException::NullPointerException);
        return nullptr;
    }
    // A null loader means the class library's loader, which is read from the static field rom_cldr
    // of ClassLoader. A missing class object, a missing field and an empty field all give word 0
    // and share one failure path.
    if (!loader) {
        CvObject* classObject = cvClassObjectOfSlot(CvTypeWord::of(cvRefOf(loaderClass)));
        const CvField* rom = cvFindFieldByName(*loaderClass, "rom_cldr");
        const uint32_t word = classObject && rom ? cvClassStaticWord(*classObject, rom->slot) : 0;
        if (!word || !(loader = cvJniNewLocal(env, CvRef<CvObject>{word}))) {
            cvJniRaiseOutOfMemory(env);
            return nullptr;
        }
    }
    // The buffer is lent to the loader for this call only, under a handle: a Java long never
    // holds a native address. A negative length goes on as it is, for the loader to refuse.
    CvNativeClassBytes bytes{reinterpret_cast<const uint8_t*>(buffer),
                             static_cast<uint32_t>(length < 0 ? 0 : length)};
    // The record describes the native buffer with its length clamped to zero, while the Java side
    // is still given the original length. For a length of -1 the record says 0 bytes and the
    // second argument says -1.
    const CvHandle lent = cvHandleNewRecord(CvHandleKind::NativeClassBytes, &bytes, nullptr);
    if (!lent) {
        cvJniRaiseOutOfMemory(env);
        return nullptr;
    }
    jvalue arguments[2];
    arguments[0].j = lent.word;
    arguments[1].j = length;
    // A Java exception comes back as pending state and not as a C++ unwind, so control reaches the
    // release of the handle whether or not the call threw. Releasing it must stay ahead of the
    // return, because the buffer belongs to the native only.
    const jvalue result = cvJniCallDirect(env, define, loader, {.array = arguments});
    (void)cvHandleTakeRecord(lent, CvHandleKind::NativeClassBytes);
    return cvJniExceptionPending(env) ? nullptr : static_cast<jclass>(result.l);
}

// Makes two Java calls: the first finds the class through the loader of the calling native's
// class, the second initializes it. Failures to find it are reported as NoClassDefFoundError, and
// a failed initializer leaves its own exception pending.
jclass FindClass(JNIEnv* env, const char* name) {
    if (!name) {
        cvJniRaise(env, CvVmException::NullPointerException);
        return nullptr;
    }
    CvNativeEnv& native = cvJniNativeEnv(env);
    // A failed string gives an empty object, for which cvJniNewLocal answers null without raising;
    // the check below therefore raises for both failures.
    const jobject string = cvJniNewLocal(env, cvNativeNewStringUTF(native, name));
    if (!string) {
        cvJniRaiseOutOfMemory(env);
        return nullptr;
    }
    // The loader of the calling native's class.
    const CvClass& caller = *cvNativeFrameOf(native).common.method->declaringClass.get();
    // A caller without a class object yet, or with an empty loader field, gives word 0, which is
    // passed on as a null loader.
    CvObject* callerObject = cvClassObjectOfSlot(CvTypeWord::of(cvRefOf(&caller)));
    const CvRef<CvObject> loaderObject{
        callerObject
            ? cvObjectWord(*callerObject, static_cast<uint32_t>(CvClassObjectField::Loader))
            : 0};
    const jobject loader = cvJniNewLocal(env, loaderObject);
    // A null handle is an error only when there was a loader to wrap. In that case cvJniNewLocal
    // has already made OutOfMemoryError pending.
    if (loaderObject && !loader)
        return nullptr;
    jvalue arguments[2];
    arguments[0].l = string;
    arguments[1].l = loader;
    // The null receiver requires forNameVm to be static; for an instance method cvJniCallDirect
    // would raise NullPointerException. The arguments are the name first and the loader second.
    const jvalue found =
        cvJniCallDirect(env, cvVmServices().forNameVm, nullptr, {.array = arguments});
    CvThread& thread = *native.thread;
    // The match is on the exact class, so a subclass of ClassNotFoundException stays pending as it
    // is. Object and class are cleared together before the replacement is raised.
    if (thread.pendingExceptionClass.get() ==
        cvVmExceptionClass(CvVmException::ClassNotFoundException)) {
        thread.pendingException = {};
        thread.pendingExceptionClass = {};
        cvJniRaise(env, CvVmException::NoClassDefFoundError);
    }
    // The loaders answer null for a class that none of them has.
    if (!cvJniExceptionPending(env) && !found.l)
        cvJniRaise(env, CvVmException::NoClassDefFoundError);
    // Must come before the initializer call, which would otherwise run Java code with an exception
    // pending and without a class.
    if (cvJniExceptionPending(env))
        return nullptr;
    (void)cvJniCallDirect(env, cvVmServices().initClass, found.l, {});
    // A class whose initializer threw is not returned, although it was found.
    return cvJniExceptionPending(env) ? nullptr : static_cast<jclass>(found.l);
}

jmethodID FromReflectedMethod(JNIEnv* env, jobject method) {
    CvObject* object = cvJniObject(env, method);
    const CvHeapClasses& classes = cvHeapClasses();
    // An array or a null object cannot be a Method or Constructor, and its class word must not be
    // compared as if it were an instance's.
    if (!object || object->kind() != CvBlockKind::Instance)
        return nullptr;
    const uint32_t cls = object->classOrElement.word;
    // Either reflection class is accepted, since JNI uses one ID type for methods and
    // constructors.
    if (cls != cvRefOf(classes.methodClass).offset &&
        cls != cvRefOf(classes.constructorClass).offset)
        return nullptr;
    return cvJniMethodId(cvMethodOfReflectionObject(*object));
}

jfieldID FromReflectedField(JNIEnv* env, jobject field) {
    CvObject* object = cvJniObject(env, field);
    if (!object || object->kind() != CvBlockKind::Instance ||
        object->classOrElement.word != cvRefOf(cvHeapClasses().fieldClass).offset)
        return nullptr;
    return cvJniFieldId(cvFieldOfReflectionObject(*object));
}

// A new reflection object of `cls` whose peer is `record`.
jobject NewReflection(JNIEnv* env, CvClass* cls, uint32_t record) {
    // A null class and a failed allocation give the same empty object, and both are reported as
    // OutOfMemoryError.
    CvRef<CvObject> object =
        cls ? cvNativeNewObject(cvJniNativeEnv(env), cls, 0, nullptr) : CvRef<CvObject>{};
    if (!object) {
        cvJniRaiseOutOfMemory(env);
        return nullptr;
    }
    // The peer is stored as the record's offset and not as a native pointer, since an object word
    // has 32 bits. No constructor runs, so the peer is the one word set here.
    cvObjectWord(*object.get(), kReflectionPeerSlot) = record;
    return cvJniNewLocal(env, object);
}

jobject ToReflectedMethod(JNIEnv* env, jclass cls, jmethodID id, jboolean) {
    CvMethod* method = cvJniMethod(id);
    const CvClass* named = cvJniOrdinaryClass(env, cls);
    // The ID is compared with the records of the class and its supertypes before its flags are
    // read below. Interfaces are included, because an interface method is a valid ID for a class
    // that implements it.
    if (!method || (named && !cvJniClassHasMethod(*named, method, true)))
        return nullptr;
    const CvHeapClasses& classes = cvHeapClasses();
    // Constructors and methods share one record type, so the flag decides which Java class wraps
    // the record.
    CvClass* kind =
        method->has(CvMethodAccess::Initializer) ? classes.constructorClass : classes.methodClass;
    return NewReflection(env, kind, cvRefOf(method).offset);
}

jobject ToReflectedField(JNIEnv* env, jclass cls, jfieldID id, jboolean) {
    CvField* field = cvJniField(id);
    const CvClass* named = cvJniOrdinaryClass(env, cls);
    // Interfaces are searched too, as a class inherits the static fields of its interfaces.
    if (!field || (named && !cvJniClassHasField(*named, field, true)))
        return nullptr;
    return NewReflection(env, cvHeapClasses().fieldClass, cvRefOf(field).offset);
}

jclass GetSuperclass(JNIEnv* env, jclass cls) {
    const CvTypeWord record = cvJniClassRecord(cvJniObject(env, cls));
    // An array class has no class record of its own to walk up from, so its superclass is given
    // directly as Object.
    if (record.isArrayClass())
        return ClassRef(env, CvTypeWord::of(cvRefOf(LibraryClass("java/lang/Object"))));
    const CvClass* named = record.asClass().get();
    // A class file names Object as the superclass of an interface, but JNI answers null there. A
    // primitive type has no class record and gives null as well.
    CvClass* super = named && !named->isInterface() ? cvSuperclassOf(*named) : nullptr;
    return super ? ClassRef(env, CvTypeWord::of(cvRefOf(super))) : nullptr;
}

jboolean IsAssignableFrom(JNIEnv* env, jclass from, jclass to) {
    const CvTypeWord source = cvJniClassRecord(cvJniObject(env, from));
    const CvTypeWord target = cvJniClassRecord(cvJniObject(env, to));
    // A zero word means that the reference named no class, so there is nothing to compare. The
    // argument order matters afterwards: String to Object holds, Object to String does not.
    if (!source.word || !target.word)
        return JNI_FALSE;
    return cvIsAssignable(source, target) ? JNI_TRUE : JNI_FALSE;
}

// Only a Throwable can be thrown: dispatch writes its backtrace.
jint Throw(JNIEnv* env, jthrowable exception) {
    CvObject* object = cvJniObject(env, exception);
    // An array or a null object leaves the class null, which cvJniClassExtends answers with false.
    CvClass* cls = object && object->kind() == CvBlockKind::Instance
                       ? object->classOrElement.asClass().get()
                       : nullptr;
    if (!cvJniClassExtends(cls, kThrowable))
        return JNI_ERR;
    CvThread& thread = ThreadOf(env);
    // Only records the exception, replacing one that was pending; the native keeps running until
    // it returns. Object and class are set as a pair, because the pending test reads the class
    // alone.
    thread.pendingException = cvRefOf(object);
    thread.pendingExceptionClass = cvRefOf(cls);
    return JNI_OK;
}

// Builds the exception without running a constructor and writes the message straight into
// Throwable's detailMessage field. Whatever a constructor of the subclass would set up stays at
// its zero value.
jint ThrowNew(JNIEnv* env, jclass cls, const char* message) {
    CvClass* named = cvJniOrdinaryClass(env, cls);
    CvClass* throwable = LibraryClass(kThrowable);
    const CvField* detail = throwable ? cvFindFieldByName(*throwable, "detailMessage") : nullptr;
    // The hierarchy test comes first because it also refuses a null class, so the flag tests after
    // it have a class to read.
    if (!cvJniClassExtends(named, kThrowable) || !detail || named->has(CvClassAccess::Abstract) ||
        named->isInterface())
        return JNI_ERR;
    CvNativeEnv& native = cvJniNativeEnv(env);
    jobject text = nullptr;
    // A null message is allowed and leaves text null; only a message that could not be turned into
    // a string ends the call.
    if (message && !(text = cvJniNewLocal(env, cvNativeNewStringUTF(native, message))))
        return JNI_ERR;
    // This allocation may collect. The message is already held by a local reference, and its word
    // is fetched through that reference only afterwards.
    CvRef<CvObject> exception = cvNativeNewObject(native, named, 0, nullptr);
    if (!exception)
        return JNI_ERR;
    // A null text gives an empty reference with offset 0, so the field holds Java null.
    cvObjectWord(*exception.get(), detail->slot) = cvJniObjectRef(env, text).offset;
    CvThread& thread = ThreadOf(env);
    thread.pendingException = exception;
    thread.pendingExceptionClass = cvRefOf(named);
    return JNI_OK;
}

jthrowable ExceptionOccurred(JNIEnv* env) {
    const CvThread& thread = ThreadOf(env);
    if (!thread.pendingExceptionClass)
        return nullptr;
    return static_cast<jthrowable>(cvJniNewLocal(env, thread.pendingException));
}

void ExceptionDescribe(JNIEnv*) {}

void ExceptionClear(JNIEnv* env) {
    CvThread& thread = ThreadOf(env);
    // Both fields are cleared. Clearing the object alone would leave cvJniExceptionPending true.
    thread.pendingException = {};
    thread.pendingExceptionClass = {};
}

jboolean ExceptionCheck(JNIEnv* env) {
    return cvJniExceptionPending(env) ? JNI_TRUE : JNI_FALSE;
}

[[noreturn]] void FatalError(JNIEnv*, const char*) {
    cvNativeAbort();
}

// Gives an instance with no constructor run; a native that needs one must call it on the result.
jobject AllocObject(JNIEnv* env, jclass cls) {
    CvClass* named = cvJniOrdinaryClass(env, cls);
    if (!named)
        return nullptr;
    // Tested before the allocation, so that no instance of an interface or an abstract class ever
    // reaches the heap from here.
    if (named->isInterface() || named->has(CvClassAccess::Abstract)) {
        cvJniRaise(env, "java/lang/InstantiationException");
        return nullptr;
    }
    CvRef<CvObject> object = cvNativeNewObject(cvJniNativeEnv(env), named, 0, nullptr);
    if (!object) {
        cvJniRaiseOutOfMemory(env);
        return nullptr;
    }
    return cvJniNewLocal(env, object);
}

// Asks Java's own getClass, so the call can run bytecode and leave an exception pending. Arrays
// work too, since they inherit the method from Object.
jclass GetObjectClass(JNIEnv* env, jobject object) {
    CvClass* base = LibraryClass("java/lang/Object");
    CvMethod* getClass = base ? cvFindMethod(*base, "getClass", "()Ljava/lang/Class;") : nullptr;
    // cvJniObject raises nothing for the null reference, so NullPointerException has to be raised
    // here.
    if (!getClass || !cvJniObject(env, object)) {
        cvJniRaise(env, CvVmException::NullPointerException);
        return nullptr;
    }
    const jvalue result = cvJniCallDirect(env, getClass, object, {});
    return cvJniExceptionPending(env) ? nullptr : static_cast<jclass>(result.l);
}

jboolean IsInstanceOf(JNIEnv* env, jobject object, jclass cls) {
    CvObject* value = cvJniObject(env, object);
    // JNI lets null be cast to any class, so the answer is true, unlike instanceof in the Java
    // language.
    if (!value)
        return JNI_TRUE;
    const CvTypeWord record = cvJniClassRecord(cvJniObject(env, cls));
    // A primitive type is a code and not a record, and no object is an instance of it.
    if (!record.isRecord())
        return JNI_FALSE;
    // The check hands back the object itself on a match, so the test is for identity.
    return cvCheckInstanceOf(value, record) == value ? JNI_TRUE : JNI_FALSE;
}

// Shared by the instance and static lookups, which differ only in the kind of field they accept.
// The ID returned is the address of the field record.
jfieldID FindField(JNIEnv* env, jclass cls, const char* name, const char* signature,
                   bool isStatic) {
    CvClass* named = cvJniOrdinaryClass(env, cls);
    if (!named)
        return nullptr;
    // Names are compared as symbol IDs and not as text. A null string, or text that has no symbol,
    // cannot match a field and ends in NoSuchFieldError like any other miss.
    const CvSymbolId nameId = name ? cvLookupSymbol(name) : kNoSymbol;
    const CvSymbolId signatureId = signature ? cvLookupSymbol(signature) : kNoSymbol;
    CvField* field = nameId != kNoSymbol && signatureId != kNoSymbol
                         ? cvFindFieldById(*named, nameId, signatureId, isStatic)
                         : nullptr;
    if (!field)
        cvJniRaise(env, CvVmException::NoSuchFieldError);
    return cvJniFieldId(field);
}

jfieldID GetFieldID(JNIEnv* env, jclass cls, const char* name, const char* signature) {
    return FindField(env, cls, name, signature, false);
}

jfieldID GetStaticFieldID(JNIEnv* env, jclass cls, const char* name, const char* signature) {
    return FindField(env, cls, name, signature, true);
}

/// A boolean field keeps only the low byte of what a native stores.
constexpr uint32_t kBooleanBits = 0xFF;

// Fields. An accessor reads or writes a field only of its own type, so that no word past the
// object is touched and no reference field takes an int.

template <typename T>
T ReadField(JNIEnv* env, const uint32_t* words) {
    if constexpr (std::is_same_v<T, jobject>) {
        // The word is read before the local reference is made, so the heap address is no longer
        // needed by then.
        return cvJniNewLocal(env, CvRef<CvObject>{words[0]});
    } else if constexpr (sizeof(T) == sizeof(uint64_t)) {
        T value;
        // A long or double takes two 32-bit words that may be aligned to only four bytes; copying
        // avoids a misaligned access.
        std::memcpy(&value, words, sizeof value);
        return value;
    } else if constexpr (std::is_same_v<T, jfloat>) {
        // Takes over the bit pattern: the word 0x3F800000 reads as 1.0, where a cast would convert
        // the integer.
        return std::bit_cast<jfloat>(words[0]);
    } else {
        // Narrowing keeps the low bits: the word 0xFFFFFFFE reads as -2 for a jbyte and as 65534
        // for a jchar.
        return static_cast<T>(words[0]);
    }
}

// The counterpart of ReadField. Small types fill the whole word, so no bits of an earlier value
// stay behind.
template <typename T>
void WriteField(JNIEnv* env, uint32_t* words, T value) {
    if constexpr (std::is_same_v<T, jobject>) {
        // What is stored is the object's heap offset, never the native reference; null stores 0.
        words[0] = cvJniObjectRef(env, value).offset;
    } else if constexpr (sizeof(T) == sizeof(uint64_t)) {
        std::memcpy(words, &value, sizeof value);
    } else if constexpr (std::is_same_v<T, jfloat>) {
        words[0] = std::bit_cast<uint32_t>(value);
    } else if constexpr (std::is_same_v<T, jboolean>) {
        words[0] = value & kBooleanBits;
    } else if constexpr (std::is_same_v<T, jchar>) {
        // A char is unsigned and is widened with zeros: 0xFFFE is stored as 0x0000FFFE.
        words[0] = value;
    } else {
        // Signed types are widened with their sign: a jbyte of -2 is stored as 0xFFFFFFFE.
        words[0] = static_cast<uint32_t>(static_cast<int32_t>(value));
    }
}

// The words of an instance field of `object`; null when the ID is not an instance field of
// that type of the object's class.
template <typename T>
uint32_t* InstanceWords(JNIEnv* env, jobject object, jfieldID id) {
    CvObject* value = cvJniObject(env, object);
    const CvField* field = cvJniField(id);
    // An array has no instance fields, and its class word must not be read as a class.
    if (!value || !field || value->kind() != CvBlockKind::Instance)
        return nullptr;
    const CvClass* cls = value->classOrElement.asClass().get();
    // The order matters: the ID is only an address until it is found among the fields of the class
    // or its superclasses, and only then are its flags and type read. Interfaces are left out, as
    // their fields are all static.
    if (!cls || !cvJniClassHasField(*cls, field, false) || field->has(CvFieldFlag::Static) ||
        field->type() != kJniValueType<T>)
        return nullptr;
    // Points into the heap object itself, so callers use it at once and do not keep it across an
    // allocation.
    return &cvObjectWord(*value, field->slot);
}

// The words of a static field of the class named, or of one it inherits.
template <typename T>
uint32_t* StaticWords(JNIEnv* env, jclass cls, jfieldID id) {
    const CvClass* named = cvJniOrdinaryClass(env, cls);
    const CvField* field = cvJniField(id);
    // As for instance fields, membership is settled before the record is followed. Here interfaces
    // count, since their constants are static fields.
    if (!named || !field || !cvJniClassHasField(*named, field, true) ||
        !field->has(CvFieldFlag::Static) || field->type() != kJniValueType<T>)
        return nullptr;
    // The words live in the Class object of the declaring class. When Sub inherits a static field
    // of Base, an access through Sub lands in Base's words.
    CvObject* classObject = cvClassObject(CvTypeWord::of(field->declaringClass), false);
    return classObject ? &cvClassStaticWord(*classObject, field->slot) : nullptr;
}

// An ID that does not fit the object or the type reads as zero or null.
template <typename T>
T GetField(JNIEnv* env, jobject object, jfieldID id) {
    const uint32_t* words = InstanceWords<T>(env, object, id);
    return words ? ReadField<T>(env, words) : T{};
}

template <typename T>
void SetField(JNIEnv* env, jobject object, jfieldID id, T value) {
    // When the ID does not fit, nothing is written and the value is dropped.
    if (uint32_t* words = InstanceWords<T>(env, object, id))
        WriteField<T>(env, words, value);
}

template <typename T>
T GetStaticField(JNIEnv* env, jclass cls, jfieldID id) {
    const uint32_t* words = StaticWords<T>(env, cls, id);
    // The same rule as for instance fields: no words, so the answer is zero.
    return words ? ReadField<T>(env, words) : T{};
}

template <typename T>
void SetStaticField(JNIEnv* env, jclass cls, jfieldID id, T value) {
    if (uint32_t* words = StaticWords<T>(env, cls, id))
        WriteField<T>(env, words, value);
}

}  // namespace

// Fills the four slots of one type: Int with jint sets GetIntField, SetIntField, GetStaticIntField
// and SetStaticIntField. The last line has no semicolon, because each use supplies it.
#define CV_JNI_FIELD_FAMILY(Type, type)                  \
    table.Get##Type##Field = GetField<type>;             \
    table.Set##Type##Field = SetField<type>;             \
    table.GetStatic##Type##Field = GetStaticField<type>; \
    table.SetStatic##Type##Field = SetStaticField<type>

// Writes only the slots of this group and leaves the rest of the table as it was, so the groups
// can be filled in any order.
void cvJniFillObjectFunctions(JNINativeInterface& table) {
    table.GetVersion = GetVersion;
    table.DefineClass = DefineClass;
    table.FindClass = FindClass;
    table.FromReflectedMethod = FromReflectedMethod;
    table.FromReflectedField = FromReflectedField;
    table.ToReflectedMethod = ToReflectedMethod;
    table.ToReflectedField = ToReflectedField;
    table.GetSuperclass = GetSuperclass;
    table.IsAssignableFrom = IsAssignableFrom;
    table.Throw = Throw;
    table.ThrowNew = ThrowNew;
    table.ExceptionOccurred = ExceptionOccurred;
    table.ExceptionDescribe = ExceptionDescribe;
    table.ExceptionClear = ExceptionClear;
    table.ExceptionCheck = ExceptionCheck;
    table.FatalError = FatalError;
    table.AllocObject = AllocObject;
    table.GetObjectClass = GetObjectClass;
    table.IsInstanceOf = IsInstanceOf;
    table.GetFieldID = GetFieldID;
    table.GetStaticFieldID = GetStaticFieldID;
    // Arrays go through this family too, as JNI has no separate field functions for them.
    CV_JNI_FIELD_FAMILY(Object, jobject);
    CV_JNI_FIELD_FAMILY(Boolean, jboolean);
    CV_JNI_FIELD_FAMILY(Byte, jbyte);
    CV_JNI_FIELD_FAMILY(Char, jchar);
    CV_JNI_FIELD_FAMILY(Short, jshort);
    CV_JNI_FIELD_FAMILY(Int, jint);
    CV_JNI_FIELD_FAMILY(Long, jlong);
    CV_JNI_FIELD_FAMILY(Float, jfloat);
    CV_JNI_FIELD_FAMILY(Double, jdouble);
}
