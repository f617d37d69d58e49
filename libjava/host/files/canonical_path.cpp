#include <cstring>
#include <string_view>
#include <utility>
#include <vector>

#include "libjava/host/files/file_layer.h"
#include "libjava/host/files/os_files.h"
#include "libjava/host/runtime/byte_buffer.h"
#include "libjava/kernel/vm/memory/allocator.h"

// Permissions are granted on canonical paths, so the canonical form must name the file that
// opening the path reaches. The device mapping separates at '/' as well as '\' and skips empty
// names, so both do so here too: else "dir\x/../../y" would pass a permission for "dir\-".

namespace {

constexpr char kFileSeparator = '\\';
constexpr char kDriveSeparator = ':';
constexpr std::string_view kRoot = "\\";

bool IsSeparator(char c) {
    return c == '\\' || c == '/';
}

struct Components {
    std::string_view drive;               // with its ':', or empty
    std::vector<std::string_view> names;  // the root first, as "\"
};

Components Split(std::string_view path) {
    Components parts;
    size_t start = 0;
    for (size_t i = 0; i < path.size(); ++i) {
        if (path[i] == kDriveSeparator && parts.names.empty() && parts.drive.empty() &&
            start == 0) {
            parts.drive = path.substr(0, i + 1);
            start = i + 1;
        } else if (IsSeparator(path[i])) {
            if (i == start && parts.names.empty())
                parts.names.push_back(kRoot);
            else if (i > start)
                parts.names.push_back(path.substr(start, i - start));
            start = i + 1;
        }
    }
    if (start < path.size())
        parts.names.push_back(path.substr(start));
    return parts;
}

// False when a ".." would take away the root, or there is nothing before it.
bool Resolve(std::vector<std::string_view>& names) {
    std::vector<std::string_view> kept;
    for (std::string_view name : names) {
        if (name == ".")
            continue;
        if (name == "..") {
            if (kept.empty() || kept.back() == kRoot)
                return false;
            kept.pop_back();
            continue;
        }
        kept.push_back(name);
    }
    names = std::move(kept);
    return true;
}

char* CopyOf(std::string_view text) {
    auto* copy = static_cast<char*>(cvMalloc(static_cast<int32_t>(text.size() + 1)));
    if (copy) {
        std::memcpy(copy, text.data(), text.size());
        copy[text.size()] = '\0';
    }
    return copy;
}

struct BufferOwner {
    CvByteBuffer* buffer;
    ~BufferOwner() { cvFree(buffer); }
};

}  // namespace

char* cvFsCanonicalPath(const char* path) {
    char completed[kCvMaxPath];
    if (!cvOsIsAbsolutePath(path)) {
        if (cvOsJoinUserDir(path, completed) != 0)
            return nullptr;
        path = completed;
    }
    if (std::strlen(path) >= static_cast<size_t>(kCvMaxPath))
        return nullptr;
    Components parts = Split(path);
    if (!Resolve(parts.names))
        return nullptr;
    if (parts.names.empty())
        return CopyOf(cvOsUserDirectory());

    BufferOwner text{cvBufNew(kCvMaxPath)};
    if (!text.buffer)
        return nullptr;
    const auto append = [&](std::string_view piece) {
        CvByteBuffer* grown =
            cvBufAppend(text.buffer, piece.data(), static_cast<int32_t>(piece.size()));
        if (grown)
            text.buffer = grown;
        return grown != nullptr;
    };
    bool complete = append(parts.drive);
    for (std::string_view name : parts.names) {
        const bool separated = text.buffer->length > 0 && IsSeparator(cvBufLastByte(text.buffer));
        if (text.buffer->length > 0 && !separated)
            complete = complete && append(std::string_view{&kFileSeparator, 1});
        complete = complete && append(name);
    }
    if (!complete)
        return nullptr;
    return cvBufToCString(std::exchange(text.buffer, nullptr));
}
