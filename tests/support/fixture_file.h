// Files that tests read whole: their own data, in the data/ folder beside them, and others.
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

/// The bytes of the file at `path`; empty when it cannot be read.
inline std::string ReadWholeFile(const std::filesystem::path& path) {
    std::ifstream file{path, std::ios::binary};
    return {std::istreambuf_iterator<char>{file}, {}};
}

/// The bytes of `name` in the data folder of the tests that include this; empty when it cannot be
/// read.
inline std::string ReadFixture(std::string_view name) {
    return ReadWholeFile(std::string{TEST_DATA_DIR} + '/' + std::string{name});
}
