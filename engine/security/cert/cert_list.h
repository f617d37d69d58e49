// Certificates as the rest of the engine passes them around.
#pragma once

#include "security/cert/cert_db.h"
#include "security/cert/cert_problems.h"

enum class CertListKind : uint8_t {
    ServerChain = 1,    ///< Copies, as a server sent them: the leaf first.
    DatabaseChain = 2,  ///< Entries of the database, each in use: the leaf first.
    Entries = 3,        ///< Entries of the database.
};

struct TCertListElement {
    TByteBuffer copy;
    TCertDbEntry* entry = nullptr;  ///< In place of a copy.
    CertProblems result;            ///< Of the last verification.

    Bytes der() const { return entry ? entry->descriptor().der : copy.bytes(); }
};

struct TCertList {
    CertListKind kind;
    TCertDb* db = nullptr;
    TVector<TCertListElement> elements;
};

/// Null when out of memory, here and for clones.
[[nodiscard]] TCertList* TCertList_Create(CertListKind kind);
[[nodiscard]] TCertList* TCertList_Clone(const TCertList& list);
/// Null is ignored.
void TCertList_Destroy(TCertList* list);
using ScopedCertList = Scoped<TCertList, TCertList_Destroy>;

inline size_t TCertList_GetCount(const TCertList& list) {
    return list.elements.size();
}

[[nodiscard]] bool TCertList_AddDer(TCertList& list, Bytes der);
[[nodiscard]] bool TCertList_AddEntry(TCertList& list, TCertDbEntry& entry);
std::optional<size_t> TCertList_FindDbId(const TCertList& list, const TCertDbEntry* entry);

/// Nothing for an index beyond the end and for a certificate that cannot be read. The record points
/// into the list or its database, and lasts while they do not change.
std::optional<TCertificate> TCertList_GetCertificate(const TCertList& list, size_t index);

/// The saved form, in little-endian words: the count, a flag word for each, then the DER of each.
/// The size is 0 for a null list.
size_t TCertList_GetSerializedSize(const TCertList* list);
/// Appends to `saved`. False when out of memory.
[[nodiscard]] bool TCertList_Serialize(const TCertList& list, TByteBuffer& saved);
/// Appends to `list`. False at the first certificate that is damaged.
[[nodiscard]] bool TCertList_Deserialize(TCertList& list, Bytes saved);

/// The chains among which the user's certificate is chosen.
struct TCertListSet {
    struct Element {
        ScopedCertList list;
        bool offered = true;  ///< False when the server does not accept its authority.
        CertProblems result;
    };
    TVector<Element> elements;
};

[[nodiscard]] TCertListSet* TCertListSet_Clone(const TCertListSet& set);
/// Null is ignored.
void TCertListSet_Destroy(TCertListSet* set);
using ScopedCertListSet = Scoped<TCertListSet, TCertListSet_Destroy>;

std::optional<size_t> TCertListSet_FirstOffered(const TCertListSet& set);

/// Files a record in the database of `roots`, which is locked for writing, and lists it there.
/// With `replace`, one that is present already counts as success.
[[nodiscard]] CertDbResult TCertList_AddBuiltinRoot(TCertList& roots, const TCertDbRecord& record,
                                                    bool replace);
