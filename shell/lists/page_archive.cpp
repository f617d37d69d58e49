/*
 * Writes a shown page to a web archive file through a single buffer, which is filled again for
 * each piece that the file writer asks for.
 */
#include "shell/lists/page_archive.h"

#include <vector>

#include "platform/files.h"

bool Shell_WritePageArchive(std::string_view path, TPageInfo& info, size_t pieceSize) {
    std::vector<uint8_t> buffer(pieceSize);
    return platform::WriteFileInPieces(path, [&]() -> std::optional<std::string_view> {
        const int32_t count = TPageSaver_Write(info, PageFormat::WebArchive, buffer);
        // A negative count ends the write as a failure; zero goes on as an empty piece.
        if (count < 0)
            return std::nullopt;
        return std::string_view{reinterpret_cast<const char*>(buffer.data()),
                                static_cast<size_t>(count)};
    });
}
