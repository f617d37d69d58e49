/*
 * Files certificates and revocation lists as entries, each with its place in a store and a link to
 * its issuer. A record is parsed into a descriptor, compared with what is held, put in its store
 * and then linked both ways: to its own issuer, and from entries that were waiting for it.
 * Insertion and removal need the write lock taken beforehand. Searches reorder the entry list as
 * they go, while chains follow the issuer links and count as uses that block removal and
 * replacement.
 */
#include "security/cert/cert_db.h"

#include <algorithm>

#include "security/cert/cert_list.h"

namespace {

TCertStore& StoreOf(TCertDb& db, CertStoreId id) {
    return db.stores[static_cast<size_t>(id)];
}

bool Matches(const TCertDescriptor& descriptor, const TCertCriterion& criterion) {
    const auto fits = [](Bytes wanted, Bytes held) {
        return wanted.empty() || AsText(wanted) == AsText(held);
    };
    return fits(AsBytes(criterion.displayName), AsBytes(descriptor.displayName)) &&
           fits(criterion.issuer, descriptor.issuer) &&
           fits(criterion.subject, descriptor.subject) && fits(criterion.der, descriptor.der);
}

std::optional<TCertDescriptor> Describe(const TCertDbRecord& record) {
    if (record.category == CertCategory::RevocationList) {
        const std::optional<TCrl> crl = TCrl_Load(record.der);
        if (!crl)
            return std::nullopt;
        return TCertDescriptor{record.displayName, crl->issuer, {}, crl->der};
    }
    const std::optional<TCertificate> certificate = TCertificate_Parse(record.der);
    // A key is taken only from a record whose usage announces one, and if not empty it must parse
    // too.
    const Bytes key = record.usage.has(CertUsage::HasPrivateKey) ? record.privateKey : Bytes{};
    if (!certificate || (!key.empty() && !TRsaKey_ParsePrivate(key)))
        return std::nullopt;
    return TCertDescriptor{record.displayName, certificate->issuer, certificate->subject,
                           certificate->der, key};
}

// The descriptor of a revocation list has no subject, so that field matches anything and the
// issuer decides. For a certificate all four categories count: one held as an authority is a
// duplicate of the same names filed as a root.
TCertDbEntry* FindDuplicate(TCertDb& db, CertCategory category, const TCertDescriptor& descriptor) {
    const TCertCriterion same{.issuer = descriptor.issuer, .subject = descriptor.subject};
    if (category == CertCategory::RevocationList)
        return TCertDb_Search(db, {category}, same);
    return TCertDb_Search(
        db, {CertCategory::Root, CertCategory::Authority, CertCategory::Other, CertCategory::User},
        same);
}

// The new object is stored before the old one goes, so that a failure changes nothing.
CertDbResult Replace(TCertDb& db, TCertDbEntry& entry, const TCertDbRecord& record,
                     const TCertDescriptor& descriptor) {
    if (entry.uses > 0)
        return CertDbResult::InUse;
    TCertStore& store = StoreOf(db, record.store);
    // The old object still takes a place while the new one is added. In a full store of 16 the
    // limit is 17 for that moment, and the removal below brings the count back to 16.
    const int32_t roomAboutToBeFreed = record.store == entry.store ? 1 : 0;
    TStoredCert* stored = nullptr;
    store.maxEntries += roomAboutToBeFreed;
    const CertDbResult result = TCertStore_AddEntry(store, descriptor, stored);
    store.maxEntries -= roomAboutToBeFreed;
    if (result != CertDbResult::Ok)
        return result;

    // The entry itself stays where it is, so issuer links and lists that point to it remain good;
    // its issuer and subject are the same as before.
    TCertStore_RemoveEntry(StoreOf(db, entry.store), entry.stored);
    entry.store = record.store;
    entry.stored = stored;
    entry.usage = record.usage;
    return CertDbResult::AlreadyPresent;
}

/// Entries that came before their issuer now hang under it.
void AdoptDependants(TCertDb& db, TCertDbEntry& issuer) {
    for (TCertDbEntry& entry : db.entries) {
        if (!entry.issuer && entry.category != CertCategory::Root && &entry != &issuer &&
            AsText(entry.descriptor().issuer) == AsText(issuer.descriptor().subject))
            entry.issuer = &issuer;
    }
}

ScopedCertList NewList(TCertDb& db, CertListKind kind) {
    return ScopedCertList{TMem_New<TCertList>(kind, &db)};
}

}  // namespace

bool TCertDb_Lock(TCertDb& db, CertDbAccess access) {
    // Readers share the lock, a writer needs it alone: after two read locks, a write lock is
    // refused until both are released.
    if (db.lockedForWriting || (access == CertDbAccess::Write && db.lockHolders > 0))
        return false;
    ++db.lockHolders;
    db.lockedForWriting = access == CertDbAccess::Write;
    return true;
}

void TCertDb_Unlock(TCertDb& db) {
    db.lockedForWriting = false;
    db.lockHolders = std::max(db.lockHolders - 1, 0);
}

TCertDbEntry* TCertDb_Search(TCertDb& db, std::initializer_list<CertCategory> categories,
                             const TCertCriterion& criterion) {
    for (CertCategory category : categories) {
        for (TCertDbEntry& entry : db.entries) {
            if (entry.category == category && Matches(entry.descriptor(), criterion)) {
                // The list may change under the loop because the search ends here.
                TList_MoveAfter(db.entries, nullptr, &entry);
                return &entry;
            }
        }
    }
    return nullptr;
}

CertDbResult TCertDb_Insert(TCertDb& db, const TCertDbRecord& record, bool replace,
                            TCertDbEntry*& entry) {
    entry = nullptr;
    if (!db.lockedForWriting)
        return CertDbResult::NotLocked;
    const std::optional<TCertDescriptor> descriptor = Describe(record);
    if (!descriptor)
        return CertDbResult::Unreadable;
    if ((entry = FindDuplicate(db, record.category, *descriptor)))
        return replace ? Replace(db, *entry, record, *descriptor) : CertDbResult::AlreadyPresent;

    // An insertion that fails below still uses up its serial; only the order of serials counts.
    TCertDbEntry fresh{record.category, record.usage, record.store, nullptr, db.insertions++};
    // Looked up before the entry joins the list, so it cannot become its own issuer. Roots are
    // tried before authorities.
    if (record.category != CertCategory::Root)
        fresh.issuer = TCertDb_Search(db, {CertCategory::Root, CertCategory::Authority},
                                      {.subject = descriptor->issuer});
    TCertStore& store = StoreOf(db, record.store);
    if (const CertDbResult result = TCertStore_AddEntry(store, *descriptor, fresh.stored);
        result != CertDbResult::Ok)
        return result;
    if (!(entry = TList_InsertAfter(db.entries, nullptr, fresh))) {
        TCertStore_RemoveEntry(store, fresh.stored);
        return CertDbResult::OutOfMemory;
    }
    AdoptDependants(db, *entry);
    return CertDbResult::Ok;
}

CertDbResult TCertDb_Remove(TCertDb& db, TCertDbEntry* entry) {
    if (!db.lockedForWriting)
        return CertDbResult::NotLocked;
    if (entry->uses > 0)
        return CertDbResult::InUse;
    // These links would otherwise point to a freed entry. Once cleared, they can be set again when
    // such an issuer is inserted later.
    for (TCertDbEntry& dependant : db.entries) {
        if (dependant.issuer == entry)
            dependant.issuer = nullptr;
    }
    TCertStore_RemoveEntry(StoreOf(db, entry->store), entry->stored);
    TList_Remove(db.entries, entry);
    return CertDbResult::Ok;
}

TCertList* TCertDb_GetList(TCertDb& db, std::initializer_list<CertCategory> categories) {
    ScopedCertList list = NewList(db, CertListKind::Entries);
    if (!list)
        return nullptr;
    for (TCertDbEntry& entry : db.entries) {
        if (std::count(categories.begin(), categories.end(), entry.category) > 0 &&
            !TCertList_AddEntry(*list, entry))
            return nullptr;
    }
    // Searches may have shuffled the entries, so the order of insertion comes back from the
    // serials.
    std::sort(list->elements.begin(), list->elements.end(),
              [](const auto& a, const auto& b) { return a.entry->serial < b.entry->serial; });
    return list.release();
}

TCertList* TCertDb_BuildChainList(TCertDb& db, TCertDbEntry& entry, CertUsage wanted) {
    ScopedCertList chain = NewList(db, CertListKind::DatabaseChain);
    // Two authorities may have signed each other.
    for (TCertDbEntry* link = &entry; chain && link && !TCertList_FindDbId(*chain, link);
         link = link->issuer) {
        // With A and B as each other's issuer, the chain from A is A, B and then ends. A refusal
        // here destroys the part built so far, which gives back its uses.
        if (!link->usage.has(wanted) || !TCertList_AddEntry(*chain, *link))
            return nullptr;
    }
    return chain.release();
}

TCertListSet* TCertDb_GetUserCertificates(TCertDb& db) {
    ScopedCertListSet set{TMem_New<TCertListSet>()};
    for (TCertDbEntry& entry : db.entries) {
        if (!set || entry.category != CertCategory::User)
            continue;
        // An entry whose chain is refused is left out, and the rest still go in.
        ScopedCertList chain{TCertDb_BuildChainList(db, entry, CertUsage::OtherChains)};
        if (chain && !set->elements.push({std::move(chain)}))
            return nullptr;
    }
    return set.release();
}
