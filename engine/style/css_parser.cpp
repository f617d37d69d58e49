/*
 * Ties the CSS parser to a document: it creates the document's style sheet, fills it with the
 * standing sheets and then adds the author's. Each whole sheet goes through ParseSheet, which
 * reports only lack of memory. Single values from scripts take another path, with a context that
 * has the document's charset and base URL and lets bare numbers count as pixels.
 */
#include "style/css_parser.h"

#include "markup/doc_tree.h"
#include "style/cascade/default_sheet.h"
#include "style/document_calls.h"
#include "style/parse/declaration_parser.h"
#include "style/parse/longhand_values.h"
#include "style/parse/rule_parser.h"

namespace {

// The new text is interned before the old sheet is touched, so a failure leaves the old one in
// place.
bool ReplaceSheet(TAtom*& sheet, std::string_view text) {
    const ScopedAtom copy{TAtom_Intern(text)};
    if (copy)
        TAtom_Assign(sheet, copy.get());
    return copy.get();
}

bool ParseSheet(TCssParser& parser, TAtom* url, std::string_view text, Charset charset,
                CssOrigin origin) {
    CssParseContext context{parser, {text, charset}, url};
    TCss_ParseRules(context, origin);
    return !context.outOfMemory;
}

// The order matters, as rules are numbered on arrival: built-in, then default, then user. A sheet
// that is switched off counts as success, while a failed one stops the rest.
bool ParseStandingSheets(TCssParser& parser) {
    const ContentSwitches switches = TStyle_DocumentCalls().contentSwitches(*parser.document);
    const auto parse = [&](std::string_view text, CssOrigin origin) {
        return ParseSheet(parser, nullptr, text, Charset::Latin1, origin);
    };
    return parse(kBuiltInStyleSheet, CssOrigin::Default) &&
           (switches.has(ContentSwitch::NoDefaultSheet) ||
            parse(TAtom_View(parser.config->defaultSheet), CssOrigin::Default)) &&
           (switches.has(ContentSwitch::NoUserSheet) ||
            parse(TAtom_View(parser.config->userSheet), CssOrigin::User));
}

}  // namespace

TCssConfig::~TCssConfig() {
    TCssConfig_Fin(*this);
}

void TCssConfig_Fin(TCssConfig& config) {
    TAtom_Assign(config.defaultSheet, nullptr);
    TAtom_Assign(config.userSheet, nullptr);
}

bool TCssConfig_SetDefaultSheet(TCssConfig& config, std::string_view text) {
    return ReplaceSheet(config.defaultSheet, text);
}

bool TCssConfig_SetUserSheet(TCssConfig& config, std::string_view text) {
    return ReplaceSheet(config.userSheet, text);
}

void TCssMedia_SetFromFlags(TCssConfig& config, int32_t flags) {
    // The cast keeps the low 16 bits, which hold all the media: 0x10080 becomes 0x80, Screen.
    config.media = Flags<CssMedia>::FromBits(static_cast<uint16_t>(flags));
}

Flags<CssMedia> TCssMedia_Parse(std::string_view list) {
    CssTokenizer tokens{list, Charset::Latin1};
    return TCss_ParseMediaList(tokens);
}

bool TCssMedia_Matches(const TCssConfig& config, Flags<CssMedia> media) {
    // All on either side is enough. With the configured Screen, a sheet for Print fails, and so
    // does an empty set.
    return media.hasAny(config.media) || (media | config.media).has(CssMedia::All);
}

bool TCssParser_Init(TCssParser& parser, const TCssConfig& config, TDocument& document) {
    parser.config = &config;
    // Must be set before the standing sheets are parsed, since they ask the document for its
    // switches.
    parser.document = &document;
    parser.sheet = TMem_New<TStyleSheet>();
    if (parser.sheet && ParseStandingSheets(parser))
        return true;
    TCssParser_Fin(parser);
    return false;
}

TCssParser::~TCssParser() {
    TCssParser_Fin(*this);
}

void TCssParser_Fin(TCssParser& parser) {
    // Leaves null behind, so the destructor can follow an earlier call without freeing the sheet
    // twice.
    TMem_Delete(std::exchange(parser.sheet, nullptr));
}

bool TCssParser_ParseText(TCssParser& parser, TAtom* sheetUrl, std::string_view text,
                          Charset charset) {
    return ParseSheet(parser, sheetUrl, text, charset, CssOrigin::Author);
}

CssParseContext TCssParser_InitForDeclaration(TCssParser& parser, std::string_view text) {
    const TStyleDocumentCalls& calls = TStyle_DocumentCalls();
    const TDocTree* tree = calls.tree(*parser.document);
    // Latin-1 stands in while the document has no tree to give a charset.
    return {.parser = parser,
            .tokens = {text, tree ? tree->text.textCharset : Charset::Latin1},
            .baseUrl = calls.baseUrl(*parser.document),
            .bareNumbersArePixels = true};
}

bool TCssParser_ParseValue(TCssParser& parser, CssProp property, std::string_view text,
                           CssDeclaration& declaration) {
    CssParseContext context = TCssParser_InitForDeclaration(parser, text);
    // The value must use up the whole text, so a valid start with something after it fails. The
    // declaration may already hold entries then.
    return TCss_ParsePropertyValue(context, TCssProp_GetInfo(property), declaration) &&
           context.tokens.at(CssTokenType::End);
}

Status TCssParser_KeepUrl(CssParseContext& context, std::string_view text, TAtom*& url) {
    if (text.empty())
        return Status::BadArgument;
    ScopedAtom resolved;
    const Status status = TStyle_DocumentCalls().resolveUrl(
        *context.parser.document, context.baseUrl, text, context.tokens.charset(), resolved);
    if (status != Status::Ok)
        return status;
    // The sheet keeps the atom, so `url` outlives `resolved`. It is left alone by the earlier
    // failures but becomes null when memory runs out here.
    url = TStyleSheet_KeepText(*context.parser.sheet, resolved->text());
    return url ? Status::Ok : Status::OutOfMemory;
}

bool TCss_ParseColor(std::string_view text, TColor& color) {
    CssTokenizer tokens{text, Charset::Latin1};
    std::optional<TColor> parsed = TCss_ReadColor(tokens);
    // Tried only after the colour reader has failed, and counts on that reader leaving the tokens
    // where they were.
    if (!parsed && TCss_PeekKeyword(tokens) == CssKeyword::Transparent) {
        parsed = kNoColor;
        tokens.advance();
    }
    // Trailing text spoils the colour: "red blue" is refused, and `color` keeps its old value.
    if (!parsed || !tokens.at(CssTokenType::End))
        return false;
    color = *parsed;
    return true;
}
