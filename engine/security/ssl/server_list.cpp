/*
 * Remembers servers by host and port, with their certificates, accepted problems and whether their
 * session can be resumed. The list is kept with the latest used in front, which Add relies on to
 * choose what to drop.
 */
#include "security/ssl/server_list.h"

#include "base/port/system.h"

TSslServerRecord* TSslServerList_Find(TSslServerList& list, const TAtom* host, uint16_t port) {
    for (TSslServerRecord& record : list.records) {
        // Hosts are compared by atom pointer, not by text.
        if (record.host.get() == host && record.port == port) {
            TList_MoveAfter(list.records, nullptr, &record);
            return &record;
        }
    }
    return nullptr;
}

TSslServerRecord* TSslServerList_Add(TSslServerList& list, TAtom* host, uint16_t port) {
    if (list.records.count >= list.maxRecords) {
        // Searches from the back for the longest unused record that nobody holds. If all are in
        // use, nothing is added and the result is null.
        TSslServerRecord* oldest = TList_Last(list.records);
        while (oldest && oldest->useCount > 0)
            oldest = TList_Prev(list.records, oldest);
        if (!oldest)
            return nullptr;
        TList_Remove(list.records, oldest);
    }
    return TList_InsertAfter(list.records, nullptr, {ScopedAtom{TAtom_Retain(host)}, port});
}

void TSslServerList_Remove(TSslServerList& list, TSslServerRecord* record) {
    TList_Remove(list.records, record);
}

void TSslServerList_Clear(TSslServerList& list) {
    for (TSslServerRecord& record : list.records) {
        // Records still in use stay in the list but can no longer be resumed.
        TSslServerRecord_SetResumable(record, false);
        if (record.useCount == 0)
            TSslServerList_Remove(list, &record);
    }
}

void TSslServerList_Term(TSslServerList& list) {
    TList_Clear(list.records);
}

bool TSslServerList_IsResumable(const TSslServerList& list, TSslServerRecord& record) {
    // Expiry is written back, so an expired record stays so until SetResumable restarts its time.
    record.resumable = record.resumable && TPlat_MillisSince(record.storedTime) <= list.lifetime;
    return record.resumable;
}

// Acceptance is tied to the exact bytes of the first certificate; a renewed one starts with no
// accepted problems.
CertProblems TSslServerRecord_GetAcceptedProblems(const TSslServerRecord& record, Bytes leaf) {
    const bool same = record.chain && !record.chain->elements.empty() &&
                      AsText(record.chain->elements.front().der()) == AsText(leaf);
    return same ? record.acceptedProblems : CertProblems{};
}

void TSslServerRecord_SetResumable(TSslServerRecord& record, bool on) {
    record.resumable = on;
    if (on)
        record.storedTime = TPlat_GetTickCount();
}

int32_t TSslServerRecord_AddUse(TSslServerRecord& record, int32_t delta) {
    return record.useCount += delta;
}

TCertList* TSslServerRecord_CloneCertificates(const TSslServerRecord& record) {
    return record.chain ? TCertList_Clone(*record.chain) : nullptr;
}
