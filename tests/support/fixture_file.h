// The data files that lie beside a folder's tests, in its data/ folder.
#pragma once

#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

/// The bytes of `name` in the data folder of the tests that include this; empty when it cannot be
/// read.
inline std::string ReadFixture(std::string_view name) {
    std::ifstream file{std::string{TEST_DATA_DIR} + '/' + std::string{name}, std::ios::binary};
    std::stringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}
