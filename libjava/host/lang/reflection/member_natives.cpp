// The member queries of java/lang/Class, and what Field, Method and Constructor objects answer
// from their records: names, modifiers, descriptors and declared types.

#include <algorithm>
#include <string>
#include <vector>

#include "libjava/host/lang/java_fields.h"
#include "libjava/host/lang/reflection/reflection_support.h"
#include "libjava/kernel/vm/classes/member_lookup.h"
#include "libjava/kernel/vm/classes/symbols.h"
#include "libjava/kernel/vm/classes/type_relations.h"
#include "libjava/kernel/vm/heap/class_objects.h"
#include "libjava/kernel/vm/heap/objects.h"
#include "libjava/kernel/vm/natives/native_table.h"
#include "libjava/kernel/vm/threads/thread.h"

namespace {

constexpr uint32_t kReceiver = 0;

/// The values of java/lang/reflect/Member's selectors.
enum class MemberSelector : int32_t {
    Public = 0,
    Declared = 1,
};

// What getModifiers answers of a field's access (the synchronized bit's place is the "super" bit
// of a class and means nothing for a field) and of a method's.
constexpr int32_t kFieldModifierMask = 0xDF;
constexpr int32_t kMethodModifierMask = 0xF3F;

struct FieldSearch {
    CvSymbolId name;  ///< kNoSymbol collects every admitted field
    MemberSelector which;
    std::vector<CvField*> found;
};

bool Admits(const CvField& field, MemberSelector which) {
    return which == MemberSelector::Declared || field.has(CvFieldFlag::Public);
}

// Answers true when the search for one name is over.
bool VisitFields(const CvClass& cls, MemberSelector which, FieldSearch& search) {
    CvField* fields = cls.fields.get();
    for (uint32_t i = 0; i < cls.fieldCount; i++) {
        if (!Admits(fields[i], which))
            continue;
        if (search.name == kNoSymbol) {
            search.found.push_back(&fields[i]);
        } else if (cls.cpEntry(fields[i].nameIndex) == search.name) {
            search.found.push_back(&fields[i]);
            return true;
        }
    }
    return false;
}

bool VisitInterfaceFields(const CvClass& cls, FieldSearch& search, int depth) {
    if (depth > kMaxInterfaceDepth)
        return false;
    for (uint32_t i = 0; i < cls.interfaceCount; i++) {
        const CvClass* iface = cvInterfaceOf(cls, i);
        if (!iface)
            continue;
        if (VisitFields(*iface, MemberSelector::Public, search) ||
            VisitInterfaceFields(*iface, search, depth + 1))
            return true;
    }
    return false;
}

void SearchFields(const CvClass* start, FieldSearch& search) {
    for (const CvClass* cls = start; cls; cls = cvSuperclassOf(*cls)) {
        if (VisitFields(*cls, search.which, search) || search.which == MemberSelector::Declared)
            return;
        if (VisitInterfaceFields(*cls, search, 0) || cls->isInterface())
            return;
    }
}

bool IsPublicMethod(const CvMethod& method) {
    return method.has(CvMethodAccess::Public) && !method.has(CvMethodAccess::Initializer);
}

void InterfaceMethods(const CvClass& iface, std::vector<CvMethod*>& found, int depth) {
    if (depth > kMaxInterfaceDepth)
        return;
    for (uint32_t i = 0; i < iface.interfaceCount; i++) {
        if (const CvClass* super = cvInterfaceOf(iface, i))
            InterfaceMethods(*super, found, depth + 1);
    }
    CvMethod* methods = iface.methods.get();
    for (uint32_t i = 0; i < iface.methodCount; i++) {
        if (IsPublicMethod(methods[i]))
            found.push_back(&methods[i]);
    }
}

std::vector<CvMethod*> PublicMethods(const CvClass& cls) {
    std::vector<CvMethod*> found;
    if (cls.isInterface()) {
        InterfaceMethods(cls, found, 0);
        return found;
    }
    CvMethod* methods = cls.methods.get();
    for (uint32_t i = 0; i < cls.methodCount; i++) {
        if (IsPublicMethod(methods[i]) && methods[i].has(CvMethodAccess::Static))
            found.push_back(&methods[i]);
    }
    const CvRef<CvMethod>* vtable = cls.vtable.get();
    for (uint32_t i = 0; i < cls.vtableLength; i++) {
        CvMethod* method = vtable[i].get();
        if (method && IsPublicMethod(*method))
            found.push_back(method);
    }
    return found;
}

std::vector<CvMethod*> DeclaredMethods(const CvClass& cls) {
    std::vector<CvMethod*> found;
    CvMethod* methods = cls.methods.get();
    for (uint32_t i = 0; i < cls.methodCount; i++) {
        if (!methods[i].has(CvMethodAccess::Initializer))
            found.push_back(&methods[i]);
    }
    return found;
}

bool IsInstanceConstructor(const CvMethod& method) {
    return method.has(CvMethodAccess::Initializer) && !method.has(CvMethodAccess::Static);
}

std::vector<CvMethod*> Constructors(const CvClass& cls, MemberSelector which) {
    std::vector<CvMethod*> found;
    if (which == MemberSelector::Public && cls.isInterface())
        return found;
    CvMethod* methods = cls.methods.get();
    for (uint32_t i = 0; i < cls.methodCount; i++) {
        if (IsInstanceConstructor(methods[i]) &&
            (which == MemberSelector::Declared || methods[i].has(CvMethodAccess::Public)))
            found.push_back(&methods[i]);
    }
    // Public ones come in the order of the virtual table, where the no-argument one is first.
    if (which == MemberSelector::Public)
        std::stable_sort(found.begin(), found.end(), [](const CvMethod* a, const CvMethod* b) {
            return a->tableIndex < b->tableIndex;
        });
    return found;
}

// The class whose members a query lists: an array class lists java/lang/Object's methods.
const CvClass* QueriedClass(CvNativeEnv& env, bool arrayAsObject) {
    const CvTypeWord type = cvClassOfClassObject(*cvNativeObjectArg(env, kReceiver));
    if (type.isArrayClass() && arrayAsObject)
        return cvLibraryClass("java/lang/Object");
    return type.asClass().get();
}

MemberSelector SelectorArg(CvNativeEnv& env, uint32_t i) {
    return cvNativeIntArg(env, i) == static_cast<int32_t>(MemberSelector::Declared)
               ? MemberSelector::Declared
               : MemberSelector::Public;
}

// A new reflection object of `cls` whose peer is `record`; null with an exception pending.
template <typename Record>
CvRef<CvObject> NewMember(CvNativeEnv& env, CvClass* cls, const Record* record) {
    if (!cls) {
        (void)cvNativeThrow(env, CvLibraryException::InternalError);
        return {};
    }
    CvRef<CvObject> member = cvNativeNewObject(env, cls, 0, nullptr);
    if (member)
        cvObjectWord(*member.get(), kReflectionPeerSlot) = cvRefOf(record).offset;
    return member;
}

// An array of new reflection objects of `cls` for the records, in their order. Each object waits
// in a slot of its own until the array of the exact size exists.
template <typename Record>
CvNativeRequestCode ReturnMembers(CvNativeEnv& env, CvClass* cls,
                                  const std::vector<Record*>& records) {
    const auto count = static_cast<uint32_t>(records.size());
    const int32_t first = cvNativeReserveSlots(env, count);
    if (first < 0)
        return cvNativeThrow(env, CvVmException::StackOverflowError);
    for (const Record* record : records) {
        CvRef<CvObject> member = NewMember(env, cls, record);
        if (!member)
            return CvNativeRequestCode::ExceptionPending;
        (void)cvNativePushRef(env, member);
    }
    CvRef<CvObject> array = cvNativeNewArray(env, CvTypeWord::of(cvRefOf(cls)),
                                             static_cast<int32_t>(count), 0, nullptr);
    if (!array)
        return CvNativeRequestCode::ExceptionPending;
    for (uint32_t i = 0; i < count; i++)
        cvObjectWord(*array.get(), i) = env.slots[static_cast<uint32_t>(first) + i];
    env.slotsInUse = static_cast<uint16_t>(first);
    return cvNativeReturnRef(env, array);
}

CvField& FieldOf(CvNativeEnv& env) {
    return *cvFieldOfReflectionObject(*cvNativeObjectArg(env, kReceiver));
}

CvMethod& MethodOf(CvNativeEnv& env) {
    return *cvMethodOfReflectionObject(*cvNativeObjectArg(env, kReceiver));
}

CvNativeRequestCode ReturnText(CvNativeEnv& env, std::string_view text) {
    // The text lies in a movable symbol block: the copy is made before allocating.
    const std::string copy(text);
    CvRef<CvObject> string = cvNativeNewStringUTF(env, copy.c_str());
    return string ? cvNativeReturnRef(env, string) : CvNativeRequestCode::ExceptionPending;
}

CvNativeRequestCode ReturnClassOf(CvNativeEnv& env, CvClass* cls) {
    CvRef<CvObject> classObject = cvReflectionClassObject(env, cls);
    return classObject ? cvNativeReturnRef(env, classObject)
                       : CvNativeRequestCode::ExceptionPending;
}

// The descriptor of parameter `index`: the text after skipping that many types after '('.
std::string_view ParameterDescriptor(const CvMethod& method, int32_t index) {
    const std::string_view descriptor = cvMethodDescriptorText(method);
    if (index < 0 || index >= method.argumentCount || descriptor.empty())
        return {};
    std::string text(descriptor);
    const char* at = text.c_str() + 1;
    for (int32_t i = 0; i < index; i++)
        at = cvSkipDescriptorType(at);
    const char* end = cvSkipDescriptorType(at);
    return descriptor.substr(static_cast<size_t>(at - text.c_str()), static_cast<size_t>(end - at));
}

// The checked exception's Class entry, or 0 when `index` is out of range.
uint32_t ExceptionEntryIndex(const CvMethod& method, int32_t index) {
    if (index < 0 || index >= method.checkedExceptionCount)
        return 0;
    return method.checkedExceptions.get()[index];
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// java/lang/Class

CV_NATIVE(Java_java_lang_Class_getField0) {
    if (!cvNativeObjectArg(env, 1))
        return cvNativeThrow(env, CvVmException::NullPointerException);
    const CvSymbolId name = cvNativeInternString(env, 1);
    if (name == kNoSymbol)
        return CvNativeRequestCode::ExceptionPending;
    FieldSearch search{name, SelectorArg(env, 2), {}};
    SearchFields(QueriedClass(env, false), search);
    if (search.found.empty())
        return cvNativeThrow(env, CvLibraryException::NoSuchFieldException);
    CvRef<CvObject> field = NewMember(env, cvHeapClasses().fieldClass, search.found.front());
    return field ? cvNativeReturnRef(env, field) : CvNativeRequestCode::ExceptionPending;
}

CV_NATIVE(Java_java_lang_Class_getFields0) {
    FieldSearch search{kNoSymbol, SelectorArg(env, 1), {}};
    SearchFields(QueriedClass(env, false), search);
    return ReturnMembers(env, cvHeapClasses().fieldClass, search.found);
}

CV_NATIVE(Java_java_lang_Class_getMethods0) {
    const CvClass* cls = QueriedClass(env, true);
    std::vector<CvMethod*> methods;
    if (cls)
        methods = SelectorArg(env, 1) == MemberSelector::Declared ? DeclaredMethods(*cls)
                                                                  : PublicMethods(*cls);
    return ReturnMembers(env, cvHeapClasses().methodClass, methods);
}

CV_NATIVE(Java_java_lang_Class_getConstructors0) {
    const CvClass* cls = QueriedClass(env, false);
    std::vector<CvMethod*> constructors;
    if (cls)
        constructors = Constructors(*cls, SelectorArg(env, 1));
    return ReturnMembers(env, cvHeapClasses().constructorClass, constructors);
}

// ---------------------------------------------------------------------------------------------
// java/lang/reflect/Field

CV_NATIVE(Java_java_lang_reflect_Field_getDeclaringClass) {
    return ReturnClassOf(env, FieldOf(env).declaringClass.get());
}

CV_NATIVE(Java_java_lang_reflect_Field_getName) {
    const CvField& field = FieldOf(env);
    CvRef<CvObject> name =
        cvNativeSymbolString(env, field.declaringClass->cpEntry(field.nameIndex));
    return name ? cvNativeReturnRef(env, name) : CvNativeRequestCode::ExceptionPending;
}

CV_NATIVE(Java_java_lang_reflect_Field_getModifiers) {
    return cvNativeReturnInt(env, (FieldOf(env).flags >> kFieldAccessShift) & kFieldModifierMask);
}

CV_NATIVE(Java_java_lang_reflect_Field_field_1desc0) {
    return ReturnText(env, cvFieldDescriptorText(FieldOf(env)));
}

CV_NATIVE(Java_java_lang_reflect_Field_isPrimitive) {
    return cvNativeReturnBoolean(env, FieldOf(env).type() != CvType::Reference);
}

// ---------------------------------------------------------------------------------------------
// java/lang/reflect/Method and Constructor

namespace {

CV_NATIVE(MemberDeclaringClass) {
    return ReturnClassOf(env, MethodOf(env).declaringClass.get());
}

CV_NATIVE(MemberModifiers) {
    return cvNativeReturnInt(env, MethodOf(env).access.bits & kMethodModifierMask);
}

CV_NATIVE(ParameterTypes) {
    CvRef<CvObject> array =
        cvNativeNewArray(env, CvTypeWord::of(cvRefOf(cvHeapClasses().classClass)),
                         MethodOf(env).argumentCount, 0, nullptr);
    return array ? cvNativeReturnRef(env, array) : CvNativeRequestCode::ExceptionPending;
}

CV_NATIVE(ParameterDescriptor) {
    const std::string_view descriptor = ParameterDescriptor(MethodOf(env), cvNativeIntArg(env, 1));
    if (descriptor.empty())
        return cvNativeThrow(env, CvVmException::ArrayIndexOutOfBoundsException);
    return ReturnText(env, descriptor);
}

CV_NATIVE(ExceptionTypes) {
    const uint32_t count = MethodOf(env).checkedExceptionCount;
    CvRef<CvObject> array =
        cvNativeNewArray(env, CvTypeWord::of(cvRefOf(cvHeapClasses().classClass)),
                         static_cast<int32_t>(count), 0, nullptr);
    if (!array)
        return CvNativeRequestCode::ExceptionPending;
    // Kept in a slot: making a Class object may move the array.
    if (cvNativeReserveSlots(env, 1) < 0)
        return cvNativeThrow(env, CvVmException::StackOverflowError);
    CvRef<CvObject>* kept = cvNativePushRef(env, array);
    for (uint32_t i = 0; i < count; i++) {
        const CvMethod& method = MethodOf(env);
        const CvClass& owner = *method.declaringClass.get();
        const uint32_t entry = owner.cpEntry(ExceptionEntryIndex(method, static_cast<int32_t>(i)));
        CvClass* resolved = cvCpEntryIsRecord(entry) ? CvTypeWord{entry}.asClass().get() : nullptr;
        if (!resolved)
            continue;
        CvRef<CvObject> classObject = cvReflectionClassObject(env, resolved);
        if (!classObject)
            return CvNativeRequestCode::ExceptionPending;
        cvObjectWord(*kept->get(), i) = classObject.offset;
    }
    return cvNativeReturnRef(env, *kept);
}

CV_NATIVE(ExceptionName) {
    const CvMethod& method = MethodOf(env);
    const uint32_t index = ExceptionEntryIndex(method, cvNativeIntArg(env, 1));
    if (index == 0)
        return cvNativeThrow(env, CvVmException::ArrayIndexOutOfBoundsException);
    const CvClass& owner = *method.declaringClass.get();
    const uint32_t entry = owner.cpEntry(index);
    CvSymbolId name = kNoSymbol;
    if (cvCpClassIsUnresolved(entry))
        name = owner.cpEntry(cvCpHighIndex(entry));
    else if (const CvClass* resolved =
                 cvCpEntryIsRecord(entry) ? CvTypeWord{entry}.asClass().get() : nullptr)
        name = resolved->nameSymbol();
    const char* text = name == kNoSymbol ? nullptr : cvSymbolText(name);
    if (!text)
        return cvNativeThrow(env, CvLibraryException::InternalError);
    return ReturnText(env, text);
}

// Records of the image are never written; a class defined at run time remembers the class, when
// it is the one the entry names and one that linking the entry would have allowed.
CV_NATIVE(LinkException) {
    const CvMethod& method = MethodOf(env);
    const uint32_t index = ExceptionEntryIndex(method, cvNativeIntArg(env, 1));
    CvObject* classObject = cvNativeObjectArg(env, 2);
    CvClass& owner = *method.declaringClass.get();
    if (index == 0 || !classObject || !owner.has(CvClassAccess::RunTimeRecord))
        return CvNativeRequestCode::Returned;
    const CvTypeWord type = cvClassOfClassObject(*classObject);
    uint32_t& entry = owner.cpEntries.get()[index];
    if (cvCpClassIsUnresolved(entry) && type.isClass() &&
        cvClassMatchesDescriptor(owner.cpEntry(cvCpHighIndex(entry)), type) &&
        cvCheckClassVisibility(owner, *type.asClass().get()) == CvJavaError::Done)
        entry = type.word;
    return CvNativeRequestCode::Returned;
}

}  // namespace

CV_NATIVE(Java_java_lang_reflect_Method_getDeclaringClass) {
    return MemberDeclaringClass(env, receiver);
}
CV_NATIVE(Java_java_lang_reflect_Constructor_getDeclaringClass) {
    return MemberDeclaringClass(env, receiver);
}
CV_NATIVE(Java_java_lang_reflect_Method_getModifiers) {
    return MemberModifiers(env, receiver);
}
CV_NATIVE(Java_java_lang_reflect_Constructor_getModifiers) {
    return MemberModifiers(env, receiver);
}

CV_NATIVE(Java_java_lang_reflect_Method_getName) {
    const CvMethod& method = MethodOf(env);
    CvRef<CvObject> name =
        cvNativeSymbolString(env, method.declaringClass->cpEntry(method.nameIndex));
    return name ? cvNativeReturnRef(env, name) : CvNativeRequestCode::ExceptionPending;
}

CV_NATIVE(Java_java_lang_reflect_Constructor_getName0) {
    CvRef<CvObject> name = cvNativeSymbolString(env, MethodOf(env).declaringClass->nameSymbol());
    return name ? cvNativeReturnRef(env, name) : CvNativeRequestCode::ExceptionPending;
}

CV_NATIVE(Java_java_lang_reflect_Method_method_1desc0) {
    const std::string_view descriptor = cvMethodDescriptorText(MethodOf(env));
    const size_t close = descriptor.find(')');
    return ReturnText(
        env, close == std::string_view::npos ? std::string_view() : descriptor.substr(close + 1));
}

CV_NATIVE(Java_java_lang_reflect_Method_getParameterTypes0) {
    return ParameterTypes(env, receiver);
}
CV_NATIVE(Java_java_lang_reflect_Constructor_getParameterTypes0) {
    return ParameterTypes(env, receiver);
}
CV_NATIVE(Java_java_lang_reflect_Method_method_1param_1desc0) {
    return ParameterDescriptor(env, receiver);
}
CV_NATIVE(Java_java_lang_reflect_Constructor_method_1param_1desc0) {
    return ParameterDescriptor(env, receiver);
}
CV_NATIVE(Java_java_lang_reflect_Method_getExceptionTypes0) {
    return ExceptionTypes(env, receiver);
}
CV_NATIVE(Java_java_lang_reflect_Constructor_getExceptionTypes0) {
    return ExceptionTypes(env, receiver);
}
CV_NATIVE(Java_java_lang_reflect_Method_method_1excep_1name0) {
    return ExceptionName(env, receiver);
}
CV_NATIVE(Java_java_lang_reflect_Constructor_method_1excep_1name0) {
    return ExceptionName(env, receiver);
}
CV_NATIVE(Java_java_lang_reflect_Method_method_1excep_1link0) {
    return LinkException(env, receiver);
}
CV_NATIVE(Java_java_lang_reflect_Constructor_method_1excep_1link0) {
    return LinkException(env, receiver);
}
