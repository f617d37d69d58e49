/*
 * Finishes linking at build time, in steps that depend on their order. ResolveLibrary turns pool
 * entries into direct references and makes the array classes that descriptors name. QuickenLibrary
 * then rewrites bytecode in place, which needs the resolved entries, and afterwards gathers and
 * orders the array classes; one made later would be missing from the library's list.
 * BindLibraryNatives replaces the native bindings, and CheckVmServices asks whether the library
 * has what the virtual machine needs. Faults end the build, with the class and often the entry or
 * method in the message.
 */
#include "libjava/tools/image_generator/linking.h"

#include <algorithm>
#include <map>

#include "libjava/kernel/vm/classes/class_lookup.h"
#include "libjava/kernel/vm/classes/member_lookup.h"
#include "libjava/kernel/vm/classes/symbols.h"
#include "libjava/kernel/vm/classes/type_relations.h"
#include "libjava/kernel/vm/classfile/class_file_format.h"
#include "libjava/kernel/vm/link/class_texts.h"
#include "libjava/kernel/vm/link/jni_functions.h"
#include "libjava/kernel/vm/link/member_resolution.h"
#include "libjava/kernel/vm/link/native_binding.h"
#include "libjava/kernel/vm/opcodes.h"
#include "libjava/tools/image_generator/generator_failure.h"

namespace {

using enum CvOp;

[[noreturn]] void Fail(const CvClass& cls, const std::string& what) {
    FailGeneration(ClassName(cls) + ": " + what);
}

// ---- constant pools ----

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

// The array class of `dimensions` over `element`, made when the library has none yet.
CvArrayClass* ArrayClass(const CvClass& cls, CvTypeWord element, uint32_t dimensions) {
    CvArrayClass* array = cvGetArrayClass(cvRomLoader(), element, dimensions);
    if (!array)
        Fail(cls, "out of memory making an array class");
    return array;
}

// Every entry as the class-linking natives would resolve it on first use, Class entries first:
// member references name them.
void ResolvePool(Library& library, CvClass& cls) {
    const auto check = [&](CvJavaError status, uint32_t index) {
        if (status != CvJavaError::Done)
            Fail(cls, "entry " + std::to_string(index) + ": " +
                          FailureText({status, library.loader.failure.message}));
    };
    // A Fieldref at index 2 may name a Class at index 9, so one pass in index order would meet the
    // reference first.
    for (uint32_t i = 1; i < cls.constantPoolCount; i++) {
        if (cls.cpTag(i) == CvCpTag::Class)
            check(cvLinkClassEntry(library.loader, cls, i), i);
    }
    for (uint32_t i = 1; i < cls.constantPoolCount; i++) {
        switch (cls.cpTag(i)) {
        case CvCpTag::Fieldref: check(cvLinkFieldEntry(library.loader, cls, i), i); break;
        case CvCpTag::Methodref:
        case CvCpTag::InterfaceMethodref:
            check(cvLinkMethodEntry(library.loader, cls, i), i);
            break;
        default: break;
        }
    }
}

// The array classes of the field types in a descriptor: the library may make arrays of them.
void MakeDescriptorArrays(const CvClass& cls, const char* descriptor) {
    // For ([BI[[J)V the walk skips the opening parenthesis, makes [B, passes I, makes [[J, then
    // skips the closing parenthesis and passes V.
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

// Replaces opcodes in one method's bytecode. The span points at the method's own bytes, so
// BuildImage later copies the changed code. Only the opcode byte is overwritten and nothing moves,
// so branch offsets and handler ranges stay right.
class Quickener {
public:
    Quickener(const CvClass& cls, const CvMethod& method)
        : cls_(cls), method_(method), code_(CvRef<uint8_t>{method.code}.get(), method.codeLength) {}

    void Run() {
        for (uint32_t pc = 0; pc < code_.size();) {
            // Measured before Rewrite changes the opcode. A length of 0 or less ends the build; a
            // 0 would otherwise keep the loop at the same pc.
            const int length = cvInstructionLength(code_, pc);
            if (length <= 0)
                Fail("an invalid instruction at " + std::to_string(pc));
            Rewrite(pc);
            pc += static_cast<uint32_t>(length);
        }
    }

private:
    // Puts the method's name and descriptor between the class name and the fault, as in CLASS:
    // run()V: fault. The leading :: reaches the outer function, which this one hides.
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
        // The opcode stays; only the array class that the instruction will need is made now.
        case Anewarray: MakeElementArray(CodeIndex(code_, pc)); break;
        case Jsr:
        case JsrW:
        case Ret: Fail("a subroutine, which the image cannot hold: compile with -inlineJSR");
        // After the wide prefix the next byte is the opcode it widens, so a wide ret has to be
        // looked for there.
        case Wide:
            if (static_cast<CvOp>(code_[pc + 1]) == Ret)
                Fail("a subroutine, which the image cannot hold: compile with -inlineJSR");
            break;
        default: break;
        }
    }

    // Needs an entry that ResolvePool has turned into a field record; the field's kind and final
    // access are checked before the opcode changes.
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
        // The quick form depends on the field's size, so a putfield on a long asks for the
        // two-word one. The pool index after the opcode stays.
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

    // anewarray names the element: the array of one more dimension is what it makes.
    void MakeElementArray(uint16_t index) {
        const CvTypeWord element{cls_.cpEntry(index)};
        // For an element String the array has 1 dimension; for an element that is itself String[]
        // it is String with 1 + 1 = 2 dimensions. The result is dropped because QuickenLibrary
        // finds the class on the loader's chain.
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

// The sort key of QuickenLibrary: two dimensions over int give [[I, one over java/lang/String
// gives [Ljava/lang/String;.
std::string ArrayDescriptor(const CvArrayClass& array) {
    std::string text(array.dimensions, '[');
    if (const CvClass* element = array.element.asClass().get())
        return text + "L" + ClassName(*element) + ";";
    return text + cvDescriptorLetterOfType(array.element.code());
}

}  // namespace

void ResolveLibrary(Library& library) {
    for (CvClass* cls : library.classes)
        ResolvePool(library, *cls);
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
                  // Element and dimension count together give one descriptor, so distinct array
                  // classes do not compare equal and the unstable sort still yields one order.
                  return ArrayDescriptor(*a) < ArrayDescriptor(*b);
              });
    CvRef<CvArrayClass> next;
    // Array classes take the slots after the classes: with 400 classes the first array gets slot
    // 400.
    const auto firstSlot = static_cast<int16_t>(library.classes.size());
    // Backwards, so that each array can point at the one after it; the last gets the empty
    // reference.
    for (size_t i = library.arrayClasses.size(); i-- > 0;) {
        CvArrayClass& array = *library.arrayClasses[i];
        array.next = next;
        array.classSlot = static_cast<int16_t>(firstSlot + i);
        next = cvRefOf(&array);
    }
    rom.arrayClasses = next;
    // Slots were cast to 16 bits above; ending the build here keeps a wrapped number out of the
    // image.
    if (library.classes.size() + library.arrayClasses.size() > kMaxImageClasses)
        FailGeneration("the library's classes and array classes are more than an image holds");
}

void BindLibraryNatives(Library& library, const NativeTable& natives) {
    for (CvClass* cls : library.classes) {
        const bool system = cvIsSystemClass(ClassName(*cls).c_str());
        // Preparation bound them from the static tables, as for a class loaded at run time;
        // the image's natives are the library's own, numbered in the generated table.
        for (uint32_t i = 0; i < cls->methodCount; i++) {
            CvMethod& method = cls->methods.get()[i];
            if (!method.has(CvMethodAccess::Native))
                continue;
            if (system) {
                // WriteMethod copies code unchanged for a native, so this index is what the image
                // holds.
                method.code = NativeIdOf(natives, *cls, method).index;
                continue;
            }
            // Outside the system packages natives go through JNI: the library's own JNI natives
            // at their fixed ids, any other as a class loaded at run time binds them, by
            // RegisterNatives.
            method.code = 0;
            method.access.set(CvMethodAccess::JniNative);
            method.jniFunction =
                cvLibraryJniNativeId(ClassName(*cls), cvPoolText(*cls, method.nameIndex),
                                     cvPoolText(*cls, method.descriptorIndex));
            // An id of 0 means that the library has no fixed function for this native, which then
            // counts as not yet registered.
            method.registered = method.jniFunction ? 1 : 0;
        }
    }
}

void CheckVmServices() {
    // Run at build time, so that a library lacking something the virtual machine relies on stops
    // the build and not a running program.
    if (cvResolveVmServices() != CvJavaError::Done)
        FailGeneration(std::string("the library does not serve the virtual machine: ") +
                       cvVmServicesFailure());
}
