// The presentational attributes of HTML, as declarations.
#pragma once

#include "style/cascade/cascade_state.h"

struct TDocument;
struct TElementNode;

/// Offers the declarations that the element's attributes stand for, and those that it gets from the
/// attributes of others: its table's CELLPADDING, BODY's link colours, a BASEFONT. False when out
/// of memory.
[[nodiscard]] bool TAttrStyle_DispatchHtml(TDocument& document, const TElementNode& element,
                                           TCssCascade& cascade);
