// The input is the class file of a program, run as javarun runs one: the file lies in a folder of
// the class path under the name that it gives itself, and a fresh virtual machine loads, verifies,
// links and initialises it and runs its main for a few slices.
#include <algorithm>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "fuzz/fuzzed_vm.h"

namespace {

// Constant pool tags, and what each entry holds after its tag.
enum PoolTag : uint8_t {
    kUtf8 = 1,
    kInteger = 3,
    kFloat = 4,
    kLong = 5,
    kDouble = 6,
    kClass = 7,
    kString = 8,
    kFieldref = 9,
    kMethodref = 10,
    kInterfaceMethodref = 11,
    kNameAndType = 12,
};

constexpr size_t kPoolCountAt = 8;
constexpr size_t kMaxNameLength = 200;

/// Bytes of a class file, read big-endian with bounds checks.
struct Reader {
    std::span<const uint8_t> bytes;
    size_t at = 0;

    std::optional<uint16_t> U16() {
        if (bytes.size() - at < 2 || at > bytes.size())
            return std::nullopt;
        const uint16_t value = static_cast<uint16_t>(bytes[at] << 8 | bytes[at + 1]);
        at += 2;
        return value;
    }
    bool Skip(size_t count) {
        if (at > bytes.size() || bytes.size() - at < count)
            return false;
        at += count;
        return true;
    }
};

bool IsNameChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '$';
}

// A name that makes a plain relative path: segments of name characters between single slashes.
bool IsPlainName(std::string_view name) {
    if (name.empty() || name.size() > kMaxNameLength || name.front() == '/' || name.back() == '/')
        return false;
    for (size_t i = 0; i < name.size(); i++) {
        if (name[i] == '/' ? name[i + 1] == '/' : !IsNameChar(name[i]))
            return false;
    }
    return true;
}

/// The name that the file gives itself ("pkg/Main"), or "Main" when it is too broken to say.
std::string ClassNameOf(std::span<const uint8_t> file) {
    const std::string fallback = "Main";
    Reader reader{file, kPoolCountAt};
    const std::optional<uint16_t> count = reader.U16();
    if (!count)
        return fallback;
    std::vector<std::string_view> texts(*count);
    std::vector<uint16_t> classNames(*count);
    for (uint16_t index = 1; index < *count; index++) {
        if (reader.at >= file.size())
            return fallback;
        const uint8_t tag = file[reader.at++];
        switch (tag) {
        case kUtf8: {
            const std::optional<uint16_t> length = reader.U16();
            if (!length || !reader.Skip(*length))
                return fallback;
            texts[index] = {reinterpret_cast<const char*>(file.data()) + reader.at - *length,
                            *length};
            break;
        }
        case kClass: {
            const std::optional<uint16_t> name = reader.U16();
            if (!name)
                return fallback;
            classNames[index] = *name;
            break;
        }
        case kString:
            if (!reader.Skip(2))
                return fallback;
            break;
        case kInteger:
        case kFloat:
        case kFieldref:
        case kMethodref:
        case kInterfaceMethodref:
        case kNameAndType:
            if (!reader.Skip(4))
                return fallback;
            break;
        case kLong:
        case kDouble:
            // These take two entries of the pool.
            if (!reader.Skip(8))
                return fallback;
            index++;
            break;
        default: return fallback;
        }
    }
    const std::optional<uint16_t> access = reader.U16();
    const std::optional<uint16_t> self = reader.U16();
    if (!access || !self || *self >= *count || classNames[*self] >= *count)
        return fallback;
    const std::string_view name = texts[classNames[*self]];
    return IsPlainName(name) ? std::string{name} : fallback;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static FuzzedVm vm;
    const std::span file{data, size};
    std::string name = ClassNameOf(file);
    vm.Write(name + ".class", file);
    std::ranges::replace(name, '/', '.');
    vm.Run(vm.inputs().string(), name, {});
    return 0;
}
