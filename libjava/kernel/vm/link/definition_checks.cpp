#include "libjava/kernel/vm/link/definition_checks.h"

#include <string>

#include "libjava/kernel/vm/classes/class_lookup.h"
#include "libjava/kernel/vm/classes/member_lookup.h"
#include "libjava/kernel/vm/classes/symbols.h"
#include "libjava/kernel/vm/classes/type_relations.h"
#include "libjava/kernel/vm/link/class_layout.h"
#include "libjava/kernel/vm/link/class_texts.h"

namespace {

constexpr std::string_view kObjectName = "java/lang/Object";
/// A superclass chain longer than this is taken for a loop: no real hierarchy comes near it.
constexpr uint32_t kMaxSuperclassChain = 0x10000;

bool IsPending(const CvClass& cls) {
    return cls.linkState != CvLinkState::LaidOut || cls.superclass.offset == kSuperclassInProgress;
}

/// Whether the chain from `start` up meets `cls` or a class that is not yet defined.
bool ChainLoops(const CvClass& cls, const CvClass& start) {
    uint32_t steps = 0;
    for (const CvClass* c = &start; c; c = cvSuperclassOf(*c)) {
        if (c == &cls || IsPending(*c) || ++steps > kMaxSuperclassChain)
            return true;
    }
    return false;
}

/// How far a walk over superinterfaces may still go.
struct InterfaceWalk {
    int depth = 0;
    uint32_t visits = 0;
};

/// Whether `iface` or an interface above it is `cls` or pending. A walk that runs out of its
/// bounds counts as a loop: only a hostile hierarchy comes so far.
bool InterfacesLoop(const CvClass& cls, const CvClass& iface, InterfaceWalk& walk) {
    if (&iface == &cls || IsPending(iface))
        return true;
    if (walk.depth >= kMaxInterfaceDepth || ++walk.visits > kMaxInterfaceVisits)
        return true;
    walk.depth++;
    bool loops = false;
    for (uint32_t i = 0; i < iface.interfaceCount && !loops; i++) {
        const CvClass* above = cvInterfaceOf(iface, i);
        loops = !above || InterfacesLoop(cls, *above, walk);
    }
    walk.depth--;
    return loops;
}

/// Resolves one supertype name through the source; the text is copied first, since finding a
/// class may run Java and move the symbol's text.
CvClass* FindSupertype(CvClassSource& source, CvClass& cls, CvSymbolId name) {
    const char* text = cvSymbolText(name);
    if (!text)
        return nullptr;
    const std::string copy{text};
    return source.findClass(source, &cls, copy);
}

CvJavaError LinkSuperclass(CvClass& cls, CvClassSource& source, CvRootClass root) {
    const CvSymbolId name = cvSuperclassNameOf(cls);
    if (name != 0)
        return cvCheckSuperclass(cls, FindSupertype(source, cls, name));
    // No name to resolve: a root class, or a superclass entry that already named a record,
    // which only the class's own entry does.
    const bool isRoot = cls.superclassIndex == 0;
    if (isRoot && root == CvRootClass::Accepted && cvClassNameText(cls) == kObjectName)
        return CvJavaError::Done;
    cls.superclass = {};
    return CvJavaError::ClassCircularityError;
}

CvJavaError LinkInterfaces(CvClass& cls, CvClassSource& source) {
    for (uint32_t i = 0; i < cls.interfaceCount; i++) {
        const CvSymbolId name = cvInterfaceNameOf(cls, i);
        // An entry resolved already is the class's own: the class would implement itself.
        CvClass* iface = name != 0 ? FindSupertype(source, cls, name) : &cls;
        if (CvJavaError status = cvCheckInterface(cls, i, iface); status != CvJavaError::Done)
            return status;
    }
    return CvJavaError::Done;
}

}  // namespace

CvJavaError cvCheckNewDefinition(const CvClassLoader& loader, CvSymbolId name) {
    return cvFindClassBySymbol(loader, name) ? CvJavaError::LinkageError : CvJavaError::Done;
}

CvJavaError cvCheckSuperclass(CvClass& cls, CvClass* super) {
    if (!super)
        return CvJavaError::NoClassDefFoundError;
    if (cls.isInterface()) {
        if (cvClassNameText(*super) != kObjectName || super->superclassIndex != 0)
            return CvJavaError::VerifyError;
    } else {
        if (super->has(CvClassAccess::Final))
            return CvJavaError::VerifyError;
        if (cvCheckClassVisibility(cls, *super) != CvJavaError::Done)
            return CvJavaError::IllegalAccessError;
        if (super->isInterface())
            return CvJavaError::IncompatibleClassChangeError;
    }
    if (ChainLoops(cls, *super))
        return CvJavaError::ClassCircularityError;
    cls.superclass = cvRefOf(super);
    return CvJavaError::Done;
}

CvJavaError cvCheckInterface(CvClass& cls, uint32_t number, CvClass* iface) {
    if (!iface)
        return CvJavaError::NoClassDefFoundError;
    if (cvCheckClassVisibility(cls, *iface) != CvJavaError::Done)
        return CvJavaError::IllegalAccessError;
    if (!iface->isInterface())
        return CvJavaError::IncompatibleClassChangeError;
    InterfaceWalk walk;
    if (InterfacesLoop(cls, *iface, walk))
        return CvJavaError::ClassCircularityError;
    cvSetInterfaceEntry(cls, number, *iface);
    return CvJavaError::Done;
}

CvJavaError cvLinkDefinedClass(CvClass& cls, CvClassSource& source, CvRootClass root) {
    CvJavaError status = LinkSuperclass(cls, source, root);
    if (status == CvJavaError::Done)
        status = LinkInterfaces(cls, source);
    if (status == CvJavaError::Done)
        status = cvLayoutClass(cls);
    if (status != CvJavaError::Done && cls.superclass.offset != kSuperclassInProgress &&
        cls.superclass.get() == &cls)
        cls.superclass = {};
    return status;
}
