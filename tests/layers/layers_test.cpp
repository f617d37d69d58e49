#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <utility>

// The engine's folders, each standing only on those that it names. A folder may always include
// itself.
namespace {

namespace fs = std::filesystem;

using Folders = std::set<std::string>;

const Folders kBelowTheDocument = {"base", "net", "image", "script", "security"};

// Bottom to top: each folder of the document's middle uses only those before it.
const char* const kDocumentOrder[] = {"markup", "style", "layout", "dom", "page", "core"};

std::map<std::string, Folders> AllowedUses() {
    std::map<std::string, Folders> allowed = {
        {"base", {}},           {"script", {"base"}},          {"image", {"base"}},
        {"security", {"base"}}, {"net", {"base", "security"}},
    };
    Folders below = kBelowTheDocument;
    for (const char* folder : kDocumentOrder) {
        allowed[folder] = below;
        below.insert(folder);
    }
    return allowed;
}

// Includes that still go upward, by folder and the folder they reach. Each row must hold the
// count exactly, so that a row shrinks as the includes go and a new one cannot slip in; the goal
// is an empty table.
// clang-format off
const std::map<std::pair<std::string, std::string>, int> kKnownUpward = {
};
// clang-format on

struct Upward {
    std::map<std::pair<std::string, std::string>, int> counts;
    std::map<std::pair<std::string, std::string>, std::string> firstFile;
};

// Calls `visit(folder, file, included)` for each include of an engine folder's file, with the
// file relative to the engine and the included path as written.
template <typename Visit>
void ForEachInclude(Visit visit) {
    const std::regex include{R"re(^\s*#\s*include\s*"([a-z_]+/[^"]+)")re"};
    const fs::path engine{ENGINE_DIR};
    for (const auto& entry : fs::recursive_directory_iterator(engine)) {
        const auto extension = entry.path().extension();
        if (!entry.is_regular_file() || (extension != ".h" && extension != ".cpp"))
            continue;
        const fs::path relative = fs::relative(entry.path(), engine);
        std::ifstream in{entry.path()};
        std::string line;
        std::smatch match;
        while (std::getline(in, line)) {
            if (std::regex_search(line, match, include))
                visit(relative.begin()->string(), relative.string(), match[1].str());
        }
    }
}

Upward FindUpwardIncludes() {
    const auto allowed = AllowedUses();
    Upward upward;
    ForEachInclude(
        [&](const std::string& folder, const std::string& file, const std::string& included) {
            const auto uses = allowed.find(folder);
            const std::string target = included.substr(0, included.find('/'));
            if (uses == allowed.end() || target == folder || !allowed.contains(target) ||
                uses->second.contains(target))
                return;
            const auto key = std::make_pair(folder, target);
            if (upward.counts[key]++ == 0)
                upward.firstFile[key] = file;
        });
    return upward;
}

TEST(EngineLayers, EveryFolderHasItsPlaceInTheOrder) {
    const auto allowed = AllowedUses();
    for (const auto& entry : fs::directory_iterator(fs::path{ENGINE_DIR})) {
        const std::string name = entry.path().filename().string();
        EXPECT_TRUE(!entry.is_directory() || allowed.contains(name))
            << name << " needs a row in the order of the engine's folders";
    }
}

TEST(EngineLayers, NoIncludeGoesUpBeyondTheKnownOnes) {
    const Upward upward = FindUpwardIncludes();
    for (const auto& [key, count] : upward.counts) {
        const auto known = kKnownUpward.find(key);
        const int expected = known == kKnownUpward.end() ? 0 : known->second;
        EXPECT_EQ(count, expected)
            << key.first << " includes " << key.second << " " << count << " times, first in "
            << upward.firstFile.at(key) << (count < expected ? "; lower its row" : "");
    }
    for (const auto& [key, expected] : kKnownUpward) {
        if (!upward.counts.contains(key))
            ADD_FAILURE() << key.first << " no longer includes " << key.second
                          << "; remove its row";
    }
}

// Libraries that still link a folder above them, for the calls that their upward includes make.
const std::set<std::pair<std::string, std::string>> kKnownUpwardUses = {};

// The folders that an engine folder's library names after USES in its CMakeLists.txt.
Folders LibraryUses(const std::string& folder) {
    std::ifstream in{fs::path{ENGINE_DIR} / folder / "CMakeLists.txt"};
    const std::string text{std::istreambuf_iterator<char>{in}, {}};
    const std::regex library{R"re(brimlark_library\(\s*\w+\s+USES([^)]*)\))re"};
    std::smatch match;
    Folders uses;
    if (!std::regex_search(text, match, library))
        return uses;
    const std::string list = match[1].str();
    const std::regex word{R"re([\w:]+)re"};
    for (auto it = std::sregex_iterator(list.begin(), list.end(), word);
         it != std::sregex_iterator(); ++it)
        uses.insert(it->str());
    return uses;
}

TEST(EngineLayers, EachLibraryLinksOnlyTheFoldersBelowIt) {
    const auto allowed = AllowedUses();
    std::set<std::pair<std::string, std::string>> upward;
    for (const auto& [folder, below] : allowed) {
        for (const std::string& used : LibraryUses(folder)) {
            if (allowed.contains(used) && !below.contains(used))
                upward.insert({folder, used});
        }
    }
    for (const auto& key : upward)
        EXPECT_TRUE(kKnownUpwardUses.contains(key))
            << key.first << "'s library uses " << key.second << ", which stands above it";
    for (const auto& key : kKnownUpwardUses)
        EXPECT_TRUE(upward.contains(key))
            << key.first << "'s library no longer uses " << key.second << "; remove its row";
}

// What the folders below core need of the engine record comes through small headers of core's
// (posting, the engine's flags) or through the frame, never through the record itself.
TEST(EngineLayers, NoFolderBelowCoreIncludesTheEngineRecord) {
    ForEachInclude(
        [](const std::string& folder, const std::string& file, const std::string& included) {
            EXPECT_FALSE(folder != "core" && included == "core/browser.h") << file;
        });
}

}  // namespace
