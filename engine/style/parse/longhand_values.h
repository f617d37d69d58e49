// The values of single properties.
#pragma once

#include <optional>

#include "style/parse/parse_context.h"

/// Reads a value of the longhand. When the tokens hold none, they stay where they were.
std::optional<TCssDeclEntry> TCss_ParseLonghand(CssParseContext& context, CssProp property);

/// The same for a colour other than "transparent".
std::optional<TColor> TCss_ReadColor(CssTokenizer& tokens);

/// The keyword that the token is, or `CssKeyword::Undefined`.
CssKeyword TCss_PeekKeyword(CssTokenizer& tokens);

/// Whether the token ends a declaration's value.
bool TCss_AtValueEnd(const CssTokenizer& tokens);
