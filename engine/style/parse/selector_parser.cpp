/*
 * Compiles selector text into SelectorStep records appended to the style sheet.
 * TCss_ParseSelectors runs one SelectorParser for each selector between commas, and the parser
 * alternates compounds with combinators, so steps lie in the order they are written. Names are
 * kept as offsets into the sheet's shared text, and a selector as a range of the shared steps. A
 * syntax error and a failed allocation both come back as false through every level.
 */
#include "style/parse/selector_parser.h"

#include "base/strings/keyword_table.h"

namespace {

struct PseudoSelector {
    std::string_view name;
    std::optional<SelectorStep> step;  ///< none for what the engine never builds
};

// Covers the pseudo-classes that depend on a state; first-child has an operation of its own
// instead.
constexpr SelectorStep StateStep(PseudoClass state) {
    return {.op = SelectorOp::State, .state = state};
}

constexpr PseudoSelector kPseudoSelectors[] = {
    {"first-child", SelectorStep{.op = SelectorOp::FirstChild}},
    {"link", StateStep(PseudoClass::Link)},
    {"visited", StateStep(PseudoClass::Visited)},
    {"hover", StateStep(PseudoClass::Hover)},
    {"active", StateStep(PseudoClass::Active)},
    {"focus", StateStep(PseudoClass::Focus)},
    {"first-line", std::nullopt},
    {"first-letter", std::nullopt},
    {"before", std::nullopt},
    {"after", std::nullopt},
};
constexpr TStrHash kPseudoSelectorsByName{kPseudoSelectors};

class SelectorParser {
public:
    explicit SelectorParser(CssParseContext& context)
        : context_(context), tokens_(context.tokens), sheet_(*context.parser.sheet) {}

    // Succeeds only at a comma or the opening brace, which it leaves unread. Both are tested
    // before the combinator, so the space in "a , b" does not count as a descendant combinator.
    // After "a >" a compound must follow, and "a > {" fails.
    bool parse() {
        while (parseCompound()) {
            if (tokens_.at(',') || tokens_.at('{'))
                return true;
            if (!parseCombinator())
                break;
        }
        return false;
    }
    bool canMatch() const { return canMatch_; }

private:
    bool add(const SelectorStep& step) { return context_.allocated(sheet_.steps.push(step)); }

    /// Stores the token's text and steps over it.
    bool takeText(SelectorText& text) {
        // An offset and a length stay valid when later names make the buffer grow, which a pointer
        // would not. With 10 characters stored, "note" becomes {10, 4}.
        const size_t start = sheet_.names.size();
        if (!context_.allocated(tokens_.appendText(sheet_.names)))
            return false;
        text = {static_cast<uint32_t>(start), static_cast<uint32_t>(sheet_.names.size() - start)};
        tokens_.advance();
        return true;
    }

    bool addNamed(SelectorStep step) { return takeText(step.name) && add(step); }
    bool atAttachedName() const {
        return tokens_.at(CssTokenType::Ident) && !tokens_.token().afterSpace;
    }

    bool parseCombinator() {
        if (tokens_.accept('>'))
            return add({SelectorOp::ToParent});
        if (tokens_.accept('+'))
            return add({SelectorOp::ToPreviousSibling});
        // The space counts only once '>' and '+' are ruled out, since they may have spaces before
        // them too.
        return tokens_.token().afterSpace && add({SelectorOp::ToAncestor});
    }

    bool parseCompound() {
        const bool typed = tokens_.at(CssTokenType::Ident);
        // '*' adds no step because it restricts nothing, so a lone "*" yields an empty range.
        if (!(typed ? parseType() : tokens_.accept('*') || parseQualifier()))
            return false;
        // A qualifier after a space begins a new compound: "a .b" is a descendant, "a.b" a single
        // element.
        while (atQualifier() && !tokens_.token().afterSpace) {
            if (!parseQualifier())
                return false;
        }
        return true;
    }

    bool parseType() {
        const TTagInfo* tag = THtml_LookupTag(tokens_.word());
        return addNamed({.op = SelectorOp::Type, .tag = tag ? tag->id : TagId::Unknown});
    }

    bool atQualifier() const {
        return tokens_.at(CssTokenType::Hash) || tokens_.at('.') || tokens_.at(':') ||
               tokens_.at('[');
    }

    bool parseQualifier() {
        // An id that starts with a digit is invalid and so voids the whole group.
        if (tokens_.at(CssTokenType::Hash))
            return !TChar_IsDigit(tokens_.token().text[0]) && addNamed({SelectorOp::Id});
        if (tokens_.accept('.'))
            return atAttachedName() && addNamed({SelectorOp::Class});
        if (tokens_.accept(':'))
            return parsePseudo();
        return tokens_.accept('[') && parseAttribute();
    }

    bool parsePseudo() {
        const bool isElement = tokens_.accept(':');
        // Valid but not supported: the argument is skipped and the selector marked as one that
        // can't match, so the rest of the group survives.
        if (tokens_.at(CssTokenType::Function) && TStr_EqualsNoCase(tokens_.word(), "lang")) {
            canMatch_ = false;
            tokens_.skipComponent();
            return true;
        }
        const auto* pseudo = atAttachedName()
                                 ? TStrHash_FindNoCase(kPseudoSelectorsByName, tokens_.word())
                                 : nullptr;
        // A double colon suits only the entries without a step: "::before" and ":before" both
        // pass, while "::hover" is invalid.
        if (!pseudo || (isElement && pseudo->step))
            return false;
        tokens_.advance();
        canMatch_ &= pseudo->step.has_value();
        return !pseudo->step || add(*pseudo->step);
    }

    bool parseAttribute() {
        SelectorStep step{SelectorOp::HasAttribute};
        if (!tokens_.at(CssTokenType::Ident) || !takeText(step.name))
            return false;
        if (!tokens_.at(']')) {
            // "[a~=b]" takes '~' here and '=' below; "[a=b]" takes neither prefix and falls to
            // AttributeIs. "[a~b]" fails for want of the '='.
            step.op = tokens_.accept('~')   ? SelectorOp::AttributeHasWord
                      : tokens_.accept('|') ? SelectorOp::AttributeHasPrefix
                                            : SelectorOp::AttributeIs;
            if (!tokens_.accept('=') ||
                !(tokens_.at(CssTokenType::Ident) || tokens_.at(CssTokenType::String)) ||
                !takeText(step.value))
                return false;
        }
        return tokens_.accept(']') && add(step);
    }

    CssParseContext& context_;
    CssTokenizer& tokens_;
    TStyleSheet& sheet_;
    bool canMatch_ = true;
};

}  // namespace

bool TCss_ParseSelectors(CssParseContext& context, TVector<CssRange>& selectors) {
    const TVector<SelectorStep>& steps = context.parser.sheet->steps;
    do {
        const size_t first = steps.size();
        SelectorParser selector{context};
        if (!selector.parse())
            return false;
        // The steps of a selector that can't match stay in the sheet, but no range refers to them.
        // "p, p:before {" thus returns true with one range.
        if (selector.canMatch() &&
            !context.allocated(selectors.push(CssRange::Since(first, steps))))
            return false;
    } while (context.tokens.accept(','));
    return true;
}
