#pragma once
// The class files that ecj compiled from the tests' Java sources at build time.

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/libjava/kernel/vm/class_file_builder.h"

namespace classfile_test {

struct CompiledClass {
    std::string name;  ///< in slash form
    std::filesystem::path path;
};

/// Every class file below `root`, each under the name that its path gives it.
inline void AddClassesBelow(const std::filesystem::path& root,
                            std::vector<CompiledClass>& classes) {
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        if (entry.path().extension() != ".class")
            continue;
        std::string name = entry.path().lexically_relative(root).replace_extension().string();
        classes.push_back({name, entry.path()});
    }
}

/// The tests' programs, with and without subroutines, the verifier's, and the whole class library.
inline std::vector<CompiledClass> CompiledClasses() {
    std::vector<CompiledClass> classes;
    AddClassesBelow(std::filesystem::path(TEST_CLASS_DIR) / "jsr", classes);
    AddClassesBelow(std::filesystem::path(TEST_CLASS_DIR) / "inlined", classes);
    AddClassesBelow(std::filesystem::path(VERIFIER_CLASS_DIR) / "jsr", classes);
    AddClassesBelow(std::filesystem::path(VERIFIER_CLASS_DIR) / "inline", classes);
    AddClassesBelow(LIBRARY_CLASS_DIR, classes);
    std::sort(classes.begin(), classes.end(),
              [](const auto& a, const auto& b) { return a.path < b.path; });
    return classes;
}

inline ByteVector ReadClassFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return ByteVector(std::istreambuf_iterator<char>(in), {});
}

}  // namespace classfile_test
