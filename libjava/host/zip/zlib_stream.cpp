/*
 * Owns zlib stream records from allocation to release and ties them to the handles that Java
 * holds. A record is allocated, initialised by the caller's zlib call, then registered; from there
 * it is reached by handle until cvZlibStreamEnd takes it out, or the table's tear-down releases it
 * through EndAndFree.
 */
#include "libjava/host/zip/zlib_stream.h"

#include <cstring>

#include "libjava/kernel/vm/memory/allocator.h"

namespace {

ZlibResult EndInZlib(CvZlibStream& record) {
    const int result = record.direction == CvZlibDirection::Inflate ? inflateEnd(&record.stream)
                                                                    : deflateEnd(&record.stream);
    return static_cast<ZlibResult>(result);
}

// Tear-down's release of a stream that Java never ended.
void EndAndFree(CvZlibStream* record) {
    (void)EndInZlib(*record);
    cvZlibStreamFree(record);
}

}  // namespace

CvZlibStream* cvZlibStreamAllocate(CvZlibDirection direction) {
    auto* record = static_cast<CvZlibStream*>(cvMalloc(sizeof(CvZlibStream)));
    if (!record)
        return nullptr;
    // zlib reads null allocator pointers as a request for its defaults, so the zeroing must
    // precede initialisation.
    std::memset(record, 0, sizeof(CvZlibStream));
    record->direction = direction;
    return record;
}

void cvZlibStreamFree(CvZlibStream* record) {
    cvFree(record);
}

CvHandle cvZlibStreamRegister(CvZlibStream* record) {
    const CvHandle handle = cvHandleNew<CvZlibStream, EndAndFree>(CvHandleKind::ZlibStream, record);
    if (!handle)
        EndAndFree(record);
    return handle;
}

CvZlibStream* cvZlibStreamFind(int32_t strm, CvZlibDirection direction) {
    auto* record = cvHandleFind<CvZlibStream>({strm}, CvHandleKind::ZlibStream);
    return record && record->direction == direction ? record : nullptr;
}

ZlibResult cvZlibStreamEnd(int32_t strm, CvZlibDirection direction) {
    // The direction is checked before the take, so a handle of the other direction leaves its
    // stream registered and alive.
    if (!cvZlibStreamFind(strm, direction))
        return ZlibResult::Ok;
    auto* record = cvHandleTake<CvZlibStream>({strm}, CvHandleKind::ZlibStream);
    const ZlibResult result = EndInZlib(*record);
    cvZlibStreamFree(record);
    return result;
}
