/*
 * Builds, copies, saves and reads lists whose elements hold either their own DER or a pointer to a
 * database entry. Adding to a database chain marks the entry as in use and destroying the list
 * undoes that, so such lists must end through `TCertList_Destroy`. Saving turns both sorts of
 * element into plain DER, and reading back yields copies only.
 */
#include "security/cert/cert_list.h"

namespace {

/// A saved flag word says that the element owns its bytes, and carries a mark to be known by.
constexpr uint32_t kOwnsCopyFlag = 0x100;
constexpr uint32_t kSavedMark = 0xF0F00000;

// Serves for both measuring and writing, so that the two agree. Certificates of 300 and 500 bytes
// take 4 + 2 * 4 + 800 = 812 bytes.
void WriteSaved(ByteWriter& out, const TCertList& list) {
    out.u32le(list.elements.size());
    for (size_t i = 0; i < list.elements.size(); ++i)
        out.u32le(kSavedMark | kOwnsCopyFlag);
    for (const TCertListElement& element : list.elements)
        out.bytes(element.der());
}

// Lists of other kinds may name an entry without keeping it from being removed.
void AddUses(const TCertList& list, TCertDbEntry* entry, int32_t delta) {
    if (entry && list.kind == CertListKind::DatabaseChain)
        entry->uses += delta;
}

}  // namespace

TCertList* TCertList_Create(CertListKind kind) {
    return TMem_New<TCertList>(kind);
}

TCertList* TCertList_Clone(const TCertList& list) {
    ScopedCertList clone{TMem_New<TCertList>(list.kind, list.db)};
    for (const TCertListElement& element : list.elements) {
        // Adding counts the clone's own uses, and a failure gives them back as the scoped clone is
        // destroyed.
        if (!clone || !(element.entry ? TCertList_AddEntry(*clone, *element.entry)
                                      : TCertList_AddDer(*clone, element.der())))
            return nullptr;
        clone->elements.back().result = element.result;
    }
    return clone.release();
}

void TCertList_Destroy(TCertList* list) {
    if (!list)
        return;
    for (const TCertListElement& element : list->elements)
        AddUses(*list, element.entry, -1);
    TMem_Delete(list);
}

bool TCertList_AddDer(TCertList& list, Bytes der) {
    TCertListElement element;
    return element.copy.append(der) && list.elements.push(std::move(element));
}

bool TCertList_AddEntry(TCertList& list, TCertDbEntry& entry) {
    if (!list.elements.push({.entry = &entry}))
        return false;
    // Counted after the push, so that a failed one leaves no use behind.
    AddUses(list, &entry, 1);
    return true;
}

std::optional<size_t> TCertList_FindDbId(const TCertList& list, const TCertDbEntry* entry) {
    for (size_t index = 0; index < list.elements.size(); ++index) {
        if (list.elements[index].entry == entry)
            return index;
    }
    return std::nullopt;
}

std::optional<TCertificate> TCertList_GetCertificate(const TCertList& list, size_t index) {
    return TCertificate_Parse(index < list.elements.size() ? list.elements[index].der() : Bytes{});
}

size_t TCertList_GetSerializedSize(const TCertList* list) {
    ByteWriter counter;
    if (list)
        WriteSaved(counter, *list);
    return counter.size();
}

bool TCertList_Serialize(const TCertList& list, TByteBuffer& saved) {
    const size_t size = TCertList_GetSerializedSize(&list);
    if (!saved.resize(saved.size() + size))
        return false;
    // Taken after the resize, which may move the buffer; what was saved there before stays in
    // front.
    ByteWriter out{saved.span().last(size)};
    WriteSaved(out, list);
    return true;
}

bool TCertList_Deserialize(TCertList& list, Bytes saved) {
    ByteReader reader{saved};
    const size_t count = std::max(reader.i32le(), 0);
    // The flag words and the certificates are read side by side: with a count of 2, `flags` covers
    // the next 8 bytes and `reader` goes on at the first certificate.
    for (ByteReader flags{reader.bytes(count * sizeof(uint32_t))}; !flags.atEnd();) {
        const Bytes der = TDer_ParseAny(reader).whole;
        // What was added before a damaged certificate stays in the list.
        if ((flags.u32le() & kSavedMark) == 0 || !TCertificate_Parse(der) ||
            !TCertList_AddDer(list, der))
            return false;
    }
    return reader.ok();
}

TCertListSet* TCertListSet_Clone(const TCertListSet& set) {
    ScopedCertListSet clone{TMem_New<TCertListSet>()};
    for (const TCertListSet::Element& element : set.elements) {
        ScopedCertList list{TCertList_Clone(*element.list)};
        if (!clone || !list ||
            !clone->elements.push({std::move(list), element.offered, element.result}))
            return nullptr;
    }
    return clone.release();
}

void TCertListSet_Destroy(TCertListSet* set) {
    TMem_Delete(set);
}

std::optional<size_t> TCertListSet_FirstOffered(const TCertListSet& set) {
    for (size_t index = 0; index < set.elements.size(); ++index) {
        if (set.elements[index].offered)
            return index;
    }
    return std::nullopt;
}

CertDbResult TCertList_AddBuiltinRoot(TCertList& roots, const TCertDbRecord& record, bool replace) {
    // Room comes first, so that a lack of it is noticed before the database changes.
    if (!roots.elements.reserve(roots.elements.size() + 1))
        return CertDbResult::OutOfMemory;
    TCertDbEntry* entry = nullptr;
    const CertDbResult result = TCertDb_Insert(*roots.db, record, replace, entry);
    if (result != CertDbResult::Ok && !(result == CertDbResult::AlreadyPresent && replace))
        return result;
    // A replaced entry keeps its address and may be listed already.
    const bool listed = TCertList_FindDbId(roots, entry) || TCertList_AddEntry(roots, *entry);
    return listed ? CertDbResult::Ok : CertDbResult::OutOfMemory;
}
