// The statements of a style sheet, with the error recovery of CSS 2, section 4.2.
#pragma once

#include "style/cascade/style_sheet.h"
#include "style/parse/parse_context.h"

/// Adds every valid rule of the text to the document's style sheet.
void TCss_ParseRules(CssParseContext& context, CssOrigin origin);

/// Reads a list of media types, up to a brace, a semicolon or the end. An item that is more than a
/// known name counts for no medium; an empty list for all.
Flags<CssMedia> TCss_ParseMediaList(CssTokenizer& tokens);
