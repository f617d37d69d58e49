#pragma once
// The arena: the one stretch of address space that every word the Java side can see points into.
//
// Java words stay 32 bits on a 64-bit machine. A reference in a slot, a field, a static, an array
// element, a constant-pool entry, a type word or a queue header is therefore not an address but
// an offset from the arena's base. The arena is reserved once per process and committed as it is
// used; the first kArenaUnmappedBytes are never mapped, so offset 0 (null) and the small type
// codes name nothing, and every record is 8-aligned, so no offset is ever -1, -2 or odd.
//
// What lives here: the pre-linked class library image, the library's loader record, heap chunks,
// classes defined at run time, loader records, thread records, scheduler queue headers and JNI
// reference blocks. Everything else outside the Java heap comes from cvMalloc.

#include <cstddef>
#include <cstdint>
#include <span>

/// Bytes reserved for the arena: the whole range that a 31-bit offset can name.
inline constexpr uint32_t kArenaBytes = 0x80000000u;
/// Offsets below this are never mapped: null and the type codes land on nothing.
inline constexpr uint32_t kArenaUnmappedBytes = 0x10000u;
/// Every block that the arena hands out starts on this boundary.
inline constexpr uint32_t kArenaAlignment = 8;

// The fixed places, each on a 64 KiB boundary so that any page size up to that divides them. The
// image generator writes these offsets into the image, which therefore needs no relocation.

/// The class library's loader record: writable and zero-filled at every set-up, outside the
/// image's read-only pages.
inline constexpr uint32_t kArenaLoaderRecordOffset = kArenaUnmappedBytes;
/// Room for the library's loader record.
inline constexpr uint32_t kArenaLoaderRecordBytes = 0x10000u;
/// Where the pre-linked class library image lies.
inline constexpr uint32_t kArenaImageOffset = kArenaLoaderRecordOffset + kArenaLoaderRecordBytes;
/// The largest image that fits before the allocator's range.
inline constexpr uint32_t kArenaImageMaxBytes = 0x4000000u - kArenaImageOffset;
/// Everything from here to the end of the reservation is handed out by cvArenaAlloc.
inline constexpr uint32_t kArenaBlocksOffset = kArenaImageOffset + kArenaImageMaxBytes;

namespace cv_arena {
/// Set once, by cvArenaReserve. Every reference that is followed reads it, so it is read inline.
inline uint8_t* gBase = nullptr;
}  // namespace cv_arena

/// The address of offset 0. Valid only after cvArenaReserve has succeeded.
inline uint8_t* cvArenaBase() {
    return cv_arena::gBase;
}

/// A reference as the heap, slots and image hold it: an offset into the arena, 0 for null.
/// This is the only way between a 32-bit word and a pointer.
template <typename T>
struct CvRef {
    uint32_t offset = 0;

    T* get() const { return offset ? reinterpret_cast<T*>(cvArenaBase() + offset) : nullptr; }
    T* operator->() const { return get(); }
    explicit operator bool() const { return offset != 0; }
    bool operator==(const CvRef&) const = default;

    template <typename U>
    CvRef<U> as() const {
        return CvRef<U>{offset};
    }
};

/// The reference of a record that lies in the arena; null for a null pointer.
template <typename T>
CvRef<T> cvRefOf(const T* record) {
    if (!record)
        return {};
    return CvRef<T>{
        static_cast<uint32_t>(reinterpret_cast<const uint8_t*>(record) - cvArenaBase())};
}

/// True when `address` lies inside the arena's reservation.
bool cvArenaContains(const void* address);

/// Reserves the arena for this process; true when it is (or already was) reserved. The loader
/// record is committed and zero-filled; nothing else is.
[[nodiscard]] bool cvArenaReserve();

/// Copies the class library image to kArenaImageOffset and makes its pages read-only; a write
/// into them faults. False, with nothing placed, when the arena is not reserved or the image is
/// larger than kArenaImageMaxBytes. Placing a second image replaces the first.
[[nodiscard]] bool cvArenaPlaceImage(std::span<const uint8_t> image);

/// Returns the arena to what cvArenaReserve left, for a second set-up in the same process: every
/// block and the image are dropped and their memory given back, and the loader record is zero
/// again. The base stays where it was. Nothing that pointed into the arena may be used after it.
void cvArenaReset();

/// The bytes of the blocks now handed out, each counted at the size of its size class.
size_t cvArenaBytesInUse();

/// A zero-filled, 8-aligned block of `bytes`, or nullptr when the arena cannot hold it or is not
/// reserved. Running out of arena is an allocation that fails, never a crash. Zero bytes give the
/// smallest block. The arena belongs to the virtual machine's one thread: it takes no lock.
[[nodiscard]] void* cvArenaAlloc(size_t bytes);

/// Gives a block of cvArenaAlloc back; null is ignored. Freed blocks are poisoned under the
/// address sanitizer until they are handed out again.
void cvArenaFree(void* block);

/// `count` zero-filled records of type T in the arena, or nullptr.
template <typename T>
[[nodiscard]] T* cvArenaNew(size_t count = 1) {
    return static_cast<T*>(cvArenaAlloc(sizeof(T) * count));
}
