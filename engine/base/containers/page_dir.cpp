#include "base/containers/page_dir.h"

#include "base/memory.h"

struct TPageDir::Slot {
    std::byte* page;
    uint32_t nextVacant;
};

namespace {

bool AddVacantSlot(TPageDir& dir) {
    if (dir.slotCount == dir.slotCapacity) {
        const uint32_t capacity = dir.slotCapacity * 2 + 2;
        void* slots = TMem_Realloc(dir.slots, capacity * sizeof(TPageDir::Slot));
        if (!slots)
            return false;
        dir.slots = static_cast<TPageDir::Slot*>(slots);
        dir.slotCapacity = capacity;
    }
    dir.slots[dir.slotCount++] = {nullptr, dir.firstVacant};
    dir.firstVacant = dir.slotCount;
    return true;
}

}  // namespace

std::byte* TPageDir_NewPage(TPageDir& dir, uint32_t& index) {
    Scoped<std::byte, TMem_FreePage> page{static_cast<std::byte*>(TMem_AllocPage())};
    if (!page || (dir.firstVacant == 0 && !AddVacantSlot(dir)))
        return nullptr;
    index = dir.firstVacant - 1;
    dir.firstVacant = dir.slots[index].nextVacant;
    ++dir.pageCount;
    return dir.slots[index].page = page.release();
}

std::byte* TPageDir_GetPage(const TPageDir& dir, uint32_t index) {
    return dir.slots[index].page;
}

void TPageDir_ReleasePage(TPageDir& dir, uint32_t index) {
    TMem_FreePage(dir.slots[index].page);
    dir.slots[index] = {nullptr, dir.firstVacant};
    dir.firstVacant = index + 1;
    --dir.pageCount;
}

void TPageDir_Destroy(TPageDir& dir) {
    // From the first, so that the last pages filled, the likeliest still to be in the cache, are
    // the first that the next container is given.
    for (uint32_t index = 0; index < dir.slotCount; ++index)
        TMem_FreePage(dir.slots[index].page);
    TMem_Free(dir.slots);
    dir = {};
}
