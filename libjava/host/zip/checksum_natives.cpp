// The natives of java/util/zip/CRC32 and Adler32: zlib's checksums over the receiver's running
// value, an int field of the object.

#include <zlib.h>

#include "libjava/host/lang/java_fields.h"
#include "libjava/host/lang/native_results.h"
#include "libjava/host/zip/coder_fields.h"
#include "libjava/kernel/vm/natives/native_table.h"

namespace {

using Code = CvNativeRequestCode;
using Checksum = uLong (*)(uLong value, const Bytef* bytes, uInt count);

constexpr uint32_t kFirstArgument = 1;
constexpr uint32_t kByteMask = 0xFF;

/// A checksum class: its field and zlib's function.
struct ChecksumKind {
    const char* field;
    Checksum update;
};
constexpr ChecksumKind kCrc32{"crc", crc32};
constexpr ChecksumKind kAdler32{"adler", adler32};

Code Update(CvNativeEnv& env, const ChecksumKind& kind, const uint8_t* bytes, int32_t count) {
    auto* value = cvCoderWord(env, kind.field, "I");
    if (!value)
        return cvNativeThrow(env, CvLibraryException::InternalError);
    if (count > 0) {
        const uLong updated =
            kind.update(static_cast<uint32_t>(*value), bytes, static_cast<uInt>(count));
        *value = static_cast<int32_t>(static_cast<uint32_t>(updated));
    }
    return Code::Returned;
}

// Arguments: receiver, array, offset, count.
Code UpdateRange(CvNativeEnv& env, const ChecksumKind& kind) {
    CvByteRange range;
    Code failure{};
    if (!cvByteRangeArgument(env, kFirstArgument, range, failure))
        return failure;
    return Update(env, kind, range.bytes, range.count);
}

// Arguments: receiver, an int whose low byte is the byte.
Code UpdateByte(CvNativeEnv& env, const ChecksumKind& kind) {
    const auto byte =
        static_cast<uint8_t>(static_cast<uint32_t>(cvNativeIntArg(env, 1)) & kByteMask);
    return Update(env, kind, &byte, 1);
}

}  // namespace

CV_NATIVE(Java_java_util_zip_CRC32_update) {
    return UpdateRange(env, kCrc32);
}

CV_NATIVE(Java_java_util_zip_CRC32_update1) {
    return UpdateByte(env, kCrc32);
}

CV_NATIVE(Java_java_util_zip_Adler32_update) {
    return UpdateRange(env, kAdler32);
}

CV_NATIVE(Java_java_util_zip_Adler32_update1) {
    return UpdateByte(env, kAdler32);
}
