/*
 * Hands out a sheet's imports one call at a time, each call going on from the token where the last
 * one stopped. Comment marks, charset rules and malformed imports are passed over on the way. The
 * first token that cannot belong to this opening part gives Done and is not consumed, so calling
 * again gives Done again.
 */
#include "style/parse/import_rules.h"

#include "base/strings/str.h"
#include "style/parse/rule_parser.h"

void CssImportReader::skipStatement() {
    while (!tokens_.at(CssTokenType::End)) {
        // Must be read before the skip, which takes a whole block with its opening brace.
        const bool last = tokens_.at('{') || tokens_.at(';');
        tokens_.skipComponent();
        if (last)
            return;
    }
}

CssImportStep CssImportReader::next(TByteBuffer& address, Flags<CssMedia>& media) {
    for (;;) {
        if (tokens_.at(CssTokenType::SgmlComment)) {
            tokens_.advance();
            continue;
        }
        if (!tokens_.at(CssTokenType::AtKeyword))
            return CssImportStep::Done;
        const std::string_view keyword = tokens_.word();
        if (TStr_EqualsNoCase(keyword, "charset")) {
            skipStatement();
            continue;
        }
        if (!TStr_EqualsNoCase(keyword, "import"))
            return CssImportStep::Done;

        tokens_.advance();
        const CssToken& target = tokens_.token();
        const bool named = (target.type == CssTokenType::String && target.afterSpace) ||
                           target.type == CssTokenType::Url;
        address.clear();
        if (named && !tokens_.appendText(address))
            return CssImportStep::OutOfMemory;
        if (named)
            tokens_.advance();
        media = TCss_ParseMediaList(tokens_);
        // The media list also stops at an opening brace, which makes the import invalid.
        if (named && (tokens_.at(';') || tokens_.at(CssTokenType::End))) {
            tokens_.advance();
            return CssImportStep::Found;
        }
        skipStatement();
    }
}
