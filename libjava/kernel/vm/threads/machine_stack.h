#pragma once
// Machine stacks for the natives of green threads.
//
// Each Java thread has two stacks: its Java stack (frames, staged calls and native slots, sized by
// the options; see thread.h) and a machine stack on which the natives it calls run as machine
// code. Machine stacks are mapped from the operating system, 1 MiB each with an inaccessible guard
// page below, so that running off the end faults at once instead of corrupting a neighbour. A
// stack is lent to a thread record when the record is made and stays with it, on the free list
// too, until tear-down gives it back.

#include <cstddef>
#include <cstdint>

/// Usable bytes of every machine stack, whatever was asked for.
inline constexpr size_t kMachineStackBytes = size_t{1} << 20;
/// A native may start only while at least this much of its machine stack is left; below it the
/// call raises StackOverflowError.
inline constexpr size_t kMachineStackReserveBytes = size_t{256} << 10;

/// A lent machine stack: its mapping (guard page included) and its usable range. Owned by the
/// list of lent stacks; the thread record that borrowed it holds it as its key.
struct CvStackDonor {
    uint8_t* mapping;
    size_t mappingBytes;
    uint8_t* base;  ///< the lowest usable byte, just above the guard page
    size_t bytes;   ///< usable bytes above base
    CvStackDonor* next;
};

/// Lends a machine stack of kMachineStackBytes; `requestedBytes` is not used. Stores the stack's
/// key and its lowest usable byte, or null in both when the system refuses the mapping.
void cvBorrowCStack(uint32_t requestedBytes, CvStackDonor** key, uint8_t** base);

/// Gives back the stack lent under `key` and unmaps it. A key that names no lent stack does
/// nothing. `bytes` is not used.
void cvReleaseCStack(CvStackDonor* key, uint32_t bytes);

/// How many machine stacks are lent now.
uint32_t cvLentCStackCount();
