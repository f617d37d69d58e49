// Calling methods and constructors through java/lang/reflect/Method and Constructor, with the
// arguments unwrapped and widened and the result wrapped; and the natives of Array and the
// class helpers of Field.
//
// Arguments are unwrapped by the member's own descriptor. The parameter classes that the Java
// side caches must name those types, and results are wrapped by the descriptor too, so that no
// forged Class can pass a value of one type where another is expected.

#include <string>

#include "libjava/host/lang/java_fields.h"
#include "libjava/host/lang/reflection/primitive_value.h"
#include "libjava/host/lang/reflection/reflection_support.h"
#include "libjava/kernel/vm/classes/member_lookup.h"
#include "libjava/kernel/vm/classes/type_relations.h"
#include "libjava/kernel/vm/heap/class_objects.h"
#include "libjava/kernel/vm/heap/objects.h"
#include "libjava/kernel/vm/natives/native_table.h"
#include "libjava/kernel/vm/threads/thread.h"

namespace {

constexpr uint32_t kReceiver = 0;
// "override" is AccessibleObject's only field, so the first instance word.
constexpr uint32_t kOverrideSlot = 0;
constexpr const char* kParamTypesField = "paramTypes";
constexpr const char* kParamTypesDescriptor = "[Ljava/lang/Class;";
constexpr const char* kInvocationTargetClass = "java/lang/reflect/InvocationTargetException";
constexpr const char* kTargetField = "target";
constexpr const char* kTargetDescriptor = "Ljava/lang/Throwable;";
/// An array class has at most this many dimensions.
constexpr uint32_t kMaxArrayDimensions = 255;

CvMethod& MethodOf(CvNativeEnv& env) {
    return *cvMethodOfReflectionObject(*cvNativeObjectArg(env, kReceiver));
}

bool Overridden(CvNativeEnv& env) {
    return cvObjectWord(*cvNativeObjectArg(env, kReceiver), kOverrideSlot) != 0;
}

int32_t LengthOf(CvObject* array) {
    return array ? array->lengthOrLink : 0;
}

bool AccessAllowed(CvNativeEnv& env, const CvMethod& method, CvTypeWord target) {
    if (Overridden(env))
        return true;
    const CvClass* from = cvReflectionCaller(env);
    return !from || cvCheckMethodVisibility(*from, method, nullptr, target) == CvJavaError::Done;
}

// Pushes argument `value` for the parameter of `descriptor`, whose cached class is `type`.
// False with the exception pending.
bool PushArgument(CvNativeEnv& env, std::string_view descriptor, CvObject* type, CvObject* value) {
    if (!type || !cvTypeMatchesDescriptor(cvClassOfClassObject(*type), descriptor))
        return cvNativeThrow(env, CvLibraryException::IllegalArgumentException), false;
    const CvType wanted = cvTypeOfDescriptorLetter(descriptor.front());
    if (wanted == CvType::Reference) {
        if (value && !cvCheckInstanceOf(value, cvClassOfClassObject(*type)))
            return cvNativeThrow(env, CvLibraryException::IllegalArgumentException), false;
        (void)cvNativePushRef(env, cvRefOf(value));
        return true;
    }
    if (!value)
        return cvNativeThrow(env, CvVmException::NullPointerException), false;
    const CvType boxed = cvBoxedType(*value);
    if (boxed == CvType::None || !cvIsWideningConvertible(boxed, wanted))
        return cvNativeThrow(env, CvLibraryException::IllegalArgumentException), false;
    uint32_t words[2];
    cvBoxValue(*value, words);
    uint32_t converted[2] = {0, 0};
    cvStorePrimitive(wanted, cvLoadPrimitive(boxed, words), converted);
    switch (wanted) {
    case CvType::Long: cvNativePushLong(env, converted[1], converted[0]); break;
    case CvType::Double: cvNativePushDouble(env, converted[0], converted[1]); break;
    case CvType::Float: cvNativePushFloat(env, converted[0]); break;
    default: cvNativePushInt(env, static_cast<int32_t>(converted[0])); break;
    }
    return true;
}

// Pushes the arguments of `args` (argument word `argsArg`) for the member whose reflection
// object is the receiver. Nothing here allocates, so the objects read stay where they are.
bool PushArguments(CvNativeEnv& env, uint32_t argsArg) {
    const CvMethod& method = MethodOf(env);
    CvObject* args = cvNativeObjectArg(env, argsArg);
    uint32_t* types =
        cvObjectField(*cvNativeObjectArg(env, kReceiver), kParamTypesField, kParamTypesDescriptor);
    CvObject* typeArray = types ? cvObjectAt(*types) : nullptr;
    if (LengthOf(typeArray) != method.argumentCount)
        return cvNativeThrow(env, CvLibraryException::IllegalArgumentException), false;
    const std::string descriptor(cvMethodDescriptorText(method));
    const char* at = descriptor.c_str() + 1;
    for (uint32_t i = 0; i < method.argumentCount; i++) {
        const char* end = cvSkipDescriptorType(at);
        const std::string_view parameter(at, static_cast<size_t>(end - at));
        if (parameter.empty())
            return cvNativeThrow(env, CvLibraryException::InternalError), false;
        if (!PushArgument(env, parameter, cvObjectAt(cvObjectWord(*typeArray, i)),
                          cvObjectAt(cvObjectWord(*args, i))))
            return false;
        at = end;
    }
    return true;
}

// Replaces the pending exception with an InvocationTargetException that holds it.
CvNativeRequestCode WrapTargetException(CvNativeEnv& env) {
    CvThread& thread = *env.thread;
    CvClass* wrapper = cvLibraryClass(kInvocationTargetClass);
    if (!thread.pendingException || !wrapper)
        return CvNativeRequestCode::ExceptionPending;
    // The slot keeps the thrown object alive while the wrapper is made.
    CvRef<CvObject>* thrown = cvNativePushRef(env, thread.pendingException);
    thread.pendingException = {};
    thread.pendingExceptionClass = {};
    CvRef<CvObject> made = cvNativeNewObject(env, wrapper, 0, nullptr);
    if (!made)
        return CvNativeRequestCode::ExceptionPending;
    uint32_t* target = cvObjectField(*made.get(), kTargetField, kTargetDescriptor);
    if (!target)
        return cvNativeThrow(env, CvLibraryException::InternalError);
    *target = thrown->offset;
    thread.pendingException = made;
    thread.pendingExceptionClass = cvRefOf(wrapper);
    return CvNativeRequestCode::ExceptionPending;
}

// The method that a call of `method` on `object` runs: the receiver's own implementation for an
// interface method or an overridable one.
CvMethod* Implementation(CvNativeEnv& env, CvMethod& method, CvObject* object) {
    const CvClass& declaring = *method.declaringClass.get();
    if (method.has(CvMethodAccess::Static) || method.has(CvMethodAccess::Private))
        return &method;
    const CvClass* receiverClass = object->kind() == CvBlockKind::Array
                                       ? cvLibraryClass("java/lang/Object")
                                       : object->classOrElement.asClass().get();
    if (!receiverClass)
        return nullptr;
    CvMethod* found = nullptr;
    if (declaring.isInterface()) {
        found = cvFindVtableMethod(*receiverClass, declaring.cpEntry(method.nameIndex),
                                   declaring.cpEntry(method.descriptorIndex));
        if (!found)
            (void)cvNativeThrow(env, CvVmException::IncompatibleClassChangeError);
    } else if (method.tableIndex < receiverClass->vtableLength) {
        found = receiverClass->vtable.get()[method.tableIndex].get();
    }
    if (!found && !env.thread->pendingExceptionClass)
        (void)cvNativeThrow(env, CvVmException::AbstractMethodError);
    if (found && found->has(CvMethodAccess::Abstract)) {
        (void)cvNativeThrow(env, CvVmException::AbstractMethodError);
        return nullptr;
    }
    return found;
}

// The method's result, wrapped by the return type of its descriptor.
CvNativeRequestCode ReturnResult(CvNativeEnv& env, char returnLetter) {
    const CvType type = cvTypeOfDescriptorLetter(returnLetter);
    const uint32_t words[2] = {env.thread->result[0], env.thread->result[1]};
    if (type == CvType::Void)
        return cvNativeReturnRef(env, {});
    if (type == CvType::Reference)
        return cvNativeReturnRef(env, CvRef<CvObject>{words[0]});
    CvRef<CvObject> box = cvNativeNewBox(env, type, words);
    return box ? cvNativeReturnRef(env, box) : CvNativeRequestCode::ExceptionPending;
}

// Classes whose instances mirror a record of the virtual machine: made only by the virtual
// machine, never by a constructor call, or their natives would read a record that is not there.
bool MirrorsARecord(const CvClass* cls) {
    const CvHeapClasses& classes = cvHeapClasses();
    return cls == classes.classClass || cls == classes.loaderClass || cls == classes.fieldClass ||
           cls == classes.methodClass || cls == classes.constructorClass;
}

}  // namespace

CV_NATIVE(Java_java_lang_reflect_Method_invoke0) {
    constexpr uint32_t kObjectArg = 1;
    constexpr uint32_t kArgsArg = 2;
    CvMethod& method = MethodOf(env);
    CvClass* declaring = method.declaringClass.get();
    CvObject* object = cvNativeObjectArg(env, kObjectArg);
    const bool isStatic = method.has(CvMethodAccess::Static);
    CvTypeWord target{};
    if (!isStatic) {
        if (!object)
            return cvNativeThrow(env, CvVmException::NullPointerException);
        const bool accepted =
            object->kind() == CvBlockKind::Array
                ? declaring == cvLibraryClass("java/lang/Object")
                : cvCheckInstanceOf(object, CvTypeWord::of(cvRefOf(declaring))) != nullptr;
        if (!accepted)
            return cvNativeThrow(env, CvLibraryException::IllegalArgumentException);
        target = object->kind() == CvBlockKind::Array
                     ? CvTypeWord::of(cvRefOf(cvLibraryClass("java/lang/Object")))
                     : object->classOrElement;
    }
    if (!AccessAllowed(env, method, target))
        return cvNativeThrow(env, CvLibraryException::IllegalAccessException);
    if (LengthOf(cvNativeObjectArg(env, kArgsArg)) != method.argumentCount)
        return cvNativeThrow(env, CvLibraryException::IllegalArgumentException);
    const std::string_view descriptor = cvMethodDescriptorText(method);
    const size_t close = descriptor.find(')');
    if (close == std::string_view::npos || close + 1 >= descriptor.size())
        return cvNativeThrow(env, CvLibraryException::InternalError);
    const char returnLetter = descriptor[close + 1];
    // One more slot holds the thrown object while its wrapper is made.
    if (cvNativeReserveSlots(env, method.argumentWords + 1u) < 0)
        return cvNativeThrow(env, CvVmException::StackOverflowError);
    const uint16_t base = env.slotsInUse;
    CvMethod* callee = isStatic ? &method : Implementation(env, method, object);
    if (!callee)
        return CvNativeRequestCode::ExceptionPending;
    if (!isStatic)
        (void)cvNativePushRef(env, cvRefOf(object));
    if (!PushArguments(env, kArgsArg)) {
        env.slotsInUse = base;
        return CvNativeRequestCode::ExceptionPending;
    }
    if (cvNativeCallJava(env, callee, method.argumentWords) != CvNativeRequestCode::Returned)
        return WrapTargetException(env);
    env.slotsInUse = base;
    return ReturnResult(env, returnLetter);
}

namespace {

// The continuation-free end of newInstance0: the instance waits in slot `kept`.
CvNativeRequestCode Construct(CvNativeEnv& env, CvMethod& constructor, uint32_t argsArg) {
    CvClass* cls = constructor.declaringClass.get();
    // The kept instance, the receiver, the arguments, and room for a thrown object.
    if (cvNativeReserveSlots(env, constructor.argumentWords + 2u) < 0)
        return cvNativeThrow(env, CvVmException::StackOverflowError);
    CvRef<CvObject> made = cvNativeNewObject(env, cls, 0, nullptr);
    if (!made)
        return CvNativeRequestCode::ExceptionPending;
    const uint16_t kept = env.slotsInUse;
    (void)cvNativePushRef(env, made);
    (void)cvNativePushRef(env, made);
    if (!PushArguments(env, argsArg)) {
        env.slotsInUse = kept;
        return CvNativeRequestCode::ExceptionPending;
    }
    if (cvNativeCallJava(env, &constructor, constructor.argumentWords) !=
        CvNativeRequestCode::Returned)
        return WrapTargetException(env);
    CvRef<CvObject> instance{env.slots[kept]};
    env.slotsInUse = kept;
    return cvNativeReturnRef(env, instance);
}

}  // namespace

CV_NATIVE(Java_java_lang_reflect_Constructor_newInstance0) {
    constexpr uint32_t kArgsArg = 1;
    CvMethod& constructor = MethodOf(env);
    CvClass* cls = constructor.declaringClass.get();
    if (cls->has(CvClassAccess::Abstract) || cls->isInterface() ||
        constructor.has(CvMethodAccess::Abstract) || MirrorsARecord(cls))
        return cvNativeThrow(env, CvLibraryException::InstantiationException);
    if (!AccessAllowed(env, constructor, CvTypeWord::of(cvRefOf(cls))))
        return cvNativeThrow(env, CvLibraryException::IllegalAccessException);
    if (LengthOf(cvNativeObjectArg(env, kArgsArg)) != constructor.argumentCount)
        return cvNativeThrow(env, CvLibraryException::IllegalArgumentException);
    return Construct(env, constructor, kArgsArg);
}

// ---------------------------------------------------------------------------------------------
// java/lang/reflect/Array

CV_NATIVE(Java_java_lang_reflect_Array_new0) {
    CvObject* component = cvNativeObjectArg(env, 0);
    CvObject* dimensions = cvNativeObjectArg(env, 1);
    if (!component || !dimensions)
        return cvNativeThrow(env, CvVmException::NullPointerException);
    const auto count = static_cast<uint32_t>(LengthOf(dimensions));
    const CvTypeWord type = cvClassOfClassObject(*component);
    if (count == 0 || type.code() == CvType::Void || !type.word)
        return cvNativeThrow(env, CvLibraryException::IllegalArgumentException);
    CvTypeWord element = type;
    uint32_t inner = 0;
    if (const CvArrayClass* array = type.asArrayClass().get()) {
        element = array->element;
        inner = array->dimensions;
    }
    if (inner + count > kMaxArrayDimensions)
        return cvNativeThrow(env, CvLibraryException::IllegalArgumentException);
    const auto* lengths = reinterpret_cast<const int32_t*>(dimensions->data());
    for (uint32_t i = 0; i < count; i++) {
        if (lengths[i] < 0)
            return cvNativeThrow(env, CvVmException::NegativeArraySizeException);
    }
    if (count == 1) {
        CvRef<CvObject> array = cvNativeNewArray(env, type, lengths[0], 0, nullptr);
        return array ? cvNativeReturnRef(env, array) : CvNativeRequestCode::ExceptionPending;
    }
    CvClassLoader* loader = element.isPrimitive() ? cvRomLoader() : element.asClass()->loader.get();
    CvRef<CvObject> arrayClassObject =
        cvNativeArrayClassObject(env, loader, element, inner + count);
    if (!arrayClassObject)
        return CvNativeRequestCode::ExceptionPending;
    CvArrayClass* arrayClass = cvClassOfClassObject(*arrayClassObject.get()).asArrayClass().get();
    if (!arrayClass)
        return cvNativeThrow(env, CvLibraryException::InternalError);
    // The request takes the lengths innermost first; the dimension array may have moved.
    std::string reversed(count * sizeof(int32_t), '\0');
    auto* innermostFirst = reinterpret_cast<int32_t*>(reversed.data());
    lengths = reinterpret_cast<const int32_t*>(cvNativeObjectArg(env, 1)->data());
    for (uint32_t i = 0; i < count; i++)
        innermostFirst[i] = lengths[count - 1 - i];
    CvRef<CvObject> array = cvNativeNewMultiArray(env, arrayClass, innermostFirst, count);
    return array ? cvNativeReturnRef(env, array) : CvNativeRequestCode::ExceptionPending;
}

CV_NATIVE(Java_java_lang_reflect_Array_getLength) {
    CvObject* array = cvNativeObjectArg(env, 0);
    if (!array)
        return cvNativeThrow(env, CvVmException::NullPointerException);
    if (array->kind() != CvBlockKind::Array)
        return cvNativeThrow(env, CvLibraryException::IllegalArgumentException);
    return cvNativeReturnInt(env, array->lengthOrLink);
}

// ---------------------------------------------------------------------------------------------
// java/lang/reflect/Field's class helpers

CV_NATIVE(Java_java_lang_reflect_Field_cvInitClass) {
    CvObject* member = cvNativeObjectArg(env, 0);
    if (!member)
        return cvNativeThrow(env, CvVmException::NullPointerException);
    const CvClass* memberClass = member->classOrElement.asClass().get();
    const CvHeapClasses& classes = cvHeapClasses();
    CvClass* owner = nullptr;
    if (memberClass == classes.fieldClass) {
        const CvField* field = cvFieldOfReflectionObject(*member);
        if (field && field->has(CvFieldFlag::Static))
            owner = field->declaringClass.get();
    } else if (memberClass == classes.methodClass || memberClass == classes.constructorClass) {
        const CvMethod* method = cvMethodOfReflectionObject(*member);
        if (method &&
            (method->has(CvMethodAccess::Static) || memberClass == classes.constructorClass))
            owner = method->declaringClass.get();
    }
    CvObject* classObject = owner ? cvClassNeedsInit(*owner, env.thread->javaThread) : nullptr;
    if (!classObject)
        return CvNativeRequestCode::Returned;
    if (cvNativeReserveSlots(env, 1) < 0)
        return cvNativeThrow(env, CvVmException::StackOverflowError);
    (void)cvNativePushRef(env, cvRefOf(classObject));
    return cvNativeCallJava(env, cvVmServices().initClass, 1);
}

CV_NATIVE(Java_java_lang_reflect_Field_forNameVM) {
    CvObject* from = cvNativeObjectArg(env, 1);
    if (!from)
        return cvNativeThrow(env, CvVmException::NullPointerException);
    if (cvNativeReserveSlots(env, 2) < 0)
        return cvNativeThrow(env, CvVmException::StackOverflowError);
    (void)cvNativePushRef(env, CvRef<CvObject>{static_cast<uint32_t>(cvNativeArg(env, 0))});
    (void)cvNativePushRef(env, CvRef<CvObject>{cvObjectWord(
                                   *from, static_cast<uint32_t>(CvClassObjectField::Loader))});
    if (cvNativeCallJava(env, cvVmServices().forNameVm, 2) != CvNativeRequestCode::Returned)
        return CvNativeRequestCode::ExceptionPending;
    return cvNativeReturnRef(env, CvRef<CvObject>{env.thread->result[0]});
}
