#pragma once
// The zlib stream of one Inflater or Deflater. It lives outside the Java heap, from the object's
// `init` until its `end` or finalisation, and Java names it by a handle in its int field `strm`.
// zlib is the installed one, reached through its own macros, so the version and record size that
// it checks are those it was built with.

#include <zlib.h>

#include <cstdint>

#include "libjava/kernel/vm/memory/handles.h"

/// Which way a stream's bytes go. A handle of one direction finds nothing in the other's natives.
enum class CvZlibDirection : uint8_t { Inflate, Deflate };

/// zlib's stream record and the way it goes. zlib allocates its own state with its default
/// functions, since the record starts zeroed.
struct CvZlibStream {
    z_stream stream;
    CvZlibDirection direction;
};

/// Codes that zlib answers, as this file's natives name them.
enum class ZlibResult : int {
    Ok = Z_OK,
    StreamEnd = Z_STREAM_END,
    NeedDictionary = Z_NEED_DICT,
    StreamError = Z_STREAM_ERROR,
    DataError = Z_DATA_ERROR,
    MemoryError = Z_MEM_ERROR,
    BufferError = Z_BUF_ERROR,
};

/// A zeroed record of `direction` that zlib has not yet initialised; null when memory ran out.
/// It is freed with cvZlibStreamFree until cvZlibStreamRegister takes it.
[[nodiscard]] CvZlibStream* cvZlibStreamAllocate(CvZlibDirection direction);
void cvZlibStreamFree(CvZlibStream* record);

/// Hands an initialised stream to the handle table and answers its handle; none, with the stream
/// ended and freed, when the table is full.
[[nodiscard]] CvHandle cvZlibStreamRegister(CvZlibStream* record);

/// The live stream of `direction` that `strm` names; null for 0, a stale or a forged handle.
CvZlibStream* cvZlibStreamFind(int32_t strm, CvZlibDirection direction);

/// Forgets the stream that `strm` names, ends it in zlib and frees it. Answers zlib's result of
/// ending it, or Ok when `strm` named nothing.
ZlibResult cvZlibStreamEnd(int32_t strm, CvZlibDirection direction);
