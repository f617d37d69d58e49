/*
 * Keeps an array of slots, each holding a host record with its kind and release function, and
 * turns a slot into the int that Java holds and back again. Making a handle takes the oldest freed
 * slot, or appends one while there are fewer than 65536. Finding and taking both go through
 * LiveSlot, which compares the word with what the slot holds now. Taking one record and releasing
 * them all both end in FreeSlot, the one place where a generation moves on.
 */
#include "libjava/kernel/vm/memory/handles.h"

#include <deque>
#include <vector>

// A handle's word, from the low bit: the slot's index, its generation, the kind; the top bit is
// always clear. A slot's generation changes each time it is freed and is never 0, so the word is
// never 0 either.

namespace {

constexpr uint32_t kIndexBits = 16;
constexpr uint32_t kGenerationBits = 10;
constexpr uint32_t kKindBits = 5;
static_assert(kIndexBits + kGenerationBits + kKindBits == 31, "a handle is a positive int");

constexpr uint32_t kSlotCount = 1u << kIndexBits;
constexpr uint32_t kGenerationMask = (1u << kGenerationBits) - 1;
constexpr uint32_t kKindMask = (1u << kKindBits) - 1;
static_assert(static_cast<uint32_t>(CvHandleKind::AwtWindow) <= kKindMask);

struct Slot {
    void* record = nullptr;  // null while free
    CvHandleReleaseFn release = nullptr;
    uint16_t generation = 1;
    CvHandleKind kind = CvHandleKind::None;
};

struct HandleTable {
    std::vector<Slot> slots;
    // Freed slots are used again oldest first, so that a stale handle stays stale as long as it
    // can.
    std::deque<uint32_t> freeSlots;
};

HandleTable& Table() {
    static HandleTable table;
    return table;
}

// Index 3, generation 1 and kind File (1) give 3 + 65536 + 67108864 = 67174403.
CvHandle HandleOf(uint32_t index, const Slot& slot) {
    const uint32_t word = index | uint32_t{slot.generation} << kIndexBits |
                          static_cast<uint32_t>(slot.kind) << (kIndexBits + kGenerationBits);
    return CvHandle{static_cast<int32_t>(word)};
}

Slot* LiveSlot(CvHandle handle, CvHandleKind kind) {
    if (handle.word <= 0 || kind == CvHandleKind::None)
        return nullptr;
    const auto word = static_cast<uint32_t>(handle.word);
    const uint32_t index = word & (kSlotCount - 1);
    const uint32_t generation = (word >> kIndexBits) & kGenerationMask;
    const uint32_t wordKind = (word >> (kIndexBits + kGenerationBits)) & kKindMask;
    HandleTable& table = Table();
    if (index >= table.slots.size())
        return nullptr;
    Slot& slot = table.slots[index];
    // The word's own kind bits are compared as well as the slot's kind, so a word with the right
    // index and generation but altered kind bits finds nothing.
    if (!slot.record || slot.kind != kind || wordKind != static_cast<uint32_t>(kind) ||
        slot.generation != generation)
        return nullptr;
    return &slot;
}

void FreeSlot(uint32_t index) {
    Slot& slot = Table().slots[index];
    slot.record = nullptr;
    slot.release = nullptr;
    slot.kind = CvHandleKind::None;
    // Steps 1, 2 and so on to 1023, then back to 1: 1023 % 1023 + 1 = 1. The result is never 0.
    slot.generation = static_cast<uint16_t>(slot.generation % kGenerationMask + 1);
    Table().freeSlots.push_back(index);
}

uint32_t IndexOf(const Slot* slot) {
    return static_cast<uint32_t>(slot - Table().slots.data());
}

}  // namespace

CvHandle cvHandleNewRecord(CvHandleKind kind, void* record, CvHandleReleaseFn release) {
    if (!record || kind == CvHandleKind::None)
        return {};
    HandleTable& table = Table();
    uint32_t index = 0;
    if (!table.freeSlots.empty()) {
        index = table.freeSlots.front();
        table.freeSlots.pop_front();
    } else if (table.slots.size() < kSlotCount) {
        index = static_cast<uint32_t>(table.slots.size());
        table.slots.emplace_back();
    } else {
        return {};
    }
    // Bound only after emplace_back, which may move the whole array and would leave an earlier
    // reference dangling.
    Slot& slot = table.slots[index];
    slot.record = record;
    slot.release = release;
    slot.kind = kind;
    return HandleOf(index, slot);
}

void* cvHandleFindRecord(CvHandle handle, CvHandleKind kind) {
    const Slot* slot = LiveSlot(handle, kind);
    return slot ? slot->record : nullptr;
}

void* cvHandleTakeRecord(CvHandle handle, CvHandleKind kind) {
    Slot* slot = LiveSlot(handle, kind);
    if (!slot)
        return nullptr;
    void* record = slot->record;
    FreeSlot(IndexOf(slot));
    return record;
}

uint32_t cvHandleCount(CvHandleKind kind) {
    uint32_t count = 0;
    for (const Slot& slot : Table().slots)
        count += slot.record && slot.kind == kind;
    return count;
}

void cvHandleReleaseAll() {
    HandleTable& table = Table();
    for (uint32_t kind = 0; kind <= kKindMask; ++kind) {
        for (uint32_t index = 0; index < table.slots.size(); ++index) {
            Slot& slot = table.slots[index];
            if (!slot.record || static_cast<uint32_t>(slot.kind) != kind)
                continue;
            // The fields are copied and the slot freed before the call, so a release function that
            // looks up its own handle finds nothing. Nothing refers to the slot after the call, so
            // the array may grow during it.
            void* record = slot.record;
            const CvHandleReleaseFn release = slot.release;
            FreeSlot(index);
            if (release)
                release(record);
        }
    }
}
