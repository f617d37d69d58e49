#pragma once
// The format checker: one pass over the bytes of a class file before anything is built from it.
//
// It checks structure and lengths, the constant pool, names and descriptors, modifiers, the
// shapes of the attributes it knows, duplicates and the expected class name, and reports the
// first problem. Bytecode is the verifier's. The parser relies on what this has checked, and
// sorts the failures into Java errors by their message, so the messages are part of the
// interface: change none of them.

#include <cstdint>
#include <span>

/// What the checker answers.
enum class CvFormatResult : int32_t {
    Ok = 0,
    OutOfMemory = -1,         // no message
    FormatError = -2,         // message set
    UnsupportedVersion = -3,  // message set
    WrongName = -4,           // message set
};

/// The size of message buffer that the parser hands the checker.
inline constexpr size_t kFormatMessageBytes = 600;

/// Checks the class file in `bytes`. `expectedName`, the class name in slash form that the
/// loader asked for, or null, must match the file's own name and frames every message as
/// "NAME (TEXT)". On failure `message` holds the NUL-terminated text, cut to fit. Keeps nothing.
[[nodiscard]] CvFormatResult cvCheckClassFormat(const char* expectedName,
                                                std::span<const uint8_t> bytes,
                                                std::span<char> message);
