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

/// Bytes reserved for the arena: the whole range that a 31-bit offset can name.
inline constexpr uint32_t kArenaBytes = 0x80000000u;
/// Offsets below this are never mapped: null and the type codes land on nothing.
inline constexpr uint32_t kArenaUnmappedBytes = 0x10000u;
/// Every block that the arena hands out starts on this boundary.
inline constexpr uint32_t kArenaAlignment = 8;

/// The address of offset 0. Valid only after cvArenaReserve has succeeded.
uint8_t* cvArenaBase();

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

/// Reserves the arena for this process; true when it is (or already was) reserved.
[[nodiscard]] bool cvArenaReserve();

/// A zero-filled, 8-aligned block of `bytes`, or nullptr when the arena cannot hold it.
/// Running out of arena is an allocation that fails, never a crash.
[[nodiscard]] void* cvArenaAlloc(size_t bytes);

/// Gives a block of cvArenaAlloc back; null is ignored. Freed blocks are poisoned under the
/// address sanitizer until they are handed out again.
void cvArenaFree(void* block);

/// `count` zero-filled records of type T in the arena, or nullptr.
template <typename T>
[[nodiscard]] T* cvArenaNew(size_t count = 1) {
    return static_cast<T*>(cvArenaAlloc(sizeof(T) * count));
}
