// What the parsers of values, selectors and rules share while they read one text.
#pragma once

#include "base/status.h"
#include "style/css_parser.h"
#include "style/parse/css_tokenizer.h"

struct CssParseContext {
    TCssParser& parser;
    CssTokenizer tokens;
    TAtom* baseUrl = nullptr;
    /// Scripts and STYLE attributes habitually leave out "px".
    bool bareNumbersArePixels = false;
    /// Set when a step has failed for lack of memory, not because of the text.
    bool outOfMemory = false;

    /// Passes on the result of a step that allocates.
    bool allocated(bool succeeded) {
        outOfMemory |= !succeeded;
        return succeeded;
    }
};

/// For CSS that stands in the document's own text: a STYLE attribute, or a value from a script.
CssParseContext TCssParser_InitForDeclaration(TCssParser& parser, std::string_view text);

/// Resolves a URL of the text into an atom that lives as long as the document.
[[nodiscard]] Status TCssParser_KeepUrl(CssParseContext& context, std::string_view text,
                                        TAtom*& url);
