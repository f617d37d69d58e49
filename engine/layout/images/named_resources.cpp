/*
 * Keeps resources that are found by name instead of being fetched, either as a copy of given bytes
 * or as a share in a resource that exists already. Bytes become a resource only when a record is
 * first resolved, and TNamedResList_LoadImage turns that into an image entry. A record owns its
 * name, its data and one reference to its resource, and FreeRecord gives up all three. Records are
 * replaced in place and not removed singly, so an index stays good until the list is destroyed.
 */
#include "layout/images/named_resources.h"

#include <utility>

#include "layout/images/doc_images.h"
#include "layout/images/image_document_calls.h"
#include "layout/images/image_entry.h"
#include "net/resource/resource_handle.h"
#include "net/resource/resource_manager.h"

namespace {

// The resource borrows the bytes, so it goes first.
void FreeRecord(TNamedResource& record) {
    if (record.resource)
        TResource_AddRef(*record.resource, -1);
    TMem_DisposeHandle(record.data);
    TAtom_Release(record.name);
    record = {};
}

// Callers hand in the result of TNamedResList_Find unchecked and rely on null for a miss. The
// pointer leads into the list, so use it before the list changes.
TNamedResource* RecordAt(TNamedResList& list, int index) {
    return index >= 0 && static_cast<size_t>(index) < list.records.size() ? &list.records[index]
                                                                          : nullptr;
}

// Makes the resource once and keeps it in the record. After a failure the record has none, so a
// later call tries again.
bool MakeResource(TNamedResource& record, TResourceManager& manager) {
    if (record.resource)
        return true;
    const ScopedAtom url{record.name ? TAtom_Retain(record.name) : TAtom_Intern("")};
    if (url)
        record.resource = TResourceManager_CreateBorrowed(manager, url.get(), record.contentType,
                                                          record.data, record.length);
    return record.resource;
}

TImageEntry* FindEntryOf(TDocImages& images, const TResource* resource) {
    for (TDocResourceEntry* entry : images.entries()) {
        if (entry->kind == DocResourceKind::Image && entry->handle &&
            entry->handle->resource == resource)
            return static_cast<TImageEntry*>(entry);
    }
    return nullptr;
}

}  // namespace

TNamedResList::~TNamedResList() {
    TNamedResList_Destroy(*this);
}

void TNamedResList_Destroy(TNamedResList& list) {
    // The window lets go of the list before the records are freed. The pointer is cleared because
    // the destructor runs this again after an explicit call.
    if (TWindow* window = std::exchange(list.window, nullptr))
        TImages_DocumentCalls().detachSource(*window);
    for (TNamedResource& record : list.records)
        FreeRecord(record);
    list.records.reset();
    list.documentSlots.reset();
    list.ownerName.reset();
}

int TNamedResList_AddBytes(TNamedResList& list, std::string_view name, MimeType type,
                           std::string_view bytes, Flags<NamedResourceFlag> flags) {
    TNamedResource record{.flags = flags,
                          .name = name.empty() ? nullptr : TAtom_Intern(name),
                          .contentType = type,
                          .data = TStrHandle_FromBytes(bytes),
                          .length = static_cast<int32_t>(bytes.size())};
    // An unnamed record is allowed, so a null name is a failure only if a name was given.
    // FreeRecord then releases whichever half was made.
    if (record.data && (record.name || name.empty()))
        return TNamedResList_Put(list, record);
    FreeRecord(record);
    return kNoNamedResource;
}

int TNamedResList_AddResource(TNamedResList& list, const TResourceHandle& handle) {
    TResource& resource = *handle.resource;
    // This reference belongs to the record, and TNamedResList_Put gives it back if the record
    // cannot be stored.
    TResource_AddRef(resource, 1);
    return TNamedResList_Put(
        list, {.flags = {},
               .name = TAtom_Retain(resource.originalUrl ? resource.originalUrl : resource.url),
               .contentType = resource.body.contentType,
               .length = resource.body.received,
               .resource = &resource});
}

// Takes over what the record owns, also on failure. A known name keeps its index, so document
// slots that refer to it now lead to the new record. Unnamed records are not looked up and are
// appended each time.
int TNamedResList_Put(TNamedResList& list, TNamedResource record) {
    const int index = TNamedResList_Find(list, TAtom_View(record.name));
    if (TNamedResource* old = RecordAt(list, index)) {
        FreeRecord(*old);
        *old = record;
        return index;
    }
    if (list.records.push(record))
        return static_cast<int>(list.records.size()) - 1;
    FreeRecord(record);
    return kNoNamedResource;
}

bool TNamedResList_AddDocSlot(TNamedResList& list, int index, int value) {
    TNamedResource* record = RecordAt(list, index);
    // The push comes last in the test, so a record that does not qualify takes no slot. An index
    // can be added twice, but the record keeps only the latest value.
    if (!record ||
        (record->contentType != MimeType::Html && record->contentType != MimeType::PlainText) ||
        !list.documentSlots.push(index))
        return false;
    record->slotValue = value;
    return true;
}

void TNamedResList_ClearSlots(TNamedResList& list) {
    list.documentSlots.reset();
}

void TNamedResList_SetFlags(TNamedResList& list, int index, Flags<NamedResourceFlag> flags) {
    if (TNamedResource* record = RecordAt(list, index))
        record->flags |= flags;
}

void TNamedResList_SetOwnerName(TNamedResList& list, TAtom* name) {
    // The new name is retained before the old one is released, so passing the current name again
    // does no harm.
    list.ownerName.reset(TAtom_Retain(name));
}

int TNamedResList_Find(const TNamedResList& list, std::string_view name) {
    for (size_t index = 0; !name.empty() && index < list.records.size(); ++index) {
        if (TAtom_View(list.records[index].name) == name)
            return static_cast<int>(index);
    }
    return kNoNamedResource;
}

const TNamedResource* TNamedResList_Peek(const TNamedResList& list, int index) {
    return RecordAt(const_cast<TNamedResList&>(list), index);
}

const TNamedResource* TNamedResList_LookupByName(const TNamedResList& list, std::string_view name) {
    return TNamedResList_Peek(list, TNamedResList_Find(list, name));
}

// `n` counts the slots in the order they were added; the answer is an index into the records.
int TNamedResList_GetSlot(const TNamedResList& list, int n) {
    return n >= 0 && static_cast<size_t>(n) < list.documentSlots.size() ? list.documentSlots[n]
                                                                        : kNoNamedResource;
}

// The view borrows from the record and ends when that is replaced or freed.
std::string_view TNamedResource_GetBytes(const TNamedResource& record) {
    if (record.data)
        return {record.data->data, static_cast<size_t>(record.length)};
    return record.resource ? record.resource->body.text() : std::string_view{};
}

TResourceHandle* TNamedResList_Resolve(TNamedResList& list, TResourceManager& manager, int index) {
    TNamedResource* record = RecordAt(list, index);
    // Each call gives the caller a handle of its own, all of them on the one resource that the
    // record keeps.
    return record && MakeResource(*record, manager) ? TResourceHandle_Create(*record->resource)
                                                    : nullptr;
}

bool TNamedResList_ResolveAll(TNamedResList& list, TResourceManager& manager) {
    for (TNamedResource& record : list.records) {
        // Stops at the first failure, but what was made stays, so a repeated call goes on from
        // there.
        if (!MakeResource(record, manager))
            return false;
    }
    return true;
}

Status TNamedResList_LoadImage(TNamedResList& list, TDocImages& images, std::string_view name,
                               TImageEntry*& entry) {
    const int index = TNamedResList_Find(list, name);
    const TNamedResource* record = RecordAt(list, index);
    if (!record)
        return Status::NotFound;
    // Tested before the search for an entry, so a refused name is not served even if its image was
    // loaded earlier.
    if (record->flags.has(NamedResourceFlag::Refused))
        return Status::BadArgument;
    // Images made from the same record share one entry, matched by the resource itself and not by
    // its URL.
    if ((entry = FindEntryOf(images, record->resource)))
        return Status::Ok;

    TResourceHandle* handle = TNamedResList_Resolve(list, *images.resourceManager, index);
    if (!handle)
        return Status::OutOfMemory;
    if (record->flags.has(NamedResourceFlag::Truncated))
        handle->resource->body.flags.set(ResourceFlag::Aborted);
    // The handle belongs to TImageEntry_Create from here on, so a failure leaves nothing to free.
    entry = TImageEntry_Create(
        images, record->flags.has(NamedResourceFlag::NoUrl) ? nullptr : record->name, handle);
    // Overrides the Waiting state that the start gives when the window shows no images.
    if (entry && record->flags.has(NamedResourceFlag::Deferred))
        entry->state = ImageState::AwaitingType;
    return entry ? Status::Ok : Status::OutOfMemory;
}
