// The file reads
//
//     [Software\Brimlark\BrowserPref]
//     "StartPageURL"="http://example.com/"
//     "ProxyPort"=8080
//     end
//
// The last line tells a whole file from a cut one.
#include "platform/registry.h"

#include <fcntl.h>

#include <algorithm>
#include <charconv>
#include <cstdio>

#include "platform/descriptor.h"
#include "platform/files.h"
#include "port/device_paths.h"

namespace platform {
namespace {

// Keeps a tree of settings in memory as a sorted map from full key path to named values, and turns
// it into text and back. Construction reads and parses the file; lookups and edits then touch only
// the map, and Save writes the whole text out again. Edits go through CreateKey, Set and
// DeleteKey, which raise changed_ so that Save can skip needless writes. Every non-empty key has
// its ancestors in the map too.
constexpr std::string_view kLastLine = "end\n";
constexpr char kSeparator = '\\';

// Folds A to Z only, whatever the locale. The unsigned result puts the bytes of UTF-8 sequences
// after ASCII.
unsigned char Lower(char c) {
    return static_cast<unsigned char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
}

// The separator test keeps "ClassesOld" from counting as below "Classes": the character at index 7
// is 'O'. The size test comes first so that this index exists.
bool IsAtOrBelow(std::string_view key, std::string_view top) {
    return key.size() >= top.size() &&
           (key.size() == top.size() || key[top.size()] == kSeparator) &&
           std::equal(top.begin(), top.end(), key.begin(),
                      [](char a, char b) { return Lower(a) == Lower(b); });
}

std::string Quote(std::string_view text) {
    std::string quoted = "\"";
    for (const char c : text) {
        // A line break becomes a backslash and 'n', since Parse splits the text at line breaks
        // before it looks at quotes.
        if (c == '"' || c == '\\' || c == '\n')
            quoted += '\\';
        quoted += c == '\n' ? 'n' : c;
    }
    return quoted + '"';
}

bool Take(std::string_view& line, char expected) {
    if (!line.starts_with(expected))
        return false;
    line.remove_prefix(1);
    return true;
}

std::optional<std::string> TakeQuoted(std::string_view& line) {
    if (!Take(line, '"'))
        return std::nullopt;
    std::string text;
    while (!Take(line, '"')) {
        const bool escaped = Take(line, '\\');
        // Reached when the closing quote is missing or a backslash ends the line.
        if (line.empty())
            return std::nullopt;
        text += escaped && line.front() == 'n' ? '\n' : line.front();
        line.remove_prefix(1);
    }
    return text;
}

std::optional<Registry::Value> ParseValue(std::string_view text) {
    int32_t number = 0;
    const auto [end, error] = std::from_chars(text.begin(), text.end(), number);
    // The whole text must be a number: 8080 is one, while 8080x or a number beyond 32 bits fails
    // here and, having no quote, below as well.
    if (error == std::errc{} && end == text.end())
        return number;
    auto quoted = TakeQuoted(text);
    if (!quoted || !text.empty())
        return std::nullopt;
    return std::move(*quoted);
}

}  // namespace

bool Registry::IgnoringCase::operator()(std::string_view a, std::string_view b) const {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                        [](char x, char y) { return Lower(x) < Lower(y); });
}

Registry::Registry(std::string hostPath) : path_{std::move(hostPath)} {
    const Descriptor file{open(path_.c_str(), O_RDONLY | O_CLOEXEC)};
    if (!file && errno == ENOENT)
        return;
    const auto text = file.ReadAll();
    if (!text || !Parse(*text)) {
        // Parse may have stored some entries before it failed.
        keys_.clear();
        const std::string aside = path_ + ".damaged";
        const bool kept = std::rename(path_.c_str(), aside.c_str()) == 0;
        std::fprintf(stderr, "brimlark: the settings are damaged and the defaults apply; see %s\n",
                     (kept ? aside : path_).c_str());
    }
    // Parse stores through CreateKey and Set, which mark a change although nothing differs from
    // the file yet.
    changed_ = false;
}

std::string Registry::DefaultPath() {
    return device::Root() / "registry.txt";
}

bool Registry::Parse(std::string_view text) {
    std::string_view key;
    // Compares all that is left, so "end" counts only as the very last line. An empty or cut text
    // runs out of line breaks and fails.
    while (text != kLastLine) {
        const size_t end = text.find('\n');
        if (end == std::string_view::npos)
            return false;
        std::string_view line = text.substr(0, end);
        text.remove_prefix(end + 1);
        if (line.empty())
            continue;
        if (line.ends_with(']') && Take(line, '[')) {
            key = line.substr(0, line.size() - 1);
            CreateKey(key);
            continue;
        }
        const auto name = TakeQuoted(line);
        auto value = name && Take(line, '=') ? ParseValue(line) : std::nullopt;
        if (key.empty() || !value)
            return false;
        Set(key, *name, std::move(*value));
    }
    return true;
}

bool Registry::Save() {
    if (!changed_)
        return true;
    std::string text;
    for (const auto& [key, values] : keys_) {
        text += "[" + key + "]\n";
        for (const auto& [name, value] : values) {
            const auto* number = std::get_if<int32_t>(&value);
            text += Quote(name) + "=";
            text += number ? std::to_string(*number) : Quote(std::get<std::string>(value));
            text += '\n';
        }
        text += '\n';
    }
    // A failed write leaves the mark set, so the next Save tries again.
    changed_ = !WriteHostFile(path_, text.append(kLastLine));
    return !changed_;
}

bool Registry::HasKey(std::string_view key) const {
    return keys_.contains(key);
}

void Registry::CreateKey(std::string_view key) {
    // Save writes the key unquoted on one line, which a line break would split.
    if (key.find('\n') != std::string_view::npos)
        return;
    // Climbs from "Classes\.html" to "Classes" and stops at the first key that exists, because its
    // ancestors must exist too.
    while (!key.empty() && keys_.try_emplace(std::string{key}).second) {
        changed_ = true;
        const size_t separator = key.rfind(kSeparator);
        key = key.substr(0, separator == std::string_view::npos ? 0 : separator);
    }
}

void Registry::DeleteKey(std::string_view key) {
    if (std::erase_if(keys_, [&](const auto& entry) { return IsAtOrBelow(entry.first, key); }))
        changed_ = true;
}

bool Registry::CopyKey(std::string_view from, std::string_view to) {
    if (!HasKey(from))
        return false;
    // Walks a copy of the map, as the loop adds keys; a target below the source would otherwise be
    // copied again.
    for (const auto& [key, values] : decltype(keys_){keys_}) {
        if (!IsAtOrBelow(key, from))
            continue;
        // From "Classes\.html" to "Classes\.htm", the rest "\shell" gives "Classes\.htm\shell".
        const std::string copy = std::string{to} + key.substr(from.size());
        CreateKey(copy);
        for (const auto& [name, value] : values)
            Set(copy, name, value);
    }
    return true;
}

std::vector<std::string> Registry::SubKeys(std::string_view key) const {
    std::vector<std::string> names;
    for (const auto& [path, values] : keys_) {
        // The last separator must directly follow the key, which leaves out the key itself and
        // deeper levels.
        if (IsAtOrBelow(path, key) && path.rfind(kSeparator) == key.size())
            names.push_back(path.substr(key.size() + 1));
    }
    return names;
}

template <typename T>
std::optional<T> Registry::Get(std::string_view key, std::string_view name) const {
    const auto values = keys_.find(key);
    if (values == keys_.end())
        return std::nullopt;
    const auto value = values->second.find(name);
    if (value == values->second.end() || !std::holds_alternative<T>(value->second))
        return std::nullopt;
    return std::get<T>(value->second);
}

std::optional<int32_t> Registry::GetInt(std::string_view key, std::string_view name) const {
    return Get<int32_t>(key, name);
}

std::optional<std::string> Registry::GetText(std::string_view key, std::string_view name) const {
    return Get<std::string>(key, name);
}

void Registry::Set(std::string_view key, std::string_view name, Value value) {
    CreateKey(key);
    const auto values = keys_.find(key);
    // CreateKey makes nothing for an empty key or one with a line break.
    if (values == keys_.end())
        return;
    const auto [entry, added] = values->second.try_emplace(std::string{name}, value);
    // Compares before the value is moved away; storing an equal value is no change.
    changed_ = changed_ || added || entry->second != value;
    entry->second = std::move(value);
}

}  // namespace platform
