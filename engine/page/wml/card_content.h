// Writing a card out as a tree that the HTML builder can show.
#pragma once

#include "page/wml/variables.h"

/// Fills the empty `page`. Without a card it is blank. Each link, soft key, timer, field and option
/// in it has the element of the deck that it stands for as its `deckElement`. Sets the variables of
/// the card's fields to their first values.
void TWmlCard_WriteOut(TWmlScope& scope, const TElementNode* card, TDocTree& page);
