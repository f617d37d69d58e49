// The natives of java/io/ObjectInputStream and ObjectOutputStream: objects made without their
// own constructors, arrays by class, fields moved between an object and the stream's typed
// reads and writes, and the classes' own readObject and writeObject.
//
// The field chains call Java once a field. Each call abandons the native's machine frames and a
// continuation takes up the next field, so that a deep graph grows the Java stack only; the
// position in the field sequence lives in slot kPositionSlot, and every object is re-read from
// the arguments after each call, since the collector may have moved it.

#include "libjava/host/io/serial/serial_members.h"
#include "libjava/host/lang/java_fields.h"
#include "libjava/host/lang/native_results.h"
#include "libjava/kernel/vm/classes/member_lookup.h"
#include "libjava/kernel/vm/classes/symbols.h"
#include "libjava/kernel/vm/classes/type_relations.h"
#include "libjava/kernel/vm/exec/frames.h"
#include "libjava/kernel/vm/heap/class_objects.h"
#include "libjava/kernel/vm/heap/objects.h"
#include "libjava/kernel/vm/natives/native_table.h"
#include "libjava/kernel/vm/threads/thread.h"

namespace {

using Code = CvNativeRequestCode;

// Arguments of the field chains and hooks: the stream, the object, its class, the sequence.
constexpr uint32_t kStreamArg = 0;
constexpr uint32_t kObjectArg = 1;
constexpr uint32_t kClassArg = 2;
constexpr uint32_t kSequenceArg = 3;
// allocateNewObject and allocateNewArray are static.
constexpr uint32_t kNewClassArg = 0;
constexpr uint32_t kConstructorClassArg = 1;
constexpr uint32_t kLengthArg = 1;

constexpr uint32_t kPositionSlot = 0;
constexpr uint32_t kValueSlot = 1;
/// Entries of the field sequence a field takes: its type character, then its index.
constexpr int32_t kPairEntries = 2;
constexpr uint32_t kTypeCharMask = 0xFF;

constexpr const char* kConstructor = "<init>";
constexpr const char* kNoArguments = "()V";
constexpr const char* kReadObject = "readObject";
constexpr const char* kReadObjectDescriptor = "(Ljava/io/ObjectInputStream;)V";
constexpr const char* kWriteObject = "writeObject";
constexpr const char* kWriteObjectDescriptor = "(Ljava/io/ObjectOutputStream;)V";

/// The stream method that moves one value of a type character.
struct StreamMethod {
    char typeChar;
    CvType type;
    const char* read;
    const char* readDescriptor;
    const char* write;
    const char* writeDescriptor;
};
constexpr StreamMethod kStreamMethods[] = {
    {'B', CvType::Byte, "readByte", "()B", "writeByte", "(I)V"},
    {'C', CvType::Char, "readChar", "()C", "writeChar", "(I)V"},
    {'D', CvType::Double, "readDouble", "()D", "writeDouble", "(D)V"},
    {'F', CvType::Float, "readFloat", "()F", "writeFloat", "(F)V"},
    {'I', CvType::Int, "readInt", "()I", "writeInt", "(I)V"},
    {'J', CvType::Long, "readLong", "()J", "writeLong", "(J)V"},
    {'L', CvType::Reference, "readObject", "()Ljava/lang/Object;", "writeObject",
     "(Ljava/lang/Object;)V"},
    {'[', CvType::Reference, "readObject", "()Ljava/lang/Object;", "writeObject",
     "(Ljava/lang/Object;)V"},
    {'S', CvType::Short, "readShort", "()S", "writeShort", "(I)V"},
    {'Z', CvType::Boolean, "readBoolean", "()Z", "writeBoolean", "(Z)V"},
};

const StreamMethod* StreamMethodOf(int32_t entry) {
    const char typeChar = static_cast<char>(static_cast<uint32_t>(entry) & kTypeCharMask);
    for (const StreamMethod& method : kStreamMethods) {
        if (method.typeChar == typeChar)
            return &method;
    }
    return nullptr;
}

bool IsWide(CvType type) {
    return type == CvType::Long || type == CvType::Double;
}

CvObject& Sequence(CvNativeEnv& env) {
    return *cvNativeObjectArg(env, kSequenceArg);
}

int32_t SequenceLength(CvNativeEnv& env) {
    return Sequence(env).lengthOrLink;
}

int32_t Entry(CvNativeEnv& env, int32_t index) {
    return static_cast<int32_t>(cvObjectWord(Sequence(env), static_cast<uint32_t>(index)));
}

CvClass& StreamClass(CvNativeEnv& env) {
    return *cvNativeObjectArg(env, kStreamArg)->classOrElement.asClass().get();
}

/// The field of a pair, or null when the value only passes through the stream.
CvField* PairField(CvNativeEnv& env, int32_t position) {
    const int32_t index = Entry(env, position + 1);
    CvClass* cls = cvSerialClassArg(env, kClassArg);
    return index < 0 ? nullptr : &cls->fields.get()[index];
}

// A sequence comes from the Java side, but a stream chooses what it describes: each pair must
// name an instance field of the class, of the type its character says, before any value moves,
// or a forged descriptor could store a reference into an int or past the object.
Code CheckSequence(CvNativeEnv& env) {
    CvObject* sequence = cvNativeObjectArg(env, kSequenceArg);
    CvClass* cls = cvSerialClassArg(env, kClassArg);
    CvObject* object = cvNativeObjectArg(env, kObjectArg);
    if (!sequence || !cls)
        return cvNativeThrow(env, CvVmException::NullPointerException);
    if (object && !cvCheckInstanceOf(object, CvTypeWord::of(cvRefOf(cls))))
        return cvNativeThrow(env, CvVmException::ClassCastException);
    if (sequence->lengthOrLink % kPairEntries != 0)
        return cvNativeThrow(env, CvLibraryException::InvalidClassException);
    for (int32_t p = 0; p < sequence->lengthOrLink; p += kPairEntries) {
        const StreamMethod* method = StreamMethodOf(Entry(env, p));
        if (!method)
            return cvNativeThrow(env, CvLibraryException::InvalidClassException);
        const int32_t index = Entry(env, p + 1);
        if (index < 0)
            continue;
        if (index >= cls->fieldCount)
            return cvNativeThrow(env, CvLibraryException::InvalidClassException);
        const CvField& field = cls->fields.get()[index];
        if (field.has(CvFieldFlag::Static) || field.type() != method->type)
            return cvNativeThrow(env, CvLibraryException::InvalidClassException);
    }
    return Code::Returned;
}

// ----------------------------------------------------------------------------------------------
// Reading fields

Code ReadField(CvNativeEnv& env, int32_t position);

Code NextRead(CvNativeEnv& env, int32_t position) {
    position += kPairEntries;
    if (position >= SequenceLength(env))
        return Code::Returned;
    return ReadField(env, position);
}

// After Field.forDescVM: the field's type is the answer, the value waits in its slot.
CV_NATIVE(StoreCheckedObject) {
    if (env.thread->pendingExceptionClass)
        return Code::ExceptionPending;
    const auto position = static_cast<int32_t>(env.slots[kPositionSlot]);
    CvObject* typeObject =
        env.thread->resultTag == CvSlotTag::Reference ? cvObjectAt(env.thread->result[0]) : nullptr;
    CvObject* value = cvObjectAt(env.slots[kValueSlot]);
    if (!typeObject || !cvCheckInstanceOf(value, cvClassOfClassObject(*typeObject)))
        return cvNativeThrow(env, CvVmException::ClassCastException);
    (void)cvNativePop(env);
    cvObjectWord(*cvNativeObjectArg(env, kObjectArg), PairField(env, position)->slot) =
        cvReferenceOf(value);
    return NextRead(env, position);
}

// After a read: stores the value into its field, checking an object against the field's type.
CV_NATIVE(StoreReadValue) {
    if (env.thread->pendingExceptionClass)
        return Code::ExceptionPending;
    const auto position = static_cast<int32_t>(env.slots[kPositionSlot]);
    CvObject* object = cvNativeObjectArg(env, kObjectArg);
    CvField* field = PairField(env, position);
    if (!object || !field)
        return NextRead(env, position);
    const CvThread& thread = *env.thread;
    if (field->type() != CvType::Reference) {
        cvObjectWord(*object, field->slot) = thread.result[0];
        if (IsWide(field->type()))
            cvObjectWord(*object, field->slot + 1) = thread.result[1];
        return NextRead(env, position);
    }
    const uint32_t value = thread.resultTag == CvSlotTag::Reference ? thread.result[0] : 0;
    if (!value) {
        cvObjectWord(*object, field->slot) = 0;
        return NextRead(env, position);
    }
    if (cvNativeReserveSlots(env, 3) < 0)
        return cvNativeThrow(env, CvVmException::StackOverflowError);
    (void)cvNativePushRef(env, CvRef<CvObject>{value});
    const CvSymbolId descriptor = field->declaringClass->cpEntry(field->descriptorIndex);
    CvRef<CvObject> descriptorString = cvNativeSymbolString(env, descriptor);
    if (!descriptorString)
        return Code::ExceptionPending;
    (void)cvNativePushRef(env, descriptorString);
    (void)cvNativePushRef(env, CvRef<CvObject>{static_cast<uint32_t>(cvNativeArg(env, kClassArg))});
    return cvNativeCallJavaThen(env, StoreCheckedObject, 0, cvVmServices().forDescVm, 2);
}

Code ReadField(CvNativeEnv& env, int32_t position) {
    env.slots[kPositionSlot] = static_cast<uint32_t>(position);
    const StreamMethod* wanted = StreamMethodOf(Entry(env, position));
    CvMethod* read = cvFindVirtualMethod(StreamClass(env), wanted->read, wanted->readDescriptor);
    if (!read)
        return cvNativeThrow(env, CvVmException::NoSuchMethodError);
    if (cvNativeReserveSlots(env, 2) < 0)
        return cvNativeThrow(env, CvVmException::StackOverflowError);
    (void)cvNativePushRef(env,
                          CvRef<CvObject>{static_cast<uint32_t>(cvNativeArg(env, kStreamArg))});
    return cvNativeCallJavaThen(env, StoreReadValue, 0, read, 1);
}

// ----------------------------------------------------------------------------------------------
// Writing fields

Code WriteField(CvNativeEnv& env, int32_t position);

CV_NATIVE(WriteNextField) {
    if (env.thread->pendingExceptionClass)
        return Code::ExceptionPending;
    const auto position = static_cast<int32_t>(env.slots[kPositionSlot]) + kPairEntries;
    if (position >= SequenceLength(env))
        return Code::Returned;
    return WriteField(env, position);
}

Code WriteField(CvNativeEnv& env, int32_t position) {
    env.slots[kPositionSlot] = static_cast<uint32_t>(position);
    const StreamMethod* wanted = StreamMethodOf(Entry(env, position));
    CvMethod* write = cvFindVirtualMethod(StreamClass(env), wanted->write, wanted->writeDescriptor);
    CvField* field = PairField(env, position);
    CvObject* object = cvNativeObjectArg(env, kObjectArg);
    if (!write || !field)
        return cvNativeThrow(env, CvVmException::NoSuchMethodError);
    if (!object)
        return cvNativeThrow(env, CvVmException::NullPointerException);
    const uint32_t words = IsWide(field->type()) ? 2 : 1;
    if (cvNativeReserveSlots(env, words + 1) < 0)
        return cvNativeThrow(env, CvVmException::StackOverflowError);
    (void)cvNativePushRef(env,
                          CvRef<CvObject>{static_cast<uint32_t>(cvNativeArg(env, kStreamArg))});
    const uint32_t first = cvObjectWord(*object, field->slot);
    switch (field->type()) {
    case CvType::Reference: (void)cvNativePushRef(env, CvRef<CvObject>{first}); break;
    case CvType::Float: cvNativePushFloat(env, first); break;
    case CvType::Long: cvNativePushLong(env, cvObjectWord(*object, field->slot + 1), first); break;
    case CvType::Double:
        cvNativePushDouble(env, first, cvObjectWord(*object, field->slot + 1));
        break;
    default: cvNativePushInt(env, static_cast<int32_t>(first)); break;
    }
    return cvNativeCallJavaThen(env, WriteNextField, 0, write, words + 1);
}

// ----------------------------------------------------------------------------------------------
// The classes' own hooks

CV_NATIVE(AnswerTrue) {
    if (env.thread->pendingExceptionClass)
        return Code::ExceptionPending;
    return cvNativeReturnBoolean(env, true);
}

/// Calls the class's private hook on the object with the receiver stream: true once it ran.
Code InvokeHook(CvNativeEnv& env, const char* name, const char* descriptor) {
    CvClass* cls = cvSerialClassArg(env, kClassArg);
    CvObject* object = cvNativeObjectArg(env, kObjectArg);
    CvMethod* hook = cls ? cvSerialPrivateHook(*cls, name, descriptor) : nullptr;
    if (!hook || !object || !cvCheckInstanceOf(object, CvTypeWord::of(cvRefOf(cls))))
        return cvNativeReturnBoolean(env, false);
    if (cvNativeReserveSlots(env, 2) < 0)
        return cvNativeThrow(env, CvVmException::StackOverflowError);
    (void)cvNativePushRef(env, cvRefOf(object));
    (void)cvNativePushRef(env,
                          CvRef<CvObject>{static_cast<uint32_t>(cvNativeArg(env, kStreamArg))});
    return cvNativeCallJavaThen(env, AnswerTrue, 0, hook, 2);
}

// ----------------------------------------------------------------------------------------------
// New objects

// A constructor that throws is reported as ExceptionInInitializerError, as the class library
// expects of a class it cannot make.
CV_NATIVE(AnswerConstructed) {
    CvThread& thread = *env.thread;
    if (thread.pendingExceptionClass) {
        thread.pendingException = {};
        thread.pendingExceptionClass = {};
        return cvNativeThrow(env, CvLibraryException::ExceptionInInitializerError);
    }
    return cvNativeReturnRef(env, CvRef<CvObject>{env.slots[env.slotsInUse - 1]});
}

bool IsSuperclassOrSelf(const CvClass& ancestor, const CvClass& cls) {
    for (const CvClass* c = &cls; c; c = cvSuperclassOf(*c)) {
        if (c == &ancestor)
            return true;
    }
    return false;
}

}  // namespace

CV_NATIVE(Java_java_io_ObjectInputStream_loadClass0) {
    CvClass* securityManager = cvLibraryClass("java/lang/SecurityManager");
    CvMethod* load = securityManager ? cvFindMethod(*securityManager, "loadClass",
                                                    "(Ljava/lang/Class;Ljava/lang/String;)Ljava/"
                                                    "lang/Class;")
                                     : nullptr;
    if (!load || !load->access.has(CvMethodAccess::Static))
        return cvNativeThrow(env, CvVmException::NoSuchMethodError);
    if (cvNativeReserveSlots(env, 2) < 0)
        return cvNativeThrow(env, CvVmException::StackOverflowError);
    (void)cvNativePushRef(env, CvRef<CvObject>{static_cast<uint32_t>(cvNativeArg(env, 1))});
    (void)cvNativePushRef(env, CvRef<CvObject>{static_cast<uint32_t>(cvNativeArg(env, 2))});
    if (cvNativeCallJava(env, load, 2) != Code::Returned)
        return Code::ExceptionPending;
    const CvThread& thread = *env.thread;
    return cvNativeReturnRef(
        env, CvRef<CvObject>{thread.resultTag == CvSlotTag::Reference ? thread.result[0] : 0});
}

CV_NATIVE(Java_java_io_ObjectInputStream_allocateNewObject) {
    CvClass* cls = cvSerialClassArg(env, kNewClassArg);
    CvClass* constructorClass = cvSerialClassArg(env, kConstructorClassArg);
    // The constructor runs on the new object, so its class must be the object's or above it.
    if (!cls || !constructorClass || !IsSuperclassOrSelf(*constructorClass, *cls) ||
        cls->has(CvClassAccess::Abstract) || cls->isInterface())
        return cvNativeThrow(env, CvLibraryException::InstantiationException);
    CvMethod* constructor = cvFindMethod(*constructorClass, kConstructor, kNoArguments);
    if (!constructor)
        return cvNativeThrow(env, CvLibraryException::InstantiationException);
    if (cls == constructorClass && !constructor->access.has(CvMethodAccess::Public))
        return cvNativeThrow(env, CvLibraryException::IllegalAccessException);
    if (cvCheckMethodVisibility(*cls, *constructor, constructorClass,
                                CvTypeWord::of(cvRefOf(cls))) == CvJavaError::IllegalAccessError)
        return cvNativeThrow(env, CvLibraryException::IllegalAccessException);
    if (cvNativeReserveSlots(env, 2) < 0)
        return cvNativeThrow(env, CvVmException::StackOverflowError);
    CvRef<CvObject> object = cvNativeNewObject(env, cls, 0, nullptr);
    if (!object)
        return Code::ExceptionPending;
    // One copy is the answer, the other the constructor's receiver.
    (void)cvNativePushRef(env, object);
    (void)cvNativePushRef(env, object);
    return cvNativeCallJavaThen(env, AnswerConstructed, 0, constructor, 1);
}

CV_NATIVE(Java_java_io_ObjectInputStream_allocateNewArray) {
    CvObject* classObject = cvNativeObjectArg(env, kNewClassArg);
    const CvArrayClass* arrayClass =
        classObject ? cvClassOfClassObject(*classObject).asArrayClass().get() : nullptr;
    if (!arrayClass)
        return cvNativeReturnRef(env, {});
    const int32_t length = cvNativeIntArg(env, kLengthArg);
    if (length < 0)
        return cvNativeThrow(env, CvVmException::NegativeArraySizeException);
    CvTypeWord element = arrayClass->element;
    if (arrayClass->dimensions > 1) {
        CvFrame* caller = env.thread->currentFrame->common.caller;
        CvClassLoader* loader = caller ? cvCallerClassLoader(caller) : nullptr;
        CvRef<CvObject> inner = cvNativeArrayClassObject(env, loader ? loader : cvRomLoader(),
                                                         element, arrayClass->dimensions - 1);
        if (!inner)
            return Code::ExceptionPending;
        element = cvClassOfClassObject(*inner.get());
    }
    CvRef<CvObject> array = cvNativeNewArray(env, element, length, 0, nullptr);
    if (!array)
        return Code::ExceptionPending;
    return cvNativeReturnRef(env, array);
}

namespace {

/// Checks the field sequence and runs `step` from its first field, the position kept in a slot
/// of the native's own.
Code FromFirstField(CvNativeEnv& env, Code (*step)(CvNativeEnv& env, int32_t position)) {
    if (const Code checked = CheckSequence(env); checked != Code::Returned)
        return checked;
    if (SequenceLength(env) == 0)
        return Code::Returned;
    if (cvNativeReserveSlots(env, 1) < 0)
        return cvNativeThrow(env, CvVmException::StackOverflowError);
    cvNativePushInt(env, 0);
    return step(env, 0);
}

}  // namespace

CV_NATIVE(Java_java_io_ObjectInputStream_inputClassFields) {
    return FromFirstField(env, ReadField);
}

CV_NATIVE(Java_java_io_ObjectInputStream_invokeObjectReader) {
    return InvokeHook(env, kReadObject, kReadObjectDescriptor);
}

CV_NATIVE(Java_java_io_ObjectOutputStream_outputClassFields) {
    return FromFirstField(env, WriteField);
}

CV_NATIVE(Java_java_io_ObjectOutputStream_invokeObjectWriter) {
    return InvokeHook(env, kWriteObject, kWriteObjectDescriptor);
}
