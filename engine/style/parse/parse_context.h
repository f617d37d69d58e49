// What the parsers of values, selectors and rules share while they read one text.
#pragma once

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
