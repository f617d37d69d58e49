// The natives of java/io/ObjectStreamClass: what a class declares, as a stream's class
// descriptor and the default serialVersionUID need it.

#include <string>
#include <string_view>

#include "libjava/host/io/serial/serial_members.h"
#include "libjava/host/lang/class_modifiers.h"
#include "libjava/host/lang/java_fields.h"
#include "libjava/host/lang/native_results.h"
#include "libjava/host/lang/string_text.h"
#include "libjava/kernel/vm/classes/member_lookup.h"
#include "libjava/kernel/vm/classes/symbols.h"
#include "libjava/kernel/vm/classes/utf8.h"
#include "libjava/kernel/vm/heap/class_objects.h"
#include "libjava/kernel/vm/heap/objects.h"
#include "libjava/kernel/vm/natives/native_table.h"

namespace {

constexpr uint32_t kClassArg = 0;
constexpr uint32_t kSignatureArg = 1;
// getFields0 is an instance method: its Class comes after the receiver.
constexpr uint32_t kFieldsClassArg = 1;

constexpr const char* kSerialVersionField = "serialVersionUID";
constexpr char kLongLetter = 'J';
constexpr const char* kStaticInitializer = "<clinit> ()V";
constexpr const char* kStreamFieldClass = "java/io/ObjectStreamField";
constexpr const char* kWriteObject = "writeObject";
constexpr const char* kWriteObjectDescriptor = "(Ljava/io/ObjectOutputStream;)V";

/// Modifier masks of the answers: a field's without the synchronized bit its flags share with
/// volatile's neighbour, a method's without the virtual machine's own bits.
constexpr int32_t kFieldModifierMask = 0xDF;
constexpr int32_t kMethodModifierMask = 0xF3F;
constexpr int32_t kStaticModifier = 0x0008;

/// ObjectStreamField's fields, which this file fills by name.
struct StreamFieldLayout {
    const char* name;
    const char* descriptor;
};
constexpr StreamFieldLayout kFieldName{"name", "Ljava/lang/String;"};
constexpr StreamFieldLayout kFieldType{"type", "C"};
constexpr StreamFieldLayout kFieldOffset{"offset", "I"};
constexpr StreamFieldLayout kFieldTypeString{"typeString", "Ljava/lang/String;"};

const char* FieldName(const CvField& field) {
    return cvSymbolText(field.declaringClass->cpEntry(field.nameIndex));
}

const char* FieldDescriptor(const CvField& field) {
    return cvSymbolText(field.declaringClass->cpEntry(field.descriptorIndex));
}

int32_t FieldModifiers(const CvField& field) {
    return (field.flags >> kFieldAccessShift) & kFieldModifierMask;
}

bool IsSerialField(const CvField& field) {
    return !field.has(CvFieldFlag::Static) && !field.has(CvFieldFlag::Transient);
}

/// The modified UTF-8 of the String argument at `i`.
std::string StringArgText(CvNativeEnv& env, uint32_t i) {
    CvObject* string = cvNativeObjectArg(env, i);
    if (!string)
        return {};
    const int32_t length = cvStringFieldsOf(*string).length;
    std::u16string chars;
    CvStringReader reader(*string, 0);
    for (int32_t k = 0; k < length; k++)
        chars += reader.next();
    std::string text(cvUtf16Utf8Size(chars.data(), chars.size()), '\0');
    cvUtf16ToUtf8(chars.data(), text.data(), chars.size());
    return text;
}

/// A signature "name descriptor" split at its first space; false when it has none.
bool SplitSignature(std::string_view signature, std::string_view& name,
                    std::string_view& descriptor) {
    const size_t space = signature.find(' ');
    if (space == std::string_view::npos)
        return false;
    name = signature.substr(0, space);
    descriptor = signature.substr(space + 1);
    return true;
}

/// A String[] of `count` texts made by `textOf(k)`: null for a null class, an empty array for
/// a primitive or array class (the caller passes count 0).
template <typename TextOf>
CvNativeRequestCode ReturnTexts(CvNativeEnv& env, uint32_t count, TextOf textOf) {
    if (cvNativeReserveSlots(env, 1) < 0)
        return cvNativeThrow(env, CvVmException::StackOverflowError);
    CvClass* stringClass = cvLibraryClass("java/lang/String");
    CvRef<CvObject> array = cvNativeNewArray(env, CvTypeWord::of(cvRefOf(stringClass)),
                                             static_cast<int32_t>(count), 0, nullptr);
    if (!array)
        return CvNativeRequestCode::ExceptionPending;
    CvRef<CvObject>* kept = cvNativePushRef(env, array);
    for (uint32_t k = 0; k < count; k++) {
        // The class may be read again only after the String is made, which may collect.
        const std::string text = textOf(k);
        CvRef<CvObject> string = cvNativeNewStringUTF(env, text.c_str());
        if (!string)
            return CvNativeRequestCode::ExceptionPending;
        cvObjectWord(*kept->get(), k) = string.offset;
    }
    return cvNativeReturnRef(env, *kept);
}

}  // namespace

CvClass* cvSerialClassArg(CvNativeEnv& env, uint32_t i) {
    CvObject* classObject = cvNativeObjectArg(env, i);
    return classObject ? cvClassOfClassObject(*classObject).asClass().get() : nullptr;
}

CvMethod* cvSerialPrivateHook(const CvClass& cls, const char* name, const char* descriptor) {
    CvMethod* method = cvFindMethod(cls, name, descriptor);
    if (!method || !method->access.has(CvMethodAccess::Private) ||
        method->access.has(CvMethodAccess::Static))
        return nullptr;
    return method;
}

CV_NATIVE(Java_java_io_ObjectStreamClass_getSerialVersionUID) {
    CvClass* cls = cvSerialClassArg(env, kClassArg);
    CvField* field = cls ? cvFindFieldByName(*cls, kSerialVersionField) : nullptr;
    if (!field || !field->has(CvFieldFlag::Static) || !field->has(CvFieldFlag::Final) ||
        field->type() != CvType::Long || FieldDescriptor(*field)[0] != kLongLetter)
        return cvNativeReturnLong(env, 0);
    CvObject& classObject = *cvNativeObjectArg(env, kClassArg);
    // A long's first word is its low word.
    const uint64_t low = cvClassStaticWord(classObject, field->slot);
    const uint64_t high = cvClassStaticWord(classObject, field->slot + 1);
    return cvNativeReturnLong(env, static_cast<int64_t>((high << 32) | low));
}

CV_NATIVE(Java_java_io_ObjectStreamClass_hasWriteObject) {
    CvClass* cls = cvSerialClassArg(env, kClassArg);
    return cvNativeReturnBoolean(
        env, cls && cvSerialPrivateHook(*cls, kWriteObject, kWriteObjectDescriptor));
}

CV_NATIVE(Java_java_io_ObjectStreamClass_getClassAccess) {
    CvObject* classObject = cvNativeObjectArg(env, kClassArg);
    return cvNativeReturnInt(
        env, classObject ? cvClassModifiers(cvClassOfClassObject(*classObject)) : 0);
}

CV_NATIVE(Java_java_io_ObjectStreamClass_getFieldSignatures) {
    if (!cvNativeObjectArg(env, kClassArg))
        return cvNativeReturnRef(env, {});
    CvClass* cls = cvSerialClassArg(env, kClassArg);
    return ReturnTexts(env, cls ? cls->fieldCount : 0, [&](uint32_t k) {
        const CvField& field = cvSerialClassArg(env, kClassArg)->fields.get()[k];
        return std::string(FieldName(field)) + " " + FieldDescriptor(field);
    });
}

CV_NATIVE(Java_java_io_ObjectStreamClass_getMethodSignatures) {
    if (!cvNativeObjectArg(env, kClassArg))
        return cvNativeReturnRef(env, {});
    CvClass* cls = cvSerialClassArg(env, kClassArg);
    return ReturnTexts(env, cls ? cls->methodCount : 0, [&](uint32_t k) {
        const CvMethod& method = cvSerialClassArg(env, kClassArg)->methods.get()[k];
        return std::string(cvMethodName(method)) + " " + cvMethodDescriptor(method);
    });
}

CV_NATIVE(Java_java_io_ObjectStreamClass_getFieldAccess) {
    CvClass* cls = cvSerialClassArg(env, kClassArg);
    std::string_view name;
    std::string_view descriptor;
    const std::string signature = StringArgText(env, kSignatureArg);
    if (!cls || !cvNativeObjectArg(env, kSignatureArg) ||
        !SplitSignature(signature, name, descriptor))
        return cvNativeReturnInt(env, 0);
    CvField* field = cvFindFieldByBytes(*cls, name, descriptor);
    return cvNativeReturnInt(env, field ? FieldModifiers(*field) : 0);
}

CV_NATIVE(Java_java_io_ObjectStreamClass_getMethodAccess) {
    CvClass* cls = cvSerialClassArg(env, kClassArg);
    std::string_view name;
    std::string_view descriptor;
    const std::string signature = StringArgText(env, kSignatureArg);
    if (!cls || !cvNativeObjectArg(env, kSignatureArg) ||
        !SplitSignature(signature, name, descriptor))
        return cvNativeReturnInt(env, 0);
    if (signature == kStaticInitializer)
        return cvNativeReturnInt(env, kStaticModifier);
    CvMethod* method = cvFindMethodByBytes(*cls, name, descriptor);
    return cvNativeReturnInt(env, method ? method->access.bits & kMethodModifierMask : 0);
}

CV_NATIVE(Java_java_io_ObjectStreamClass_getFields0) {
    CvObject* classObject = cvNativeObjectArg(env, kFieldsClassArg);
    if (!classObject)
        return cvNativeReturnRef(env, {});
    CvClass* streamFieldClass = cvLibraryClass(kStreamFieldClass);
    if (!streamFieldClass)
        return cvNativeThrow(env, CvLibraryException::InternalError);
    const auto cls = [&] { return cvSerialClassArg(env, kFieldsClassArg); };
    uint32_t count = 0;
    if (cls()) {
        for (uint32_t k = 0; k < cls()->fieldCount; k++)
            count += IsSerialField(cls()->fields.get()[k]);
    }
    if (cvNativeReserveSlots(env, 3) < 0)
        return cvNativeThrow(env, CvVmException::StackOverflowError);
    CvRef<CvObject> array = cvNativeNewArray(env, CvTypeWord::of(cvRefOf(streamFieldClass)),
                                             static_cast<int32_t>(count), 0, nullptr);
    if (!array)
        return CvNativeRequestCode::ExceptionPending;
    CvRef<CvObject>* kept = cvNativePushRef(env, array);
    uint32_t next = 0;
    for (uint32_t k = 0; next < count; k++) {
        if (!IsSerialField(cls()->fields.get()[k]))
            continue;
        CvRef<CvObject> made = cvNativeNewObject(env, streamFieldClass, 0, nullptr);
        if (!made)
            return CvNativeRequestCode::ExceptionPending;
        CvRef<CvObject>* object = cvNativePushRef(env, made);
        cvObjectWord(*kept->get(), next++) = made.offset;
        const CvField& field = cls()->fields.get()[k];
        const char* descriptor = FieldDescriptor(field);
        *cvObjectField(*object->get(), kFieldType.name, kFieldType.descriptor) =
            static_cast<uint8_t>(descriptor[0]);
        *cvObjectField(*object->get(), kFieldOffset.name, kFieldOffset.descriptor) = k;
        const CvSymbolId nameSymbol = field.declaringClass->cpEntry(field.nameIndex);
        const CvSymbolId descriptorSymbol = field.declaringClass->cpEntry(field.descriptorIndex);
        const bool isReference = field.type() == CvType::Reference;
        CvRef<CvObject> name = cvNativeSymbolString(env, nameSymbol);
        if (!name)
            return CvNativeRequestCode::ExceptionPending;
        *cvObjectField(*object->get(), kFieldName.name, kFieldName.descriptor) = name.offset;
        if (isReference) {
            CvRef<CvObject> typeString = cvNativeSymbolString(env, descriptorSymbol);
            if (!typeString)
                return CvNativeRequestCode::ExceptionPending;
            *cvObjectField(*object->get(), kFieldTypeString.name, kFieldTypeString.descriptor) =
                typeString.offset;
        }
        (void)cvNativePop(env);
    }
    return cvNativeReturnRef(env, *kept);
}
