// The natives of java/util/zip/Inflater: one zlib inflating stream for each object.

#include "libjava/host/lang/native_results.h"
#include "libjava/host/zip/coder_fields.h"
#include "libjava/kernel/vm/natives/native_table.h"

namespace {

using Code = CvNativeRequestCode;

constexpr CvZlibDirection kInflate = CvZlibDirection::Inflate;
constexpr uint32_t kFirstArgument = 1;
/// zlib's window of 2^15 bytes; negated, raw deflate data without zlib's header and trailer.
constexpr int kWindowBits = MAX_WBITS;
/// Everything that can be inflated is handed out at each call.
constexpr int kInflateFlush = Z_PARTIAL_FLUSH;

/// The receiver's boolean fields that inflate and reset change.
struct InflaterFlags {
    // Set to 1 when zlib reports the end of the stream; among these natives only reset clears it.
    int32_t* finished;
    // Set when inflate stops for a preset dictionary, cleared by an accepted setDictionary or by
    // reset.
    int32_t* needsDictionary;
};

// Both pointers lead into the receiver, so storing through them sets the Java fields directly. On
// false at least one is null and neither may be used.
bool FlagsOf(CvNativeEnv& env, InflaterFlags& flags, Code& failure) {
    flags.finished = cvCoderWord(env, "finished", "Z");
    flags.needsDictionary = cvCoderWord(env, "needsDictionary", "Z");
    if (flags.finished && flags.needsDictionary)
        return true;
    failure = cvNativeThrow(env, CvLibraryException::InternalError);
    return false;
}

// The receiver's stream, or null when it has none (or its class lacks the field).
CvZlibStream* ReceiverStream(CvNativeEnv& env) {
    const int32_t* strm = cvCoderWord(env, "strm", "I");
    return strm ? cvZlibStreamFind(*strm, kInflate) : nullptr;
}

// Serves both end and finalize. The handle is zeroed after the first release, so an explicit end
// followed by finalisation finds 0 and returns without touching zlib.
Code End(CvNativeEnv& env) {
    int32_t* strm = cvCoderWord(env, "strm", "I");
    if (!strm || *strm == 0)
        return Code::Returned;
    // The record is gone whatever zlib answers, so the field is cleared before the result is
    // looked at; raising first would leave a dead handle in the object.
    const ZlibResult result = cvZlibStreamEnd(*strm, kInflate);
    *strm = 0;
    if (result == ZlibResult::StreamError)
        return cvNativeThrow(env, CvLibraryException::InternalError);
    return Code::Returned;
}

}  // namespace

// Arguments: receiver, whether the data comes without zlib's header and trailer.
CV_NATIVE(Java_java_util_zip_Inflater_init) {
    // Looked up before anything is allocated, so a class without the field fails with nothing to
    // release.
    int32_t* strm = cvCoderWord(env, "strm", "I");
    if (!strm)
        return cvNativeThrow(env, CvLibraryException::InternalError);
    const bool noHeader = cvNativeIntArg(env, kFirstArgument) != 0;
    CvZlibStream* record = cvZlibStreamAllocate(kInflate);
    if (!record)
        return cvNativeThrow(env, CvVmException::OutOfMemoryError);
    // The sign of the window size picks the format: 15 expects zlib's header and trailer, -15
    // reads raw deflate data.
    const auto result = static_cast<ZlibResult>(
        inflateInit2(&record->stream, noHeader ? -kWindowBits : kWindowBits));
    if (result != ZlibResult::Ok) {
        // The record is not registered yet and zlib releases its own state when initialisation
        // fails, so only the record itself is left to free.
        cvZlibStreamFree(record);
        if (result == ZlibResult::MemoryError)
            return cvNativeThrow(env, CvVmException::OutOfMemoryError);
        return cvNativeThrow(env, CvLibraryException::InternalError);
    }
    const CvHandle handle = cvZlibStreamRegister(record);
    // Registration has already ended and freed the record when it answers no handle, so freeing it
    // again here would be a double free.
    if (!handle)
        return cvNativeThrow(env, CvVmException::OutOfMemoryError);
    *strm = handle.word;
    return Code::Returned;
}

// Arguments: receiver, array, offset, count.
CV_NATIVE(Java_java_util_zip_Inflater_inflate) {
    CvCoderTransfer transfer;
    InflaterFlags flags{};
    Code failure{};
    if (!cvBeginTransfer(env, kInflate, transfer, failure) || !FlagsOf(env, flags, failure))
        return failure;
    const auto result = static_cast<ZlibResult>(inflate(&transfer.record->stream, kInflateFlush));
    // A buffer error means that zlib could make no progress, so the fields stay as they were.
    const int32_t produced = cvEndTransfer(transfer);
    // The input position has been stored by now, so it stays advanced even on the branches that
    // raise an exception.
    switch (result) {
    case ZlibResult::StreamEnd: *flags.finished = 1; return cvNativeReturnInt(env, produced);
    case ZlibResult::Ok: return cvNativeReturnInt(env, produced);
    // This is a pause and not an error: the flag tells Java to supply a dictionary before
    // inflating further.
    case ZlibResult::NeedDictionary: *flags.needsDictionary = 1; return cvNativeReturnInt(env, 0);
    // Calling with `len` 0 in mid-stream typically ends here; Java gets 0 bytes and no exception,
    // and can go on once it has set more input.
    case ZlibResult::BufferError: return cvNativeReturnInt(env, 0);
    case ZlibResult::MemoryError: return cvNativeThrow(env, CvVmException::OutOfMemoryError);
    case ZlibResult::DataError: return cvNativeThrow(env, CvLibraryException::DataFormatException);
    default: return cvNativeThrow(env, CvLibraryException::InternalError);
    }
}

// Arguments: receiver, array, offset, count.
CV_NATIVE(Java_java_util_zip_Inflater_setDictionary) {
    CvZlibStream* record = ReceiverStream(env);
    if (!record)
        return cvNativeThrow(env, CvVmException::NullPointerException);
    CvByteRange dictionary;
    InflaterFlags flags{};
    Code failure{};
    // Range and flags are both settled before zlib sees the dictionary, so a failure here leaves
    // the stream unchanged.
    if (!cvByteRangeArgument(env, kFirstArgument, dictionary, failure) ||
        !FlagsOf(env, flags, failure))
        return failure;
    // zlib copies what it needs of the dictionary into its own window, so the Java array need not
    // outlive this call.
    const auto result = static_cast<ZlibResult>(inflateSetDictionary(
        &record->stream, dictionary.bytes, static_cast<uInt>(dictionary.count)));
    switch (result) {
    // The flag falls only on success; after a refused dictionary the object still reports that it
    // needs one.
    case ZlibResult::Ok: *flags.needsDictionary = 0; return Code::Returned;
    // Both codes blame the argument: StreamError when the stream is not in a state to take a
    // dictionary, DataError when its Adler-32 is not the one the stream named.
    case ZlibResult::StreamError:
    case ZlibResult::DataError:
        return cvNativeThrow(env, CvLibraryException::IllegalArgumentException);
    default: return cvNativeThrow(env, CvLibraryException::InternalError);
    }
}

CV_NATIVE(Java_java_util_zip_Inflater_getAdler) {
    CvZlibStream* record = ReceiverStream(env);
    if (!record)
        return cvNativeThrow(env, CvVmException::NullPointerException);
    // After inflate has asked for a dictionary this is the Adler-32 of the wanted one. The
    // unsigned value keeps its low 32 bits, so 0x80000001 reaches Java as -2147483647.
    return cvNativeReturnInt(env, static_cast<int32_t>(record->stream.adler));
}

// The totals are Java ints: past 2 GB they wrap, as they always have.
CV_NATIVE(Java_java_util_zip_Inflater_getTotalIn) {
    CvZlibStream* record = ReceiverStream(env);
    if (!record)
        return cvNativeThrow(env, CvLibraryException::InternalError);
    // A total of 3,000,000,000 comes out as -1,294,967,296.
    return cvNativeReturnInt(env, static_cast<int32_t>(record->stream.total_in));
}

CV_NATIVE(Java_java_util_zip_Inflater_getTotalOut) {
    CvZlibStream* record = ReceiverStream(env);
    if (!record)
        return cvNativeThrow(env, CvLibraryException::InternalError);
    return cvNativeReturnInt(env, static_cast<int32_t>(record->stream.total_out));
}

CV_NATIVE(Java_java_util_zip_Inflater_reset) {
    CvCoderFields fields;
    InflaterFlags flags{};
    Code failure{};
    if (!cvCoderFieldsOf(env, fields, failure) || !FlagsOf(env, flags, failure))
        return failure;
    CvZlibStream* record = cvZlibStreamFind(*fields.strm, kInflate);
    if (!record)
        return cvNativeThrow(env, CvVmException::NullPointerException);
    // inflateReset keeps the stream's memory and format, so the handle in `strm` stays valid. The
    // Java fields are cleared only after it succeeds, which keeps them in step with zlib's state.
    if (static_cast<ZlibResult>(inflateReset(&record->stream)) != ZlibResult::Ok)
        return cvNativeThrow(env, CvLibraryException::InternalError);
    *fields.off = 0;
    *fields.len = 0;
    *flags.finished = 0;
    *flags.needsDictionary = 0;
    return Code::Returned;
}

CV_NATIVE(Java_java_util_zip_Inflater_end) {
    return End(env);
}

CV_NATIVE(Java_java_util_zip_Inflater_finalize) {
    return End(env);
}
