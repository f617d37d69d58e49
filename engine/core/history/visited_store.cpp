#include "core/history/visited_store.h"

#include <optional>

namespace {

// A saved record, all little-endian: the lengths of URL and title, their bytes, the charset, the
// day and the milliseconds of the visit, and a word that is 1 for a top frame.
constexpr size_t kRecordOverhead = 6 * sizeof(uint32_t);

struct SavedRecord {
    std::string_view url;
    TVisit visit;
    TDate date;
};

size_t SavedSize(const TVisitedEntry& entry) {
    return kRecordOverhead + entry.url->text().size() + TStrHandle_View(entry.title).size();
}

void WriteRecord(ByteWriter& out, const TVisitedEntry& entry) {
    const std::string_view url = entry.url->text();
    const std::string_view title = TStrHandle_View(entry.title);
    out.u32le(url.size());
    out.u32le(title.size());
    out.text(url);
    out.text(title);
    out.u32le(static_cast<int32_t>(entry.charset));
    out.u32le(entry.lastVisit.day);
    out.u32le(entry.lastVisit.ms);
    out.u32le(entry.inTopFrame);
}

std::optional<SavedRecord> ReadRecord(ByteReader& in) {
    const uint32_t urlLength = in.u32le();
    const uint32_t titleLength = in.u32le();
    SavedRecord record;
    record.url = in.text(urlLength);
    record.visit.title = in.text(titleLength);
    record.visit.charset = static_cast<Charset>(in.i32le());
    record.date.day = in.i32le();
    record.date.ms = in.i32le();
    record.visit.inTopFrame = in.u32le() != 0;
    return in.ok() ? std::optional{record} : std::nullopt;
}

TVisitedEntry* NewEntry(TVisitedStore& store, TAtom* url) {
    TVisitedEntry* entry = TList_InsertAfter(store.entries, nullptr);
    if (!entry)
        return nullptr;
    if (!store.index.set(url, entry)) {
        TList_Remove(store.entries, entry);
        return nullptr;
    }
    entry->url.reset(TAtom_Retain(url));
    return entry;
}

}  // namespace

void TVisitedStore_Init(TVisitedStore& store, const TVisitedLimits& limits) {
    store.limits = &limits;
}

void TVisitedStore_Clear(TVisitedStore& store) {
    store.index.clear();
    TList_Clear(store.entries);
}

TVisitedEntry* TVisitedStore_Find(TVisitedStore& store, const TAtom* url) {
    TVisitedStore_ExpireOld(store);
    TVisitedEntry** found = store.index.find(url);
    return found ? *found : nullptr;
}

void TVisitedStore_Add(TVisitedStore& store, TAtom* url, const TVisit& visit, TDate date,
                       bool insert) {
    if (store.limits->maxEntries <= 0)
        return;
    ScopedStr title{TStrHandle_FromBytes(visit.title)};
    if (!title)
        return;

    TVisitedEntry* entry = TVisitedStore_Find(store, url);
    if (!entry) {
        if (!insert || !(entry = NewEntry(store, url)))
            return;
        entry->inTopFrame = visit.inTopFrame;
    } else if (insert) {
        TList_MoveAfter(store.entries, nullptr, entry);
    }
    entry->title = std::move(title);
    entry->charset = visit.charset;
    entry->lastVisit = date;
    TVisitedStore_TrimToMax(store);
}

void TVisitedStore_AddNow(TVisitedStore& store, TAtom* url, const TVisit& visit, bool insert) {
    TVisitedStore_Add(store, url, visit, TDate_Now(), insert);
}

void TVisitedStore_Remove(TVisitedStore& store, TVisitedEntry& entry) {
    store.index.remove(entry.url.get());
    TList_Remove(store.entries, &entry);
}

void TVisitedStore_RemoveAt(TVisitedStore& store, int index) {
    if (TVisitedEntry* entry = TList_At(store.entries, index))
        TVisitedStore_Remove(store, *entry);
}

bool TVisitedEntry_IsExpired(const TVisitedStore& store, TDate date) {
    const int maxAge = store.limits->maxAgeDays;
    if (maxAge <= 0)
        return maxAge == 0;
    return TDate_ToMillis(TDate_Now()) - TDate_ToMillis(date) >= int64_t{maxAge} * kMillisPerDay;
}

void TVisitedStore_ExpireOld(TVisitedStore& store) {
    TVisitedEntry* oldest = nullptr;
    while ((oldest = TList_Last(store.entries)) &&
           TVisitedEntry_IsExpired(store, oldest->lastVisit))
        TVisitedStore_Remove(store, *oldest);
}

void TVisitedStore_TrimToMax(TVisitedStore& store) {
    while (!store.entries.empty() && store.entries.count > store.limits->maxEntries)
        TVisitedStore_Remove(store, *TList_Last(store.entries));
}

size_t TVisitedStore_Save(TVisitedStore& store, MutableBytes buffer) {
    TVisitedStore_ExpireOld(store);
    const bool measuring = buffer.data() == nullptr;
    ByteWriter out = measuring ? ByteWriter{} : ByteWriter{buffer};
    for (auto* entry = TList_Last(store.entries); entry; entry = TList_Prev(store.entries, entry)) {
        if (!measuring && SavedSize(*entry) > buffer.size() - out.size())
            break;
        WriteRecord(out, *entry);
    }
    return out.size();
}

size_t TVisitedStore_Load(TVisitedStore& store, Bytes saved) {
    TVisitedStore_Clear(store);
    ByteReader in{saved};
    size_t good = 0;
    while (const std::optional<SavedRecord> record = ReadRecord(in)) {
        const ScopedAtom url{TAtom_Intern(record->url)};
        if (!url)
            break;
        if (!TVisitedEntry_IsExpired(store, record->date))
            TVisitedStore_Add(store, url.get(), record->visit, record->date);
        good = in.position();
    }
    return good;
}
