#include "libjava/tools/image_generator/linking.h"

#include <algorithm>
#include <array>
#include <map>

#include "libjava/kernel/vm/class_lookup.h"
#include "libjava/kernel/vm/classfile/class_file_format.h"
#include "libjava/kernel/vm/member_lookup.h"
#include "libjava/kernel/vm/opcodes.h"
#include "libjava/kernel/vm/symbols.h"
#include "libjava/kernel/vm/type_relations.h"
#include "libjava/kernel/vm/verifier.h"
#include "libjava/kernel/vm/verify_class_record.h"
#include "libjava/tools/image_generator/generator_failure.h"
#include "libjava/tools/image_generator/layout_placeholder.h"

namespace {

using enum CvOp;

[[noreturn]] void Fail(const CvClass& cls, const std::string& what) {
    FailGeneration(ClassName(cls) + ": " + what);
}

// ---- supertypes and layout ----

enum class Visit { NotYet, InProgress, Done };

CvClass* FindClass(const std::string& name) {
    return cvFindLoaderClass(*cvRomLoader(), name.c_str());
}

// The class that a Class entry of `cls` names, which must be a class of the library.
CvClass* SupertypeOf(const CvClass& cls, uint16_t classIndex, const char* role) {
    if (classIndex == 0 || classIndex >= cls.constantPoolCount ||
        cls.cpTag(classIndex) != CvCpTag::Class)
        Fail(cls, std::string("its ") + role + " entry is no class");
    const std::string name = Utf8Text(cls, cvCpHighIndex(cls.cpEntry(classIndex)));
    CvClass* found = FindClass(name);
    if (!found)
        Fail(cls, std::string("its ") + role + " " + name + " is not in the library");
    return found;
}

// The checks that defining a class at run time makes of its supertypes.
void CheckSuperclass(const CvClass& cls, const CvClass& super) {
    if (cls.isInterface()) {
        if (ClassName(super) != kObjectClassName)
            Fail(cls, "VerifyError: an interface's superclass must be java/lang/Object");
        return;
    }
    if (super.access.bits & static_cast<uint16_t>(CvClassAccess::Final))
        Fail(cls, "VerifyError: its superclass " + ClassName(super) + " is final");
    if (super.isInterface())
        Fail(cls, "IncompatibleClassChangeError: its superclass " + ClassName(super) +
                      " is an interface");
    if (cvCheckClassVisibility(cls, super) != CvJavaError::Done)
        Fail(cls, "IllegalAccessError: its superclass " + ClassName(super) + " is not visible");
}

void CheckInterface(const CvClass& cls, const CvClass& iface) {
    if (!iface.isInterface())
        Fail(cls, "IncompatibleClassChangeError: " + ClassName(iface) + " is not an interface");
    if (cvCheckClassVisibility(cls, iface) != CvJavaError::Done)
        Fail(cls, "IllegalAccessError: its interface " + ClassName(iface) + " is not visible");
}

class HierarchyLinker {
public:
    void Link(CvClass& cls) {
        Visit& state = visits_[&cls];
        if (state == Visit::Done)
            return;
        if (state == Visit::InProgress)
            Fail(cls, "ClassCircularityError: it is its own supertype");
        state = Visit::InProgress;
        LinkSuperclass(cls);
        for (uint32_t i = 0; i < cls.interfaceCount; i++) {
            const uint16_t index = cls.interfaces.get()[i];
            CvClass* iface = SupertypeOf(cls, index, "interface");
            Link(*iface);
            CheckInterface(cls, *iface);
            cls.cpEntries.get()[index] = cvRefOf(iface).offset;
        }
        const CvJavaError laidOut = cvLayoutClass(cls);
        if (laidOut == CvJavaError::VerifyError)
            Fail(cls, "VerifyError: a method overrides a final method");
        if (laidOut != CvJavaError::Done)
            Fail(cls, JavaErrorName(static_cast<int>(laidOut)));
        visits_[&cls] = Visit::Done;
    }

private:
    void LinkSuperclass(CvClass& cls) {
        if (cls.superclassIndex == 0) {
            if (ClassName(cls) != kObjectClassName)
                Fail(cls, "ClassCircularityError: it has no superclass");
            cls.superclass = {};
            return;
        }
        CvClass* super = SupertypeOf(cls, cls.superclassIndex, "superclass");
        Link(*super);
        CheckSuperclass(cls, *super);
        cls.superclass = cvRefOf(super);
        cls.cpEntries.get()[cls.superclassIndex] = cvRefOf(super).offset;
    }

    std::map<const CvClass*, Visit> visits_;
};

// ---- constant pools ----

struct MemberName {
    CvSymbolId name;
    CvSymbolId descriptor;
};

MemberName MemberNameOf(const CvClass& cls, uint32_t entry) {
    const uint32_t nameAndType = cls.cpEntry(cvCpLowIndex(entry));
    return {cls.cpEntry(cvCpHighIndex(nameAndType)), cls.cpEntry(cvCpLowIndex(nameAndType))};
}

std::string MemberText(const CvClass& target, MemberName member) {
    return ClassName(target) + "." + SymbolText(member.name) + SymbolText(member.descriptor);
}

// The array class of `dimensions` over `element`, made when the library has none yet.
CvArrayClass* ArrayClass(const CvClass& cls, CvTypeWord element, uint32_t dimensions) {
    CvArrayClass* array = cvGetArrayClass(cvRomLoader(), element, dimensions);
    if (!array)
        Fail(cls, "out of memory making an array class");
    return array;
}

// The class or array class that a name or array descriptor names in the library.
CvTypeWord ResolveClassName(const CvClass& cls, CvSymbolId name) {
    const CvTypeWord found = cvFindClassByDescriptor(*cvRomLoader(), name);
    if (found == kClassLookupOutOfMemory)
        Fail(cls, "out of memory making an array class");
    if (!found.isRecord())
        Fail(cls, "NoClassDefFoundError: it names " + SymbolText(name) +
                      ", which is not in the library");
    return found;
}

CvClass& ReferencedClass(const CvClass& cls, uint16_t classIndex) {
    const CvTypeWord target{cls.cpEntry(classIndex)};
    if (!target.isClass())
        Fail(cls, "NoClassDefFoundError: a member of an array class is referenced");
    return *target.asClass().get();
}

CvField& ResolveField(const CvClass& cls, uint32_t entry) {
    const CvClass& target = ReferencedClass(cls, cvCpHighIndex(entry));
    const MemberName member = MemberNameOf(cls, entry);
    CvField* field = cvFindFieldByIdInChain(target, member.name, member.descriptor, true);
    if (!field)
        Fail(cls, "NoSuchFieldError: " + MemberText(target, member));
    if (cvCheckFieldVisibility(cls, *field, &target, {}) != CvJavaError::Done)
        Fail(cls, "IllegalAccessError: " + MemberText(target, member));
    return *field;
}

// A method that an abstract class reaches only through an interface that it implements, which
// ecj calls as a method of the class.
CvMethod* FindInSuperinterfaces(const CvClass& target, MemberName member) {
    for (const CvClass* c = &target; c; c = cvSuperclassOf(*c)) {
        for (uint32_t i = 0; i < c->interfaceCount; i++) {
            const CvClass* iface = cvInterfaceOf(*c, i);
            if (CvMethod* m =
                    iface ? cvFindMethodByIdDeep(*iface, member.name, member.descriptor) : nullptr)
                return m;
        }
    }
    return nullptr;
}

CvMethod& ResolveMethod(const CvClass& cls, uint32_t entry, bool interfaceMethod) {
    const CvClass& target = ReferencedClass(cls, cvCpHighIndex(entry));
    const MemberName member = MemberNameOf(cls, entry);
    if (target.isInterface() != interfaceMethod)
        Fail(cls, "IncompatibleClassChangeError: " + MemberText(target, member));
    CvMethod* method = nullptr;
    if (interfaceMethod) {
        method = cvFindMethodByIdDeep(target, member.name, member.descriptor);
        // Interfaces answer the public methods of java/lang/Object too.
        if (!method)
            method = cvFindMethodByIdInChain(*FindClass(kObjectClassName), member.name,
                                             member.descriptor);
    } else {
        method = cvFindMethodByIdInChain(target, member.name, member.descriptor);
        if (!method && target.has(CvClassAccess::Abstract))
            method = FindInSuperinterfaces(target, member);
    }
    const bool constructor =
        method && method->has(CvMethodAccess::Initializer) && !method->has(CvMethodAccess::Static);
    if (!method || (constructor && method->declaringClass.get() != &target))
        Fail(cls, "NoSuchMethodError: " + MemberText(target, member));
    if (cvCheckMethodVisibility(cls, *method, &target, {}) != CvJavaError::Done)
        Fail(cls, "IllegalAccessError: " + MemberText(target, member));
    return *method;
}

void ResolvePool(CvClass& cls) {
    CvCpTag* tags = cls.cpTags.get();
    uint32_t* entries = cls.cpEntries.get();
    // Class entries first: member references name them.
    for (uint32_t i = 1; i < cls.constantPoolCount; i++) {
        if (tags[i] == CvCpTag::Class && cvCpClassIsUnresolved(entries[i]))
            entries[i] = ResolveClassName(cls, cls.cpEntry(cvCpHighIndex(entries[i]))).word;
    }
    for (uint32_t i = 1; i < cls.constantPoolCount; i++) {
        switch (tags[i]) {
        case CvCpTag::Fieldref:
            entries[i] = cvRefOf(&ResolveField(cls, entries[i])).offset;
            tags[i] = CvCpTag::ResolvedField;
            break;
        case CvCpTag::Methodref:
        case CvCpTag::InterfaceMethodref: {
            const bool interfaceMethod = tags[i] == CvCpTag::InterfaceMethodref;
            entries[i] = cvRefOf(&ResolveMethod(cls, entries[i], interfaceMethod)).offset;
            tags[i] = interfaceMethod ? CvCpTag::ResolvedInterfaceMethod : CvCpTag::ResolvedMethod;
            break;
        }
        default: break;
        }
    }
}

// The array classes of the field types in a descriptor: the library may make arrays of them.
void MakeDescriptorArrays(const CvClass& cls, const char* descriptor) {
    for (const char* at = descriptor; *at;) {
        if (*at == '(' || *at == ')') {
            at++;
            continue;
        }
        const char* end = cvSkipDescriptorType(at);
        if (*at == '[') {
            const std::string type(at, end);
            (void)ResolveClassName(cls, cvMakeSymbol(type));
        }
        at = end;
    }
}

// ---- quick bytecode ----

uint16_t CodeIndex(std::span<const uint8_t> code, uint32_t pc) {
    return cvCodeU16(code, pc + 1);
}

class Quickener {
public:
    Quickener(const CvClass& cls, const CvMethod& method)
        : cls_(cls), method_(method), code_(CvRef<uint8_t>{method.code}.get(), method.codeLength) {}

    void Run() {
        for (uint32_t pc = 0; pc < code_.size();) {
            const int length = cvInstructionLength(code_, pc);
            if (length <= 0)
                Fail("an invalid instruction at " + std::to_string(pc));
            Rewrite(pc);
            pc += static_cast<uint32_t>(length);
        }
    }

private:
    [[noreturn]] void Fail(const std::string& what) const {
        ::Fail(cls_, SymbolText(cls_.cpEntry(method_.nameIndex)) +
                         SymbolText(cls_.cpEntry(method_.descriptorIndex)) + ": " + what);
    }

    void Rewrite(uint32_t pc) {
        const auto op = static_cast<CvOp>(code_[pc]);
        switch (op) {
        case Getfield:
        case Putfield: RewriteField(pc, op, false); break;
        case Getstatic:
        case Putstatic: RewriteField(pc, op, true); break;
        case New: RewriteNew(pc); break;
        case Ldc: RewriteLdc(pc, code_[pc + 1], LdcQuick); break;
        case LdcW: RewriteLdc(pc, CodeIndex(code_, pc), LdcWQuick); break;
        case Anewarray: MakeElementArray(CodeIndex(code_, pc)); break;
        case Jsr:
        case JsrW:
        case Ret: Fail("a subroutine, which the image cannot hold: compile with -inlineJSR");
        case Wide:
            if (static_cast<CvOp>(code_[pc + 1]) == Ret)
                Fail("a subroutine, which the image cannot hold: compile with -inlineJSR");
            break;
        default: break;
        }
    }

    void RewriteField(uint32_t pc, CvOp op, bool wantStatic) {
        const uint16_t index = CodeIndex(code_, pc);
        if (cls_.cpTag(index) != CvCpTag::ResolvedField)
            Fail("a field instruction on an entry that is no field");
        const CvField& field = *CvRef<CvField>{cls_.cpEntry(index)}.get();
        if (field.has(CvFieldFlag::Static) != wantStatic)
            Fail("IncompatibleClassChangeError: a field instruction of the other kind");
        const bool store = op == Putfield || op == Putstatic;
        if (store && field.has(CvFieldFlag::Final) && field.declaringClass.get() != &cls_)
            Fail("IllegalAccessError: a store into another class's final field");
        const bool twoWords = field.type() == CvType::Long || field.type() == CvType::Double;
        code_[pc] = static_cast<uint8_t>(cvQuickFormOf(op, twoWords));
    }

    void RewriteNew(uint32_t pc) {
        const CvTypeWord target{cls_.cpEntry(CodeIndex(code_, pc))};
        const CvClass* made = target.asClass().get();
        if (!made)
            Fail("InstantiationError: new of an array class");
        if (made->isInterface() || made->has(CvClassAccess::Abstract))
            Fail("InstantiationError: new of " + ClassName(*made));
        if (cvCheckClassVisibility(cls_, *made) != CvJavaError::Done)
            Fail("IllegalAccessError: new of " + ClassName(*made));
        code_[pc] = static_cast<uint8_t>(NewQuick);
    }

    void RewriteLdc(uint32_t pc, uint16_t index, CvOp quick) {
        if (cls_.cpTag(index) == CvCpTag::String)
            code_[pc] = static_cast<uint8_t>(quick);
    }

    // anewarray names the element: the array of one more dimension is what it makes.
    void MakeElementArray(uint16_t index) {
        const CvTypeWord element{cls_.cpEntry(index)};
        if (const CvArrayClass* array = element.asArrayClass().get())
            (void)ArrayClass(cls_, array->element, array->dimensions + 1);
        else
            (void)ArrayClass(cls_, element, 1);
    }

    const CvClass& cls_;
    const CvMethod& method_;
    std::span<uint8_t> code_;
};

bool HasBytecode(const CvMethod& method) {
    return !method.has(CvMethodAccess::Native) && !method.has(CvMethodAccess::Abstract) &&
           method.code != 0;
}

std::string ArrayDescriptor(const CvArrayClass& array) {
    std::string text(array.dimensions, '[');
    if (const CvClass* element = array.element.asClass().get())
        return text + "L" + ClassName(*element) + ";";
    return text + cvDescriptorLetterOfType(array.element.code());
}

}  // namespace

void LinkHierarchy(Library& library) {
    for (CvClass* cls : library.classes) {
        if (cvLayoutStatics(*cls) != CvJavaError::Done)
            Fail(*cls, "out of memory placing its statics");
    }
    HierarchyLinker linker;
    for (CvClass* cls : library.classes)
        linker.Link(*cls);
}

void VerifyLibrary(Library& library) {
    std::array<char, kVerifierMessageBytes> message{};
    for (CvClass* cls : library.classes) {
        const CvJavaError verified = cvVerifyClassRecord(*cls, library.source, message);
        if (verified != CvJavaError::Done)
            Fail(*cls,
                 std::string(JavaErrorName(static_cast<int>(verified))) + ": " + message.data());
    }
}

void ResolveLibrary(Library& library) {
    for (CvClass* cls : library.classes)
        ResolvePool(*cls);
    for (CvClass* cls : library.classes) {
        for (uint32_t i = 0; i < cls->fieldCount; i++)
            MakeDescriptorArrays(*cls,
                                 cvSymbolText(cls->cpEntry(cls->fields.get()[i].descriptorIndex)));
        for (uint32_t i = 0; i < cls->methodCount; i++)
            MakeDescriptorArrays(*cls,
                                 cvSymbolText(cls->cpEntry(cls->methods.get()[i].descriptorIndex)));
    }
}

void QuickenLibrary(Library& library) {
    for (CvClass* cls : library.classes) {
        for (uint32_t i = 0; i < cls->methodCount; i++) {
            const CvMethod& method = cls->methods.get()[i];
            if (HasBytecode(method))
                Quickener(*cls, method).Run();
        }
    }
    // Every array class exists now; their chain goes in the order of their descriptors, so that
    // the same library always gives the same image.
    CvClassLoader& rom = *cvRomLoader();
    library.arrayClasses.clear();
    for (CvArrayClass* a = rom.arrayClasses.get(); a; a = a->next.get())
        library.arrayClasses.push_back(a);
    std::sort(library.arrayClasses.begin(), library.arrayClasses.end(),
              [](const CvArrayClass* a, const CvArrayClass* b) {
                  return ArrayDescriptor(*a) < ArrayDescriptor(*b);
              });
    CvRef<CvArrayClass> next;
    const auto firstSlot = static_cast<int16_t>(library.classes.size());
    for (size_t i = library.arrayClasses.size(); i-- > 0;) {
        CvArrayClass& array = *library.arrayClasses[i];
        array.next = next;
        array.classSlot = static_cast<int16_t>(firstSlot + i);
        next = cvRefOf(&array);
    }
    rom.arrayClasses = next;
    if (library.classes.size() + library.arrayClasses.size() > kMaxImageClasses)
        FailGeneration("the library's classes and array classes are more than an image holds");
}

void BindLibraryNatives(Library& library, const NativeTable& natives) {
    for (CvClass* cls : library.classes) {
        const bool system = cvIsSystemClass(ClassName(*cls).c_str());
        for (uint32_t i = 0; i < cls->methodCount; i++) {
            CvMethod& method = cls->methods.get()[i];
            if (!method.has(CvMethodAccess::Native))
                continue;
            if (system) {
                method.code = NativeIdOf(natives, *cls, method).index;
                continue;
            }
            // Outside the system packages natives go through JNI, bound as a class loaded at
            // run time binds them: by RegisterNatives.
            method.code = 0;
            method.access.set(CvMethodAccess::JniNative);
            method.jniFunction = {};
            method.registered = 0;
        }
    }
}

void CheckVmServices() {
    if (cvResolveVmServices() != CvJavaError::Done)
        FailGeneration(std::string("the library does not serve the virtual machine: ") +
                       cvVmServicesFailure());
}
