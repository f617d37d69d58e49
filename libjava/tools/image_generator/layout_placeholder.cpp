/*
 * Assigns field slots and virtual table positions to parsed classes, and tells which class names
 * belong to the system packages. Both layout functions walk the fields in declaration order, give
 * each one or two words, and then have TypeMap record the type of each word. cvLayoutClass builds
 * on the superclass's finished layout, so a superclass has to be laid out before its subclasses.
 * Types and slots go into the field records themselves.
 */
#include "libjava/tools/image_generator/layout_placeholder.h"

#include <cstring>
#include <string_view>
#include <vector>

#include "libjava/kernel/vm/member_lookup.h"
#include "libjava/kernel/vm/symbols.h"
#include "libjava/kernel/vm/type_relations.h"

namespace {

// Only the first letter of the descriptor counts. A missing text, a None result or void falls back
// to Int.
CvType TypeOfDescriptor(const CvClass& cls, uint16_t index) {
    const char* text = cvSymbolText(cls.cpEntry(index));
    CvType type = text ? cvTypeOfDescriptorLetter(*text) : CvType::None;
    return type == CvType::None || type == CvType::Void ? CvType::Int : type;
}

bool TwoWords(CvType type) {
    return type == CvType::Long || type == CvType::Double;
}

// Builds an arena array with one type per word, the inherited words first. The fields callback
// receives a function that places one field; a long at slot 3 sets word 3 to Long and word 4 to
// Int. The empty result means either no words or no memory, so callers check words as well.
template <typename Fields>
CvRef<CvType> TypeMap(uint32_t words, const CvType* inherited, uint32_t inheritedWords,
                      Fields fields) {
    if (words == 0)
        return {};
    auto* map = cvArenaNew<CvType>(words);
    if (!map)
        return {};
    for (uint32_t i = 0; i < inheritedWords; i++)
        map[i] = inherited[i];
    fields([&](uint32_t slot, CvType type) {
        map[slot] = type;
        if (TwoWords(type))
            map[slot + 1] = CvType::Int;
    });
    return cvRefOf(map);
}

}  // namespace

CvJavaError cvLayoutStatics(CvClass& cls) {
    uint32_t words = 0;
    for (uint32_t i = 0; i < cls.fieldCount; i++) {
        CvField& field = cls.fields.get()[i];
        if (!field.has(CvFieldFlag::Static))
            continue;
        const CvType type = TypeOfDescriptor(cls, field.descriptorIndex);
        // The type is merged into flags, where field.type() finds it below; the OR relies on those
        // bits being clear. Fields int, long, int get slots 0, 1 and 3, four words in all.
        field.flags = static_cast<uint16_t>(field.flags | static_cast<uint16_t>(type));
        field.slot = words;
        words += TwoWords(type) ? 2 : 1;
    }
    cls.staticWords = words;
    cls.staticTypes = TypeMap(words, nullptr, 0, [&](auto place) {
        for (uint32_t i = 0; i < cls.fieldCount; i++) {
            const CvField& field = cls.fields.get()[i];
            if (field.has(CvFieldFlag::Static))
                place(field.slot, field.type());
        }
    });
    return words && !cls.staticTypes ? CvJavaError::OutOfMemoryError : CvJavaError::Done;
}

CvJavaError cvLayoutClass(CvClass& cls) {
    const CvClass* super = cls.isInterface() ? nullptr : cls.superclass.get();
    // Instance slots continue after the superclass's words, so an inherited field keeps its slot:
    // after 3 inherited words the first new field gets slot 3.
    uint32_t words = super ? super->instanceWords : 0;
    for (uint32_t i = 0; i < cls.fieldCount; i++) {
        CvField& field = cls.fields.get()[i];
        if (field.has(CvFieldFlag::Static))
            continue;
        const CvType type = TypeOfDescriptor(cls, field.descriptorIndex);
        field.flags = static_cast<uint16_t>(field.flags | static_cast<uint16_t>(type));
        field.slot = words;
        words += TwoWords(type) ? 2 : 1;
    }
    cls.instanceWords = words;
    cls.instanceTypes = TypeMap(words, super ? super->instanceTypes.get() : nullptr,
                                super ? super->instanceWords : 0, [&](auto place) {
                                    for (uint32_t i = 0; i < cls.fieldCount; i++) {
                                        const CvField& field = cls.fields.get()[i];
                                        if (!field.has(CvFieldFlag::Static))
                                            place(field.slot, field.type());
                                    }
                                });
    if (words && !cls.instanceTypes)
        return CvJavaError::OutOfMemoryError;
    if (cls.isInterface()) {
        uint32_t ordinal = 0;
        // Static methods are numbered by themselves, apart from virtual table positions; an
        // interface gets no table, and its other methods keep their tableIndex.
        for (uint32_t i = 0; i < cls.methodCount; i++) {
            CvMethod& method = cls.methods.get()[i];
            if (method.has(CvMethodAccess::Static))
                method.tableIndex = ordinal++;
        }
        cls.linkState = CvLinkState::LaidOut;
        return CvJavaError::Done;
    }
    std::vector<CvRef<CvMethod>> table;
    if (super)
        table.assign(super->vtable.get(), super->vtable.get() + super->vtableLength);
    if (super && super->has(CvClassAccess::Finalizable))
        cls.access.set(CvClassAccess::Finalizable);
    uint32_t ordinal = 0;
    for (uint32_t i = 0; i < cls.methodCount; i++) {
        CvMethod& method = cls.methods.get()[i];
        if (method.has(CvMethodAccess::Static)) {
            method.tableIndex = ordinal++;
            continue;
        }
        const CvSymbolId name = cls.cpEntry(method.nameIndex);
        const CvSymbolId descriptor = cls.cpEntry(method.descriptorIndex);
        const CvMethod* found = nullptr;
        // Looks for the nearest instance method with the same name and descriptor. A static match
        // does not end the search: it moves to the declaring class, and the loop step goes on from
        // the superclass above it.
        for (const CvClass* c = super; c && !found; c = c->superclass.get()) {
            const CvMethod* m = cvFindMethodByIdInChain(*c, name, descriptor);
            if (!m)
                break;
            if (!m->has(CvMethodAccess::Static)) {
                found = m;
                break;
            }
            c = m->declaringClass.get();
        }
        // A private method is not overridden, and a package-access one only from the same package;
        // otherwise the new method gets its own entry even though the names match.
        bool overrides = false;
        if (found && !found->has(CvMethodAccess::Private)) {
            const bool packageAccess =
                !found->has(CvMethodAccess::Public) && !found->has(CvMethodAccess::Protected);
            overrides = !packageAccess ||
                        cvSamePackage(cls, *found->declaringClass.get()) == CvJavaError::Done;
        }
        if (overrides) {
            if (found->has(CvMethodAccess::Final))
                return CvJavaError::VerifyError;
            method.tableIndex = found->tableIndex;
            // The flag is set for an override only: a finalize in a class without a superclass
            // leaves it clear.
            const char* text = cvSymbolText(name);
            if (text && std::strcmp(text, "finalize") == 0 &&
                std::strcmp(cvSymbolText(descriptor), "()V") == 0)
                cls.access.set(CvClassAccess::Finalizable);
            // With 5 inherited entries, an override of index 2 replaces entry 2, while a new
            // method is appended as index 5.
            table[method.tableIndex] = cvRefOf(&method);
        } else {
            method.tableIndex = static_cast<uint32_t>(table.size());
            table.push_back(cvRefOf(&method));
        }
    }
    cls.vtableLength = static_cast<uint32_t>(table.size());
    if (!table.empty()) {
        auto* vtable = cvArenaNew<CvRef<CvMethod>>(table.size());
        if (!vtable)
            return CvJavaError::OutOfMemoryError;
        std::copy(table.begin(), table.end(), vtable);
        cls.vtable = cvRefOf(vtable);
    }
    cls.linkState = CvLinkState::LaidOut;
    return CvJavaError::Done;
}

bool cvIsSystemClass(const char* name) {
    const std::string_view text{name};
    struct Prefix {
        std::string_view prefix;
        std::string_view unless;
    };
    constexpr Prefix kSystemPrefixes[] = {
        {"java/", "java/awt"},         {"sun/", "sun/awt"},
        {"jp/co/ombrel/lang/", ""},    {"sun/awt/gfX", ""},
        {"jp/co/ombrel/awt/wave", ""}, {"jp/co/ombrel/dbg/", "jp/co/ombrel/dbg/JNI"},
        {"jp/co/ombrel/wave", ""},     {"jp/co/ombrel/util", ""},
        {"jp/co/ombrel/ktvl", ""},     {"jp/co/ombrel/kavl", ""},
        {"jp/co/ombrel/xapplet", ""},  {"jp/co/ombrel/awt/xlume", ""},
        {"com/corvel/awt", ""},        {"com/corvel/net", ""},
        {"com/corvel/applet", ""},
    };
    // The first matching prefix decides, its exception included: java/lang/String is a system
    // class, java/awt/Button is not.
    for (const Prefix& p : kSystemPrefixes) {
        if (text.starts_with(p.prefix))
            return p.unless.empty() || !text.starts_with(p.unless);
    }
    return false;
}
