// The natives of java/lang/Class that resolve constant-pool entries and find classes by name for
// a loader, called by the run loop and by the linking steps.

#include <algorithm>
#include <string>
#include <string_view>

#include "libjava/host/lang/java_fields.h"
#include "libjava/host/lang/native_results.h"
#include "libjava/host/lang/runtime_class_source.h"
#include "libjava/kernel/vm/classes/class_lookup.h"
#include "libjava/kernel/vm/classes/member_lookup.h"
#include "libjava/kernel/vm/classes/symbols.h"
#include "libjava/kernel/vm/classes/type_relations.h"
#include "libjava/kernel/vm/heap/class_objects.h"
#include "libjava/kernel/vm/heap/objects.h"
#include "libjava/kernel/vm/link/member_resolution.h"
#include "libjava/kernel/vm/natives/native_table.h"
#include "libjava/kernel/vm/natives/vm_context.h"
#include "libjava/kernel/vm/threads/thread.h"

namespace {

using Code = CvNativeRequestCode;

constexpr uint32_t kReceiver = 0;

CvClass* ReceiverClass(CvNativeEnv& env) {
    CvObject* classObject = cvNativeObjectArg(env, kReceiver);
    return classObject ? cvClassOfClassObject(*classObject).asClass().get() : nullptr;
}

Code Answer(CvNativeEnv& env, CvJavaError error) {
    if (env.thread->pendingExceptionClass)
        return Code::ExceptionPending;
    return error == CvJavaError::Done ? Code::Returned : cvNativeRaiseError(env, error);
}

// The native record of a ClassLoader object; the library's loader for null.
CvClassLoader* LoaderOf(CvObject* loaderObject) {
    CvObject* handle =
        loaderObject ? cvObjectAt(*cvObjectField(*loaderObject, "impl", "Ljp/co/ombrel/lang/CLDR;"))
                     : nullptr;
    return handle ? cvLoaderOfLoaderObject(*handle) : cvRomLoader();
}

/// The most dimensions that an array type may have.
constexpr uint32_t kMaxArrayDimensions = 255;

/// What a name asks forNameVM for: a class, or an array of a class or primitive type.
struct RequestedType {
    bool valid = false;
    uint32_t dimensions = 0;
    CvType primitive = CvType::None;  ///< the element type of a primitive array
    std::string element;              ///< the element class name in slash form, or the class name
};

// "[[I" is two dimensions of int, "[Lp/Q;" one of p/Q; another letter, an empty name, a missing
// or early ';' or text after a primitive letter is no type at all.
RequestedType ParseRequest(std::string_view name) {
    RequestedType type;
    while (type.dimensions < name.size() && name[type.dimensions] == '[')
        type.dimensions++;
    std::string_view rest = name.substr(type.dimensions);
    if (type.dimensions == 0) {
        type.element = std::string(rest);
        type.valid = !rest.empty();
        return type;
    }
    if (type.dimensions > kMaxArrayDimensions || rest.empty())
        return type;
    const CvType code = cvTypeOfDescriptorLetter(rest[0]);
    if (rest.size() == 1 && code != CvType::Reference && code != CvType::None &&
        code != CvType::Void) {
        type.primitive = code;
        type.valid = true;
        return type;
    }
    if (rest[0] != 'L' || rest.size() < 3 || rest.back() != ';' ||
        rest.substr(1, rest.size() - 2).find(';') != std::string_view::npos)
        return type;
    type.element = std::string(rest.substr(1, rest.size() - 2));
    type.valid = true;
    return type;
}

RequestedType RequestOf(CvSymbolId name) {
    const char* text = cvSymbolText(name);
    return ParseRequest(text ? std::string_view{text} : std::string_view{});
}

// The answer for a class that `loader` was asked for by `name`: the class itself or its array
// class, entered into the asking loader's table when another loader defined it.
Code AnswerFound(CvNativeEnv& env, CvClassLoader* asking, const RequestedType& request,
                 CvClass& found) {
    CvTypeWord answer = CvTypeWord::of(cvRefOf(&found));
    CvRef<CvObject> classObject;
    if (request.dimensions) {
        classObject = cvNativeArrayClassObject(env, found.loader.get(), answer, request.dimensions);
        if (!classObject)
            return Code::ExceptionPending;
        answer = cvClassOfClassObject(*classObject.get());
    } else {
        classObject = CvRef<CvObject>{cvReferenceOf(cvClassObjectOfSlot(answer))};
    }
    if (asking != found.loader.get()) {
        if (cvNativeReserveSlots(env, 1) < 0)
            return cvNativeThrow(env, CvVmException::StackOverflowError);
        CvRef<CvObject>* kept = cvNativePushRef(env, classObject);
        if (cvNativeAddClassToLoader(env, asking, answer) == kClassNotAdded)
            return Code::ExceptionPending;
        classObject = *kept;
    }
    return cvNativeReturnRef(env, classObject);
}

// What the loader's loadClass answered; a class it could not find is no class, not an error, and
// so is one that bears another name than the one asked for.
CV_NATIVE(AnswerLoaded) {
    CvThread& thread = *env.thread;
    if (const CvClass* raised = thread.pendingExceptionClass.get()) {
        const CvClass* notFound = cvVmExceptionClass(CvVmException::ClassNotFoundException);
        if (!notFound || !cvIsSubclassOf(*raised, *notFound))
            return Code::ExceptionPending;
        thread.pendingException = {};
        thread.pendingExceptionClass = {};
        return cvNativeReturnRef(env, {});
    }
    CvObject* loaded = cvObjectAt(thread.resultTag == CvSlotTag::Reference ? thread.result[0] : 0);
    CvClass* found = loaded ? cvClassOfClassObject(*loaded).asClass().get() : nullptr;
    const CvSymbolId name = cvNativeInternString(env, 0);
    if (name == kNoSymbol)
        return Code::ExceptionPending;
    const RequestedType request = RequestOf(name);
    if (!found || found->nameSymbol() != cvLookupSymbol(request.element))
        return cvNativeReturnRef(env, {});
    return AnswerFound(env, LoaderOf(cvNativeObjectArg(env, 1)), request, *found);
}

// The class or array class that the library's own loader holds under that name; null for none.
Code AnswerFromLibrary(CvNativeEnv& env, const RequestedType& request) {
    CvClassLoader* rom = cvRomLoader();
    if (request.primitive != CvType::None) {
        CvRef<CvObject> array = cvNativeArrayClassObject(
            env, rom, CvTypeWord::of(request.primitive), request.dimensions);
        return array ? cvNativeReturnRef(env, array) : Code::ExceptionPending;
    }
    CvClass* library = cvFindClassByName(*rom, request.element.c_str());
    if (!library)
        return cvNativeReturnRef(env, {});
    return AnswerFound(env, rom, request, *library);
}

}  // namespace

CV_NATIVE(Java_java_lang_Class_cpoolLinkClass) {
    CvClass* cls = ReceiverClass(env);
    const auto index = static_cast<uint32_t>(cvNativeIntArg(env, 2));
    if (!cls || !index || index >= cls->constantPoolCount)
        return cvNativeThrow(env, CvVmException::NoClassDefFoundError);
    CvRuntimeClassSource source = cvRuntimeClassSource(env);
    return Answer(env, cvLinkClassEntry(source, *cls, index));
}

CV_NATIVE(Java_java_lang_Class_cpoolLinkField) {
    CvClass* cls = ReceiverClass(env);
    const auto index = static_cast<uint32_t>(cvNativeIntArg(env, 1));
    if (!cls || index >= cls->constantPoolCount)
        return cvNativeThrow(env, CvVmException::NoSuchFieldError);
    CvRuntimeClassSource source = cvRuntimeClassSource(env);
    return Answer(env, cvLinkFieldEntry(source, *cls, index));
}

CV_NATIVE(Java_java_lang_Class_cpoolLinkMethod) {
    CvClass* cls = ReceiverClass(env);
    const auto index = static_cast<uint32_t>(cvNativeIntArg(env, 1));
    if (!cls || index >= cls->constantPoolCount)
        return cvNativeThrow(env, CvVmException::NoSuchMethodError);
    CvRuntimeClassSource source = cvRuntimeClassSource(env);
    return Answer(env, cvLinkMethodEntry(source, *cls, index));
}

CV_NATIVE(Java_java_lang_Class_checkLoad) {
    CvClass* cls = ReceiverClass(env);
    CvObject* otherObject = cvNativeObjectArg(env, 1);
    CvClass* other = otherObject ? cvClassOfClassObject(*otherObject).asClass().get() : nullptr;
    if (!cls || !other)
        return Code::Returned;
    CvRuntimeClassSource source = cvRuntimeClassSource(env);
    return Answer(env, cvCheckLoaderConstraint(source, *cls, *other,
                                               static_cast<CvSymbolId>(cvNativeIntArg(env, 2))));
}

CV_NATIVE(Java_java_lang_Class_forNameVM) {
    CvObject* name = cvNativeObjectArg(env, 0);
    if (!name)
        return cvNativeThrow(env, CvVmException::NullPointerException);
    const CvSymbolId symbol = cvNativeInternString(env, 0);
    if (symbol == kNoSymbol)
        return Code::ExceptionPending;
    CvRef<CvObject> dottedName;
    CvMethod* load = nullptr;
    {
        // Only while this block lives: nothing owned may stay alive across the Java call.
        // Checked before the table, whose look-up by descriptor would make an array of void.
        const RequestedType request = RequestOf(symbol);
        if (!request.valid)
            return cvNativeReturnRef(env, {});
        CvClassLoader* loader = LoaderOf(cvNativeObjectArg(env, 1));
        if (CvRef<CvObject> known = cvNativeLoadedClassObject(env, loader, symbol))
            return cvNativeReturnRef(env, known);
        if (env.thread->pendingExceptionClass)
            return Code::ExceptionPending;
        // Read again: the look-up may have collected and moved it.
        CvObject* loaderObject = cvNativeObjectArg(env, 1);
        if (!loaderObject || loader == cvRomLoader() || request.primitive != CvType::None)
            return AnswerFromLibrary(env, request);
        // Loaded through the loader's Java: its loadClass(String), with the name in dot form.
        CvClass* loaderClass = loaderObject->classOrElement.asClass().get();
        load = cvFindVtableMethod(*loaderClass, cvLookupSymbol("loadClass"),
                                  cvLookupSymbol("(Ljava/lang/String;)Ljava/lang/Class;"));
        if (!load)
            return cvNativeThrow(env, CvVmException::NoClassDefFoundError);
        // A class that could not be looked for is not missing: the caller may try again.
        if (cvNativeReserveSlots(env, 2) < 0)
            return cvNativeThrow(env, CvVmException::StackOverflowError);
        std::string dotted = request.element;
        std::replace(dotted.begin(), dotted.end(), '/', '.');
        dottedName = cvNativeNewStringUTF(env, dotted.c_str());
        if (!dottedName)
            return Code::ExceptionPending;
    }
    (void)cvNativePushRef(env, cvRefOf(cvNativeObjectArg(env, 1)));
    (void)cvNativePushRef(env, dottedName);
    return cvNativeCallJavaThen(env, AnswerLoaded, 0, load, 2);
}
