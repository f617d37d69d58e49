// Where the device's paths lie on this computer.

#include "port/device_paths.h"

#include <gtest/gtest.h>

#include "tests/support/temp_device.h"

namespace {

// Folder names match without regard to case, so /LIB lands in lib, and backslashes separate like
// slashes. Dots are resolved before the folder is looked at: /lib/../etc/hosts is the host's
// /etc/hosts, not a file under the root. A host path opened for writing has no answer, hence the
// nullopt in the last row.
TEST(DevicePaths, PutTheDevicesFoldersInTheRootAndLeaveTheRestToTheHostForReadingOnly) {
    const TempDevice device;
    const struct {
        const char* path;
        device::Access access;
        std::optional<std::filesystem::path> host;
    } cases[] = {
        {"/Program Files/Brimlark3/corvel.conf", device::Access::Read,
         device.root / "Program Files/Brimlark3/corvel.conf"},
        {"\\My Documents\\memo.mht", device::Access::Write, device.root / "My Documents/memo.mht"},
        {"/lib/corvel.conf", device::Access::Read, device.root / "lib/corvel.conf"},
        {"/LIB/corvel.conf", device::Access::Write, device.root / "lib/corvel.conf"},
        {"/lib/../etc/hosts", device::Access::Read, "/etc/hosts"},
        {"/usr/lib/corvel.conf", device::Access::Read, "/usr/lib/corvel.conf"},
        {"/usr/lib/corvel.conf", device::Access::Write, std::nullopt},
    };
    for (const auto& [path, access, host] : cases)
        EXPECT_EQ(device::HostPath(path, access), host) << path;
}

}  // namespace
