/*
 * Walks the rules of a style sheet and adds them to the sheet. Selector steps, names and entries
 * go into arrays that the whole sheet shares, and a rule refers to its part of them by ranges. A
 * matching @media block is not parsed apart: it raises a count, and its rules go through the same
 * loop as those outside. TCss_ParseMediaList serves @media here and the import reader as well.
 */
#include "style/parse/rule_parser.h"

#include "base/strings/keyword_table.h"
#include "style/parse/declaration_parser.h"
#include "style/parse/selector_parser.h"

namespace {

struct MediaType {
    std::string_view name;
    CssMedia medium;
};

constexpr MediaType kMediaTypes[] = {
    {"all", CssMedia::All},
    {"aural", CssMedia::Aural},
    {"braille", CssMedia::Braille},
    {"embossed", CssMedia::Embossed},
    {"handheld", CssMedia::Handheld},
    {"print", CssMedia::Print},
    {"projection", CssMedia::Projection},
    {"screen", CssMedia::Screen},
    {"tty", CssMedia::Tty},
    {"tv", CssMedia::Tv},
};
constexpr TStrHash kMediaTypesByName{kMediaTypes};

bool AtPreludeEnd(const CssTokenizer& tokens) {
    return tokens.at('{') || tokens.at(';') || tokens.at(CssTokenType::End);
}

class RuleParser {
public:
    RuleParser(CssParseContext& context, CssOrigin origin)
        : context_(context),
          tokens_(context.tokens),
          sheet_(*context.parser.sheet),
          origin_(origin) {}

    void parse() {
        while (!tokens_.at(CssTokenType::End) && !context_.outOfMemory) {
            // A closing brace with no @media open is not caught here and goes to parseRuleSet.
            if (atMediaEnd()) {
                --openMediaBlocks_;
                tokens_.advance();
            } else if (tokens_.at(CssTokenType::SgmlComment)) {
                tokens_.advance();
            } else if (tokens_.at(CssTokenType::AtKeyword)) {
                parseAtRule();
            } else {
                parseRuleSet();
            }
        }
    }

private:
    bool atMediaEnd() const { return openMediaBlocks_ > 0 && tokens_.at('}'); }

    /// Skips to the end of the statement's block; an at-rule also ends at a semicolon.
    void skipStatement(bool isAtRule) {
        // Stopping at the brace that closes an open @media keeps a broken statement from running
        // on into the rules behind the block.
        while (!tokens_.at(CssTokenType::End) && !atMediaEnd()) {
            const bool last = tokens_.at('{') || (isAtRule && tokens_.at(';'));
            tokens_.skipComponent();
            if (last)
                break;
        }
    }

    // Only @media matters here: the document has loaded the imports before it hands over the text.
    void parseAtRule() {
        const bool isMedia = TStr_EqualsNoCase(tokens_.word(), "media");
        tokens_.advance();
        // The list is read just for @media. It stops before the brace, so when the media do not
        // match, skipStatement drops the whole block.
        if (isMedia && TCssMedia_Matches(*context_.parser.config, TCss_ParseMediaList(tokens_)) &&
            tokens_.accept('{'))
            ++openMediaBlocks_;
        else
            skipStatement(true);
    }

    void parseRuleSet() {
        const CssTokenizer start = tokens_;
        // The selector parser appends to the sheet while it reads, so the sizes are noted here to
        // take back what a bad selector has added.
        const size_t firstStep = sheet_.steps.size();
        const size_t firstName = sheet_.names.size();
        selectors_.clear();
        if (!TCss_ParseSelectors(context_, selectors_) || selectors_.empty()) {
            sheet_.steps.truncate(firstStep);
            sheet_.names.truncate(firstName);
            // Skipping starts over from the beginning, so that brackets are seen whole wherever
            // the selector parser stopped.
            tokens_ = start;
            skipStatement(false);
            return;
        }

        const size_t firstEntry = sheet_.entries.size();
        tokens_.advance();
        TCss_ParseDeclarations(context_, sheet_.entries);
        // The brace may be missing at the end of the text.
        tokens_.accept('}');
        const CssRange entries = CssRange::Since(firstEntry, sheet_.entries);
        if (entries.count == 0)
            return;
        // "h1, h2 { ... }" makes two rules that share one range of entries.
        for (CssRange steps : selectors_)
            context_.allocated(TStyleSheet_AddRule(sheet_, steps, entries, origin_));
    }

    CssParseContext& context_;
    CssTokenizer& tokens_;
    TStyleSheet& sheet_;
    const CssOrigin origin_;
    size_t openMediaBlocks_ = 0;
    TVector<CssRange> selectors_;
};

}  // namespace

void TCss_ParseRules(CssParseContext& context, CssOrigin origin) {
    RuleParser{context, origin}.parse();
}

Flags<CssMedia> TCss_ParseMediaList(CssTokenizer& tokens) {
    // No list at all means all media, whereas a list of nothing but unknown names gives an empty
    // set.
    if (AtPreludeEnd(tokens))
        return CssMedia::All;
    Flags<CssMedia> media;
    do {
        const MediaType* type = tokens.at(CssTokenType::Ident)
                                    ? TStrHash_FindNoCase(kMediaTypesByName, tokens.word())
                                    : nullptr;
        int components = 0;
        for (; !AtPreludeEnd(tokens) && !tokens.at(','); ++components)
            tokens.skipComponent();
        // A known name counts if it stands alone between commas. "screen and (color)" has three
        // components and is dropped, while "screen, foo, print" gives screen and print.
        if (type && components == 1)
            media.set(type->medium);
    } while (tokens.accept(','));
    return media;
}
