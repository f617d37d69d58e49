// The natives of JniCases. Each drives one group of JNI functions and checks what they answer
// as the published interface and the virtual machine's own rules say.

#include "tests/libjava/host/jni/jni_natives.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

#include "libjava/host/jni/jni_env.h"
#include "libjava/kernel/vm/classes/symbols.h"
#include "libjava/kernel/vm/classfile/class_definition.h"
#include "libjava/kernel/vm/heap/objects.h"
#include "libjava/kernel/vm/memory/handles.h"

namespace {

// The functions through the environment, as a native written to the interface calls them.
#define JNI(function, ...) (*env)->function(env, __VA_ARGS__)
// JNI with no further arguments would leave a comma after env, so functions that take only the
// environment have a macro of their own.
#define JNI0(function) (*env)->function(env)

// Erases the signature, since a JNINativeMethod holds its function as void*. The compiler
// therefore cannot check a function against the descriptor it is registered with.
void* Function(auto function) {
    return reinterpret_cast<void*>(function);
}

// A failed lookup is reported but does not stop the caller, which goes on with a null class.
jclass Class(JNIEnv* env, const char* name) {
    jclass cls = JNI(FindClass, name);
    EXPECT_NE(cls, nullptr) << name;
    return cls;
}

void First(JNIEnv* env, jclass) {
    EXPECT_FALSE(JNI0(ExceptionCheck));
}

void Third(JNIEnv*, jclass) {
    ADD_FAILURE() << "registration went on after a record that named no native";
}

// The records are taken in order: "first" is bound, "second" fails, and "third" must stay unbound.
// Third reports a failure if it ever runs.
void RegisterThree(JNIEnv* env, jclass cls) {
    const JNINativeMethod records[] = {
        {"first", "()V", Function(First)},
        {"second", "()V", Function(First)},
        {"third", "()V", Function(Third)},
    };
    EXPECT_EQ(JNI(RegisterNatives, cls, records, 3), JNI_ERR);
    // TakePending answers the class name of the pending exception, or an empty string when there
    // is none, and clears it. Each expected exception is taken at once, so that it does not leak
    // into the next check.
    EXPECT_EQ(TakePending(env), "java/lang/NoSuchMethodError");
}

// A reference that was deleted, outlived its frame or never was one raises NullPointerException
// and reads as null.
void FindsNothing(JNIEnv* env, jobject ref) {
    EXPECT_EQ(JNI(NewLocalRef, ref), nullptr);
    EXPECT_EQ(TakePending(env), "java/lang/NullPointerException");
}

// References and local frames.
void References(JNIEnv* env, jclass, jobject value) {
    // Four of these references have a part to play below: 0 survives a global delete, 1 is deleted
    // twice, 2 is deleted from inside an inner frame, and 3 is still good at the end.
    std::vector<jobject> locals;
    // More than the 32 entries of the base frame, which gets another block.
    for (int i = 0; i < 40; i++) {
        locals.push_back(JNI(NewLocalRef, value));
        EXPECT_TRUE(JNI(IsSameObject, locals.back(), value)) << i;
    }
    EXPECT_EQ(JNI(EnsureLocalCapacity, 10), JNI_OK);
    EXPECT_EQ(JNI(EnsureLocalCapacity, 100), JNI_OK);
    // A capacity of 70000 is refused here, while PushLocalFrame below accepts the same number.
    EXPECT_EQ(JNI(EnsureLocalCapacity, 70000), JNI_ERR);
    EXPECT_EQ(TakePending(env), "java/lang/OutOfMemoryError");

    // Each NewGlobalRef is an entry of its own, deleted on its own.
    jobject global = JNI(NewGlobalRef, value);
    jobject second = JNI(NewGlobalRef, global);
    EXPECT_NE(global, second);
    JNI(DeleteGlobalRef, global);
    EXPECT_TRUE(JNI(IsSameObject, second, value));
    FindsNothing(env, global);
    // Deletes through the wrong function must do nothing. Both references are used again
    // afterwards to show it.
    JNI(DeleteLocalRef, second);
    JNI(DeleteGlobalRef, locals[0]);
    EXPECT_TRUE(JNI(IsSameObject, second, value)) << "a local delete leaves a global";
    EXPECT_TRUE(JNI(IsSameObject, locals[0], value)) << "a global delete leaves a local";
    JNI(DeleteGlobalRef, second);

    JNI(DeleteLocalRef, locals[1]);
    // The second delete of the same reference is ignored and raises nothing; only using the
    // reference does.
    JNI(DeleteLocalRef, locals[1]);
    FindsNothing(env, locals[1]);

    // A frame too large for one block still succeeds, and its references come in blocks of 32.
    ASSERT_EQ(JNI(PushLocalFrame, 70000), JNI_OK);
    jobject inner = JNI(NewLocalRef, value);
    ASSERT_NE(inner, nullptr);
    // A reference of the outer frame can be deleted while the inner one is current, and it stays
    // deleted after the pop.
    JNI(DeleteLocalRef, locals[2]);
    // Popping ends `inner` with its frame, so the result is a new reference in the outer frame to
    // the same object.
    jobject popped = JNI(PopLocalFrame, inner);
    EXPECT_NE(popped, inner);
    EXPECT_TRUE(JNI(IsSameObject, popped, value));
    FindsNothing(env, inner);
    FindsNothing(env, locals[2]);
    ASSERT_EQ(JNI(PushLocalFrame, 4), JNI_OK);
    EXPECT_EQ(JNI(PopLocalFrame, nullptr), nullptr);

    // The base frame stays.
    EXPECT_EQ(JNI(PopLocalFrame, value), nullptr);
    EXPECT_TRUE(JNI(IsSameObject, locals[3], value));

    // The address of a local int stands for a pointer that was never handed out as a reference.
    // Besides NewLocalRef, it is tried on a comparison, which answers false, and on a field read,
    // which answers 0.
    int notAReference = 0;
    auto forged = reinterpret_cast<jobject>(&notAReference);
    FindsNothing(env, forged);
    EXPECT_FALSE(JNI(IsSameObject, forged, value));
    EXPECT_EQ(TakePending(env), "java/lang/NullPointerException");
    EXPECT_EQ(JNI(GetIntField, forged, JNI(GetFieldID, Class(env, "Target"), "i", "I")), 0);
    EXPECT_EQ(TakePending(env), "java/lang/NullPointerException");
    EXPECT_TRUE(JNI(IsSameObject, nullptr, nullptr));
}

// Carries a global reference from one native call to the next. HoldGlobal has to run before each
// HeldGlobal, which deletes the reference.
jobject gHeld;

void HoldGlobal(JNIEnv* env, jclass, jobject value) {
    gHeld = JNI(NewGlobalRef, value);
}

jobject HeldGlobal(JNIEnv* env, jclass) {
    // The local reference is made before the global one is deleted, so the object is never without
    // a reference in between.
    jobject local = JNI(NewLocalRef, gHeld);
    JNI(DeleteGlobalRef, gHeld);
    return local;
}

// A Java call that collects moves the object; the native's local reference follows it.
jint LocalAcrossCollection(JNIEnv* env, jclass, jobject value) {
    jclass target = Class(env, "Target");
    jfieldID i = JNI(GetFieldID, target, "i", "I");
    jmethodID allocating = JNI(GetStaticMethodID, target, "allocating", "()I");
    // The answer 1 confirms that the allocating method ran to its end. `value` is used only after
    // that, so a stale address behind it would show as a wrong field value.
    EXPECT_EQ(JNI(CallStaticIntMethod, target, allocating), 1);
    return JNI(GetIntField, value, i);
}

// Set by Environments and read by Classes, so Environments has to run first.
JavaVM* gVm;

void Environments(JNIEnv* env, jclass) {
    EXPECT_EQ(JNI0(GetVersion), JNI_VERSION_1_2);
    JavaVM* vm = nullptr;
    ASSERT_EQ(JNI(GetJavaVM, &vm), JNI_OK);
    gVm = vm;
    void* found = nullptr;
    EXPECT_EQ((*vm)->GetEnv(vm, &found, JNI_VERSION_1_2), JNI_OK);
    EXPECT_EQ(found, env);
    // `found` still holds the environment from the call before, so the null checked next shows
    // that a refused version clears the result.
    EXPECT_EQ((*vm)->GetEnv(vm, &found, JNI_VERSION_1_1), JNI_EVERSION);
    EXPECT_EQ(found, nullptr);
    EXPECT_EQ((*env)->NewWeakGlobalRef, nullptr) << "weak global references are not offered";
}

// Classes, objects and exceptions.
void Classes(JNIEnv* env, jclass) {
    void* running = nullptr;
    ASSERT_NE(gVm, nullptr);
    EXPECT_EQ((*gVm)->GetEnv(gVm, &running, JNI_VERSION_1_2), JNI_OK);
    EXPECT_EQ(running, env) << "the environment of the native that runs now";
    EXPECT_NE(JNI(FindClass, "Lazy"), nullptr);
    EXPECT_EQ(JNI(FindClass, "NoSuch"), nullptr);
    EXPECT_EQ(TakePending(env), "java/lang/NoClassDefFoundError");
    jclass string = Class(env, "java/lang/String");
    jclass object = Class(env, "java/lang/Object");
    jclass named = Class(env, "Named");
    jclass target = Class(env, "Target");
    jclass derived = Class(env, "Derived");
    EXPECT_TRUE(JNI(IsSameObject, JNI(GetSuperclass, string), object));
    EXPECT_EQ(JNI(GetSuperclass, object), nullptr);
    // An interface has no superclass here, unlike an array class, which answers Object.
    EXPECT_EQ(JNI(GetSuperclass, named), nullptr);
    EXPECT_TRUE(JNI(IsSameObject, JNI(GetSuperclass, Class(env, "[I")), object));
    EXPECT_TRUE(JNI(IsAssignableFrom, derived, target));
    EXPECT_FALSE(JNI(IsAssignableFrom, target, derived));
    EXPECT_TRUE(JNI(IsAssignableFrom, target, named));
    EXPECT_FALSE(JNI(IsAssignableFrom, string, nullptr));

    for (const char* abstract : {"Shape", "Named"}) {
        EXPECT_EQ(JNI(AllocObject, Class(env, abstract)), nullptr);
        EXPECT_EQ(TakePending(env), "java/lang/InstantiationException") << abstract;
    }
    // AllocObject runs no constructor, so the object has only its default field values.
    jobject made = JNI(AllocObject, target);
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(JNI(IsInstanceOf, made, named));
    EXPECT_FALSE(JNI(IsInstanceOf, made, string));
    // Null counts as an instance of every class, since it can be cast to any. Java's own
    // instanceof answers false.
    EXPECT_TRUE(JNI(IsInstanceOf, nullptr, string));
    EXPECT_TRUE(JNI(IsSameObject, JNI(GetObjectClass, made), target));
    EXPECT_EQ(JNI(GetObjectClass, nullptr), nullptr);
    EXPECT_EQ(TakePending(env), "java/lang/NullPointerException");

    EXPECT_EQ(JNI(GetFieldID, Class(env, "[I"), "length", "I"), nullptr);
    EXPECT_FALSE(JNI0(ExceptionCheck)) << "an array class names no fields and raises nothing";
    EXPECT_EQ(JNI(GetFieldID, target, "missing", "I"), nullptr);
    EXPECT_EQ(TakePending(env), "java/lang/NoSuchFieldError");
    // A malformed descriptor is reported just like a field that does not exist.
    EXPECT_EQ(JNI(GetFieldID, target, "i", "no such descriptor"), nullptr);
    EXPECT_EQ(TakePending(env), "java/lang/NoSuchFieldError");
}

void Fields(JNIEnv* env, jclass, jobject target, jobject derived) {
    jclass targetClass = Class(env, "Target");
    jclass derivedClass = Class(env, "Derived");
    jclass stringClass = Class(env, "java/lang/String");
    jfieldID i = JNI(GetFieldID, targetClass, "i", "I");
    jfieldID b = JNI(GetFieldID, targetClass, "b", "B");
    jfieldID c = JNI(GetFieldID, targetClass, "c", "C");
    jfieldID j = JNI(GetFieldID, targetClass, "j", "J");
    jfieldID d = JNI(GetFieldID, targetClass, "d", "D");
    jfieldID z = JNI(GetFieldID, targetClass, "z", "Z");
    jfieldID s = JNI(GetFieldID, targetClass, "s", "Ljava/lang/String;");
    jfieldID count = JNI(GetStaticFieldID, targetClass, "count", "I");
    // A null ID reads as 0 and writes nothing without raising, as shown further down, so a failed
    // lookup has to stop the test here instead of passing for a zero field.
    ASSERT_TRUE(i && b && c && j && d && z && s && count);

    JNI(SetIntField, target, i, 5);
    // The values show how each width is kept. Byte 0x80 must come back sign-extended as -128, char
    // 0xFFFF must stay 65535, and the two halves of the long differ, so a lost or swapped half is
    // seen.
    JNI(SetByteField, target, b, static_cast<jbyte>(0x80));
    JNI(SetCharField, target, c, 0xFFFF);
    JNI(SetLongField, target, j, 0x123456789ABCDEF0);
    JNI(SetDoubleField, target, d, 2.5);
    JNI(SetBooleanField, target, z, JNI_TRUE);
    JNI(SetObjectField, target, s, JNI(NewStringUTF, "str"));
    EXPECT_EQ(JNI(GetIntField, target, i), 5);
    EXPECT_EQ(JNI(GetByteField, target, b), -128);
    EXPECT_EQ(JNI(GetCharField, target, c), 0xFFFF);
    EXPECT_EQ(JNI(GetLongField, target, j), 0x123456789ABCDEF0);
    EXPECT_EQ(JNI(GetDoubleField, target, d), 2.5);
    EXPECT_EQ(JNI(GetBooleanField, target, z), JNI_TRUE);
    EXPECT_EQ(Utf(env, static_cast<jstring>(JNI(GetObjectField, target, s))), "str");
    EXPECT_EQ(JNI(GetIntField, derived, i), 0) << "an inherited field of another object";

    // Fields of another class, of another type or kind, and missing IDs touch nothing.
    jobject text = JNI(NewStringUTF, "text");
    EXPECT_EQ(JNI(GetIntField, text, i), 0);
    JNI(SetIntField, text, i, 9);
    // The int field holds 5 and so does the static count, so an answer of 0 from the calls below
    // can only mean that the access was refused and not that it read the wrong word.
    EXPECT_EQ(JNI(GetLongField, target, i), 0);
    // Writing an int over the String field would leave a number where a reference belongs. Reading
    // "str" back shows that the field was not touched.
    JNI(SetIntField, target, s, 77);
    EXPECT_EQ(Utf(env, static_cast<jstring>(JNI(GetObjectField, target, s))), "str");
    EXPECT_EQ(JNI(GetIntField, target, count), 0);
    EXPECT_EQ(JNI(GetIntField, target, nullptr), 0);
    EXPECT_EQ(JNI(GetIntField, nullptr, i), 0);
    EXPECT_EQ(JNI(GetStaticIntField, targetClass, i), 0);
    EXPECT_FALSE(JNI0(ExceptionCheck));

    // Nothing in this function writes count; 5 is what Target holds when the native is called.
    // String is no subclass of Target, so the same ID reads 0 through it.
    EXPECT_EQ(JNI(GetStaticIntField, targetClass, count), 5);
    EXPECT_EQ(JNI(GetStaticIntField, derivedClass, count), 5) << "a subclass reads its base's";
    EXPECT_EQ(JNI(GetStaticIntField, stringClass, count), 0);
    jfieldID constant = JNI(GetStaticFieldID, derivedClass, "CONSTANT", "I");
    EXPECT_EQ(JNI(GetStaticIntField, derivedClass, constant), 12) << "a constant of an interface";
    // These two static fields are only written here and not read back.
    JNI(SetStaticByteField, targetClass, JNI(GetStaticFieldID, targetClass, "lastByte", "B"),
        static_cast<jbyte>(0x80));
    JNI(SetStaticCharField, targetClass, JNI(GetStaticFieldID, targetClass, "lastChar", "C"),
        0xFFFF);
}

// `which` selects the way an exception arises. Cases 0, 1 and 2 return with it still pending, so
// it is raised in the Java caller; the default case clears its own and returns normally.
void Raise(JNIEnv* env, jclass, jint which, jthrowable given) {
    jclass illegal = Class(env, "java/lang/IllegalArgumentException");
    switch (which) {
    case 0: EXPECT_EQ(JNI(ThrowNew, illegal, "bad"), JNI_OK); return;
    case 1:
        EXPECT_EQ(JNI(Throw, given), JNI_OK);
        EXPECT_TRUE(JNI(IsSameObject, JNI0(ExceptionOccurred), given));
        return;
    // The failed lookup leaves the exception pending, and the native returns without looking at
    // it.
    case 2: (void)JNI(FindClass, "Missing"); return;
    case 4:
        // FatalError must not come back, so reaching the next statement is itself the failure.
        JNI(FatalError, "given up");
        ADD_FAILURE() << "FatalError returned";
        return;
    default:
        // Neither a class nor an object that is not throwable can be thrown. Both attempts answer
        // JNI_ERR and leave nothing pending.
        EXPECT_EQ(JNI(ThrowNew, Class(env, "java/lang/String"), "not a throwable"), JNI_ERR);
        EXPECT_EQ(JNI(Throw, static_cast<jthrowable>(static_cast<jobject>(JNI(NewStringUTF, "x")))),
                  JNI_ERR);
        EXPECT_FALSE(JNI0(ExceptionCheck));
        EXPECT_EQ(JNI(ThrowNew, illegal, nullptr), JNI_OK);
        // Describing the exception does not clear it here, so ExceptionClear is still needed.
        JNI0(ExceptionDescribe);
        EXPECT_TRUE(JNI0(ExceptionCheck));
        JNI0(ExceptionClear);
        EXPECT_FALSE(JNI0(ExceptionCheck));
        EXPECT_EQ(JNI0(ExceptionOccurred), nullptr);
    }
}

void Reflection(JNIEnv* env, jclass) {
    jclass target = Class(env, "Target");
    jmethodID constructor = JNI(GetMethodID, target, "<init>", "(I)V");
    jmethodID twice = JNI(GetMethodID, target, "twice", "(I)I");
    jfieldID i = JNI(GetFieldID, target, "i", "I");
    // Each ID goes to a reflected object and back, and must come back as the same ID. A
    // constructor has to become a Constructor and not a Method, although both start from a
    // jmethodID.
    jobject reflected = JNI(ToReflectedMethod, target, constructor, JNI_FALSE);
    EXPECT_TRUE(JNI(IsInstanceOf, reflected, Class(env, "java/lang/reflect/Constructor")));
    EXPECT_EQ(JNI(FromReflectedMethod, reflected), constructor);
    jobject method = JNI(ToReflectedMethod, target, twice, JNI_FALSE);
    EXPECT_TRUE(JNI(IsInstanceOf, method, Class(env, "java/lang/reflect/Method")));
    EXPECT_EQ(JNI(FromReflectedMethod, method), twice);
    jobject field = JNI(ToReflectedField, target, i, JNI_FALSE);
    EXPECT_TRUE(JNI(IsInstanceOf, field, Class(env, "java/lang/reflect/Field")));
    EXPECT_EQ(JNI(FromReflectedField, field), i);
    // An object of the wrong kind gives a null ID: a Method is no Field, and a String is neither.
    // In the same way, an ID is not reflected through a class that does not have its method.
    EXPECT_EQ(JNI(FromReflectedField, method), nullptr);
    EXPECT_EQ(JNI(FromReflectedMethod, JNI(NewStringUTF, "x")), nullptr);
    EXPECT_EQ(JNI(ToReflectedMethod, Class(env, "java/lang/String"), twice, JNI_FALSE), nullptr);
}

void DefineClass(JNIEnv* env, jclass) {
    std::ifstream in(JNI_CLASS_DIR "/Extra.class", std::ios::binary);
    const std::vector<char> bytes(std::istreambuf_iterator<char>(in), {});
    // A file that cannot be opened gives an empty vector and no error of its own, so this is where
    // a missing class file shows.
    ASSERT_FALSE(bytes.empty());
    jclass extra = JNI(DefineClass, "Extra", nullptr, reinterpret_cast<const jbyte*>(bytes.data()),
                       static_cast<jsize>(bytes.size()));
    ASSERT_NE(extra, nullptr) << TakePending(env);
    jmethodID answer = JNI(GetStaticMethodID, extra, "answer", "()I");
    EXPECT_EQ(JNI(CallStaticIntMethod, extra, answer), 42);
    // Four bytes that do not start with the class file magic, so the format check refuses them.
    const jbyte broken[] = {1, 2, 3, 4};
    EXPECT_EQ(JNI(DefineClass, "Broken", nullptr, broken, 4), nullptr);
    EXPECT_EQ(TakePending(env), "java/lang/ClassFormatError");
    // The length reaches the loader widened with its sign, and no size holds a negative one.
    EXPECT_EQ(JNI(DefineClass, "Broken", nullptr, broken, -1), nullptr);
    EXPECT_EQ(TakePending(env), "java/lang/OutOfMemoryError");
}

std::vector<char> ClassFileBytes(const char* name) {
    std::ifstream in(std::string(JNI_CLASS_DIR "/") + name + ".class", std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// ClassLoader.defineClass1 itself, as DefineClass calls it: the buffer is lent under a handle,
// and only a live handle of that kind, with a length that the buffer holds, defines a class.
void DefineClassFromLentBuffer(JNIEnv* env, jclass) {
    const std::vector<char> bytes = ClassFileBytes("Lent");
    ASSERT_FALSE(bytes.empty());
    jclass loaderClass = Class(env, "java/lang/ClassLoader");
    jmethodID define = JNI(GetMethodID, loaderClass, "defineClass1", "(JJ)Ljava/lang/Class;");
    jfieldID romField = JNI(GetStaticFieldID, loaderClass, "rom_cldr", "Ljava/lang/ClassLoader;");
    ASSERT_TRUE(define && romField);
    jobject loader = JNI(GetStaticObjectField, loaderClass, romField);
    const auto size = static_cast<jlong>(bytes.size());

    // The record only points at `bytes`, and both live on in this function, so the handle must be
    // taken back before it returns.
    CvNativeClassBytes lentBytes{reinterpret_cast<const uint8_t*>(bytes.data()),
                                 static_cast<uint32_t>(bytes.size())};
    const CvHandle lent = cvHandleNewRecord(CvHandleKind::NativeClassBytes, &lentBytes, nullptr);
    // The record behind this handle is a mere int. Only the kind is to be compared, and the handle
    // is taken back right after the loop, before anything could use the int as a file.
    int otherRecord = 0;
    const CvHandle otherKind = cvHandleNewRecord(CvHandleKind::File, &otherRecord, nullptr);
    ASSERT_TRUE(lent && otherKind);
    // The rows with bit 32 set keep a good handle or length in their low 32 bits, so they would
    // pass if the value were cut to 32 bits before the check. size + 1 is one byte beyond the
    // buffer, and size - 1 lies within it but ends the class file early.
    const struct {
        const char* what;
        jlong handle;
        jlong length;
        const char* raised;
    } refused[] = {
        {"no handle", 0, size, "java/lang/NullPointerException"},
        {"a forged handle", lent.word + 1, size, "java/lang/NullPointerException"},
        {"a handle above 31 bits", (jlong{1} << 32) | lent.word, size,
         "java/lang/NullPointerException"},
        {"a handle of another kind", otherKind.word, size, "java/lang/NullPointerException"},
        {"a negative length", lent.word, -1, "java/lang/OutOfMemoryError"},
        {"a length above 31 bits", lent.word, (jlong{1} << 32) | size,
         "java/lang/OutOfMemoryError"},
        {"a length past the buffer", lent.word, size + 1, "java/lang/IndexOutOfBoundsException"},
        // A cut class file is no class at all.
        {"a length that cuts the class file", lent.word, size - 1,
         "java/lang/NoClassDefFoundError"},
    };
    for (const auto& c : refused) {
        EXPECT_EQ(JNI(CallNonvirtualObjectMethod, loader, loaderClass, define, c.handle, c.length),
                  nullptr)
            << c.what;
        EXPECT_EQ(TakePending(env), c.raised) << c.what;
    }
    (void)cvHandleTakeRecord(otherKind, CvHandleKind::File);

    // A variadic call does not convert its arguments to what the descriptor "(JJ)" asks for, so
    // the handle's word is made a jlong by hand. The table above holds jlong fields already.
    auto defined = static_cast<jclass>(
        JNI(CallNonvirtualObjectMethod, loader, loaderClass, define, jlong{lent.word}, size));
    ASSERT_NE(defined, nullptr) << TakePending(env);
    jmethodID answer = JNI(GetStaticMethodID, defined, "answer", "()I");
    EXPECT_EQ(JNI(CallStaticIntMethod, defined, answer), 7);

    // Once the lender takes its buffer back, the handle that Java was given finds nothing.
    (void)cvHandleTakeRecord(lent, CvHandleKind::NativeClassBytes);
    EXPECT_EQ(JNI(CallNonvirtualObjectMethod, loader, loaderClass, define, jlong{lent.word}, size),
              nullptr);
    EXPECT_EQ(TakePending(env), "java/lang/NullPointerException");
}

// The V forms, as a native's own variadic helper hands its list on.
jint CallIntV(JNIEnv* env, jobject object, jmethodID method, ...) {
    va_list args;
    va_start(args, method);
    const jint result = (*env)->CallIntMethodV(env, object, method, args);
    va_end(args);
    return result;
}

// A float passed through `...` arrives as a double, so the list holds 5.0 in that form. The call
// has to narrow it again for a method that takes an F, and 2.5 shows that it does.
jfloat CallStaticFloatV(JNIEnv* env, jclass cls, jmethodID method, ...) {
    va_list args;
    va_start(args, method);
    const jfloat result = (*env)->CallStaticFloatMethodV(env, cls, method, args);
    va_end(args);
    return result;
}

// Method calls.
void Calls(JNIEnv* env, jclass, jobject target, jobject derived, jintArray array) {
    jclass targetClass = Class(env, "Target");
    jmethodID twice = JNI(GetMethodID, targetClass, "twice", "(I)I");
    ASSERT_NE(twice, nullptr);
    EXPECT_EQ(JNI(CallIntMethod, target, twice, 21), 42);
    // The A forms read their arguments from an array of jvalue, by the member that the descriptor
    // names; "(I)I" reads `i`.
    jvalue argument{};
    argument.i = 8;
    EXPECT_EQ(JNI(CallIntMethodA, target, twice, &argument), 16);
    EXPECT_EQ(JNI(CallNonvirtualIntMethodA, derived, targetClass, twice, &argument), 16);
    EXPECT_EQ(CallIntV(env, target, twice, 5), 10);
    EXPECT_EQ(CallStaticFloatV(env, targetClass,
                               JNI(GetStaticMethodID, targetClass, "half", "(F)F"), 5.0f),
              2.5f);

    // A superclass's method runs the override, unless called non-virtually.
    jmethodID name = JNI(GetMethodID, targetClass, "name", "()Ljava/lang/String;");
    EXPECT_EQ(Utf(env, static_cast<jstring>(JNI(CallObjectMethod, derived, name))), "derived");
    EXPECT_EQ(
        Utf(env, static_cast<jstring>(JNI(CallNonvirtualObjectMethod, derived, targetClass, name))),
        "target");
    // The ID comes from the interface and the receiver is a Derived, so the call has to find the
    // implementation through the receiver's class.
    jmethodID named = JNI(GetMethodID, Class(env, "Named"), "named", "()Ljava/lang/String;");
    EXPECT_EQ(Utf(env, static_cast<jstring>(JNI(CallObjectMethod, derived, named))),
              "named target");
    jmethodID hashCode = JNI(GetMethodID, Class(env, "java/lang/Object"), "hashCode", "()I");
    (void)JNI(CallIntMethod, array, hashCode);
    EXPECT_FALSE(JNI0(ExceptionCheck)) << "an array dispatches through Object's table";

    EXPECT_EQ(JNI(CallStaticFloatMethod, targetClass,
                  JNI(GetStaticMethodID, targetClass, "half", "(F)F"), 3.0f),
              1.5f);
    // A static call takes its class from the method ID, so a null class is accepted. The answer -1
    // shows that a byte result is sign-extended.
    EXPECT_EQ(
        JNI(CallStaticByteMethod, nullptr, JNI(GetStaticMethodID, targetClass, "minusOne", "()B")),
        -1);
    EXPECT_EQ(JNI(CallStaticBooleanMethod, targetClass,
                  JNI(GetStaticMethodID, targetClass, "yes", "()Z")),
              JNI_TRUE);
    // The expected answer is the sum: 2^40 + 2 - 3 = 2^40 - 1. 2^40 does not fit in 32 bits, so
    // both halves of each long must arrive, with a double between them.
    jvalue wide[3];
    wide[0].j = 1LL << 40;
    wide[1].d = 2.0;
    wide[2].j = -3;
    EXPECT_EQ(JNI(CallStaticLongMethodA, targetClass,
                  JNI(GetStaticMethodID, targetClass, "wide", "(JDJ)J"), wide),
              (1LL << 40) - 1);

    jmethodID fails = JNI(GetMethodID, targetClass, "fails", "()I");
    // A call that ends in an exception answers 0, so only the pending exception tells it from a
    // method that returned 0.
    EXPECT_EQ(JNI(CallIntMethod, target, fails), 0);
    EXPECT_EQ(TakePending(env), "java/lang/IllegalStateException");
    JNI(CallVoidMethod, nullptr, twice, 1);
    EXPECT_EQ(TakePending(env), "java/lang/NullPointerException");
    // Derived inherits from Target, yet the static method is not found through it: this lookup
    // does not go up to the superclass. The next one fails because "twice" is an instance method.
    EXPECT_EQ(JNI(GetStaticMethodID, Class(env, "Derived"), "half", "(F)F"), nullptr);
    EXPECT_EQ(TakePending(env), "java/lang/NoSuchMethodError");
    EXPECT_EQ(JNI(GetStaticMethodID, targetClass, "twice", "(I)I"), nullptr);
    EXPECT_EQ(TakePending(env), "java/lang/NoSuchMethodError");

    jmethodID constructor = JNI(GetMethodID, targetClass, "<init>", "(I)V");
    jobject made = JNI(NewObject, targetClass, constructor, 6);
    EXPECT_EQ(JNI(GetIntField, made, JNI(GetFieldID, targetClass, "i", "I")), 6);
    jvalue six{};
    six.i = 6;
    EXPECT_EQ(JNI(GetIntField, JNI(NewObjectA, targetClass, constructor, &six),
                  JNI(GetFieldID, targetClass, "i", "I")),
              6);
    jobject refused = JNI(NewObject, targetClass, constructor, -1);
    EXPECT_NE(refused, nullptr) << "the object is answered although its constructor threw";
    EXPECT_EQ(TakePending(env), "java/lang/IllegalArgumentException");
    // The constructor belongs to Target, but the abstract class is refused first, as the exception
    // shows.
    EXPECT_EQ(JNI(NewObject, Class(env, "Shape"), constructor), nullptr);
    EXPECT_EQ(TakePending(env), "java/lang/InstantiationException");
}

// Returned only when every argument was right, so the caller can check the way back as well; 0
// stands for any mismatch.
constexpr jint kAllArgumentsRight = 1234567;

// Twenty arguments: more than the registers of either kind hold, so some go on the stack.
jint ManyArguments(JNIEnv* env, jclass, jint a, jlong b, jfloat c, jdouble d, jbyte e, jchar f,
                   jshort g, jboolean h, jint i, jlong j, jfloat k, jdouble l, jfloat m, jdouble n,
                   jfloat o, jdouble p, jfloat q, jdouble r, jint s, jstring t) {
    const bool right = a == 1 && b == 2 && c == 3.5f && d == 4.25 && e == -5 && f == 'x' &&
                       g == -7 && h == JNI_TRUE && i == 9 && j == -10 && k == 11.5f && l == 12.5 &&
                       m == 13.5f && n == 14.5 && o == 15.5f && p == 16.5 && q == 17.5f &&
                       r == 18.5 && s == 19 && Utf(env, t) == "twenty";
    EXPECT_TRUE(right);
    return right ? kAllArgumentsRight : 0;
}

// An instance native receives its object as the second parameter, where the static ones receive
// their class.
jstring InstanceNative(JNIEnv* env, jobject self, jint value) {
    EXPECT_TRUE(JNI(IsInstanceOf, self, Class(env, "JniCases")));
    return JNI(NewStringUTF, value == 7 ? "seven" : "other");
}

// Strings.
// A String as the class library's constants are: its symbol, and no char array.
jstring SymbolString(JNIEnv* env, const char* utf8) {
    const CvSymbolId symbol = cvMakeSymbol(utf8);
    CvObject* string = cvAllocObject(cvHeapClasses().stringClass, false, 0, nullptr);
    cvObjectWord(*string, static_cast<uint32_t>(CvStringField::Peer)) = symbol;
    cvObjectWord(*string, static_cast<uint32_t>(CvStringField::Length)) = cvSymbolCharCount(symbol);
    return static_cast<jstring>(cvJniNewLocal(env, cvRefOf(string)));
}

void Strings(JNIEnv* env, jclass, jstring literal, jstring built, jstring withNul, jstring empty) {
    EXPECT_EQ(Utf(env, literal), "h\xc3\xa9llo");
    jstring constant = SymbolString(env, "h\xc3\xa9llo");
    const std::u16string hello = u"h\u00e9llo";
    for (jstring string : {constant, built}) {
        // isCopy starts with the value that is not expected, so a call that never writes it fails
        // the check.
        jboolean isCopy = JNI_FALSE;
        const jchar* chars = JNI(GetStringChars, string, &isCopy);
        EXPECT_EQ(isCopy, JNI_TRUE);
        EXPECT_EQ(JNI(GetStringLength, string), 5);
        EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t*>(chars), 5), hello);
        JNI(ReleaseStringChars, string, chars);
        EXPECT_EQ(Utf(env, string), "h\xc3\xa9llo");
        // The é takes two bytes and the other four letters one each, which makes 6.
        EXPECT_EQ(JNI(GetStringUTFLength, string), 6);
    }
    // In place for a String with its own chars, a copy for one that has only its symbol.
    jboolean isCopy = JNI_TRUE;
    const jchar* direct = JNI(GetStringCritical, built, &isCopy);
    EXPECT_EQ(isCopy, JNI_FALSE);
    EXPECT_EQ(direct[1], 0xE9);
    JNI(ReleaseStringCritical, built, direct);
    const jchar* copied = JNI(GetStringCritical, constant, &isCopy);
    EXPECT_EQ(isCopy, JNI_TRUE);
    EXPECT_EQ(copied[1], 0xE9);
    JNI(ReleaseStringCritical, constant, copied);

    const char* nul = JNI(GetStringUTFChars, withNul, nullptr);
    // The NUL inside the String is encoded as the two bytes C0 80, so it does not end the C
    // string. The fifth byte is the real terminator, which GetStringUTFLength leaves out of its 4.
    // The literal is split because "\x80b" would be read as a single escape.
    EXPECT_EQ(std::string(nul, 5), std::string("a\xc0\x80"
                                               "b\0",
                                               5));
    JNI(ReleaseStringUTFChars, withNul, nul);
    EXPECT_EQ(JNI(GetStringUTFLength, withNul), 4);

    char region[8];
    // The filler shows where writing stops: chars 1 and 2 of "héllo" take three bytes, and the
    // fourth must still be '*'.
    std::memset(region, '*', sizeof region);
    JNI(GetStringUTFRegion, constant, 1, 2, region);
    EXPECT_EQ(std::string(region, 4), "\xc3\xa9l*") << "the chars asked for, no terminator";
    jchar units[2] = {0, 0};
    JNI(GetStringRegion, built, 3, 2, units);
    EXPECT_EQ(units[0], 'l');
    EXPECT_EQ(units[1], 'o');
    // A start equal to the length is refused even for no chars at all, as {built, 5, 0} and
    // {empty, 0, 0} show. Array regions below accept that case. In {built, 1, INT32_MAX} start
    // plus length does not fit in a jsize.
    const struct {
        jstring string;
        jsize start;
        jsize length;
    } refused[] = {
        {built, 5, 0},  {built, 4, 2},         {built, -1, 1},
        {built, 0, -1}, {built, 1, INT32_MAX}, {empty, 0, 0},
    };
    for (auto [string, start, length] : refused) {
        JNI(GetStringRegion, string, start, length, units);
        EXPECT_EQ(TakePending(env), "java/lang/StringIndexOutOfBoundsException")
            << start << " " << length;
    }
    // An object that is no String has length 0, and a null String has no chars; neither raises an
    // exception.
    EXPECT_EQ(JNI(GetStringLength, static_cast<jstring>(static_cast<jobject>(JNI(NewIntArray, 1)))),
              0);
    EXPECT_EQ(JNI(GetStringChars, nullptr, nullptr), nullptr);
    EXPECT_FALSE(JNI0(ExceptionCheck));
}

// The text is given as UTF-16 units with a count and no terminator. The first two units do not fit
// in one byte, so both bytes of a char must survive.
jstring NewStrings(JNIEnv* env, jclass) {
    const jchar text[] = {0x65E5, 0x672C, 'o', 'k'};
    return JNI(NewString, text, 4);
}

// Arrays.
void Arrays(JNIEnv* env, jclass, jintArray ints, jbyteArray bytes, jobjectArray boxes) {
    jboolean isCopy = JNI_FALSE;
    jint* elements = JNI(GetIntArrayElements, ints, &isCopy);
    ASSERT_NE(elements, nullptr);
    EXPECT_EQ(isCopy, JNI_TRUE);
    elements[0] = 10;
    // JNI_COMMIT copies the buffer back but keeps it, so it can be written again. JNI_ABORT then
    // frees it without copying, so the 10 arrives and the 20 is lost. The release with 0 further
    // down copies and frees.
    JNI(ReleaseIntArrayElements, ints, elements, JNI_COMMIT);
    elements[1] = 20;
    JNI(ReleaseIntArrayElements, ints, elements, JNI_ABORT);
    elements = JNI(GetIntArrayElements, ints, nullptr);
    EXPECT_EQ(elements[0], 10) << "committed";
    EXPECT_EQ(elements[1], 2) << "aborted";
    elements[2] = 30;
    JNI(ReleaseIntArrayElements, ints, elements, 0);

    jint region[3] = {7, 7, 7};
    // For 4 elements, {2, 3} would end at 5, while {4, 0} is an empty range at the end and is
    // accepted. INT32_MAX plus 2 does not fit in a jsize. The row {1, 3} comes last because the
    // checks after the loop look at what it copied.
    const struct {
        jsize start;
        jsize length;
        bool fits;
    } ranges[] = {
        {2, 3, false},  {4, 0, true},          {0, -1, false},
        {-1, 1, false}, {INT32_MAX, 2, false}, {1, 3, true},
    };
    for (auto [start, length, fits] : ranges) {
        JNI(GetIntArrayRegion, ints, start, length, region);
        EXPECT_EQ(TakePending(env), fits ? "" : "java/lang/ArrayIndexOutOfBoundsException")
            << start << " " << length;
    }
    EXPECT_EQ(region[0], 2);
    EXPECT_EQ(region[2], 4);
    const jint written = 40;
    JNI(SetIntArrayRegion, ints, 3, 1, &written);

    // A typed function refuses an array of another type, and nothing is raised.
    EXPECT_EQ(JNI(GetIntArrayElements, reinterpret_cast<jintArray>(bytes), nullptr), nullptr);
    JNI(GetIntArrayRegion, reinterpret_cast<jintArray>(bytes), 0, 1, region);
    // Still the 2 from the loop, so the refused call did not write to the buffer.
    EXPECT_EQ(region[0], 2);
    EXPECT_EQ(JNI(GetPrimitiveArrayCritical, boxes, nullptr), nullptr);
    EXPECT_EQ(JNI(GetArrayLength, reinterpret_cast<jarray>(JNI(NewStringUTF, "x"))), 0);
    EXPECT_FALSE(JNI0(ExceptionCheck));

    void* critical = JNI(GetPrimitiveArrayCritical, bytes, &isCopy);
    EXPECT_EQ(isCopy, JNI_FALSE);
    // Written straight into the array, as isCopy said. No other JNI function is called until the
    // release, because the interface forbids it while a critical pointer is held.
    static_cast<jbyte*>(critical)[0] = 9;
    JNI(ReleasePrimitiveArrayCritical, bytes, critical, 0);
    jbyte firstByte = 0;
    JNI(GetByteArrayRegion, bytes, 0, 1, &firstByte);
    EXPECT_EQ(firstByte, 9);

    // The array is an Integer[], so a String is refused, while null fits any element type. It has
    // 2 elements, so index 2 is the first one outside.
    JNI(SetObjectArrayElement, boxes, 0, JNI(NewStringUTF, "not an Integer"));
    EXPECT_EQ(TakePending(env), "java/lang/ArrayStoreException");
    JNI(SetObjectArrayElement, boxes, 1, nullptr);
    EXPECT_FALSE(JNI0(ExceptionCheck));
    EXPECT_EQ(JNI(GetObjectArrayElement, boxes, 2), nullptr);
    EXPECT_EQ(TakePending(env), "java/lang/ArrayIndexOutOfBoundsException");
    EXPECT_EQ(JNI(GetArrayLength, boxes), 2);
}

jobjectArray NewArrays(JNIEnv* env, jclass, jstring initial) {
    jdoubleArray doubles = JNI(NewDoubleArray, 3);
    const jdouble values[] = {1.5, 2.5, 3.5};
    JNI(SetDoubleArrayRegion, doubles, 0, 3, values);
    jdouble* elements = JNI(GetDoubleArrayElements, doubles, nullptr);
    EXPECT_EQ(elements[2], 3.5);
    // The elements were only read, so the copy is dropped without being written back.
    JNI(ReleaseDoubleArrayElements, doubles, elements, JNI_ABORT);
    // The initial value is checked against the element type too, and no array is made when it does
    // not fit. The same String then fills all three elements of the array returned.
    EXPECT_EQ(JNI(NewObjectArray, 1, Class(env, "java/lang/Integer"), initial), nullptr);
    EXPECT_EQ(TakePending(env), "java/lang/ArrayStoreException");
    return JNI(NewObjectArray, 3, Class(env, "java/lang/String"), initial);
}

// Monitors across green threads.
void EnterTwiceAndCall(JNIEnv* env, jclass cls, jobject lock, jobject other) {
    // The monitor counts its entries. The Java call in between gives the other thread its turn
    // while the lock is held twice, and two exits are needed before the lock is free. A third exit
    // answers JNI_ERR and raises nothing.
    EXPECT_EQ(JNI(MonitorEnter, lock), JNI_OK);
    EXPECT_EQ(JNI(MonitorEnter, lock), JNI_OK);
    jmethodID startAndYield = JNI(GetStaticMethodID, cls, "startAndYield", "(Ljava/lang/Thread;)V");
    JNI(CallStaticVoidMethod, cls, startAndYield, other);
    EXPECT_EQ(JNI(MonitorExit, lock), JNI_OK);
    EXPECT_EQ(JNI(MonitorExit, lock), JNI_OK);
    EXPECT_EQ(JNI(MonitorExit, lock), JNI_ERR);
    EXPECT_FALSE(JNI0(ExceptionCheck));
    EXPECT_EQ(JNI(MonitorEnter, nullptr), JNI_ERR);
}

void EnterAndNote(JNIEnv* env, jclass cls, jobject lock) {
    EXPECT_EQ(JNI(MonitorEnter, lock), JNI_OK);
    // The note is made only once the monitor has been entered, so its place among the notes tells
    // when this thread got the lock.
    JNI(CallStaticVoidMethod, cls, JNI(GetStaticMethodID, cls, "note", "(Ljava/lang/String;)V"),
        JNI(NewStringUTF, "D"));
    EXPECT_EQ(JNI(MonitorExit, lock), JNI_OK);
}

// IDs of another class, and IDs and references that name nothing.
void Hostile(JNIEnv* env, jclass, jobject target, jstring text) {
    jclass targetClass = Class(env, "Target");
    jmethodID twice = JNI(GetMethodID, targetClass, "twice", "(I)I");
    jmethodID named = JNI(GetMethodID, Class(env, "Named"), "named", "()Ljava/lang/String;");
    // The String's class has neither of the two methods, so the IDs must be checked against the
    // receiver. Calling through them unchecked would run some unrelated method.
    EXPECT_EQ(JNI(CallIntMethod, text, twice, 1), 0);
    EXPECT_EQ(TakePending(env), "java/lang/NoSuchMethodError");
    EXPECT_EQ(JNI(CallObjectMethod, text, named), nullptr);
    EXPECT_EQ(TakePending(env), "java/lang/NoSuchMethodError");
    EXPECT_EQ(JNI(CallIntMethod, target, nullptr), 0);
    EXPECT_EQ(TakePending(env), "java/lang/NoSuchMethodError");
    EXPECT_EQ(JNI(CallStaticIntMethod, Class(env, "java/lang/String"), twice, 1), 0);
    EXPECT_EQ(TakePending(env), "java/lang/NoSuchMethodError");
    EXPECT_EQ(JNI(GetMethodID, nullptr, "twice", "(I)I"), nullptr);
    EXPECT_EQ(JNI(GetMethodID, targetClass, nullptr, "(I)I"), nullptr);
    EXPECT_EQ(TakePending(env), "java/lang/NoSuchMethodError");
    EXPECT_EQ(JNI(NewObjectArray, 2, nullptr, nullptr), nullptr);
    jclass integer = Class(env, "java/lang/Integer");
    // Integer.TYPE is the Class object for int, which FindClass is not asked for here. It is a
    // valid class reference, so only the element type check can refuse it.
    jobject intClass = JNI(GetStaticObjectField, integer,
                           JNI(GetStaticFieldID, integer, "TYPE", "Ljava/lang/Class;"));
    ASSERT_NE(intClass, nullptr);
    EXPECT_EQ(JNI(NewObjectArray, 2, static_cast<jclass>(intClass), nullptr), nullptr)
        << "a primitive type is no element class of an object array";
    // With no class there is nothing to register, and the count of 1 does not make the call read
    // the null records.
    EXPECT_EQ(JNI(RegisterNatives, nullptr, nullptr, 1), JNI_OK);
    const JNINativeMethod intern[] = {{"intern", "()Ljava/lang/String;", Function(First)}};
    EXPECT_EQ(JNI(RegisterNatives, Class(env, "java/lang/String"), intern, 1), JNI_ERR)
        << "the library's image is never written";
    EXPECT_EQ(TakePending(env), "java/lang/NoSuchMethodError");
    EXPECT_EQ(JNI(UnregisterNatives, Class(env, "java/lang/String")), JNI_OK);
    EXPECT_EQ(JNI(UnregisterNatives, targetClass), JNI_OK);
    EXPECT_FALSE(JNI0(ExceptionCheck));
}

// The class library's two JNI natives, bound in its image, run through the bridge.
void LibraryJniNatives(JNIEnv* env, jclass) {
    // `cls` declares the native and `instance` is the class to allocate, since the declaring class
    // need not be one that can be instantiated. The call is non-virtual, so the declared method
    // itself runs.
    const struct {
        const char* cls;
        const char* method;
        const char* descriptor;
        const char* instance;
    } natives[] = {
        {"java/awt/image/ColorModel", "deletepData", "()V", "java/awt/image/DirectColorModel"},
        {"sun/awt/EmbeddedFrame", "setPeer", "(Ljava/awt/peer/ComponentPeer;)V", "EmbeddedProbe"},
    };
    for (const auto& native : natives) {
        jclass cls = Class(env, native.cls);
        jmethodID id = JNI(GetMethodID, cls, native.method, native.descriptor);
        ASSERT_NE(id, nullptr) << native.method;
        const CvMethod& method = *cvJniMethod(id);
        EXPECT_TRUE(method.has(CvMethodAccess::JniNative)) << native.method;
        EXPECT_EQ(method.registered, 1u) << native.method;
        // No constructor runs, so the natives see an object whose fields still have their default
        // values.
        jobject object = JNI(AllocObject, Class(env, native.instance));
        ASSERT_NE(object, nullptr) << TakePending(env);
        // The same call serves both descriptors: "()V" reads no argument and leaves the null
        // unread, while setPeer takes it as its peer.
        JNI(CallNonvirtualVoidMethod, object, cls, id, nullptr);
        EXPECT_EQ(TakePending(env), "") << native.method;
    }
}

// Drops what RegisterNatives gave the class; a native bound by name stays bound.
void Unregister(JNIEnv* env, jclass cls) {
    EXPECT_EQ(JNI(UnregisterNatives, cls), JNI_OK);
}

}  // namespace

// Lies outside the unnamed namespace so that other sources can call it; the natives themselves are
// reached only through the table.
void JniTestInstall(JNIEnv* env, jclass cls) {
    // Each descriptor has to match the C++ parameters after the environment and the class or
    // object, because nothing compares the two. "(LTarget;LDerived;[I)V", for example, goes with
    // the jobject, jobject and jintArray of Calls.
    const JNINativeMethod natives[] = {
        {"registerThree", "()V", Function(RegisterThree)},
        {"references", "(Ljava/lang/Object;)V", Function(References)},
        {"holdGlobal", "(Ljava/lang/Object;)V", Function(HoldGlobal)},
        {"heldGlobal", "()Ljava/lang/Object;", Function(HeldGlobal)},
        {"localAcrossCollection", "(LTarget;)I", Function(LocalAcrossCollection)},
        {"environments", "()V", Function(Environments)},
        {"classes", "()V", Function(Classes)},
        {"fields", "(LTarget;LDerived;)V", Function(Fields)},
        {"raise", "(ILjava/lang/Throwable;)V", Function(Raise)},
        {"reflection", "()V", Function(Reflection)},
        {"defineClass", "()V", Function(DefineClass)},
        {"defineClassFromLentBuffer", "()V", Function(DefineClassFromLentBuffer)},
        {"calls", "(LTarget;LDerived;[I)V", Function(Calls)},
        {"manyArguments", "(IJFDBCSZIJFDFDFDFDILjava/lang/String;)I", Function(ManyArguments)},
        {"instanceNative", "(I)Ljava/lang/String;", Function(InstanceNative)},
        {"strings", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V",
         Function(Strings)},
        {"newStrings", "()Ljava/lang/String;", Function(NewStrings)},
        {"arrays", "([I[B[Ljava/lang/Integer;)V", Function(Arrays)},
        {"newArrays", "(Ljava/lang/String;)[Ljava/lang/Object;", Function(NewArrays)},
        {"enterTwiceAndCall", "(Ljava/lang/Object;Ljava/lang/Thread;)V",
         Function(EnterTwiceAndCall)},
        {"enterAndNote", "(Ljava/lang/Object;)V", Function(EnterAndNote)},
        {"hostile", "(LTarget;Ljava/lang/String;)V", Function(Hostile)},
        {"unregister", "()V", Function(Unregister)},
        {"libraryJniNatives", "()V", Function(LibraryJniNatives)},
    };
    // Registration stops at the first record that names no native, as RegisterThree shows, so one
    // wrong name would leave all the records after it unbound.
    EXPECT_EQ(JNI(RegisterNatives, cls, natives, static_cast<jint>(std::size(natives))), JNI_OK);
}
