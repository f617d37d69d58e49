#include "libjava/kernel/vm/classes/member_lookup.h"

#include <cstring>

#include "libjava/kernel/vm/classes/symbols.h"
#include "libjava/kernel/vm/classes/utf8.h"

namespace {

// How far a search over superinterfaces may still go. Interfaces shared along several paths are
// visited once a path, so a hostile lattice of interfaces could otherwise cost 2^depth visits.
struct InterfaceWalk {
    int depth = 0;
    uint32_t visits = 0;

    bool enter() { return depth < kMaxInterfaceDepth && ++visits <= kMaxInterfaceVisits; }
};

// The name and descriptor that a look-up by text wants.
struct TextKey {
    std::string_view name;
    std::string_view descriptor;
    uint32_t nameHash;
    uint32_t descriptorHash;

    bool valid;
};

TextKey KeyOf(std::string_view name, std::string_view descriptor) {
    TextKey key{name, descriptor, 0, 0, false};
    key.valid = cvUtf8Hash(name, key.nameHash) && cvUtf8Hash(descriptor, key.descriptorHash);
    return key;
}

bool SameRun(const char* stored, std::string_view run) {
    return stored && std::strncmp(stored, run.data(), run.size()) == 0 && stored[run.size()] == 0;
}

bool MatchesText(const CvClass& cls, uint16_t nameIndex, uint16_t descriptorIndex,
                 const TextKey& key) {
    CvSymbolId name = cls.cpEntry(nameIndex);
    CvSymbolId descriptor = cls.cpEntry(descriptorIndex);
    return cvSymbolHash(name) == key.nameHash && cvSymbolHash(descriptor) == key.descriptorHash &&
           SameRun(cvSymbolText(name), key.name) &&
           SameRun(cvSymbolText(descriptor), key.descriptor);
}

template <typename Member>
bool MatchesIds(const Member& member, CvSymbolId name, CvSymbolId descriptor) {
    const CvClass& cls = *member.declaringClass.get();
    return cls.cpEntry(member.nameIndex) == name &&
           cls.cpEntry(member.descriptorIndex) == descriptor;
}

CvMethod* OwnMethodByText(const CvClass& cls, const TextKey& key) {
    CvMethod* methods = cls.methods.get();
    for (uint32_t i = 0; i < cls.methodCount; i++) {
        if (MatchesText(cls, methods[i].nameIndex, methods[i].descriptorIndex, key))
            return &methods[i];
    }
    return nullptr;
}

CvMethod* OwnMethodById(const CvClass& cls, CvSymbolId name, CvSymbolId descriptor) {
    CvMethod* methods = cls.methods.get();
    for (uint32_t i = 0; i < cls.methodCount; i++) {
        if (MatchesIds(methods[i], name, descriptor))
            return &methods[i];
    }
    return nullptr;
}

/// The first method that `own` finds in `cls` or, depth first, in its superinterfaces.
template <typename Own>
CvMethod* Deep(const CvClass& cls, const Own& own, InterfaceWalk& walk) {
    if (CvMethod* method = own(cls))
        return method;
    for (uint32_t i = 0; i < cls.interfaceCount; i++) {
        CvClass* superinterface = cvInterfaceOf(cls, i);
        if (!superinterface || !walk.enter())
            continue;
        walk.depth++;
        CvMethod* method = Deep(*superinterface, own, walk);
        walk.depth--;
        if (method)
            return method;
    }
    return nullptr;
}

CvMethod* VtableByText(const CvClass& cls, const TextKey& key) {
    const CvRef<CvMethod>* table = cls.vtable.get();
    for (uint32_t slot = cls.vtableLength; slot-- > 0;) {
        CvMethod* method = table[slot].get();
        if (method && MatchesText(*method->declaringClass.get(), method->nameIndex,
                                  method->descriptorIndex, key))
            return method;
    }
    return nullptr;
}

CvField* OwnFieldById(const CvClass& cls, CvSymbolId name, CvSymbolId descriptor) {
    CvField* fields = cls.fields.get();
    for (uint32_t i = 0; i < cls.fieldCount; i++) {
        if (MatchesIds(fields[i], name, descriptor))
            return &fields[i];
    }
    return nullptr;
}

CvField* FieldById(const CvClass& cls, CvSymbolId name, CvSymbolId descriptor, bool isStatic,
                   InterfaceWalk& walk) {
    for (const CvClass* c = &cls; c; c = cvSuperclassOf(*c)) {
        CvField* field = OwnFieldById(*c, name, descriptor);
        if (field && field->has(CvFieldFlag::Static) == isStatic)
            return field;
        if (!isStatic)
            continue;
        for (uint32_t i = 0; i < c->interfaceCount; i++) {
            CvClass* superinterface = cvInterfaceOf(*c, i);
            if (!superinterface || !walk.enter())
                continue;
            walk.depth++;
            CvField* inherited = FieldById(*superinterface, name, descriptor, isStatic, walk);
            walk.depth--;
            if (inherited)
                return inherited;
        }
    }
    return nullptr;
}

}  // namespace

CvClass* cvSuperclassOf(const CvClass& cls) {
    if (cls.superclass.offset == kSuperclassInProgress)
        return nullptr;
    return cls.superclass.get();
}

CvClass* cvInterfaceOf(const CvClass& cls, uint32_t number) {
    if (number >= cls.interfaceCount)
        return nullptr;
    uint32_t entry = cls.cpEntry(cls.interfaces.get()[number]);
    if (!cvCpEntryIsRecord(entry))
        return nullptr;
    return CvTypeWord{entry}.asClass().get();
}

CvMethod* cvFindMethod(const CvClass& cls, const char* name, const char* descriptor) {
    TextKey key = KeyOf(name, descriptor);
    return key.valid ? OwnMethodByText(cls, key) : nullptr;
}

CvMethod* cvFindVirtualMethod(const CvClass& cls, const char* name, const char* descriptor) {
    TextKey key = KeyOf(name, descriptor);
    return key.valid ? VtableByText(cls, key) : nullptr;
}

CvMethod* cvFindMethodByBytes(const CvClass& cls, std::string_view name,
                              std::string_view descriptor) {
    TextKey key = KeyOf(name, descriptor);
    return key.valid ? OwnMethodByText(cls, key) : nullptr;
}

CvMethod* cvFindMethodDeep(const CvClass& cls, const char* name, const char* descriptor) {
    TextKey key = KeyOf(name, descriptor);
    InterfaceWalk walk;
    if (!key.valid)
        return nullptr;
    return Deep(
        cls, [&](const CvClass& c) { return OwnMethodByText(c, key); }, walk);
}

CvMethod* cvFindVtableMethod(const CvClass& cls, CvSymbolId name, CvSymbolId descriptor) {
    const CvRef<CvMethod>* table = cls.vtable.get();
    for (uint32_t slot = cls.vtableLength; slot-- > 0;) {
        CvMethod* method = table[slot].get();
        if (method && MatchesIds(*method, name, descriptor))
            return method;
    }
    return nullptr;
}

CvMethod* cvFindMethodByIdInChain(const CvClass& cls, CvSymbolId name, CvSymbolId descriptor) {
    for (const CvClass* c = &cls; c; c = cvSuperclassOf(*c)) {
        if (CvMethod* method = OwnMethodById(*c, name, descriptor))
            return method;
    }
    return nullptr;
}

CvMethod* cvFindMethodByIdDeep(const CvClass& cls, CvSymbolId name, CvSymbolId descriptor) {
    InterfaceWalk walk;
    return Deep(
        cls, [&](const CvClass& c) { return OwnMethodById(c, name, descriptor); }, walk);
}

CvMethod* cvFindSuperMethod(const CvClass& start, CvSymbolId name, CvSymbolId descriptor) {
    return cvFindMethodByIdInChain(start, name, descriptor);
}

CvField* cvFindFieldByName(const CvClass& cls, const char* name) {
    uint32_t hash;
    if (!cvUtf8HashCStr(name, hash))
        return nullptr;
    CvField* fields = cls.fields.get();
    for (uint32_t i = 0; i < cls.fieldCount; i++) {
        CvSymbolId symbol = cls.cpEntry(fields[i].nameIndex);
        if (cvSymbolHash(symbol) == hash && SameRun(cvSymbolText(symbol), name))
            return &fields[i];
    }
    return nullptr;
}

CvField* cvFindFieldByBytes(const CvClass& cls, std::string_view name,
                            std::string_view descriptor) {
    TextKey key = KeyOf(name, descriptor);
    if (!key.valid)
        return nullptr;
    CvField* fields = cls.fields.get();
    for (uint32_t i = 0; i < cls.fieldCount; i++) {
        if (MatchesText(cls, fields[i].nameIndex, fields[i].descriptorIndex, key))
            return &fields[i];
    }
    return nullptr;
}

CvField* cvFindFieldByIdInChain(const CvClass& cls, CvSymbolId name, CvSymbolId descriptor,
                                bool followSuperclasses) {
    for (const CvClass* c = &cls; c; c = followSuperclasses ? cvSuperclassOf(*c) : nullptr) {
        if (CvField* field = OwnFieldById(*c, name, descriptor))
            return field;
    }
    return nullptr;
}

CvField* cvFindFieldById(const CvClass& cls, CvSymbolId name, CvSymbolId descriptor,
                         bool isStatic) {
    InterfaceWalk walk;
    return FieldById(cls, name, descriptor, isStatic, walk);
}

int cvCpUtf8Compare(const CvClass& cls, uint16_t index, const char* text) {
    const char* stored = cvSymbolText(cls.cpEntry(index));
    return std::strcmp(stored ? stored : "", text);
}

const char* cvSkipDescriptorType(const char* descriptor) {
    while (*descriptor == '[')
        descriptor++;
    if (*descriptor == 'L') {
        const char* end = std::strchr(descriptor, ';');
        return end ? end + 1 : descriptor + std::strlen(descriptor);
    }
    return *descriptor ? descriptor + 1 : descriptor;
}
