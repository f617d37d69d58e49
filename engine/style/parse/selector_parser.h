// The selectors of CSS 2, chapter 5.
#pragma once

#include "style/cascade/style_sheet.h"
#include "style/parse/parse_context.h"

/// Reads a group of selectors up to the brace that opens their block. Their steps go into the
/// style sheet, and where each one lies into `selectors`; a valid selector of something that is
/// never built (a pseudo-element) is left out. False when any is invalid, which voids them all: the
/// tokens are then anywhere within the group.
[[nodiscard]] bool TCss_ParseSelectors(CssParseContext& context, TVector<CssRange>& selectors);
