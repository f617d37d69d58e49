#pragma once

#include "base/containers/vector.h"
#include "base/dates/date.h"
#include "net/certificates.h"
#include "net/mime_types.h"
#include "net/net_status.h"
#include "net/resource/resource_flags.h"
#include "net/resource/resource_key.h"

/// The plain facts about a cached response.
struct TCacheFacts {
    HttpMethod method = HttpMethod::Get;
    HttpStatus status = HttpStatus::Ok;
    TDate fetchedAt;
    int32_t headLength = 0;
    int32_t bodyLength = 0;
    int32_t expectedLength = kUnknownLength;
    int32_t certificatesSize = 0;
    MimeType contentType = MimeType::Undetected;
    TDate expires;
    ExpiryKind expiryKind = ExpiryKind::None;
    bool incomplete = true;
    bool freshThisRun = true;  ///< Stored or revalidated since the program started.
    bool noCache = false;      ///< Found only when stale copies are allowed.
    bool noStore = false;      ///< Never stored in either tier.
    bool viaProxy = false;

    bool operator==(const TCacheFacts&) const = default;
};

inline bool TCacheFacts_HasExpired(const TCacheFacts& facts, TDate now) {
    return facts.expiryKind == ExpiryKind::AtDate && facts.expires <= now;
}

inline bool TCacheFacts_IsStale(const TCacheFacts& facts) {
    return facts.noCache || TCacheFacts_HasExpired(facts, TDate_Now());
}

/// One cached response. It owns all that it holds.
struct TCacheEntry : TCacheFacts {
    ScopedAtom url;
    TByteBuffer requestBody;
    ScopedStr etag;
    ScopedStr lastModified;
    // In the disk tier these three are in the entry's file instead.
    ScopedStr head;
    ScopedHandle body;
    ScopedCertificates certificates;

    TResourceKey key() const { return {url.get(), method, requestBody.text()}; }
};
