// A set of in-memory files from which a script-created window reads its documents and their images.
#pragma once

#include <string_view>

#include "base/containers/vector.h"
#include "base/flags.h"
#include "base/status.h"
#include "base/strings/atom.h"
#include "net/mime_types.h"

struct TDocImages;
struct TImageEntry;
struct TResource;
struct TResourceHandle;
struct TResourceManager;
struct TWindow;

enum class NamedResourceFlag : uint8_t {
    NoUrl = 1 << 1,     ///< its name is not a URL
    Deferred = 1 << 2,  ///< its image is loaded even in a window that shows none
    Refused = 1 << 3,
    Truncated = 1 << 4,  ///< its bytes are only the start of the file
};

constexpr int kNoNamedResource = -1;

struct TNamedResource {
    Flags<NamedResourceFlag> flags;
    TAtom* name = nullptr;  ///< one reference; null when it has none
    MimeType contentType = MimeType::Unknown;
    int slotValue = kNoNamedResource;  ///< set for a document
    /// Its own copy of the bytes, which `resource` borrows; null for one made from a resource.
    THandle data = nullptr;
    int32_t length = 0;
    TResource* resource = nullptr;  ///< one use
};

/// Destroy it after the documents that show its records, and before their resource manager.
struct TNamedResList {
    ScopedAtom ownerName;
    TVector<TNamedResource> records;
    TVector<int> documentSlots;  ///< the indexes of the documents, in reading order
    TWindow* window = nullptr;   ///< the window whose source it is

    TNamedResList() = default;
    TNamedResList(const TNamedResList&) = delete;
    TNamedResList& operator=(const TNamedResList&) = delete;
    /// Does what `TNamedResList_Destroy` does, if that has not been done.
    ~TNamedResList();
};

/// Leaves an empty list that no window refers to.
void TNamedResList_Destroy(TNamedResList& list);

// These answer the record's index, or kNoNamedResource when out of memory. A record replaces the
// one of the same name, in its place.

int TNamedResList_AddBytes(TNamedResList& list, std::string_view name, MimeType type,
                           std::string_view bytes, Flags<NamedResourceFlag> flags = {});
/// The record is named by the URL that the resource was asked for under.
int TNamedResList_AddResource(TNamedResList& list, const TResourceHandle& handle);
/// Takes over what `record` owns, also on failure.
int TNamedResList_Put(TNamedResList& list, TNamedResource record);

/// Appends an HTML or plain-text record to the documents. False for any other.
bool TNamedResList_AddDocSlot(TNamedResList& list, int index, int value);
void TNamedResList_ClearSlots(TNamedResList& list);
void TNamedResList_SetFlags(TNamedResList& list, int index, Flags<NamedResourceFlag> flags);
void TNamedResList_SetOwnerName(TNamedResList& list, TAtom* name);

/// The index of the record with exactly this name, or kNoNamedResource.
int TNamedResList_Find(const TNamedResList& list, std::string_view name);
/// Null when the index is out of range, or nothing has the name.
const TNamedResource* TNamedResList_Peek(const TNamedResList& list, int index);
const TNamedResource* TNamedResList_LookupByName(const TNamedResList& list, std::string_view name);
/// The index of the n-th document, or kNoNamedResource.
int TNamedResList_GetSlot(const TNamedResList& list, int n);

/// Good until the list changes.
std::string_view TNamedResource_GetBytes(const TNamedResource& record);

/// A new handle on the record's resource, which is made on the first request. Null when the index
/// is out of range or memory has run out.
[[nodiscard]] TResourceHandle* TNamedResList_Resolve(TNamedResList& list, TResourceManager& manager,
                                                     int index);
/// Makes the resources of all records, so that requests for their names find them.
[[nodiscard]] bool TNamedResList_ResolveAll(TNamedResList& list, TResourceManager& manager);

/// Starts an image of the document from the record that a SRC attribute names. `Status::NotFound`
/// when there is none, `Status::BadArgument` when it is refused.
[[nodiscard]] Status TNamedResList_LoadImage(TNamedResList& list, TDocImages& images,
                                             std::string_view name, TImageEntry*& entry);
