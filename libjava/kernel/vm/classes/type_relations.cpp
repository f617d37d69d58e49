#include "libjava/kernel/vm/classes/type_relations.h"

#include <cstring>
#include <string_view>

#include "libjava/kernel/vm/classes/class_lookup.h"
#include "libjava/kernel/vm/classes/member_lookup.h"
#include "libjava/kernel/vm/classes/symbols.h"

namespace {

constexpr const char* kObjectName = "java/lang/Object";
constexpr const char* kCloneableName = "java/lang/Cloneable";
constexpr const char* kSerializableName = "java/io/Serializable";

constexpr CvJavaError Allowed = CvJavaError::Done;
constexpr CvJavaError Refused = CvJavaError::IllegalAccessError;

// A superinterface search that ends however the hierarchy loops or branches.
struct InterfaceWalk {
    int depth = 0;
    uint32_t visits = 0;
};

bool Extends(const CvClass& iface, const CvClass& target, InterfaceWalk& walk) {
    if (&iface == &target)
        return true;
    if (walk.depth >= kMaxInterfaceDepth || ++walk.visits > kMaxInterfaceVisits)
        return false;
    walk.depth++;
    bool found = false;
    for (uint32_t i = 0; i < iface.interfaceCount && !found; i++) {
        const CvClass* superinterface = cvInterfaceOf(iface, i);
        found = superinterface && Extends(*superinterface, target, walk);
    }
    walk.depth--;
    return found;
}

bool IsNamed(const CvClass& cls, const char* name) {
    const char* text = cvSymbolText(cls.nameSymbol());
    return text && std::strcmp(text, name) == 0;
}

bool IsRootObject(const CvClass& cls) {
    return !cls.isInterface() && cls.superclassIndex == 0 && IsNamed(cls, kObjectName);
}

// The loader of the class library: the ROM loader, or one into which the library itself was
// defined (the image generator's, a checker's fresh loader). Definition refuses a class without a
// superclass, so no applet's loader defines a java/lang/Object of its own.
bool IsLibraryLoader(const CvClassLoader* loader) {
    if (!loader)
        return false;
    if (loader == cvRomLoader())
        return true;
    const CvClass* object = cvFindLoaderClass(*loader, kObjectName);
    return object && IsRootObject(*object);
}

bool IsObject(const CvClass& cls) {
    return IsRootObject(cls);
}

// The three classes that every array is: java/lang/Object, Cloneable and Serializable of the
// library.
bool IsArraySupertype(const CvClass& cls) {
    if (IsRootObject(cls))
        return true;
    return cls.isInterface() && (IsNamed(cls, kCloneableName) || IsNamed(cls, kSerializableName)) &&
           IsLibraryLoader(cls.loader.get());
}

bool ClassAssignable(const CvClass& from, const CvClass& to) {
    if (to.isInterface())
        return cvImplementsInterface(from, to);
    if (from.isInterface())
        return IsObject(to);
    return cvIsSubclassOf(from, to) != nullptr;
}

// The element and dimensions of a type, a non-array type having none.
struct ArrayShape {
    CvTypeWord element;
    uint32_t dimensions;
};

ArrayShape ShapeOf(CvTypeWord type) {
    if (const CvArrayClass* array = type.asArrayClass().get())
        return {array->element, array->dimensions};
    return {type, 0};
}

// Each dimension that both arrays have is stripped in turn; what is left decides.
bool ArrayAssignable(ArrayShape from, ArrayShape to) {
    if (from.dimensions == to.dimensions) {
        if (from.element.isPrimitive() || to.element.isPrimitive())
            return from.element == to.element;
        return cvIsAssignable(from.element, to.element);
    }
    if (from.dimensions > to.dimensions) {
        // An array is left on the from side: only the arrays' supertypes take it.
        const CvClass* target = to.element.asClass().get();
        return target && IsArraySupertype(*target);
    }
    // A class, or a primitive, cannot become an array.
    return false;
}

std::string_view PackageOf(const CvClass& cls) {
    std::string_view name{cvSymbolText(cls.nameSymbol())};
    size_t slash = name.rfind('/');
    return slash == std::string_view::npos ? std::string_view{} : name.substr(0, slash);
}

bool SamePackage(const CvClass& a, const CvClass& b) {
    return cvSamePackage(a, b) == Allowed;
}

bool IsPublic(const CvClass& cls) {
    return cls.has(CvClassAccess::Public);
}

// The referenced class must be visible to `from`; a member of a class that is not public is
// reached only from its package or through a referenced class of the member class's package.
bool ClassesReachable(const CvClass& from, const CvClass& declaring, const CvClass* referenced) {
    if (referenced && !IsPublic(*referenced) && !SamePackage(*referenced, from))
        return false;
    if (IsPublic(declaring))
        return true;
    if (referenced)
        return SamePackage(*referenced, declaring);
    return SamePackage(declaring, from);
}

bool IsArrayCloneOfObject(const CvMethod& method, CvTypeWord object) {
    if (!object.isArrayClass())
        return false;
    const CvClass& declaring = *method.declaringClass.get();
    return IsObject(declaring) && cvCpUtf8Compare(declaring, method.nameIndex, "clone") == 0 &&
           cvCpUtf8Compare(declaring, method.descriptorIndex, "()Ljava/lang/Object;") == 0;
}

// Protected members of another package: `from` must be a subclass of the declaring class and the
// object, when there is one, a `from`.
bool ProtectedReachable(const CvClass& from, const CvClass& declaring, CvTypeWord object) {
    if (SamePackage(declaring, from))
        return true;
    if (!cvIsSubclassOf(from, declaring))
        return false;
    return !object.isRecord() || cvIsAssignable(object, CvTypeWord::of(cvRefOf(&from)));
}

}  // namespace

const CvClass* cvIsSubclassOf(const CvClass& a, const CvClass& b) {
    // A chain that loops while it is being built would not end; the hierarchy's depth is bounded
    // by the classes that exist, which one walk of this many steps cannot exceed in practice.
    constexpr uint32_t kMaxChainLength = 0x10000;
    uint32_t steps = 0;
    for (const CvClass* c = &a; c && steps < kMaxChainLength; c = cvSuperclassOf(*c), steps++) {
        if (c == &b)
            return &b;
    }
    return nullptr;
}

bool cvImplementsInterface(const CvClass& cls, const CvClass& iface) {
    InterfaceWalk walk;
    for (const CvClass* c = &cls; c; c = c->isInterface() ? nullptr : cvSuperclassOf(*c)) {
        for (uint32_t i = 0; i < c->interfaceCount; i++) {
            const CvClass* direct = cvInterfaceOf(*c, i);
            if (direct && Extends(*direct, iface, walk))
                return true;
        }
        if (walk.visits > kMaxInterfaceVisits)
            return false;
    }
    return false;
}

bool cvIsAssignable(CvTypeWord from, CvTypeWord to) {
    if (from == to)
        return from.word != 0;
    if (!from.isRecord() || !to.isRecord())
        return false;
    if (const CvClass* fromClass = from.asClass().get()) {
        const CvClass* toClass = to.asClass().get();
        return toClass && ClassAssignable(*fromClass, *toClass);
    }
    return ArrayAssignable(ShapeOf(from), ShapeOf(to));
}

bool cvIsArrayAssignable(CvTypeWord element, uint32_t dimensions, CvTypeWord to) {
    if (!to.isRecord() || dimensions == 0)
        return false;
    if (const CvClass* toClass = to.asClass().get())
        return IsArraySupertype(*toClass);
    return ArrayAssignable({element, dimensions}, ShapeOf(to));
}

bool cvIsWideningConvertible(CvType from, CvType to) {
    if (from == to)
        return true;
    switch (from) {
    case CvType::Byte:
        return to == CvType::Short || to == CvType::Int || to == CvType::Long ||
               to == CvType::Float || to == CvType::Double;
    case CvType::Short:
    case CvType::Char:
        return to == CvType::Int || to == CvType::Long || to == CvType::Float ||
               to == CvType::Double;
    case CvType::Int: return to == CvType::Long || to == CvType::Float || to == CvType::Double;
    case CvType::Long: return to == CvType::Float || to == CvType::Double;
    case CvType::Float: return to == CvType::Double;
    default: return false;
    }
}

bool cvClassMatchesDescriptor(CvSymbolId nameOrDescriptor, CvTypeWord record) {
    if (const CvClass* cls = record.asClass().get())
        return cls->nameSymbol() == nameOrDescriptor;
    const CvArrayClass* array = record.asArrayClass().get();
    const char* text = cvSymbolText(nameOrDescriptor);
    if (!array || !text)
        return false;
    std::string_view descriptor{text};
    if (descriptor.size() <= array->dimensions ||
        descriptor.find_first_not_of('[') != array->dimensions)
        return false;
    descriptor.remove_prefix(array->dimensions);
    if (array->element.isPrimitive())
        return descriptor.size() == 1 &&
               descriptor[0] == cvDescriptorLetterOfType(array->element.code());
    const CvClass* element = array->element.asClass().get();
    std::string_view name{cvSymbolText(element->nameSymbol())};
    return descriptor.size() == name.size() + 2 && descriptor.front() == 'L' &&
           descriptor.back() == ';' && descriptor.substr(1, name.size()) == name;
}

CvJavaError cvSamePackage(const CvClass& a, const CvClass& b) {
    if (a.loader != b.loader)
        return Refused;
    if (a.nameSymbol() == b.nameSymbol())
        return Allowed;
    return PackageOf(a) == PackageOf(b) ? Allowed : Refused;
}

CvJavaError cvCheckClassVisibility(const CvClass& from, const CvClass& cls) {
    return IsPublic(cls) || SamePackage(cls, from) ? Allowed : Refused;
}

CvJavaError cvCheckFieldVisibility(const CvClass& from, const CvField& field,
                                   const CvClass* referenced, CvTypeWord object) {
    const CvClass& declaring = *field.declaringClass.get();
    if (!ClassesReachable(from, declaring, referenced))
        return Refused;
    if (field.has(CvFieldFlag::Public))
        return Allowed;
    if (field.has(CvFieldFlag::Protected))
        return ProtectedReachable(from, declaring, object) ? Allowed : Refused;
    if (field.has(CvFieldFlag::Private))
        return &from == &declaring ? Allowed : Refused;
    return SamePackage(declaring, from) ? Allowed : Refused;
}

CvJavaError cvCheckMethodVisibility(const CvClass& from, const CvMethod& method,
                                    const CvClass* referenced, CvTypeWord object) {
    const CvClass& declaring = *method.declaringClass.get();
    if (!ClassesReachable(from, declaring, referenced))
        return Refused;
    // A member of a class that is not public is reached through the referenced class.
    if (!IsPublic(declaring) && referenced)
        object = CvTypeWord::of(cvRefOf(referenced));
    if (method.has(CvMethodAccess::Public))
        return Allowed;
    if (method.has(CvMethodAccess::Protected)) {
        if (SamePackage(declaring, from) || IsArrayCloneOfObject(method, object))
            return Allowed;
        if (object.isRecord() && method.has(CvMethodAccess::Initializer))
            return Refused;
        return ProtectedReachable(from, declaring, object) ? Allowed : Refused;
    }
    if (method.has(CvMethodAccess::Private))
        return &from == &declaring ? Allowed : Refused;
    return SamePackage(declaring, from) ? Allowed : Refused;
}
