// The natives of java/lang/Class that answer from the class records alone, without reflection
// records: names, modifiers, the class hierarchy, instance tests and new instances.

#include <string>
#include <vector>

#include "libjava/host/lang/class_modifiers.h"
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

constexpr uint32_t kReceiver = 0;
constexpr const char* kProtectionDomainField = "protectionDomain";
constexpr const char* kProtectionDomainDescriptor = "Ljava/security/ProtectionDomain;";
// prim_classes is java/lang/Class's first static.
constexpr uint32_t kPrimitiveClassesStatic = 0;

// The virtual table's first slot holds the no-argument constructor of a class that has one.
constexpr uint32_t kConstructorVtableSlot = 0;

// Gives the type word that a Class object stands for: a primitive code, an array class or a class.
// Natives that only handle real classes narrow it with asClass() and must expect null for the
// other two.
CvTypeWord Mirrored(CvObject& classObject) {
    return cvClassOfClassObject(classObject);
}

// Valid only in natives whose argument 0 is the Class receiver, which is dereferenced without a
// null test. In getName0 argument 0 is a type word, and in setUpPrimitiveClasses0 it is the array
// to fill.
CvTypeWord ReceiverClass(CvNativeEnv& env) {
    return Mirrored(*cvNativeObjectArg(env, kReceiver));
}

CvObject* ClassObjectOf(CvTypeWord record) {
    return cvClassObjectOfSlot(record);
}

// A null class passes through as a null object, so callers can chain a lookup and test once at the
// end.
CvObject* ClassObjectOf(CvClass* cls) {
    return cls ? cvClassObjectOfSlot(CvTypeWord::of(cvRefOf(cls))) : nullptr;
}

// The shape of an array class or a class: its element and dimensions (0 for a class).
CvArrayShape ShapeOf(CvTypeWord type) {
    if (const CvArrayClass* array = type.asArrayClass().get())
        return {array->element, array->dimensions};
    return {type, 0};
}

// Falls back to the ROM loader when there is no frame, no caller or no loader for the caller, so
// getComponentType can pass the result on without a test.
CvClassLoader* CallerLoader(CvNativeEnv& env) {
    CvFrame* caller = env.thread->currentFrame ? env.thread->currentFrame->common.caller : nullptr;
    CvClassLoader* loader = caller ? cvCallerClassLoader(caller) : nullptr;
    return loader ? loader : cvRomLoader();
}

// Builds one '[' per dimension, then the element: int[][] gives "[[I", String[] gives
// "[Ljava.lang.String;" and String gives "java.lang.String". A primitive that is not an array
// gives its descriptor letter alone. The 'L' and ';' are added only for arrays.
std::string NameOf(CvTypeWord type) {
    const CvArrayShape shape = ShapeOf(type);
    std::string name(shape.dimensions, '[');
    if (shape.element.isPrimitive()) {
        name += cvDescriptorLetterOfType(shape.element.code());
    } else if (const CvClass* cls = shape.element.asClass().get()) {
        const char* text = cvSymbolText(cls->nameSymbol());
        name += shape.dimensions ? "L" + std::string(text ? text : "") + ";"
                                 : std::string(text ? text : "");
    }
    // Symbols hold names with slashes, so the finished string is converted in one pass to the
    // dotted form that Java expects.
    for (char& c : name) {
        if (c == '/')
            c = '.';
    }
    return name;
}

// For answers where a Class object has to exist: a missing one raises InternalError instead of
// reaching Java as null. Natives for which null is a proper answer return an empty reference
// themselves.
CvNativeRequestCode ReturnClassObject(CvNativeEnv& env, CvObject* classObject) {
    if (!classObject)
        return cvNativeThrow(env, CvLibraryException::InternalError);
    return cvNativeReturnObject(env, classObject);
}

// A Class[] of the given classes, whose Class objects exist.
CvNativeRequestCode ReturnClassArray(CvNativeEnv& env, const std::vector<CvClass*>& classes) {
    CvRef<CvObject> array =
        cvNativeNewArray(env, CvTypeWord::of(cvRefOf(cvHeapClasses().classClass)),
                         static_cast<int32_t>(classes.size()), 0, nullptr);
    if (!array)
        return CvNativeRequestCode::ExceptionPending;
    // The array was made with the exact size of the vector, so the index needs no bounds check. An
    // empty vector gives an array of length zero, not null.
    for (size_t i = 0; i < classes.size(); i++)
        cvObjectWord(*array.get(), static_cast<uint32_t>(i)) =
            cvReferenceOf(ClassObjectOf(classes[i]));
    return cvNativeReturnRef(env, array);
}

// The continuation of newInstance0 after the constructor returned: the object, kept in a slot.
CV_NATIVE(AnswerNewInstance) {
    // A constructor that threw leaves its exception pending; the half-built object is then dropped
    // and the exception goes on to the caller.
    if (env.thread->pendingExceptionClass)
        return CvNativeRequestCode::ExceptionPending;
    // newInstance0 pushed the object twice, and the constructor's receiver was the upper copy, so
    // the last slot still in use holds the copy kept for the answer.
    return cvNativeReturnRef(env, CvRef<CvObject>{env.slots[env.slotsInUse - 1]});
}

}  // namespace

// Makes one Class object per primitive code from Void to Long and stores it in the array at the
// index of its code. getComponentType relies on that indexing when it looks up a primitive
// element.
CV_NATIVE(Java_java_lang_Class_setUpPrimitiveClasses0) {
    CvClass* classClass = cvHeapClasses().classClass;
    for (uint32_t code = static_cast<uint32_t>(CvType::Void);
         code <= static_cast<uint32_t>(CvType::Long); code++) {
        // The array's reference is read from its argument on each turn and again after the
        // allocation, so no pointer to the array is held across a call that may collect garbage.
        uint32_t array = static_cast<uint32_t>(cvNativeArg(env, 0));
        if (!array)
            return cvNativeThrow(env, CvVmException::NullPointerException);
        CvRef<CvObject> classObject = cvNativeNewObject(env, classClass, 1, &array);
        if (!classObject)
            return CvNativeRequestCode::ExceptionPending;
        CvObject& object = *classObject.get();
        object.header &= ~static_cast<uint32_t>(CvHeaderBit::NativeResources);
        // The peer word holds the bare type code here, not a reference to a class record, and the
        // state is set to initialised at once because a primitive has no static initialiser to
        // run.
        cvObjectWord(object, static_cast<uint32_t>(CvClassObjectField::Peer)) = code;
        cvObjectWord(object, static_cast<uint32_t>(CvClassObjectField::Init)) =
            static_cast<uint32_t>(CvClassInitState::Initialised);
        CvObject& prims = *cvNativeObjectArg(env, 0);
        if (code >= static_cast<uint32_t>(prims.lengthOrLink))
            return cvNativeThrow(env, CvVmException::ArrayIndexOutOfBoundsException);
        cvObjectWord(prims, code) = classObject.offset;
    }
    return CvNativeRequestCode::Returned;
}

// Walks two callers up from the current frame and answers the loader word of that method's class.
// A stack that is too short, or a class without a Class object, answers null.
CV_NATIVE(Java_java_lang_Class_getCallerClassLoader0) {
    CvFrame* frame = env.thread->currentFrame;
    for (int hops = 0; frame && hops < 2; hops++)
        frame = frame->common.caller;
    CvObject* classObject =
        frame ? ClassObjectOf(frame->common.method->declaringClass.get()) : nullptr;
    if (!classObject)
        return cvNativeReturnRef(env, {});
    return cvNativeReturnRef(
        env, CvRef<CvObject>{
                 cvObjectWord(*classObject, static_cast<uint32_t>(CvClassObjectField::Loader))});
}

// Checks the class, then the constructor, then access, and only then allocates, so a refused
// request creates no object. Primitive and array classes have no class record and end in
// InstantiationException as well.
CV_NATIVE(Java_java_lang_Class_newInstance0) {
    CvClass* cls = ReceiverClass(env).asClass().get();
    if (!cls || cls->has(CvClassAccess::Interface) || cls->has(CvClassAccess::Abstract) ||
        cls->vtableLength <= kConstructorVtableSlot)
        return cvNativeThrow(env, CvLibraryException::InstantiationException);
    CvMethod* constructor = cls->vtable.get()[kConstructorVtableSlot].get();
    // The first slot may hold a method inherited from a superclass; only one declared by this very
    // class counts as its no-argument constructor.
    if (!constructor || constructor->declaringClass.get() != cls)
        return cvNativeThrow(env, CvLibraryException::InstantiationException);
    // Access is judged for the class two callers above the current frame, that is, the code that
    // asked the calling method for an instance, not that method's own class.
    CvFrame* caller = env.thread->currentFrame->common.caller;
    CvFrame* callerOfCaller = caller ? caller->common.caller : nullptr;
    if (callerOfCaller &&
        cvCheckMethodVisibility(*callerOfCaller->common.method->declaringClass.get(), *constructor,
                                cls, CvTypeWord::of(cvRefOf(cls))) != CvJavaError::Done)
        return cvNativeThrow(env, CvLibraryException::IllegalAccessException);
    // Both slots are reserved before the allocation, which is why the results of the two pushes
    // below can be ignored.
    if (cvNativeReserveSlots(env, 2) < 0)
        return cvNativeThrow(env, CvVmException::StackOverflowError);
    CvRef<CvObject> object = cvNativeNewObject(env, cls, 0, nullptr);
    if (!object)
        return CvNativeRequestCode::ExceptionPending;
    // One copy is the answer, the other the constructor's receiver.
    (void)cvNativePushRef(env, object);
    (void)cvNativePushRef(env, object);
    return cvNativeCallJavaThen(env, AnswerNewInstance, 0, constructor, 1);
}

// A null object answers false, and so does a receiver that is not a record, such as a primitive
// class, before cvCheckInstanceOf is asked.
CV_NATIVE(Java_java_lang_Class_isInstance) {
    CvObject* object = cvNativeObjectArg(env, 1);
    const CvTypeWord type = ReceiverClass(env);
    return cvNativeReturnBoolean(env, object && type.isRecord() && cvCheckInstanceOf(object, type));
}

CV_NATIVE(Java_java_lang_Class_isAssignableFrom) {
    CvObject* other = cvNativeObjectArg(env, 1);
    if (!other)
        return cvNativeThrow(env, CvVmException::NullPointerException);
    const CvTypeWord to = ReceiverClass(env);
    const CvTypeWord from = Mirrored(*other);
    // Primitives take part in no hierarchy and match only themselves: int from int is true, while
    // long from int and Object from int are false.
    if (to.isPrimitive() || from.isPrimitive())
        return cvNativeReturnBoolean(env, to == from);
    return cvNativeReturnBoolean(env, cvIsAssignable(from, to));
}

CV_NATIVE(Java_java_lang_Class_isInterface) {
    const CvClass* cls = ReceiverClass(env).asClass().get();
    return cvNativeReturnBoolean(env, cls && cls->has(CvClassAccess::Interface));
}

CV_NATIVE(Java_java_lang_Class_isArray) {
    return cvNativeReturnBoolean(env, ReceiverClass(env).isArrayClass());
}

CV_NATIVE(Java_java_lang_Class_isPrimitive) {
    return cvNativeReturnBoolean(env, ReceiverClass(env).isPrimitive());
}

// Argument 0 is the type word itself passed as an int, not a Class object, so ReceiverClass must
// not be used here.
CV_NATIVE(Java_java_lang_Class_getName0) {
    const CvTypeWord type{static_cast<uint32_t>(cvNativeIntArg(env, 0))};
    CvRef<CvObject> name = cvNativeNewStringUTF(env, NameOf(type).c_str());
    return name ? cvNativeReturnRef(env, name) : CvNativeRequestCode::ExceptionPending;
}

// Arrays answer Object. Primitives, interfaces and a class without a superclass answer null,
// whereas a superclass that lacks its Class object is an InternalError.
CV_NATIVE(Java_java_lang_Class_getSuperclass) {
    const CvTypeWord type = ReceiverClass(env);
    if (type.isArrayClass())
        return ReturnClassObject(env, ClassObjectOf(cvLibraryClass("java/lang/Object")));
    const CvClass* cls = type.asClass().get();
    if (!cls || cls->has(CvClassAccess::Interface))
        return cvNativeReturnRef(env, {});
    CvClass* superclass = cvSuperclassOf(*cls);
    return superclass ? ReturnClassObject(env, ClassObjectOf(superclass))
                      : cvNativeReturnRef(env, {});
}

// Arrays answer Cloneable and Serializable, in that order; classes answer their interfaces in the
// order of their record. A primitive leaves the list empty and so gets an empty array.
CV_NATIVE(Java_java_lang_Class_getInterfaces) {
    const CvTypeWord type = ReceiverClass(env);
    std::vector<CvClass*> interfaces;
    if (type.isArrayClass()) {
        interfaces = {cvLibraryClass("java/lang/Cloneable"),
                      cvLibraryClass("java/io/Serializable")};
    } else if (const CvClass* cls = type.asClass().get()) {
        for (uint32_t i = 0; i < cls->interfaceCount; i++)
            interfaces.push_back(cvInterfaceOf(*cls, i));
    }
    return ReturnClassArray(env, interfaces);
}

CV_NATIVE(Java_java_lang_Class_getComponentType) {
    const CvArrayShape shape = ShapeOf(ReceiverClass(env));
    if (shape.dimensions == 0)
        return cvNativeReturnRef(env, {});
    // Removes one dimension: int[][] has element int and 2 dimensions, so its component is the
    // array class of int with 1. This may need an array class made, for which the caller's loader
    // is passed.
    if (shape.dimensions > 1) {
        CvRef<CvObject> component =
            cvNativeArrayClassObject(env, CallerLoader(env), shape.element, shape.dimensions - 1);
        return component ? cvNativeReturnRef(env, component)
                         : CvNativeRequestCode::ExceptionPending;
    }
    // A one-dimensional primitive array, such as int[], finds its component in the prim_classes
    // array that setUpPrimitiveClasses0 filled, with the element's type code as the index.
    if (shape.element.isPrimitive()) {
        CvObject* classClass = ClassObjectOf(cvHeapClasses().classClass);
        CvObject* prims = classClass
                              ? cvObjectAt(cvClassStaticWord(*classClass, kPrimitiveClassesStatic))
                              : nullptr;
        if (!prims || shape.element.word >= static_cast<uint32_t>(prims->lengthOrLink))
            return cvNativeThrow(env, CvLibraryException::InternalError);
        return cvNativeReturnRef(env, CvRef<CvObject>{cvObjectWord(*prims, shape.element.word)});
    }
    return ReturnClassObject(env, ClassObjectOf(shape.element));
}

CV_NATIVE(Java_java_lang_Class_getProtectionDomain0) {
    // The field is found by name and descriptor; if the class has no such field, the getter
    // answers null and the setter below does nothing.
    uint32_t* field = cvObjectField(*cvNativeObjectArg(env, kReceiver), kProtectionDomainField,
                                    kProtectionDomainDescriptor);
    return cvNativeReturnRef(env, CvRef<CvObject>{field ? *field : 0});
}

CV_NATIVE(Java_java_lang_Class_setProtectionDomain0) {
    if (uint32_t* field = cvObjectField(*cvNativeObjectArg(env, kReceiver), kProtectionDomainField,
                                        kProtectionDomainDescriptor))
        *field = static_cast<uint32_t>(cvNativeArg(env, 1));
    return CvNativeRequestCode::Returned;
}

// For example, int[] answers public, final and abstract, 0x0001 + 0x0010 + 0x0400 = 0x0411, while
// an array of a class that is not public answers 0x0410.
CV_NATIVE(Java_java_lang_Class_getModifiers) {
    return cvNativeReturnInt(env, cvClassModifiers(ReceiverClass(env)));
}
