/*
 * Turns the receiver's named fields and a native's arguments into checked pointers for one zlib
 * call, then writes the outcome back. A caller runs cvBeginTransfer, makes its zlib call and then
 * runs cvEndTransfer on the same CvCoderTransfer, which carries the field pointers and the
 * requested count between the two. Failures go out through `failure` with a false result, and the
 * caller returns that code at once.
 */
#include "libjava/host/zip/coder_fields.h"

#include "libjava/host/lang/java_fields.h"
#include "libjava/host/lang/native_results.h"
#include "libjava/host/lang/string_text.h"
#include "libjava/kernel/vm/heap/objects.h"
#include "libjava/kernel/vm/natives/array_range.h"

namespace {

using Code = CvNativeRequestCode;

constexpr uint32_t kReceiver = 0;
constexpr uint32_t kArrayArgument = 1;

uint8_t* BytesOf(CvObject& array) {
    return reinterpret_cast<uint8_t*>(cvByteArrayData(array));
}

}  // namespace

bool cvCoderFieldsOf(CvNativeEnv& env, CvCoderFields& fields, Code& failure) {
    fields.strm = cvCoderWord(env, "strm", "I");
    // A reference occupies one 32-bit word like an int field, so the same lookup serves and only
    // the pointer type changes.
    fields.buf = reinterpret_cast<uint32_t*>(cvCoderWord(env, "buf", "[B"));
    fields.off = cvCoderWord(env, "off", "I");
    fields.len = cvCoderWord(env, "len", "I");
    if (fields.strm && fields.buf && fields.off && fields.len)
        return true;
    failure = cvNativeThrow(env, CvLibraryException::InternalError);
    return false;
}

int32_t* cvCoderWord(CvNativeEnv& env, const char* name, const char* descriptor) {
    // The receiver is dereferenced without a test, so this is for instance natives only. The
    // result points into the object itself: a write through it changes the Java field, and it goes
    // stale if a collection moves the object.
    return reinterpret_cast<int32_t*>(
        cvObjectField(*cvNativeObjectArg(env, kReceiver), name, descriptor));
}

bool cvBeginTransfer(CvNativeEnv& env, CvZlibDirection direction, CvCoderTransfer& transfer,
                     Code& failure) {
    if (!cvCoderFieldsOf(env, transfer.fields, failure))
        return false;
    const CvCoderFields& fields = transfer.fields;
    transfer.record = cvZlibStreamFind(*fields.strm, direction);
    CvObject* input = cvObjectAt(*fields.buf);
    CvObject* output = cvNativeObjectArg(env, kArrayArgument);
    // A handle of 0, or one that belongs to a stream of the other direction, also gives no record
    // and ends here.
    if (!transfer.record || !input || !output) {
        failure = cvNativeThrow(env, CvVmException::NullPointerException);
        return false;
    }
    const int32_t offset = cvNativeIntArg(env, kArrayArgument + 1);
    transfer.count = cvNativeIntArg(env, kArrayArgument + 2);
    // The input's range is the object's own, but a subclass or a deserialised object can set it
    // to anything.
    if (!cvRangeFits(offset, transfer.count, cvArrayLength(*output)) ||
        !cvRangeFits(*fields.off, *fields.len, cvArrayLength(*input))) {
        failure = cvNativeThrow(env, CvVmException::ArrayIndexOutOfBoundsException);
        return false;
    }
    z_stream& stream = transfer.record->stream;
    stream.next_in = BytesOf(*input) + *fields.off;
    stream.avail_in = static_cast<uInt>(*fields.len);
    stream.next_out = BytesOf(*output) + offset;
    stream.avail_out = static_cast<uInt>(transfer.count);
    return true;
}

int32_t cvEndTransfer(CvCoderTransfer& transfer) {
    z_stream& stream = transfer.record->stream;
    // With `off` 10, `len` 50 and 20 bytes left unread, `off` becomes 10 + 50 - 20 = 40 and `len`
    // 20. `off` must be moved first, since it needs the old `len`.
    const auto remaining = static_cast<int32_t>(stream.avail_in);
    *transfer.fields.off += *transfer.fields.len - remaining;
    *transfer.fields.len = remaining;
    // zlib keeps no pointer into the arrays between calls, and they may move before the next.
    stream.next_in = nullptr;
    stream.avail_in = 0;
    stream.next_out = nullptr;
    // Taken before avail_out is cleared: 64 bytes asked for with 14 still free means 50 produced.
    const int32_t produced = transfer.count - static_cast<int32_t>(stream.avail_out);
    stream.avail_out = 0;
    return produced;
}

bool cvByteRangeArgument(CvNativeEnv& env, uint32_t first, CvByteRange& range, Code& failure) {
    CvObject* array = cvNativeObjectArg(env, first);
    if (!array) {
        failure = cvNativeThrow(env, CvVmException::NullPointerException);
        return false;
    }
    const int32_t offset = cvNativeIntArg(env, first + 1);
    // The count is stored before the check, so `range` is meaningful only when the answer is true.
    range.count = cvNativeIntArg(env, first + 2);
    if (!cvRangeFits(offset, range.count, cvArrayLength(*array))) {
        failure = cvNativeThrow(env, CvVmException::ArrayIndexOutOfBoundsException);
        return false;
    }
    range.bytes = BytesOf(*array) + offset;
    return true;
}
