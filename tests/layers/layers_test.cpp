#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <string>

// The engine's folders stand in one order, each on those below it: no include and no library's
// USES reaches a folder above, and a folder may always include itself.
namespace {

namespace fs = std::filesystem;

using Folders = std::set<std::string>;

const Folders kBelowTheDocument = {"base", "net", "image", "script", "security"};

// Bottom to top: each folder of the document's middle uses only those before it.
const char* const kDocumentOrder[] = {"markup", "style", "layout", "dom", "page", "core"};

// Each engine folder with the folders that it may use.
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

// Whether `folder` may use `target`: itself, one below it, or something that is not an engine
// folder (the standard library, zlib).
bool MayUse(const std::map<std::string, Folders>& allowed, const std::string& folder,
            const std::string& target) {
    const auto uses = allowed.find(folder);
    return target == folder || !allowed.contains(target) ||
           (uses != allowed.end() && uses->second.contains(target));
}

// Calls `visit(folder, file, included)` for each include of an engine folder's file, with the
// file and the included path relative to the engine (the project's root is on the include path
// too, so "engine/core/browser.h" reaches core as well).
template <typename Visit>
void ForEachInclude(Visit visit) {
    const std::regex include{R"re(^\s*#\s*include\s*"(?:engine/)?([a-z_]+/[^"]+)")re"};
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

TEST(EngineLayers, EveryFolderHasItsPlaceInTheOrder) {
    const auto allowed = AllowedUses();
    for (const auto& entry : fs::directory_iterator(fs::path{ENGINE_DIR})) {
        const std::string name = entry.path().filename().string();
        EXPECT_TRUE(!entry.is_directory() || allowed.contains(name))
            << name << " needs a row in the order of the engine's folders";
    }
}

TEST(EngineLayers, NoIncludeGoesUp) {
    const auto allowed = AllowedUses();
    ForEachInclude(
        [&](const std::string& folder, const std::string& file, const std::string& included) {
            const std::string target = included.substr(0, included.find('/'));
            EXPECT_TRUE(MayUse(allowed, folder, target))
                << file << " includes " << included << ", which stands above " << folder;
        });
}

TEST(EngineLayers, EachLibraryUsesOnlyTheFoldersBelowIt) {
    const auto allowed = AllowedUses();
    for (const auto& [folder, below] : allowed) {
        for (const std::string& used : LibraryUses(folder))
            EXPECT_TRUE(MayUse(allowed, folder, used))
                << folder << "'s library uses " << used << ", which stands above it";
    }
}

// The folders below core get what they need of the engine through calls lent to them, never
// through the engine record.
TEST(EngineLayers, NoFolderBelowCoreIncludesTheEngineRecord) {
    ForEachInclude(
        [](const std::string& folder, const std::string& file, const std::string& included) {
            EXPECT_FALSE(folder != "core" && included == "core/browser.h") << file;
        });
}

}  // namespace
