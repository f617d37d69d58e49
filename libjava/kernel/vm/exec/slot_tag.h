#pragma once
// Slot type tags: one byte beside each word of a native's arguments and slots, a staged call's
// arguments and a call's result, saying what the word holds. Bytecode frames carry none; their
// reference maps say it.

#include <cstdint>

/// What a 32-bit slot holds. Float, Double, Int, Long and Reference are the type codes of the
/// class model (CvType).
enum class CvSlotTag : uint8_t {
    /// Nothing: an empty slot, or as a result tag a void result.
    None = 0,
    /// A JNI local reference to an object, which the native's local frame holds.
    JniLocalReference = 2,
    Float = 6,
    /// The second word of a double; as a result tag, a double.
    Double = 7,
    /// int, and also boolean, byte, char and short.
    Int = 10,
    /// The second word of a long; as a result tag, a long.
    Long = 11,
    /// A CvRef of an object, or null; a collector root.
    Reference = 12,
    /// The first word of a long or a double.
    WideFirst = 13,
};
