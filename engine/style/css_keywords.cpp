/*
 * Finds a keyword's id from its spelling, through a hash table built at compile time from the
 * names in the header.
 */
#include "style/css_keywords.h"

#include "base/strings/keyword_table.h"

namespace {

constexpr size_t kKeywordCount = std::size(CssKeywordNames);

struct KeywordRows {
    struct Row {
        std::string_view name;
        CssKeyword id{};
    } rows[kKeywordCount];

    // The position in CssKeywordNames becomes the id, which holds because the enum and the names
    // expand from the same list: row 12 is "auto" and CssKeyword::Auto.
    constexpr KeywordRows() {
        for (size_t i = 0; i < kKeywordCount; ++i)
            rows[i] = {CssKeywordNames[i], static_cast<CssKeyword>(i)};
    }
};

constexpr KeywordRows kKeywords;

// The host and scripts see these ids.
static_assert(static_cast<int>(CssKeyword::Auto) == 12 &&
              static_cast<int>(CssKeyword::Fixed) == 41 &&
              static_cast<int>(CssKeyword::Inherit) == 51 &&
              static_cast<int>(CssKeyword::None) == 82 &&
              static_cast<int>(CssKeyword::Outside) == 89);
constexpr TStrHash kKeywordsByName{kKeywords.rows};

}  // namespace

CssKeyword CssKeyword_Find(std::string_view name) {
    const auto* row = TStrHash_FindNoCase(kKeywordsByName, name);
    return row ? row->id : CssKeyword::Undefined;
}
