// The certificates that the engine knows of its own accord: trusted roots, other authorities, the
// user's certificates with their keys, and revocation lists.
#pragma once

#include "base/flags.h"
#include "security/cert/cert_store.h"
#include "security/cert/certificate.h"

struct TCertList;
struct TCertListSet;

enum class CertCategory : uint8_t { Root, Authority, Other, User, RevocationList };

enum class CertUsage : uint8_t {
    ServerChains = 0x1,
    OtherChains = 0x2,
    SignsRevocationLists = 0x4,
    HasPrivateKey = 0x8,
};
DECLARE_FLAGS(CertUsage);

struct TCertDbEntry {
    CertCategory category;
    Flags<CertUsage> usage;
    CertStoreId store;
    TStoredCert* stored;
    uint64_t serial;                 ///< Tells the order of insertion.
    TCertDbEntry* issuer = nullptr;  ///< Null for a root, and while the issuer is not held.
    int32_t uses = 0;  ///< The chains that hold it. In use, it cannot be removed or replaced.

    const TCertDescriptor& descriptor() const { return stored->descriptor; }
};

/// The lock only orders work that is spread over several ticks; nobody waits for it.
struct TCertDb {
    TCertStore stores[2] = {{false, kReferenceStoreSize}, {true, kCopyStoreSize}};
    TList<TCertDbEntry> entries;  ///< The one found last comes first.
    uint64_t insertions = 0;
    int32_t lockHolders = 0;
    bool lockedForWriting = false;
};

enum class CertDbAccess { Read, Write };
[[nodiscard]] bool TCertDb_Lock(TCertDb& db, CertDbAccess access);
void TCertDb_Unlock(TCertDb& db);

/// What an entry must equal. A field left empty matches anything.
struct TCertCriterion {
    std::string_view displayName;
    Bytes issuer;
    Bytes subject;
    Bytes der;
};

/// The first match, looking through the categories in the order given.
TCertDbEntry* TCertDb_Search(TCertDb& db, std::initializer_list<CertCategory> categories,
                             const TCertCriterion& criterion);

/// A certificate or a revocation list, and how it is to be filed.
struct TCertDbRecord {
    CertStoreId store;
    CertCategory category;
    Flags<CertUsage> usage;
    std::string_view displayName;
    Bytes der;
    Bytes privateKey;
};

/// Needs the write lock. A certificate with the same issuer and subject, or a revocation list of
/// the same issuer, gives `AlreadyPresent` and that entry, whose object `replace` exchanges.
[[nodiscard]] CertDbResult TCertDb_Insert(TCertDb& db, const TCertDbRecord& record, bool replace,
                                          TCertDbEntry*& entry);
/// Needs the write lock. A list of entries that names it must not be read afterwards.
[[nodiscard]] CertDbResult TCertDb_Remove(TCertDb& db, TCertDbEntry* entry);

// These three make something that the caller destroys; null when out of memory.

/// The entries of the categories, in the order of their insertion.
[[nodiscard]] TCertList* TCertDb_GetList(TCertDb& db,
                                         std::initializer_list<CertCategory> categories);
/// The entry and its issuers. Also null when one of them lacks the usage.
[[nodiscard]] TCertList* TCertDb_BuildChainList(TCertDb& db, TCertDbEntry& entry, CertUsage wanted);
/// A chain for each of the user's certificates.
[[nodiscard]] TCertListSet* TCertDb_GetUserCertificates(TCertDb& db);
