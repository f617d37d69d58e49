// Pictures as the bytes of PNG files, for servers that the tests play.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/picture.h"
#include "tests/support/fixture_file.h"

/// The picture encoded as a PNG file.
inline std::string PngBytesOf(const platform::Picture& picture) {
    // The picture library writes only files; each test process has its own.
    const auto path =
        std::filesystem::temp_directory_path() / ("brimlark-" + std::to_string(getpid()) + ".png");
    EXPECT_TRUE(picture.SavePng(path)) << path;
    std::string bytes = ReadWholeFile(path);
    std::filesystem::remove(path);
    return bytes;
}
