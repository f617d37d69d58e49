// Method IDs, the virtual, non-virtual and static call families and object construction.

#include <bit>
#include <cstring>
#include <type_traits>

#include "libjava/host/jni/jni_env.h"
#include "libjava/host/jni/jni_groups.h"
#include "libjava/host/jni/jni_java_calls.h"
#include "libjava/kernel/vm/classes/member_lookup.h"
#include "libjava/kernel/vm/classes/symbols.h"
#include "libjava/kernel/vm/heap/class_objects.h"
#include "libjava/kernel/vm/threads/thread.h"

namespace {

/// A long or double is two words of the machine, its high word first on the operand stack.
constexpr int kWordBits = 32;

// The kind decides how Call treats an ID. Virtual picks the method again from the receiver's
// class, Nonvirtual runs the very method the ID names, and Static takes the class argument in
// place of an object. After that the paths join: Invoke initialises the target's class, reserves
// stack slots, pushes the arguments by descriptor and runs the method through cvJniInvoke, which
// reads the result back as a jvalue. Errors are raised in the environment, and the caller gets a
// zero value.
enum class CallKind : uint8_t { Virtual, Nonvirtual, Static };

const char* DescriptorOf(const CvMethod& method) {
    return cvSymbolText(method.declaringClass->cpEntry(method.descriptorIndex));
}

// Pushes one argument of type `letter` from the source, as the Java method's slots take it.
void PushArgument(CvNativeEnv& env, JNIEnv* jenv, char letter, const CvJniArgumentSource& source,
                  uint32_t index) {
    // Without a source every argument is zero, so that the slots still match the method.
    const jvalue zero{};
    // The array wins over the list, and with neither the zero value is used. `a` is null only when
    // there is a list, so the va_arg branches below never read a missing one.
    const jvalue* a = source.array ? &source.array[index] : source.list ? nullptr : &zero;
    // A pointer, so that each va_arg moves the caller's own list on. Arguments must therefore be
    // pushed once each and in declaration order.
    va_list* list = source.list;
    switch (letter) {
    // Types narrower than int arrive in a variable argument list as int, so they are read as int
    // and then narrowed: 300 passed for a byte becomes 44. The same holds for the next three
    // cases.
    case 'B': cvNativePushInt(env, a ? a->b : static_cast<jbyte>(va_arg(*list, int))); return;
    case 'Z': cvNativePushInt(env, a ? a->z : static_cast<jboolean>(va_arg(*list, int))); return;
    case 'C': cvNativePushInt(env, a ? a->c : static_cast<jchar>(va_arg(*list, int))); return;
    case 'S': cvNativePushInt(env, a ? a->s : static_cast<jshort>(va_arg(*list, int))); return;
    case 'I': cvNativePushInt(env, a ? a->i : va_arg(*list, jint)); return;
    case 'F': {
        // The variable argument list promotes a float to a double.
        const float value = a ? a->f : static_cast<float>(va_arg(*list, double));
        // The bits go onto the stack unchanged, not a converted number: 1.0f is pushed as
        // 0x3F800000.
        cvNativePushFloat(env, std::bit_cast<uint32_t>(value));
        return;
    }
    case 'J': {
        const auto bits = static_cast<uint64_t>(a ? a->j : va_arg(*list, jlong));
        // The value 0x0000000100000002 is passed as high word 1 and low word 2.
        cvNativePushLong(env, static_cast<uint32_t>(bits >> kWordBits),
                         static_cast<uint32_t>(bits));
        return;
    }
    case 'D': {
        const auto bits = std::bit_cast<uint64_t>(a ? a->d : va_arg(*list, jdouble));
        cvNativePushDouble(env, static_cast<uint32_t>(bits),
                           static_cast<uint32_t>(bits >> kWordBits));
        return;
    }
    // Classes and arrays both land here. The handle is resolved first, since Java code takes the
    // reference itself; a failure to resolve shows up as a pending exception, which cvJniInvoke
    // tests before running anything.
    default: {
        const jobject ref = a ? a->l : va_arg(*list, jobject);
        (void)cvNativePushRef(env, cvJniObjectRef(jenv, ref));
        return;
    }
    }
}

// The receiver of an instance method, then each argument by the method's descriptor.
void PushArgs(JNIEnv* env, const CvMethod& method, jobject receiver,
              const CvJniArgumentSource& source) {
    CvNativeEnv& native = cvJniNativeEnv(env);
    // The receiver goes first because an instance method expects it in its first slot. For a
    // static method the passed receiver is ignored.
    if (!method.has(CvMethodAccess::Static))
        (void)cvNativePushRef(native, cvJniObjectRef(env, receiver));
    const char* type = DescriptorOf(method);
    if (!type || *type != '(')
        return;
    type++;
    // `i` counts arguments, not stack words, and leaves out the receiver, so it matches the
    // caller's jvalue array. For "(IJLjava/lang/String;)V" the letters I, J and L get indexes 0, 1
    // and 2, though J fills two words.
    for (uint32_t i = 0; i < method.argumentCount && *type && *type != ')'; i++) {
        const char letter = *type;
        // Moves past the whole type, including a class name or array prefix, which is why the
        // letter is saved first.
        type = cvSkipDescriptorType(type);
        PushArgument(native, env, letter, source, i);
    }
}

// The Java method's result, by its return type.
jvalue ReadResult(JNIEnv* env, const CvMethod& method) {
    // Starts as zero, which is also the answer for a void method or a descriptor without a closing
    // parenthesis.
    jvalue result{};
    const char* descriptor = DescriptorOf(method);
    const char* close = descriptor ? std::strchr(descriptor, ')') : nullptr;
    if (!close)
        return result;
    const CvThread& thread = *cvJniNativeEnv(env).thread;
    // The first result word is the whole of a one-word result and the low half of a long or
    // double.
    const uint32_t low = thread.result[0];
    switch (close[1]) {
    case 'B': result.b = static_cast<jbyte>(low); break;
    case 'Z': result.z = static_cast<jboolean>(low); break;
    case 'C': result.c = static_cast<jchar>(low); break;
    case 'S': result.s = static_cast<jshort>(low); break;
    case 'I': result.i = static_cast<jint>(low); break;
    case 'F': result.f = std::bit_cast<float>(low); break;
    case 'J':
    case 'D': {
        // Result words 2 and 1, in that order, give 0x0000000100000002. The widening to 64 bits
        // has to come before the shift, which would otherwise cover the full width of the word.
        const uint64_t bits = (uint64_t{thread.result[1]} << kWordBits) | low;
        // Copying the raw bits serves both `j` and `d`, as the members of the union start at the
        // same address.
        std::memcpy(&result, &bits, sizeof bits);
        break;
    }
    case 'L':
    // The native needs a handle rather than a heap offset, so the result becomes a new local
    // reference.
    case '[': result.l = cvJniNewLocal(env, CvRef<CvObject>{low}); break;
    default: break;
    }
    return result;
}

// Runs the static initialiser of `cls` when it still has to run before this thread uses it;
// false when it threw.
bool Initialised(JNIEnv* env, const CvClass& cls) {
    // The current Java thread is part of the question, so the answer holds for this thread only. A
    // null answer means there is nothing to run.
    CvObject* classObject = cvClassNeedsInit(cls, cvJniNativeEnv(env).thread->javaThread);
    if (!classObject)
        return true;
    const jobject held = cvJniNewLocal(env, cvRefOf(classObject));
    // This goes back through Invoke, so the class that declares initClass is itself checked in the
    // same way. The empty source makes any argument zero.
    if (held)
        (void)cvJniCallDirect(env, cvVmServices().initClass, held, {});
    // Also false when no local reference could be made, in which case the initialiser was not run.
    return held && !cvJniExceptionPending(env);
}

// Runs `target` with the arguments of `method` (the same descriptor), its class initialised
// first, as bytecode that calls it would.
jvalue Invoke(JNIEnv* env, CvMethod& method, CvMethod& target, jobject receiver,
              const CvJniArgumentSource& arguments) {
    // Initialisation can run Java code on this same environment, so it comes before any argument
    // of this call is pushed. The class is the target's, which for an overridden method differs
    // from the one that declares `method`.
    if (!Initialised(env, *target.declaringClass.get()))
        return {};
    // Room for all words, receiver included, is secured up front because the push calls' results
    // are not all looked at.
    if (cvNativeReserveSlots(cvJniNativeEnv(env), method.argumentWords) < 0) {
        cvJniRaise(env, CvVmException::StackOverflowError);
        return {};
    }
    // A source with neither form takes the array branch with a null array, which PushArgument
    // turns into zeros.
    if (arguments.list)
        cvJniPushArgsV(env, method, receiver, arguments.list);
    else
        cvJniPushArgsA(env, method, receiver, arguments.array);
    jvalue result{};
    // From here the target runs, but it uses the words pushed by the descriptor of `method`; the
    // two must agree in their arguments.
    cvJniInvoke(env, target, result);
    return result;
}

// The target of a virtual call on `object`: by name and descriptor for an interface method, else
// the receiver class's vtable entry. Null, with the error raised, when there is none.
CvMethod* VirtualTarget(JNIEnv* env, CvMethod& method, CvObject& object) {
    const CvClass& declaring = *method.declaringClass.get();
    const CvClass* receiverClass = cvJniClassOfObject(object);
    if (!receiverClass) {
        cvJniRaise(env, CvVmException::NoSuchMethodError);
        return nullptr;
    }
    // An interface method has no single table position shared by all the classes that implement
    // it, so its own index is not used here.
    if (declaring.isInterface()) {
        CvMethod* target = cvFindVtableMethod(*receiverClass, declaring.cpEntry(method.nameIndex),
                                              declaring.cpEntry(method.descriptorIndex));
        if (!target)
            cvJniRaise(env, CvVmException::AbstractMethodError);
        return target;
    }
    // Guards the table read below: a vtable of length 5 has entries 0 to 4, and index 5 raises.
    if (method.tableIndex >= receiverClass->vtableLength) {
        cvJniRaise(env, CvVmException::NoSuchMethodError);
        return nullptr;
    }
    return receiverClass->vtable.get()[method.tableIndex].get();
}

// The call procedures. An ID is checked against the class it acts on before it is read: the
// class argument of a static call, or the receiver's class, which must also hold an instance
// method, so that no method runs on an object of another class. A static call with no class has
// nothing to check its ID against.
bool Holds(const CvClass* cls, const CvMethod* method) {
    // Dereferences `cls`, so it must not be null. The method pointer is looked for in the class
    // and not read here, which lets an untested ID be passed.
    return cvJniClassHasMethod(*cls, method, true);
}

// Tests the ID and the receiver, then picks the target; each failed test raises and returns zero
// before anything is pushed. `cls` is read only for a static call, which is why NewObjectWith can
// pass null for it.
jvalue Call(JNIEnv* env, CallKind kind, jobject object, jclass cls, jmethodID id,
            const CvJniArgumentSource& arguments) {
    CvMethod* method = cvJniMethod(id);
    // For a static call the class object stands in as receiver, so `receiverClass` is then the
    // class of that object and not the class it represents.
    CvObject* receiver = cvJniObject(env, kind == CallKind::Static ? cls : object);
    const CvClass* receiverClass = receiver ? cvJniClassOfObject(*receiver) : nullptr;
    const CvClass* named = kind == CallKind::Static ? cvJniOrdinaryClass(env, cls) : receiverClass;
    if (!method || (named && !Holds(named, method))) {
        cvJniRaise(env, CvVmException::NoSuchMethodError);
        return {};
    }
    const bool isStatic = method->has(CvMethodAccess::Static);
    // With a null object there was no class to test above, so an instance method gets this far and
    // is refused here.
    if (!isStatic && !receiver) {
        cvJniRaise(env, CvVmException::NullPointerException);
        return {};
    }
    // For virtual and non-virtual calls this repeats the first test. It matters when a static call
    // is given an instance method's ID: the class object would become `this`, so its own class
    // must hold the method.
    if (!isStatic && !Holds(receiverClass, method)) {
        cvJniRaise(env, CvVmException::NoSuchMethodError);
        return {};
    }
    CvMethod* target = method;
    // The assignment inside the condition is meant: VirtualTarget has already raised when it gives
    // null. A static method reached through a virtual call skips the lookup and runs as it is.
    if (kind == CallKind::Virtual && !isStatic &&
        !(target = VirtualTarget(env, *method, *receiver)))
        return {};
    return Invoke(env, *method, *target, kind == CallKind::Static ? cls : object, arguments);
}

// The three argument forms of one call family.
template <typename T>
T As(jvalue value) {
    // The member is chosen by the caller's type at compile time, not by the descriptor, so a call
    // such as CallIntMethod needs the ID of a method that returns int.
    if constexpr (std::is_same_v<T, jobject>)
        return value.l;
    else if constexpr (std::is_same_v<T, jboolean>)
        return value.z;
    else if constexpr (std::is_same_v<T, jbyte>)
        return value.b;
    else if constexpr (std::is_same_v<T, jchar>)
        return value.c;
    else if constexpr (std::is_same_v<T, jshort>)
        return value.s;
    else if constexpr (std::is_same_v<T, jint>)
        return value.i;
    else if constexpr (std::is_same_v<T, jlong>)
        return value.j;
    else if constexpr (std::is_same_v<T, jfloat>)
        return value.f;
    else if constexpr (std::is_same_v<T, jdouble>)
        return value.d;
}

// For void the body is empty and As is not instantiated, so the same call templates also serve the
// Void entries.
template <typename T>
T Finish(jvalue value) {
    if constexpr (!std::is_void_v<T>)
        return As<T>(value);
}

// The copy gives a true va_list object to point at; on platforms where va_list is an array type,
// the parameter has become a pointer and its address would have the wrong type. The caller's own
// list is not advanced.
template <typename T>
T CallV(JNIEnv* env, CallKind kind, jobject object, jclass cls, jmethodID id, va_list args) {
    va_list copy;
    va_copy(copy, args);
    const jvalue value = Call(env, kind, object, cls, id, {.list = &copy});
    va_end(copy);
    return Finish<T>(value);
}

template <typename T>
T CallMethod(JNIEnv* env, jobject object, jmethodID id, ...) {
    va_list args;
    va_start(args, id);
    const jvalue value = Call(env, CallKind::Virtual, object, nullptr, id, {.list = &args});
    // The list must stay open until Call returns, as the arguments are read from it during the
    // call.
    va_end(args);
    return Finish<T>(value);
}
template <typename T>
T CallMethodV(JNIEnv* env, jobject object, jmethodID id, va_list args) {
    return CallV<T>(env, CallKind::Virtual, object, nullptr, id, args);
}
// A null `args` is accepted and makes every argument zero, which suits a method without
// parameters.
template <typename T>
T CallMethodA(JNIEnv* env, jobject object, jmethodID id, const jvalue* args) {
    return Finish<T>(Call(env, CallKind::Virtual, object, nullptr, id, {.array = args}));
}

// Runs the method of the ID even where the receiver's class overrides it, as a `super` call does
// in Java.
template <typename T>
T CallNonvirtualMethod(JNIEnv* env, jobject object, jclass cls, jmethodID id, ...) {
    va_list args;
    va_start(args, id);
    const jvalue value = Call(env, CallKind::Nonvirtual, object, cls, id, {.list = &args});
    va_end(args);
    return Finish<T>(value);
}
template <typename T>
T CallNonvirtualMethodV(JNIEnv* env, jobject object, jclass cls, jmethodID id, va_list args) {
    return CallV<T>(env, CallKind::Nonvirtual, object, cls, id, args);
}
template <typename T>
T CallNonvirtualMethodA(JNIEnv* env, jobject object, jclass cls, jmethodID id, const jvalue* args) {
    return Finish<T>(Call(env, CallKind::Nonvirtual, object, cls, id, {.array = args}));
}

// There is no object, so null is passed for it and Call takes the class argument instead.
template <typename T>
T CallStaticMethod(JNIEnv* env, jclass cls, jmethodID id, ...) {
    va_list args;
    va_start(args, id);
    const jvalue value = Call(env, CallKind::Static, nullptr, cls, id, {.list = &args});
    va_end(args);
    return Finish<T>(value);
}
template <typename T>
T CallStaticMethodV(JNIEnv* env, jclass cls, jmethodID id, va_list args) {
    return CallV<T>(env, CallKind::Static, nullptr, cls, id, args);
}
template <typename T>
T CallStaticMethodA(JNIEnv* env, jclass cls, jmethodID id, const jvalue* args) {
    return Finish<T>(Call(env, CallKind::Static, nullptr, cls, id, {.array = args}));
}

// Method IDs.

jmethodID GetMethodID(JNIEnv* env, jclass cls, const char* name, const char* signature) {
    CvClass* named = cvJniOrdinaryClass(env, cls);
    if (!named)
        return nullptr;
    CvMethod* method = nullptr;
    // A null name or signature skips the search and ends in NoSuchMethodError like a name that is
    // not found. Interfaces have a search of their own, apart from the one for classes.
    if (name && signature)
        method = named->isInterface() ? cvFindMethodDeep(*named, name, signature)
                                      : cvFindVirtualMethod(*named, name, signature);
    if (!method)
        cvJniRaise(env, CvVmException::NoSuchMethodError);
    return cvJniMethodId(method);
}

jmethodID GetStaticMethodID(JNIEnv* env, jclass cls, const char* name, const char* signature) {
    CvClass* named = cvJniOrdinaryClass(env, cls);
    if (!named)
        return nullptr;
    CvMethod* method = name && signature ? cvFindMethod(*named, name, signature) : nullptr;
    // An instance method with the right name and signature is refused with the same error as a
    // missing one.
    if (!method || !method->has(CvMethodAccess::Static)) {
        cvJniRaise(env, CvVmException::NoSuchMethodError);
        return nullptr;
    }
    return cvJniMethodId(method);
}

// Construction.

jobject NewObjectWith(JNIEnv* env, jclass cls, jmethodID id, const CvJniArgumentSource& arguments) {
    CvClass* named = cvJniOrdinaryClass(env, cls);
    if (!named)
        return nullptr;
    // Refused before the allocation, so no object of a class that cannot be instantiated comes
    // into being.
    if (named->isInterface() || named->has(CvClassAccess::Abstract)) {
        cvJniRaise(env, "java/lang/InstantiationException");
        return nullptr;
    }
    CvMethod* constructor = cvJniMethod(id);
    // The ID must be found in this class before `has` reads from it, so the order of the two tests
    // matters.
    if (!cvJniClassHasMethod(*named, constructor, false) ||
        constructor->has(CvMethodAccess::Static)) {
        cvJniRaise(env, CvVmException::NoSuchMethodError);
        return nullptr;
    }
    CvRef<CvObject> object = cvNativeNewObject(cvJniNativeEnv(env), named, 0, nullptr);
    if (!object) {
        cvJniRaiseOutOfMemory(env);
        return nullptr;
    }
    // The constructor may run any Java code, so the new object gets a local reference first; that
    // handle is both the receiver of the call and the result.
    const jobject result = cvJniNewLocal(env, object);
    if (!result)
        return nullptr;
    (void)Call(env, CallKind::Nonvirtual, result, nullptr, id, arguments);
    return result;
}

jobject NewObject(JNIEnv* env, jclass cls, jmethodID id, ...) {
    va_list args;
    va_start(args, id);
    const jobject object = NewObjectWith(env, cls, id, {.list = &args});
    va_end(args);
    return object;
}

// Copies the list for the same reason as CallV: NewObjectWith needs the address of a real va_list.
jobject NewObjectV(JNIEnv* env, jclass cls, jmethodID id, va_list args) {
    va_list copy;
    va_copy(copy, args);
    const jobject object = NewObjectWith(env, cls, id, {.list = &copy});
    va_end(copy);
    return object;
}

jobject NewObjectA(JNIEnv* env, jclass cls, jmethodID id, const jvalue* args) {
    return NewObjectWith(env, cls, id, {.array = args});
}

}  // namespace

// Only pushes. The caller must have reserved the method's argument words beforehand and must
// follow with cvJniInvoke, which takes them off again; Invoke shows the full order.
void cvJniPushArgsA(JNIEnv* env, const CvMethod& method, jobject receiver, const jvalue* args) {
    PushArgs(env, method, receiver, {.array = args});
}

void cvJniPushArgsV(JNIEnv* env, const CvMethod& method, jobject receiver, va_list* args) {
    PushArgs(env, method, receiver, {.list = args});
}

void cvJniInvoke(JNIEnv* env, CvMethod& method, jvalue& result) {
    // Cleared first, so the caller sees zero whenever the method does not return normally.
    result = {};
    CvNativeEnv& native = cvJniNativeEnv(env);
    // An argument that found nothing raised: no Java runs with an exception pending.
    if (cvJniExceptionPending(env)) {
        // The call that would have consumed the pushed words is skipped, so they are dropped by
        // hand. With 10 slots in use and 3 argument words, 7 remain; without this the stack would
        // stay too high for the next call.
        native.slotsInUse = static_cast<uint16_t>(native.slotsInUse - method.argumentWords);
        return;
    }
    // The result words are read only after a normal return, since they are not this method's
    // answer otherwise.
    if (cvNativeCallJava(native, &method, method.argumentWords) == CvNativeRequestCode::Returned)
        result = ReadResult(env, method);
}

// Runs exactly the given method, with no ID check and no vtable lookup, so `method` must not be
// null and must suit the receiver. Initialised uses it to run initClass.
jvalue cvJniCallDirect(JNIEnv* env, CvMethod* method, jobject receiver,
                       const CvJniArgumentSource& arguments) {
    if (!method->has(CvMethodAccess::Static) && !cvJniObject(env, receiver)) {
        cvJniRaise(env, CvVmException::NullPointerException);
        return {};
    }
    return Invoke(env, *method, *method, receiver, arguments);
}

// Fills nine entries for one result type: three call kinds, each with variadic, va_list and array
// arguments. (Int, jint) sets CallIntMethod, CallNonvirtualIntMethodV, CallStaticIntMethodA and
// the rest.
#define CV_JNI_CALL_FAMILY(Type, type)                                 \
    table.Call##Type##Method = CallMethod<type>;                       \
    table.Call##Type##MethodV = CallMethodV<type>;                     \
    table.Call##Type##MethodA = CallMethodA<type>;                     \
    table.CallNonvirtual##Type##Method = CallNonvirtualMethod<type>;   \
    table.CallNonvirtual##Type##MethodV = CallNonvirtualMethodV<type>; \
    table.CallNonvirtual##Type##MethodA = CallNonvirtualMethodA<type>; \
    table.CallStatic##Type##Method = CallStaticMethod<type>;           \
    table.CallStatic##Type##MethodV = CallStaticMethodV<type>;         \
    table.CallStatic##Type##MethodA = CallStaticMethodA<type>

// The type given to each family must match the return type of the table's entry, because it
// selects the jvalue member that As reads.
void cvJniFillCallFunctions(JNINativeInterface& table) {
    table.GetMethodID = GetMethodID;
    table.GetStaticMethodID = GetStaticMethodID;
    table.NewObject = NewObject;
    table.NewObjectV = NewObjectV;
    table.NewObjectA = NewObjectA;
    CV_JNI_CALL_FAMILY(Object, jobject);
    CV_JNI_CALL_FAMILY(Boolean, jboolean);
    CV_JNI_CALL_FAMILY(Byte, jbyte);
    CV_JNI_CALL_FAMILY(Char, jchar);
    CV_JNI_CALL_FAMILY(Short, jshort);
    CV_JNI_CALL_FAMILY(Int, jint);
    CV_JNI_CALL_FAMILY(Long, jlong);
    CV_JNI_CALL_FAMILY(Float, jfloat);
    CV_JNI_CALL_FAMILY(Double, jdouble);
    CV_JNI_CALL_FAMILY(Void, void);
}
