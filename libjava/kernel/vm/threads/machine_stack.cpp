/*
 * Maps machine stacks from the operating system and keeps a donor record for each on one list,
 * through which a release finds the mapping to undo. Borrowing takes the record, the mapping and
 * the guard page in that order; when one cannot be had, the earlier ones are given back and the
 * caller's key and base stay null.
 */
#include "libjava/kernel/vm/threads/machine_stack.h"

#include <sys/mman.h>
#include <unistd.h>

#include "libjava/kernel/vm/memory/allocator.h"

namespace {

// Newest first.
CvStackDonor* gLent;
uint32_t gLentCount;

size_t PageBytes() {
    static const size_t bytes = static_cast<size_t>(sysconf(_SC_PAGESIZE));
    return bytes;
}

}  // namespace

void cvBorrowCStack(uint32_t /*requestedBytes*/, CvStackDonor** key, uint8_t** base) {
    *key = nullptr;
    *base = nullptr;
    auto* donor = static_cast<CvStackDonor*>(cvMalloc(sizeof(CvStackDonor)));
    if (!donor)
        return;
    size_t guardBytes = PageBytes();
    // With 4096-byte pages this is 1048576 + 4096 = 1052672 bytes: the guard takes nothing from
    // the usable 1 MiB.
    size_t mappingBytes = kMachineStackBytes + guardBytes;
    void* mapping = mmap(nullptr, mappingBytes, PROT_READ | PROT_WRITE,
                         MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE | MAP_STACK, -1, 0);
    if (mapping == MAP_FAILED) {
        cvFree(donor);
        return;
    }
    auto* bytes = static_cast<uint8_t*>(mapping);
    // The lowest page faults on any access, so that a native running off its stack stops there.
    if (mprotect(bytes, guardBytes, PROT_NONE) != 0) {
        munmap(mapping, mappingBytes);
        cvFree(donor);
        return;
    }
    *donor = {bytes, mappingBytes, bytes + guardBytes, kMachineStackBytes, gLent};
    gLent = donor;
    gLentCount++;
    *key = donor;
    *base = donor->base;
}

void cvReleaseCStack(CvStackDonor* key, uint32_t /*bytes*/) {
    // Compares addresses before reading through the key, so one that is not on the list is never
    // dereferenced. Walking the links lets the head be unlinked like a later record.
    for (CvStackDonor** link = &gLent; *link; link = &(*link)->next) {
        if (*link != key)
            continue;
        *link = key->next;
        munmap(key->mapping, key->mappingBytes);
        cvFree(key);
        gLentCount--;
        return;
    }
}

uint32_t cvLentCStackCount() {
    return gLentCount;
}
