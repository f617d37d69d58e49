#pragma once

#include <string>
#include <string_view>
#include <vector>

/// What the user typed lately, the most recent first, kept in a key-store file. The entries are
/// 8-bit texts, compared byte for byte.
class CMruList {
public:
    CMruList(std::string path, size_t capacity) : path_{std::move(path)}, capacity_{capacity} {}

    /// A missing or damaged file adds nothing.
    void Load();
    /// Moves the entry to the head or puts it there, and writes the file.
    void Add(std::string_view entry);

    const std::vector<std::string>& entries() const { return entries_; }
    std::vector<std::string> FindPrefix(std::string_view prefix) const;

private:
    void Save() const;

    std::string path_;
    size_t capacity_;
    std::vector<std::string> entries_;
};
