#pragma once
// Java Strings and the 8-bit text of paths and names. The class library converts them itself, in
// the platform's default encoding: String.getBytes() one way, new String(byte[]) the other, both
// called from the natives as Java calls.

#include <cstdint>
#include <memory>

#include "libjava/kernel/vm/exec/native_env.h"

/// A cvMalloc text that is freed with its owner.
struct CvFreeText {
    void operator()(char* text) const;
};
using CvOwnedText = std::unique_ptr<char, CvFreeText>;

/// What cvStringToBytes made of a String.
enum class CvPathText : uint8_t {
    Converted,
    /// The bytes hold a NUL: no file has such a name, and none is looked for, since the layer
    /// would read the name only up to it.
    NoSuchName,
    /// An exception is pending: the String was null (NullPointerException), getBytes threw, or
    /// memory ran out.
    Failed,
};

/// The String's bytes as a NUL-terminated cvMalloc text in `text`. The String's reference is
/// `string`; the call may collect, so the caller reads its objects again afterwards.
[[nodiscard]] CvPathText cvStringToBytes(CvNativeEnv& env, CvRef<CvObject> string,
                                         CvOwnedText& text);

/// A new String of 8-bit text, made by the library's String(byte[]); null with the exception
/// pending (InternalError for a null text).
[[nodiscard]] CvRef<CvObject> cvBytesToString(CvNativeEnv& env, const char* text);

/// The native's own Thread.yield(), called synchronously: other threads run meanwhile. Returned,
/// or ExceptionPending.
[[nodiscard]] CvNativeRequestCode cvNativeYield(CvNativeEnv& env);
