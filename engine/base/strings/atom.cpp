#include "base/strings/atom.h"

#include "base/containers/hash.h"
#include "base/strings/str.h"

namespace {

struct HashedText {
    uint32_t hash;
    std::string_view text;
};

struct AtomTraits {
    static TAtom*& Link(TAtom& atom) { return atom.next; }
    static HashedText KeyOf(const TAtom& atom) { return {atom.hash, atom.text()}; }
    static uint32_t Hash(const HashedText& key) { return key.hash; }
    static bool Equal(const HashedText& a, const HashedText& b) {
        return a.hash == b.hash && a.text == b.text;
    }
};

using TAtomTable = THash<TAtom, AtomTraits>;
TAtomTable atoms;

}  // namespace

TAtom* TAtom_Intern(std::string_view text) {
    if (text.size() >= kMaxBlockSize)
        return nullptr;
    const HashedText key{TStr_Hash(text), text};
    if (TAtom* atom = THash_Find(atoms, key))
        return TAtom_Retain(atom);

    void* block = TMem_Alloc(sizeof(TAtom) + text.size() + 1);
    if (!block)
        return nullptr;
    auto* atom = new (block) TAtom{nullptr, key.hash, static_cast<uint32_t>(text.size()), 1};
    char* storage = reinterpret_cast<char*>(atom + 1);
    storage[text.copy(storage, text.size())] = '\0';
    THash_LinkAt(atoms, *atom);
    return atom;
}

TAtom* TAtom_FromStrHandle(TStrHandle string) {
    return TAtom_Intern(TStrHandle_View(string));
}

TAtom* TAtom_Find(std::string_view text) {
    return THash_Find(atoms, HashedText{TStr_Hash(text), text});
}

int32_t TAtom_AdjustRef(TAtom* atom, int32_t delta) {
    const int32_t count = atom->refCount += delta;
    if (count <= 0) {
        THash_Remove(atoms, *atom);
        TMem_Free(atom);
        if (atoms.count == 0)
            THash_Destroy(atoms);
    }
    return count;
}

bool TAtom_EqualsBytes(const TAtom* atom, std::string_view bytes) {
    return TAtom_View(atom) == bytes;
}

bool TAtom_EqualsBytesNoCase(const TAtom* atom, std::string_view bytes) {
    return TStr_EqualsNoCase(TAtom_View(atom), bytes);
}

bool TAtom_IsBlank(const TAtom* atom) {
    return TStr_IsBlank(TAtom_View(atom));
}

size_t TAtom_Count() {
    return atoms.count;
}
