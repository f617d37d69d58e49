// The pages that were shown: for the look of links, and for the host's History page.
#pragma once

#include <cstdint>
#include <string_view>

#include "base/charset/charset.h"
#include "base/containers/hash_map.h"
#include "base/containers/list.h"
#include "base/dates/date.h"
#include "base/strings/atom.h"
#include "base/strings/bytes.h"

struct TVisitedLimits {
    int maxEntries = 100;
    int maxAgeDays = -1;  ///< negative: entries never expire
};

/// What is known of a visit besides its URL.
struct TVisit {
    std::string_view title = {};
    Charset charset = Charset::Unknown;
    bool inTopFrame = false;
};

struct TVisitedEntry {
    ScopedAtom url;
    ScopedStr title;  ///< never null
    Charset charset = Charset::Unknown;
    TDate lastVisit;
    bool inTopFrame = false;
};

struct TVisitedStore {
    const TVisitedLimits* limits = nullptr;
    TList<TVisitedEntry> entries;  ///< the most recent first
    THashMap<const TAtom*, TVisitedEntry*> index;
};

void TVisitedStore_Init(TVisitedStore& store, const TVisitedLimits& limits);
void TVisitedStore_Clear(TVisitedStore& store);

/// Expires old entries first.
TVisitedEntry* TVisitedStore_Find(TVisitedStore& store, const TAtom* url);
/// Refreshes the URL's entry. With `insert` it also moves to the front, or is made if missing.
/// When memory runs out the store stays as it was.
void TVisitedStore_Add(TVisitedStore& store, TAtom* url, const TVisit& visit, TDate date,
                       bool insert = true);
void TVisitedStore_AddNow(TVisitedStore& store, TAtom* url, const TVisit& visit,
                          bool insert = true);
void TVisitedStore_Remove(TVisitedStore& store, TVisitedEntry& entry);
void TVisitedStore_RemoveAt(TVisitedStore& store, int index);

bool TVisitedEntry_IsExpired(const TVisitedStore& store, TDate date);
void TVisitedStore_ExpireOld(TVisitedStore& store);
void TVisitedStore_TrimToMax(TVisitedStore& store);

/// Writes as many whole records as fit, oldest first, and answers their size. A buffer without
/// data only measures.
size_t TVisitedStore_Save(TVisitedStore& store, MutableBytes buffer);
/// Replaces the entries by those of a saved store, up to its first damaged record. Answers how
/// many bytes were good.
size_t TVisitedStore_Load(TVisitedStore& store, Bytes saved);
