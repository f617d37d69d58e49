#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

/// An empty device root for as long as the object lives.
class TempDevice {
public:
    TempDevice() {
        std::string pattern = std::filesystem::temp_directory_path() / "brimlark-XXXXXX";
        root = mkdtemp(pattern.data());
        setenv("BRIMLARK_HOME", root.c_str(), 1);
    }
    TempDevice(const TempDevice&) = delete;
    ~TempDevice() {
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    }

    /// Both take a path relative to the root. Writing makes the folders above the file.
    std::filesystem::path Write(const std::string& path, std::string_view contents) const {
        std::filesystem::create_directories((root / path).parent_path());
        std::ofstream{root / path, std::ios::binary} << contents;
        return root / path;
    }
    std::string Read(const std::string& path) const {
        std::ostringstream contents;
        contents << std::ifstream{root / path, std::ios::binary}.rdbuf();
        return contents.str();
    }

    std::filesystem::path root;
};
