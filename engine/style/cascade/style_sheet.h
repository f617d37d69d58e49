// All rules of a document, filed so that an element meets only the few that might match it.
#pragma once

#include <cstdint>
#include <span>

#include "base/containers/hash_map.h"
#include "base/containers/vector.h"
#include "style/cascade/selector.h"
#include "style/css_parser.h"

/// Where a declaration comes from, weakest first (CSS 2, section 6.4).
enum class CssOrigin : uint8_t { Default, User, Attribute, Author, StyleAttribute };

/// A run of one of the sheet's arrays.
struct CssRange {
    uint32_t first = 0;
    uint32_t count = 0;

    template <typename T>
    std::span<const T> in(const TVector<T>& all) const {
        return all.span().subspan(first, count);
    }
    /// What has been added to `all` since it had `first` elements.
    template <typename T>
    static CssRange Since(size_t first, const TVector<T>& all) {
        return {static_cast<uint32_t>(first), static_cast<uint32_t>(all.size() - first)};
    }
};

/// Rules are numbered from 1 in the order of their arrival, and 0 ends a chain.
using CssRuleNumber = uint32_t;

/// One selector with its declarations.
struct CssRule {
    CssRange steps;
    CssRange entries;
    /// The bits that the lineage of the element's parent must have.
    uint64_t requiredLineage = 0;
    uint32_t subjectKey = 0;
    uint32_t specificity = 0;
    CssRuleNumber next = 0;
    CssOrigin origin{};
    bool needsFocus = false;
};

/// The rules filed under one id, class or element name.
struct CssRuleBucket {
    /// Those whose subject must have it.
    CssRuleNumber rules = 0;
    /// Those that want it on an ancestor. They cost nothing until an element turns up with it.
    CssRuleNumber dormant = 0;
};

/// The colours that the attributes of BODY give to links.
struct LinkColors {
    TColor link = kNoColor;
    TColor visited = kNoColor;
    TColor active = kNoColor;
};

/// What the latest BASEFONT asks of the elements that follow it.
struct BaseFont {
    static constexpr int kDefaultSize = 3;

    const TElementNode* parent = nullptr;
    int size = kDefaultSize;  ///< from 1 to 7
    CssDeclaration declarations;
};

struct TStyleSheet {
    TVector<CssRule> rules;
    TVector<SelectorStep> steps;
    TVector<TCssDeclEntry> entries;
    TByteBuffer names;
    THashMap<uint32_t, CssRuleBucket> buckets;
    /// Changes whenever a rule is added.
    uint32_t version = 1;

    /// The texts and URLs that the document's declarations point to.
    THashMap<TAtom*, ScopedAtom> keptTexts;
    LinkColors linkColors;
    BaseFont baseFont;
    /// The result of TStyleSheet_MatchElement, kept for its storage.
    TVector<CssRuleNumber> matches;

    const CssRule& rule(CssRuleNumber number) const { return rules[number - 1]; }
};

/// Adds a rule whose steps and entries are in the sheet already. False when out of memory.
[[nodiscard]] bool TStyleSheet_AddRule(TStyleSheet& sheet, CssRange steps, CssRange entries,
                                       CssOrigin origin);

/// Leaves the rules that match the element in `sheet.matches`, in no particular order. False when
/// out of memory.
[[nodiscard]] bool TStyleSheet_MatchElement(TStyleSheet& sheet, TElementNode& element);

/// An atom that lives as long as the sheet; null when out of memory.
TAtom* TStyleSheet_KeepText(TStyleSheet& sheet, std::string_view text);
