#pragma once
// Switching the processor between machine stacks.
//
// The virtual machine runs on one operating-system thread. Natives run on the machine stack of
// their green thread, the virtual machine on its own; a switch between them saves the callee-saved
// registers on the stack being left, swaps the stack pointer and pops the other stack's registers,
// so a saved context is one stack pointer. On x86-64 and aarch64 this is one small assembly
// routine; elsewhere swapcontext stands in, at the price of a system call each way.
//
// Under the address sanitizer every switch tells the sanitizer which stack it is entering, and a
// stack whose frames were abandoned is unpoisoned before it is used again.
//
// Abandoned frames run no destructors: no owning C++ object may be alive on a stack that is left
// for good, no C++ exception crosses a switch, and nothing switches inside a catch block.

#include <cstddef>
#include <cstdint>

#if !defined(__x86_64__) && !defined(__aarch64__)
#define CV_CONTEXT_SWAPCONTEXT 1
#include <ucontext.h>
#endif

/// A machine context that is not running: where its stack pointer stood when it switched away,
/// and the bounds of its stack. Owned by whoever will switch back to it: the virtual machine's
/// own context, or a native frame's environment.
struct CvMachineContext {
    /// The stack pointer at which the saved registers lie; null before the context first runs or
    /// is first left.
    void* stackPointer = nullptr;
    /// The lowest usable byte of the context's stack and its size. The virtual machine's own
    /// context learns them from the operating system the first time it is left.
    const uint8_t* stackLow = nullptr;
    size_t stackBytes = 0;
    /// The sanitizer's record of the context's fake stack while it is not running.
    void* sanitizerFakeStack = nullptr;
#if CV_CONTEXT_SWAPCONTEXT
    ucontext_t fallback;
#endif
};

/// What a new context runs. It must never return: it ends by leaving its context for good
/// (cvLeaveContext), or waits to be abandoned.
using CvContextEntry = void (*)(void* argument);

/// Prepares `context` to run entry(argument) on the stack [low, low + bytes) the next time it is
/// switched to. The range is unpoisoned for the sanitizer, so frames abandoned there before leave
/// no trace. `low` must be 16-aligned and `bytes` leave room for the entry's frames.
void cvMakeContext(CvMachineContext& context, uint8_t* low, size_t bytes, CvContextEntry entry,
                   void* argument);

/// Saves the running context in `save` and continues `to`; returns when something switches back
/// to `save`. `to` must have been saved by a switch or made by cvMakeContext.
void cvSwitchContext(CvMachineContext& save, const CvMachineContext& to);

/// Continues `to` and abandons the running context: its frames are never resumed and its stack
/// may be made into a new context at once.
[[noreturn]] void cvLeaveContext(const CvMachineContext& to);
