#pragma once
// What the natives of Inflater and Deflater share: the fields that both classes declare (the
// library keeps their names), and the checked setting-up of one zlib call over Java arrays.
//
// No bytes are copied. For the length of one zlib call the stream reads `buf` from `off`, `len`
// bytes, and writes into the caller's array; nothing in between can collect, so neither array
// moves while zlib holds pointers into it.

#include <cstdint>

#include "libjava/host/zip/zlib_stream.h"
#include "libjava/kernel/vm/exec/native_env.h"

/// The receiver's words of the shared fields.
struct CvCoderFields {
    int32_t* strm = nullptr;  ///< the stream's handle, 0 for none
    uint32_t* buf = nullptr;  ///< the input, a byte[] reference
    int32_t* off = nullptr;   ///< the unconsumed part of `buf`
    int32_t* len = nullptr;
};

/// The receiver's fields; InternalError raised into `failure` when its class lacks one.
[[nodiscard]] bool cvCoderFieldsOf(CvNativeEnv& env, CvCoderFields& fields,
                                   CvNativeRequestCode& failure);

/// The word of the receiver's boolean or int field `name`, which the caller knows its class has;
/// null when it has not.
int32_t* cvCoderWord(CvNativeEnv& env, const char* name, const char* descriptor);

/// One zlib call of inflate or deflate, over the receiver's input and the arguments (array,
/// offset, count) as the output.
struct CvCoderTransfer {
    CvCoderFields fields;
    CvZlibStream* record = nullptr;
    int32_t count = 0;  ///< the output space asked for
};

/// Checks the receiver and the arguments and points the stream at the input and the output.
/// Raises, into `failure`: NullPointerException without a stream, input or array;
/// ArrayIndexOutOfBoundsException when the output range or the input's `off` and `len` do not
/// fit their arrays.
[[nodiscard]] bool cvBeginTransfer(CvNativeEnv& env, CvZlibDirection direction,
                                   CvCoderTransfer& transfer, CvNativeRequestCode& failure);

/// After the zlib call: `off` advances by the bytes consumed and `len` becomes the bytes still
/// available. Answers the bytes produced.
int32_t cvEndTransfer(CvCoderTransfer& transfer);

/// A range of a byte array argument (array, offset, count from argument `first`), checked.
struct CvByteRange {
    const uint8_t* bytes = nullptr;
    int32_t count = 0;
};
/// NullPointerException for a null array, ArrayIndexOutOfBoundsException for a range that does
/// not fit, raised into `failure`.
[[nodiscard]] bool cvByteRangeArgument(CvNativeEnv& env, uint32_t first, CvByteRange& range,
                                       CvNativeRequestCode& failure);
