/*
 * Adds entries that either point to the caller's bytes or own a copy of them, and wipes such
 * copies when they go.
 */
#include "security/cert/cert_store.h"

#include "security/crypto/secrets.h"

namespace {

bool TakeCopies(TStoredCert& stored) {
    const TCertDescriptor original = stored.descriptor;
    if (!stored.name.append(original.displayName) ||
        !stored.objects.reserve(original.der.size() + original.privateKey.size()) ||
        !stored.objects.append(original.der) || !stored.objects.append(original.privateKey))
        return false;
    const Bytes copy = stored.objects.bytes();
    // A part keeps its offset from the start of the DER, which opens the copy: an issuer at byte
    // 40 is found at byte 40 again.
    const auto inCopy = [&](Bytes part) {
        return part.empty() ? Bytes{}
                            : copy.subspan(part.data() - original.der.data(), part.size());
    };
    stored.descriptor = {stored.name.text(), inCopy(original.issuer), inCopy(original.subject),
                         inCopy(original.der), copy.last(original.privateKey.size())};
    return true;
}

}  // namespace

CertDbResult TCertStore_AddEntry(TCertStore& store, const TCertDescriptor& descriptor,
                                 TStoredCert*& stored) {
    stored = nullptr;
    if (store.entries.count >= store.maxEntries)
        return CertDbResult::StoreFull;
    if (TStoredCert entry{descriptor}; !store.copies || TakeCopies(entry))
        stored = TList_InsertAfter(store.entries, nullptr, std::move(entry));
    return stored ? CertDbResult::Ok : CertDbResult::OutOfMemory;
}

void TCertStore_RemoveEntry(TCertStore& store, TStoredCert* stored) {
    // The copy may hold a private key, so it is cleared while the memory is still owned. A store
    // of references has nothing here.
    TCrypto_WipeBytes(stored->objects.data(), stored->objects.size());
    TList_Remove(store.entries, stored);
}
