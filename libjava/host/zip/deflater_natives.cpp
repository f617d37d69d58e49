// The natives of java/util/zip/Deflater: one zlib deflating stream for each object.

#include "libjava/host/io/path_text.h"
#include "libjava/host/lang/native_results.h"
#include "libjava/host/zip/coder_fields.h"
#include "libjava/kernel/vm/natives/native_table.h"

namespace {

using Code = CvNativeRequestCode;

constexpr CvZlibDirection kDeflate = CvZlibDirection::Deflate;
constexpr uint32_t kFirstArgument = 1;
/// zlib's window of 2^15 bytes; negated, raw deflate data without zlib's header and trailer.
constexpr int kWindowBits = MAX_WBITS;
/// zlib's default: 2^8 bytes of memory for each 2^9 of the hash chains.
constexpr int kMemoryLevel = 8;
/// A failed initialisation for want of memory is tried once more, after a collection.
constexpr int kInitAttempts = 2;

/// The receiver's fields that deflate and reset read and change.
struct DeflaterFields {
    int32_t* level;
    int32_t* strategy;
    int32_t* setParams;  ///< the new level and strategy wait for the next deflate
    int32_t* finish;     ///< the input is complete
    int32_t* finished;
};

bool FieldsOf(CvNativeEnv& env, DeflaterFields& fields, Code& failure) {
    fields.level = cvCoderWord(env, "level", "I");
    fields.strategy = cvCoderWord(env, "strategy", "I");
    fields.setParams = cvCoderWord(env, "setParams", "Z");
    fields.finish = cvCoderWord(env, "finish", "Z");
    fields.finished = cvCoderWord(env, "finished", "Z");
    if (fields.level && fields.strategy && fields.setParams && fields.finish && fields.finished)
        return true;
    failure = cvNativeThrow(env, CvLibraryException::InternalError);
    return false;
}

// The receiver's stream, or null when it has none (or its class lacks the field).
CvZlibStream* ReceiverStream(CvNativeEnv& env) {
    const int32_t* strm = cvCoderWord(env, "strm", "I");
    return strm ? cvZlibStreamFind(*strm, kDeflate) : nullptr;
}

// A zeroed record, after a collection when the first try finds no memory.
CvZlibStream* AllocateAfterCollecting(CvNativeEnv& env) {
    if (CvZlibStream* record = cvZlibStreamAllocate(kDeflate))
        return record;
    cvNativeCollectGarbage(env);
    return cvZlibStreamAllocate(kDeflate);
}

Code End(CvNativeEnv& env) {
    int32_t* strm = cvCoderWord(env, "strm", "I");
    if (!strm || *strm == 0)
        return Code::Returned;
    const ZlibResult result = cvZlibStreamEnd(*strm, kDeflate);
    *strm = 0;
    if (result == ZlibResult::StreamError)
        return cvNativeThrow(env, CvLibraryException::InternalError);
    return Code::Returned;
}

// deflateParams when a new level or strategy waits, else deflate. Answers zlib's result.
ZlibResult Compress(z_stream& stream, const DeflaterFields& fields) {
    if (*fields.setParams)
        return static_cast<ZlibResult>(deflateParams(&stream, *fields.level, *fields.strategy));
    return static_cast<ZlibResult>(deflate(&stream, *fields.finish ? Z_FINISH : Z_NO_FLUSH));
}

}  // namespace

// Arguments: receiver, whether the data goes without zlib's header and trailer.
CV_NATIVE(Java_java_util_zip_Deflater_init) {
    const bool noHeader = cvNativeIntArg(env, kFirstArgument) != 0;
    for (int attempt = 1;; ++attempt) {
        DeflaterFields fields{};
        Code failure{};
        if (!FieldsOf(env, fields, failure))
            return failure;
        if (!cvCoderWord(env, "strm", "I"))
            return cvNativeThrow(env, CvLibraryException::InternalError);
        const int level = *fields.level;
        const int strategy = *fields.strategy;
        CvZlibStream* record = AllocateAfterCollecting(env);
        if (!record)
            return cvNativeThrow(env, CvVmException::OutOfMemoryError);
        const auto result = static_cast<ZlibResult>(
            deflateInit2(&record->stream, level, Z_DEFLATED, noHeader ? -kWindowBits : kWindowBits,
                         kMemoryLevel, strategy));
        if (result == ZlibResult::Ok) {
            const CvHandle handle = cvZlibStreamRegister(record);
            if (!handle)
                return cvNativeThrow(env, CvVmException::OutOfMemoryError);
            // Read again: the collection may have moved the receiver.
            *cvCoderWord(env, "strm", "I") = handle.word;
            return Code::Returned;
        }
        cvZlibStreamFree(record);
        if (result == ZlibResult::StreamError)
            return cvNativeThrow(env, CvLibraryException::IllegalArgumentException);
        if (result != ZlibResult::MemoryError)
            return cvNativeThrow(env, CvLibraryException::InternalError);
        if (attempt == kInitAttempts)
            return cvNativeThrow(env, CvVmException::OutOfMemoryError);
        // Nothing is held across the yield: other threads may free memory meanwhile.
        cvNativeCollectGarbage(env);
        if (cvNativeYield(env) != Code::Returned)
            return Code::ExceptionPending;
    }
}

// Arguments: receiver, array, offset, count.
CV_NATIVE(Java_java_util_zip_Deflater_deflate) {
    CvCoderTransfer transfer;
    DeflaterFields fields{};
    Code failure{};
    if (!cvBeginTransfer(env, kDeflate, transfer, failure) || !FieldsOf(env, fields, failure))
        return failure;
    const bool applyingParams = *fields.setParams != 0;
    const ZlibResult result = Compress(transfer.record->stream, fields);
    // zlib may have taken and given bytes even when it answers a buffer error (deflateParams
    // flushes what it holds first), so the counts are always kept.
    const int32_t produced = cvEndTransfer(transfer);
    switch (result) {
    case ZlibResult::Ok:
        if (applyingParams)
            *fields.setParams = 0;
        return cvNativeReturnInt(env, produced);
    case ZlibResult::StreamEnd: *fields.finished = 1; return cvNativeReturnInt(env, produced);
    // The new level and strategy wait until deflateParams has flushed with room to spare.
    case ZlibResult::BufferError: return cvNativeReturnInt(env, produced);
    default: return cvNativeThrow(env, CvLibraryException::InternalError);
    }
}

// Arguments: receiver, array, offset, count.
CV_NATIVE(Java_java_util_zip_Deflater_setDictionary) {
    CvZlibStream* record = ReceiverStream(env);
    if (!record)
        return cvNativeThrow(env, CvVmException::NullPointerException);
    CvByteRange dictionary;
    Code failure{};
    if (!cvByteRangeArgument(env, kFirstArgument, dictionary, failure))
        return failure;
    const auto result = static_cast<ZlibResult>(deflateSetDictionary(
        &record->stream, dictionary.bytes, static_cast<uInt>(dictionary.count)));
    switch (result) {
    case ZlibResult::Ok: return Code::Returned;
    case ZlibResult::StreamError:
        return cvNativeThrow(env, CvLibraryException::IllegalArgumentException);
    default: return cvNativeThrow(env, CvLibraryException::InternalError);
    }
}

CV_NATIVE(Java_java_util_zip_Deflater_getAdler) {
    CvZlibStream* record = ReceiverStream(env);
    if (!record)
        return cvNativeThrow(env, CvVmException::NullPointerException);
    return cvNativeReturnInt(env, static_cast<int32_t>(record->stream.adler));
}

// The totals are Java ints: past 2 GB they wrap, as they always have.
CV_NATIVE(Java_java_util_zip_Deflater_getTotalIn) {
    CvZlibStream* record = ReceiverStream(env);
    if (!record)
        return cvNativeThrow(env, CvLibraryException::InternalError);
    return cvNativeReturnInt(env, static_cast<int32_t>(record->stream.total_in));
}

CV_NATIVE(Java_java_util_zip_Deflater_getTotalOut) {
    CvZlibStream* record = ReceiverStream(env);
    if (!record)
        return cvNativeThrow(env, CvLibraryException::InternalError);
    return cvNativeReturnInt(env, static_cast<int32_t>(record->stream.total_out));
}

CV_NATIVE(Java_java_util_zip_Deflater_reset) {
    CvCoderFields coder;
    DeflaterFields fields{};
    Code failure{};
    if (!cvCoderFieldsOf(env, coder, failure) || !FieldsOf(env, fields, failure))
        return failure;
    CvZlibStream* record = cvZlibStreamFind(*coder.strm, kDeflate);
    if (!record)
        return cvNativeThrow(env, CvVmException::NullPointerException);
    if (static_cast<ZlibResult>(deflateReset(&record->stream)) != ZlibResult::Ok)
        return cvNativeThrow(env, CvLibraryException::InternalError);
    *coder.off = 0;
    *coder.len = 0;
    *fields.finish = 0;
    *fields.finished = 0;
    return Code::Returned;
}

CV_NATIVE(Java_java_util_zip_Deflater_end) {
    return End(env);
}

CV_NATIVE(Java_java_util_zip_Deflater_finalize) {
    return End(env);
}
