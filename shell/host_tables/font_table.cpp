/*
 * Builds the table of fonts that the engine chooses from, and owns everything it refers to.
 * Entries are grouped by script in the order of kScripts, and within a script the preferred face
 * comes first if it is installed. Building again replaces the former table along with its faces,
 * so pointers into it must not be kept.
 */
#include "shell/host_tables/font_table.h"

#include <algorithm>
#include <deque>
#include <memory>

#include "platform/text.h"
#include "shell/host_tables/font.h"

using platform::Script;

namespace {

constexpr struct {
    Script script;
    Charset charset;
} kScripts[] = {
    {Script::Japanese, Charset::ShiftJis},
    {Script::Latin, Charset::Latin1},
    {Script::Korean, Charset::EucKr},
    {Script::TraditionalChinese, Charset::Big5},
    {Script::SimplifiedChinese, Charset::Gb2312},
    {Script::Cyrillic, Charset::Koi8r},
};

struct FontTable {
    struct Face : FontFace {
        std::string engineName;
    };
    // The entries keep the address of their face. A deque leaves its elements in place as it grows
    // at the end, where a vector would move them.
    std::deque<Face> faces;
    std::vector<THostFontEntry> entries;
    std::vector<THostFontEntry> latinEntries;
    THostFontTable table{.sizes = {kDefaultFontHeight, 14, 14, 13, 13, 12, 12, 12}};
};

std::unique_ptr<FontTable> fonts;

void Shell_PreferFontFace(std::vector<platform::FontFamily>& families, std::string_view name) {
    // The partition is stable, so the other families keep the platform's order, and nothing
    // changes if the name is absent.
    std::stable_partition(families.begin(), families.end(),
                          [&](const auto& family) { return family.name == name; });
}

void Shell_FillFontEntries(Script script, Charset charset) {
    std::vector<platform::FontFamily> families = platform::FontFamilies(script);
    Shell_PreferFontFace(families, kPreferredFace);
    for (const platform::FontFamily& family : families) {
        fonts->faces.push_back({{{}, family, script}, platform::Encode(family.name)});
        const FontTable::Face& face = fonts->faces.back();
        fonts->entries.push_back({.charset = charset, .faceName = face.engineName, .face = &face});
        if (script == Script::Latin)
            fonts->latinEntries.push_back(fonts->entries.back());
    }
}

}  // namespace

const THostFontTable& Shell_BuildFontTable() {
    fonts = std::make_unique<FontTable>();
    for (const auto& [script, charset] : kScripts)
        Shell_FillFontEntries(script, charset);
    // Handed over only when all scripts are in: before that, the vectors may still move their
    // storage and would lack the later entries.
    fonts->table.entries = fonts->entries;
    fonts->table.defaultEntries = fonts->latinEntries;
    return fonts->table;
}

void Shell_FreeFontTable() {
    fonts.reset();
}
