// Where the certificate database keeps the bytes of its entries.
#pragma once

#include "base/containers/list.h"
#include "base/containers/vector.h"

/// A certificate or a revocation list as it is stored. The names point into `der`.
struct TCertDescriptor {
    std::string_view displayName;
    Bytes issuer;
    Bytes subject;  ///< Empty for a revocation list.
    Bytes der;
    Bytes privateKey;
};

struct TStoredCert {
    TCertDescriptor descriptor;
    TByteBuffer name;     ///< These two are used only by a store that copies.
    TByteBuffer objects;  ///< The DER, then the private key.
};

struct TCertStore {
    bool copies;  ///< Otherwise the bytes stay where they are, and must outlive the store.
    int32_t maxEntries;
    TList<TStoredCert> entries;
};

enum class CertStoreId : uint8_t { References = 0, Copies = 1 };
inline constexpr int32_t kReferenceStoreSize = 16;
inline constexpr int32_t kCopyStoreSize = 32;

enum class CertDbResult {
    Ok = 0,
    OutOfMemory = -104,
    InUse = -105,
    StoreFull = -110,
    AlreadyPresent = -113,
    NotLocked = -114,
    Unreadable = -115,
};

[[nodiscard]] CertDbResult TCertStore_AddEntry(TCertStore& store, const TCertDescriptor& descriptor,
                                               TStoredCert*& stored);
void TCertStore_RemoveEntry(TCertStore& store, TStoredCert* stored);
