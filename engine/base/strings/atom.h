// Interned strings: equal texts are one record, so atoms are compared by address.
#pragma once

#include <cstdint>
#include <string_view>

#include "base/strings/str_handle.h"

/// A reference-counted text, which follows the record in the same block and may hold any bytes.
struct TAtom {
    TAtom* next;
    uint32_t hash;
    uint32_t length;
    int32_t refCount;

    const char* c_str() const { return reinterpret_cast<const char*>(this + 1); }
    std::string_view text() const { return {c_str(), length}; }
};

/// The atom for the text with one more reference, or null when out of memory.
[[nodiscard]] TAtom* TAtom_Intern(std::string_view text);
[[nodiscard]] TAtom* TAtom_FromStrHandle(TStrHandle string);
/// The atom for the text if there is one, without a new reference.
TAtom* TAtom_Find(std::string_view text);

/// Answers the new count. At 0 the atom is freed.
int32_t TAtom_AdjustRef(TAtom* atom, int32_t delta);

/// These two ignore null.
inline TAtom* TAtom_Retain(TAtom* atom) {
    if (atom)
        ++atom->refCount;
    return atom;
}

inline void TAtom_Release(TAtom* atom) {
    // Only the last reference needs the table.
    if (atom && --atom->refCount <= 0)
        TAtom_AdjustRef(atom, 0);
}

/// Owns one reference.
using ScopedAtom = Scoped<TAtom, TAtom_Release>;

/// Makes `slot`, which owns a reference, hold `atom` instead. Either may be null.
inline void TAtom_Assign(TAtom*& slot, TAtom* atom) {
    TAtom_Release(std::exchange(slot, TAtom_Retain(atom)));
}

/// Empty for null.
inline std::string_view TAtom_View(const TAtom* atom) {
    return atom ? atom->text() : std::string_view{""};
}

inline std::string_view TAtom_View(const ScopedAtom& atom) {
    return TAtom_View(atom.get());
}

inline uint32_t TAtom_Hash(const TAtom* atom) {
    return atom->hash;
}

bool TAtom_EqualsBytes(const TAtom* atom, std::string_view bytes);
bool TAtom_EqualsBytesNoCase(const TAtom* atom, std::string_view bytes);
bool TAtom_IsBlank(const TAtom* atom);

/// How many atoms are alive.
size_t TAtom_Count();
