/*
 * Reads a whole file into one string, looping over partial reads until the size reported at the
 * start is reached. Once the file is open, its guard object closes the handle on every return.
 */
#include "libjava/host/plugin/device_file.h"

#include "libjava/host/files/os_files.h"

namespace {

/// cvOsOpenFile answers these for a file it could not open.
constexpr int32_t kLowestOpenFailure = -4;
constexpr int32_t kHighestOpenFailure = -1;

/// Closes the file however the read ends.
struct OpenFile {
    int32_t handle;
    ~OpenFile() { (void)cvOsCloseFile(handle); }
};

}  // namespace

std::optional<std::string> cvReadDeviceFile(const char* path) {
    const int32_t handle = cvOsOpenFile(path, kCvFileRead);
    if (handle >= kLowestOpenFailure && handle <= kHighestOpenFailure)
        return std::nullopt;
    OpenFile file{handle};
    int32_t high = 0;
    int32_t low = 0;
    // A nonzero high half, or a low half that is negative as a signed number, means 2 GiB or more.
    if (cvOsFileSize(handle, &high, &low) == kCvOsFailed || high != 0 || low < 0)
        return std::nullopt;
    std::string bytes(static_cast<size_t>(low), '\0');
    size_t read = 0;
    while (read < bytes.size()) {
        const int32_t count =
            cvOsReadFile(handle, bytes.data() + read, static_cast<int32_t>(bytes.size() - read));
        if (count <= 0)
            return std::nullopt;
        read += static_cast<size_t>(count);
    }
    return bytes;
}
