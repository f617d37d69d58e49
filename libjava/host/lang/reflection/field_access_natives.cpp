// Reading and writing fields through java/lang/reflect/Field, with the widening conversions of
// the language.
//
// The object's null, instance and type checks always run, also for a field made accessible:
// "override" lifts only the access and final checks, so that reflection can never read or write
// words that are not the field's.

#include "libjava/host/lang/reflection/primitive_value.h"
#include "libjava/host/lang/reflection/reflection_support.h"
#include "libjava/kernel/vm/classes/type_relations.h"
#include "libjava/kernel/vm/heap/class_objects.h"
#include "libjava/kernel/vm/heap/objects.h"
#include "libjava/kernel/vm/natives/native_table.h"
#include "libjava/kernel/vm/threads/thread.h"

namespace {

constexpr uint32_t kReceiver = 0;
constexpr uint32_t kObjectArg = 1;
constexpr uint32_t kTypeArg = 2;
constexpr uint32_t kValueArg = 3;
// "override" is AccessibleObject's only field, so the first instance word.
constexpr uint32_t kOverrideSlot = 0;

bool IsPrimitiveValueType(int32_t code) {
    return code >= static_cast<int32_t>(CvType::Boolean) &&
           code <= static_cast<int32_t>(CvType::Long);
}

struct FieldAccess {
    CvField* field;
    uint32_t* words;  ///< the field's first word; valid until the next allocation
};

bool Overridden(CvNativeEnv& env) {
    return cvObjectWord(*cvNativeObjectArg(env, kReceiver), kOverrideSlot) != 0;
}

enum class Direction : uint8_t { Read, Write };

// The checks that come before any access, and the field's words. False with the exception
// pending.
bool Reach(CvNativeEnv& env, Direction direction, FieldAccess& access) {
    CvField* field = cvFieldOfReflectionObject(*cvNativeObjectArg(env, kReceiver));
    if (!field)
        return cvNativeThrow(env, CvLibraryException::InternalError), false;
    CvClass* owner = field->declaringClass.get();
    const bool isStatic = field->has(CvFieldFlag::Static);
    // A protected static field needs only a subclass to call, so a static field has no object.
    CvTypeWord target{};
    if (!isStatic) {
        CvObject* object = cvNativeObjectArg(env, kObjectArg);
        if (!object)
            return cvNativeThrow(env, CvVmException::NullPointerException), false;
        if (object->kind() != CvBlockKind::Instance ||
            !cvCheckInstanceOf(object, CvTypeWord::of(cvRefOf(owner))))
            return cvNativeThrow(env, CvLibraryException::IllegalArgumentException), false;
        target = object->classOrElement;
    }
    if (!Overridden(env)) {
        const CvClass* from = cvReflectionCaller(env);
        if (from && cvCheckFieldVisibility(*from, *field, nullptr, target) != CvJavaError::Done)
            return cvNativeThrow(env, CvLibraryException::IllegalAccessException), false;
        if (direction == Direction::Write && field->has(CvFieldFlag::Final))
            return cvNativeThrow(env, CvLibraryException::IllegalAccessException), false;
    }
    if (isStatic) {
        CvRef<CvObject> classObject = cvReflectionClassObject(env, owner);
        if (!classObject)
            return false;
        access.words = &cvClassStaticWord(*classObject.get(), field->slot);
    } else {
        access.words = &cvObjectWord(*cvNativeObjectArg(env, kObjectArg), field->slot);
    }
    access.field = field;
    return true;
}

// A typed getter: reaches the field and checks that its type widens to the one asked for.
bool ReadPrimitive(CvNativeEnv& env, CvPrimitive& value) {
    const int32_t wanted = cvNativeIntArg(env, kTypeArg);
    FieldAccess access{};
    if (!Reach(env, Direction::Read, access))
        return false;
    const CvType type = access.field->type();
    if (type == CvType::Reference || !IsPrimitiveValueType(wanted) ||
        !cvIsWideningConvertible(type, static_cast<CvType>(wanted)))
        return cvNativeThrow(env, CvLibraryException::IllegalArgumentException), false;
    value = cvLoadPrimitive(access.field->type(), access.words);
    return true;
}

// A typed setter: the value's type must widen to the field's.
CvNativeRequestCode WritePrimitive(CvNativeEnv& env, CvPrimitive value) {
    FieldAccess access{};
    if (!Reach(env, Direction::Write, access))
        return CvNativeRequestCode::ExceptionPending;
    const CvType type = access.field->type();
    if (type == CvType::Reference || value.type == CvType::None ||
        !cvIsWideningConvertible(value.type, type))
        return cvNativeThrow(env, CvLibraryException::IllegalArgumentException);
    cvStorePrimitive(type, value, access.words);
    return CvNativeRequestCode::Returned;
}

bool IsIntKind(CvType type) {
    return type == CvType::Boolean || type == CvType::Char || type == CvType::Byte ||
           type == CvType::Short || type == CvType::Int;
}

// The value's type as the caller states it, when it is one that the setter's argument can hold;
// None otherwise, which no field accepts.
CvType ValueTypeArg(CvNativeEnv& env, CvType held) {
    const int32_t code = cvNativeIntArg(env, kTypeArg);
    if (!IsPrimitiveValueType(code))
        return CvType::None;
    const auto type = static_cast<CvType>(code);
    const bool fits = held == CvType::Int ? IsIntKind(type) : type == held;
    return fits ? type : CvType::None;
}

}  // namespace

CV_NATIVE(Java_java_lang_reflect_Field_get0) {
    FieldAccess access{};
    if (!Reach(env, Direction::Read, access))
        return CvNativeRequestCode::ExceptionPending;
    if (access.field->type() != CvType::Reference)
        return cvNativeThrow(env, CvLibraryException::IllegalArgumentException);
    return cvNativeReturnRef(env, CvRef<CvObject>{access.words[0]});
}

CV_NATIVE(Java_java_lang_reflect_Field_getInt0) {
    CvPrimitive value{};
    return ReadPrimitive(env, value) ? cvNativeReturnInt(env, cvPrimitiveToInt(value))
                                     : CvNativeRequestCode::ExceptionPending;
}

CV_NATIVE(Java_java_lang_reflect_Field_getLong0) {
    CvPrimitive value{};
    return ReadPrimitive(env, value) ? cvNativeReturnLong(env, cvPrimitiveToLong(value))
                                     : CvNativeRequestCode::ExceptionPending;
}

CV_NATIVE(Java_java_lang_reflect_Field_getFloat0) {
    CvPrimitive value{};
    return ReadPrimitive(env, value) ? cvNativeReturnFloat(env, cvPrimitiveToFloat(value))
                                     : CvNativeRequestCode::ExceptionPending;
}

CV_NATIVE(Java_java_lang_reflect_Field_getDouble0) {
    CvPrimitive value{};
    return ReadPrimitive(env, value) ? cvNativeReturnDouble(env, cvPrimitiveToDouble(value))
                                     : CvNativeRequestCode::ExceptionPending;
}

// The type Class comes from the Java side; it must name the field's own type, or a value of
// another class could be stored into the field.
CV_NATIVE(Java_java_lang_reflect_Field_set0) {
    FieldAccess access{};
    if (!Reach(env, Direction::Write, access))
        return CvNativeRequestCode::ExceptionPending;
    CvObject* typeObject = cvNativeObjectArg(env, kTypeArg);
    if (access.field->type() != CvType::Reference || !typeObject)
        return cvNativeThrow(env, CvLibraryException::IllegalArgumentException);
    const CvTypeWord type = cvClassOfClassObject(*typeObject);
    if (!type.isRecord() || !cvTypeMatchesDescriptor(type, cvFieldDescriptorText(*access.field)))
        return cvNativeThrow(env, CvLibraryException::IllegalArgumentException);
    CvObject* value = cvNativeObjectArg(env, kValueArg);
    if (value && !cvCheckInstanceOf(value, type))
        return cvNativeThrow(env, CvLibraryException::IllegalArgumentException);
    access.words[0] = cvReferenceOf(value);
    return CvNativeRequestCode::Returned;
}

CV_NATIVE(Java_java_lang_reflect_Field_setInt0) {
    return WritePrimitive(env,
                          {ValueTypeArg(env, CvType::Int), cvNativeIntArg(env, kValueArg), 0, 0});
}

CV_NATIVE(Java_java_lang_reflect_Field_setLong0) {
    return WritePrimitive(env,
                          {ValueTypeArg(env, CvType::Long), cvNativeLongArg(env, kValueArg), 0, 0});
}

CV_NATIVE(Java_java_lang_reflect_Field_setFloat0) {
    return WritePrimitive(
        env, {ValueTypeArg(env, CvType::Float), 0, cvNativeFloatArg(env, kValueArg), 0});
}

CV_NATIVE(Java_java_lang_reflect_Field_setDouble0) {
    return WritePrimitive(
        env, {ValueTypeArg(env, CvType::Double), 0, 0, cvNativeDoubleArg(env, kValueArg)});
}
