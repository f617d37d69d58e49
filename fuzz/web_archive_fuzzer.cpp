// Reads the input as a web archive and as a page-state stream. Where its chunks end must not
// matter.
#include <algorithm>
#include <cstdlib>
#include <string>

#include "net/archive/page_saver.h"

namespace {

/// What was read, written out again; empty after a failure.
std::string Reread(PageFormat format, Bytes input, size_t chunkSize) {
    TPageSaver saver;
    Status status = Status::TryLater;
    while (status == Status::TryLater) {
        const Bytes chunk = input.first(std::min(chunkSize, input.size()));
        input = input.subspan(chunk.size());
        status = TPageSaver_Read(saver, format, chunk);
    }
    std::string written;
    uint8_t buffer[1000];
    for (int32_t count;
         status == Status::Ok && (count = TPageSaver_Write(saver, format, buffer)) > 0;)
        written.append(buffer, buffer + count);
    return written;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    for (PageFormat format : {PageFormat::WebArchive, PageFormat::StateStream}) {
        if (Reread(format, {data, size}, size) != Reread(format, {data, size}, 1))
            std::abort();
    }
    return 0;
}
