#include "libjava/kernel/vm/threads/context_switch.h"

#include <pthread.h>

#include <cstdlib>
#include <cstring>

#if defined(__SANITIZE_ADDRESS__)
#define CV_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define CV_ADDRESS_SANITIZER 1
#endif
#endif

#if CV_ADDRESS_SANITIZER
#include <sanitizer/asan_interface.h>
#include <sanitizer/common_interface_defs.h>
#endif

namespace {

// What a new context runs first, on its own stack.
[[noreturn]] void StartContext(CvContextEntry entry, void* argument) {
#if CV_ADDRESS_SANITIZER
    __sanitizer_finish_switch_fiber(nullptr, nullptr, nullptr);
#endif
    entry(argument);
    // An entry that returns has nowhere to go.
    std::abort();
}

// The operating-system thread's own stack, for a context that was never made by cvMakeContext.
// Asking the system reads the process's memory map, which costs more than a native call itself,
// so each thread asks once. A library loaded late otherwise gets its thread storage on first use,
// through the loader, and the address sanitizer, which follows such blocks to scan them, at times
// takes their bounds from the bytes before them and crashes its own leak check at exit. Held in
// the room that the system keeps in each thread's static block for such libraries, it needs
// neither.
void LearnThreadStack(CvMachineContext& context) {
    struct ThreadStack {
        const uint8_t* low = nullptr;
        size_t bytes = 0;
    };
    [[gnu::tls_model("initial-exec")]] thread_local const ThreadStack stack = [] {
        ThreadStack learned;
        pthread_attr_t attributes;
        if (pthread_getattr_np(pthread_self(), &attributes) != 0)
            return learned;
        void* low = nullptr;
        size_t bytes = 0;
        if (pthread_attr_getstack(&attributes, &low, &bytes) == 0)
            learned = {static_cast<const uint8_t*>(low), bytes};
        pthread_attr_destroy(&attributes);
        return learned;
    }();
    context.stackLow = stack.low;
    context.stackBytes = stack.bytes;
}

void EnterStack([[maybe_unused]] void** fakeStackSave,
                [[maybe_unused]] const CvMachineContext& to) {
#if CV_ADDRESS_SANITIZER
    __sanitizer_start_switch_fiber(fakeStackSave, to.stackLow, to.stackBytes);
#endif
}

void ArrivedOnStack([[maybe_unused]] void* fakeStack) {
#if CV_ADDRESS_SANITIZER
    __sanitizer_finish_switch_fiber(fakeStack, nullptr, nullptr);
#endif
}

}  // namespace

#if !CV_CONTEXT_SWAPCONTEXT

extern "C" void cvSwapStacks(void** save, void* to);
extern "C" void cvContextTrampoline();

namespace {

using StartFunction = void (*)(CvContextEntry, void*);

// The frame that cvSwapStacks pops, in the order of context_switch.S, from the stack pointer up.
#if defined(__x86_64__)
struct FirstFrame {
    uint32_t mxcsr;
    uint16_t x87Control;
    uint16_t unused;
    void* r15;
    StartFunction r14;
    void* r13;
    CvContextEntry r12;
    void* rbx;
    void* rbp;
    void (*returnAddress)();
};
static_assert(sizeof(FirstFrame) == 64);
// Exceptions masked, round to nearest: the values that the ABI starts a program with.
constexpr uint32_t kInitialMxcsr = 0x1F80;
constexpr uint16_t kInitialX87Control = 0x037F;

void FillFirstFrame(FirstFrame& frame, CvContextEntry entry, void* argument) {
    frame.mxcsr = kInitialMxcsr;
    frame.x87Control = kInitialX87Control;
    frame.r12 = entry;
    frame.r13 = argument;
    frame.r14 = StartContext;
    frame.returnAddress = cvContextTrampoline;
}
#elif defined(__aarch64__)
struct FirstFrame {
    CvContextEntry x19;
    void* x20;
    StartFunction x21;
    void* x22To28[7];
    void* x29;
    void (*x30)();
    double d8To15[8];
};
static_assert(sizeof(FirstFrame) == 160);

void FillFirstFrame(FirstFrame& frame, CvContextEntry entry, void* argument) {
    frame.x19 = entry;
    frame.x20 = argument;
    frame.x21 = StartContext;
    frame.x30 = cvContextTrampoline;
}
#endif

// The stack grows down from its top, which the ABIs want 16-aligned; a little room is left above
// the first frame so that nothing reads past the mapping.
constexpr size_t kStackAlignment = 16;
constexpr size_t kTopSlackBytes = 64;

}  // namespace

void cvMakeContext(CvMachineContext& context, uint8_t* low, size_t bytes, CvContextEntry entry,
                   void* argument) {
#if CV_ADDRESS_SANITIZER
    ASAN_UNPOISON_MEMORY_REGION(low, bytes);
#endif
    uint8_t* top = low + ((bytes - kTopSlackBytes) & ~(kStackAlignment - 1));
    auto* frame = reinterpret_cast<FirstFrame*>(top - sizeof(FirstFrame));
    std::memset(frame, 0, sizeof(FirstFrame));
    FillFirstFrame(*frame, entry, argument);
    context.stackPointer = frame;
    context.stackLow = low;
    context.stackBytes = bytes;
    context.sanitizerFakeStack = nullptr;
}

void cvSwitchContext(CvMachineContext& save, const CvMachineContext& to) {
    if (!save.stackLow)
        LearnThreadStack(save);
    EnterStack(&save.sanitizerFakeStack, to);
    cvSwapStacks(&save.stackPointer, to.stackPointer);
    ArrivedOnStack(save.sanitizerFakeStack);
}

void cvLeaveContext(const CvMachineContext& to) {
    // The sanitizer drops the fake stack of a context that is left with no place to save it, and
    // with it every local of this frame: what the switch needs lives outside the stack.
    static void* abandonedStackPointer;
    static void* nextStackPointer;
    nextStackPointer = to.stackPointer;
    EnterStack(nullptr, to);
    cvSwapStacks(&abandonedStackPointer, nextStackPointer);
    std::abort();
}

#else  // CV_CONTEXT_SWAPCONTEXT

namespace {

// makecontext passes only int arguments: a pointer travels as two halves.
struct StartRecord {
    CvContextEntry entry;
    void* argument;
};

void StartFromHalves(unsigned int high, unsigned int low) {
    uintptr_t address = (uintptr_t{high} << 32) | low;
    auto* record = reinterpret_cast<StartRecord*>(address);
    StartContext(record->entry, record->argument);
}

}  // namespace

void cvMakeContext(CvMachineContext& context, uint8_t* low, size_t bytes, CvContextEntry entry,
                   void* argument) {
#if CV_ADDRESS_SANITIZER
    ASAN_UNPOISON_MEMORY_REGION(low, bytes);
#endif
    // The start record lies at the top of the new stack, above what the context will use.
    auto* record = reinterpret_cast<StartRecord*>(low + bytes - sizeof(StartRecord));
    record->entry = entry;
    record->argument = argument;
    getcontext(&context.fallback);
    context.fallback.uc_stack.ss_sp = low;
    context.fallback.uc_stack.ss_size = bytes - sizeof(StartRecord);
    context.fallback.uc_link = nullptr;
    auto address = reinterpret_cast<uintptr_t>(record);
    makecontext(&context.fallback, reinterpret_cast<void (*)()>(StartFromHalves), 2,
                static_cast<unsigned int>(address >> 32), static_cast<unsigned int>(address));
    context.stackPointer = &context.fallback;
    context.stackLow = low;
    context.stackBytes = bytes;
    context.sanitizerFakeStack = nullptr;
}

void cvSwitchContext(CvMachineContext& save, const CvMachineContext& to) {
    if (!save.stackLow)
        LearnThreadStack(save);
    save.stackPointer = &save.fallback;
    EnterStack(&save.sanitizerFakeStack, to);
    swapcontext(&save.fallback, &to.fallback);
    ArrivedOnStack(save.sanitizerFakeStack);
}

void cvLeaveContext(const CvMachineContext& to) {
    EnterStack(nullptr, to);
    setcontext(&to.fallback);
    std::abort();
}

#endif
