#pragma once
// Calling a JNI function with arguments known only at run time, from a method's descriptor: the
// words go into the argument registers and onto the stack as the platform's calling convention
// places them (jni_call.S).

#include <cstddef>
#include <cstdint>

#include "libjava/kernel/vm/link/jni_functions.h"

#if defined(__x86_64__)
inline constexpr size_t kJniIntegerRegisters = 6;
#elif defined(__aarch64__)
inline constexpr size_t kJniIntegerRegisters = 8;
#else
inline constexpr size_t kJniIntegerRegisters = 0;
#endif
inline constexpr size_t kJniVectorRegisters = 8;
/// True where jni_call.S has the call for this processor.
inline constexpr bool kJniCallsSupported = kJniIntegerRegisters != 0;

/// One argument or result word: an integer, a pointer, or the bits of a float or double.
union CvJniWord {
    uint64_t bits;
    const void* pointer;
};
static_assert(sizeof(CvJniWord) == 8);

/// The record that cvJniCallWords reads and fills; its layout is the assembly's.
struct CvJniCallWords {
    CvJniWord integer[kJniIntegerRegisters == 0 ? 1 : kJniIntegerRegisters];
    CvJniWord vector[kJniVectorRegisters];
    uint64_t stackCount;
    const CvJniWord* stack;
    CvJniWord integerResult;
    CvJniWord vectorResult;
};

extern "C" void cvJniCallWords(CvJniFunction function, CvJniCallWords* words);

/// Gathers the arguments of one call by class, in order.
class CvJniArguments {
public:
    explicit CvJniArguments(CvJniWord* stack) : stack_(stack) {}
    void addInteger(CvJniWord word) {
        if (integers_ < kJniIntegerRegisters)
            words_.integer[integers_++] = word;
        else
            stack_[stackCount_++] = word;
    }
    void addVector(CvJniWord word) {
        if (vectors_ < kJniVectorRegisters)
            words_.vector[vectors_++] = word;
        else
            stack_[stackCount_++] = word;
    }
    /// Calls `function`; the record then holds its results.
    CvJniCallWords& call(CvJniFunction function) {
        words_.stackCount = stackCount_;
        words_.stack = stack_;
        cvJniCallWords(function, &words_);
        return words_;
    }

private:
    CvJniCallWords words_{};
    CvJniWord* stack_;
    size_t integers_ = 0;
    size_t vectors_ = 0;
    size_t stackCount_ = 0;
};
