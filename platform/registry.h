#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace platform {

/// The key under which file types and protocols are registered.
inline constexpr std::string_view kClassesRoot = "Classes";

/// A tree of keys with named values, kept in one text file. A key is a path with back-slashes
/// ("Classes\.html"); names ignore ASCII case; a key's default value has the empty name.
class Registry {
public:
    using Value = std::variant<int32_t, std::string>;

    /// Reads the file. A damaged one is renamed to end in ".damaged", with a line on the standard
    /// error stream, and the registry starts empty.
    explicit Registry(std::string hostPath);
    /// "registry.txt" in the device root.
    static std::string DefaultPath();

    /// Replaces the file in one step, if anything has changed. On failure the old file stays.
    [[nodiscard]] bool Save();

    bool HasKey(std::string_view key) const;
    /// Makes the keys above it too.
    void CreateKey(std::string_view key);
    /// With everything below it.
    void DeleteKey(std::string_view key);
    /// Copies the values and sub-keys. False when there is no such key.
    [[nodiscard]] bool CopyKey(std::string_view from, std::string_view to);
    std::vector<std::string> SubKeys(std::string_view key) const;

    /// Nothing when the value is missing or of the other type.
    std::optional<int32_t> GetInt(std::string_view key, std::string_view name) const;
    std::optional<std::string> GetText(std::string_view key, std::string_view name = {}) const;
    /// Creates the key when it is missing.
    void Set(std::string_view key, std::string_view name, Value value);

private:
    struct IgnoringCase {
        using is_transparent = void;
        bool operator()(std::string_view a, std::string_view b) const;
    };
    using Values = std::map<std::string, Value, IgnoringCase>;

    template <typename T>
    std::optional<T> Get(std::string_view key, std::string_view name) const;
    bool Parse(std::string_view text);

    std::string path_;
    std::map<std::string, Values, IgnoringCase> keys_;
    bool changed_ = false;
};

}  // namespace platform
