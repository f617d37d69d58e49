#include "libjava/kernel/vm/link/class_layout.h"

#include <cassert>
#include <cstring>
#include <vector>

#include "libjava/kernel/vm/classes/member_lookup.h"
#include "libjava/kernel/vm/classes/type_relations.h"
#include "libjava/kernel/vm/link/class_texts.h"
#include "libjava/kernel/vm/memory/arena.h"

namespace {

constexpr std::string_view kInitName = "<init>";
constexpr std::string_view kNoArgumentsDescriptor = "()V";
constexpr std::string_view kFinalizeName = "finalize";
/// newInstance calls the no-argument constructor through this slot of every class.
constexpr uint32_t kNoArgumentConstructorSlot = 0;

/// The type code of a field: its descriptor's first letter, Int for anything unknown.
CvType FieldTypeOf(const CvClass& cls, const CvField& field) {
    const std::string_view descriptor = cvPoolText(cls, field.descriptorIndex);
    const CvType type = descriptor.empty() ? CvType::None : cvTypeOfDescriptorLetter(descriptor[0]);
    return type == CvType::None || type == CvType::Void ? CvType::Int : type;
}

constexpr uint32_t WordsOf(CvType type) {
    return type == CvType::Long || type == CvType::Double ? 2 : 1;
}

/// Gives every field of one kind (static or instance) its slot from `firstWord` on and its type
/// code; answers the word count that follows the last.
uint32_t PlaceFields(CvClass& cls, bool statics, uint32_t firstWord) {
    uint32_t words = firstWord;
    CvField* fields = cls.fields.get();
    for (uint32_t i = 0; i < cls.fieldCount; i++) {
        CvField& field = fields[i];
        if (field.has(CvFieldFlag::Static) != statics)
            continue;
        const CvType type = FieldTypeOf(cls, field);
        field.flags =
            static_cast<uint16_t>((field.flags & ~kFieldTypeMask) | static_cast<uint16_t>(type));
        field.slot = words;
        words += WordsOf(type);
    }
    return words;
}

/// Writes the codes of the class's own fields of one kind into a type map.
void MapFields(const CvClass& cls, bool statics, CvType* map) {
    const CvField* fields = cls.fields.get();
    for (uint32_t i = 0; i < cls.fieldCount; i++) {
        const CvField& field = fields[i];
        if (field.has(CvFieldFlag::Static) != statics)
            continue;
        map[field.slot] = field.type();
        // The collector reads the second word of a long or double as a plain int.
        if (WordsOf(field.type()) == 2)
            map[field.slot + 1] = CvType::Int;
    }
}

bool IsNamed(const CvClass& cls, const CvMethod& method, std::string_view name,
             std::string_view descriptor) {
    return cvPoolText(cls, method.nameIndex) == name &&
           cvPoolText(cls, method.descriptorIndex) == descriptor;
}

/// The first instance method of that name and descriptor going up from `start`: a static method
/// of that name is never overridden, so the search goes on above its class.
const CvMethod* InheritedInstanceMethod(const CvClass* start, CvSymbolId name,
                                        CvSymbolId descriptor) {
    const CvMethod* found = start ? cvFindMethodByIdInChain(*start, name, descriptor) : nullptr;
    while (found && found->has(CvMethodAccess::Static)) {
        const CvClass* above = cvSuperclassOf(*found->declaringClass.get());
        found = above ? cvFindMethodByIdInChain(*above, name, descriptor) : nullptr;
    }
    return found;
}

/// Whether `cls` overrides `inherited`. A package-access method is overridden only from the
/// package of the class that declares it, or an applet could override a library method through
/// a middle class of the library's package.
bool Overrides(const CvClass& cls, const CvMethod& inherited) {
    if (inherited.has(CvMethodAccess::Public) || inherited.has(CvMethodAccess::Protected))
        return true;
    if (inherited.has(CvMethodAccess::Private))
        return false;
    return cvSamePackage(cls, *inherited.declaringClass.get()) == CvJavaError::Done;
}

/// Gives every method its table index; answers the table's length, or VerifyError when a method
/// would override a final one.
CvJavaError NumberMethods(CvClass& cls, const CvClass* super, uint32_t& length) {
    length = super ? super->vtableLength : 0;
    uint32_t staticOrdinal = 0;
    CvMethod* methods = cls.methods.get();
    // A class without a superclass keeps slot 0 for its no-argument constructor, whichever
    // place the constructor has among its methods.
    if (!super) {
        for (uint32_t i = 0; i < cls.methodCount; i++) {
            if (IsNamed(cls, methods[i], kInitName, kNoArgumentsDescriptor))
                length = kNoArgumentConstructorSlot + 1;
        }
    }
    for (uint32_t i = 0; i < cls.methodCount; i++) {
        CvMethod& method = methods[i];
        if (method.has(CvMethodAccess::Static)) {
            method.tableIndex = staticOrdinal++;
            continue;
        }
        if (IsNamed(cls, method, kInitName, kNoArgumentsDescriptor)) {
            method.tableIndex = kNoArgumentConstructorSlot;
            length = std::max(length, kNoArgumentConstructorSlot + 1);
            continue;
        }
        const CvMethod* inherited = InheritedInstanceMethod(super, cls.cpEntry(method.nameIndex),
                                                            cls.cpEntry(method.descriptorIndex));
        if (!inherited || !Overrides(cls, *inherited)) {
            method.tableIndex = length++;
            continue;
        }
        if (inherited->has(CvMethodAccess::Final))
            return CvJavaError::VerifyError;
        method.tableIndex = inherited->tableIndex;
        if (IsNamed(cls, method, kFinalizeName, kNoArgumentsDescriptor))
            cls.access.set(CvClassAccess::Finalizable);
    }
    return CvJavaError::Done;
}

/// An interface has no virtual table; its static methods (its initialiser) still take their
/// ordinals.
void NumberStaticMethods(CvClass& cls) {
    uint32_t staticOrdinal = 0;
    CvMethod* methods = cls.methods.get();
    for (uint32_t i = 0; i < cls.methodCount; i++) {
        if (methods[i].has(CvMethodAccess::Static))
            methods[i].tableIndex = staticOrdinal++;
    }
}

CvJavaError LayOutInstanceFields(CvClass& cls, const CvClass* super) {
    const uint32_t inherited = super ? super->instanceWords : 0;
    const uint32_t words = PlaceFields(cls, false, inherited);
    if (words == 0)
        return CvJavaError::Done;
    CvType* map = cvArenaNew<CvType>(words);
    if (!map)
        return CvJavaError::OutOfMemoryError;
    if (inherited != 0)
        std::memcpy(map, super->instanceTypes.get(), inherited * sizeof(CvType));
    MapFields(cls, false, map);
    cvArenaFree(cls.instanceTypes.get());
    cls.instanceTypes = cvRefOf(map);
    cls.instanceWords = words;
    return CvJavaError::Done;
}

CvJavaError BuildVirtualTable(CvClass& cls, const CvClass* super) {
    uint32_t length = 0;
    if (CvJavaError status = NumberMethods(cls, super, length); status != CvJavaError::Done)
        return status;
    CvRef<CvMethod>* table = nullptr;
    if (length != 0) {
        table = cvArenaNew<CvRef<CvMethod>>(length);
        if (!table)
            return CvJavaError::OutOfMemoryError;
    }
    if (super && super->has(CvClassAccess::Finalizable))
        cls.access.set(CvClassAccess::Finalizable);
    if (super && super->vtableLength != 0)
        std::memcpy(table, super->vtable.get(), super->vtableLength * sizeof(CvRef<CvMethod>));
    CvMethod* methods = cls.methods.get();
    for (uint32_t i = 0; i < cls.methodCount; i++) {
        if (!methods[i].has(CvMethodAccess::Static))
            table[methods[i].tableIndex] = cvRefOf(&methods[i]);
    }
    cvArenaFree(cls.vtable.get());
    cls.vtable = cvRefOf(table);
    cls.vtableLength = length;
    return CvJavaError::Done;
}

}  // namespace

CvJavaError cvLayoutStatics(CvClass& cls) {
    const uint32_t words = PlaceFields(cls, true, 0);
    cls.staticWords = 0;
    if (words == 0)
        return CvJavaError::Done;
    CvType* map = cvArenaNew<CvType>(words);
    if (!map)
        return CvJavaError::OutOfMemoryError;
    MapFields(cls, true, map);
    cvArenaFree(cls.staticTypes.get());
    cls.staticTypes = cvRefOf(map);
    cls.staticWords = words;
    return CvJavaError::Done;
}

CvSymbolId cvSuperclassNameOf(CvClass& cls) {
    const uint16_t index = cls.superclassIndex;
    if (index == 0 || index >= cls.constantPoolCount || cls.cpTag(index) != CvCpTag::Class) {
        cls.superclass = {};
        return 0;
    }
    cls.superclass = CvRef<CvClass>{kSuperclassInProgress};
    const uint32_t entry = cls.cpEntry(index);
    if (cvCpClassIsUnresolved(entry)) {
        const CvSymbolId name = cvPoolSymbol(cls, cvCpHighIndex(entry));
        return name == kNoSymbol ? 0 : name;
    }
    if (CvClass* resolved = CvTypeWord{entry}.asClass().get(); cvCpEntryIsRecord(entry) && resolved)
        cls.superclass = cvRefOf(resolved);
    return 0;
}

CvSymbolId cvInterfaceNameOf(const CvClass& cls, uint32_t number) {
    if (number >= cls.interfaceCount)
        return 0;
    const uint16_t index = cls.interfaces.get()[number];
    if (index == 0 || index >= cls.constantPoolCount || cls.cpTag(index) != CvCpTag::Class)
        return 0;
    const uint32_t entry = cls.cpEntry(index);
    if (!cvCpClassIsUnresolved(entry))
        return 0;
    const CvSymbolId name = cvPoolSymbol(cls, cvCpHighIndex(entry));
    return name == kNoSymbol ? 0 : name;
}

void cvSetInterfaceEntry(CvClass& cls, uint32_t number, CvClass& iface) {
    assert(number < cls.interfaceCount);
    cls.cpEntries.get()[cls.interfaces.get()[number]] = cvRefOf(&iface).offset;
}

CvJavaError cvLayoutClass(CvClass& cls) {
    const bool hasSuperclass = !cls.isInterface() && cls.superclassIndex != 0;
    const CvClass* super = hasSuperclass ? cvSuperclassOf(cls) : nullptr;
    assert(!hasSuperclass || super);
    if (CvJavaError status = LayOutInstanceFields(cls, super); status != CvJavaError::Done)
        return status;
    if (cls.isInterface())
        NumberStaticMethods(cls);
    else if (CvJavaError status = BuildVirtualTable(cls, super); status != CvJavaError::Done)
        return status;
    cls.linkState = CvLinkState::LaidOut;
    return CvJavaError::Done;
}
