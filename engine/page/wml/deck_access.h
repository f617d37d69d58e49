// A deck's access element, which names the pages that may lead to it (WML 1.3, 11.3.1).
#pragma once

#include "page/wml/variables.h"

/// Whether the frame may show the deck, given where it came from. If not, the host is told.
bool TWmlDeck_CheckAccess(TWmlScope& scope, const TElementNode& deck);
