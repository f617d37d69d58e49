// Declarations, with their shorthands expanded.
#pragma once

#include "style/parse/parse_context.h"

/// Reads a value of a longhand or a shorthand, and leaves the tokens behind it. False when there is
/// none; the tokens are then anywhere within it.
[[nodiscard]] bool TCss_ParsePropertyValue(CssParseContext& context, const TCssPropInfo& property,
                                           CssDeclaration& declaration);

/// Appends the entries of all valid declarations up to a closing brace, which stays, or the end.
void TCss_ParseDeclarations(CssParseContext& context, TVector<TCssDeclEntry>& entries);
