// WML's input and select elements, and the variables that they stand for (WML 1.3, 11.6).
#pragma once

#include "page/wml/variables.h"

struct TWmlOption {
    const TElementNode* element;
    bool selected;
};

/// Gives the variable of a deck's input its first value, or unsets one that its mask refuses.
void TWmlInput_Initialize(TWmlScope& scope, const TElementNode& input);

bool TWmlSelect_IsMultiple(const TElementNode& select);
/// All options of a deck's select, those of its groups too, as first chosen. Sets its variables.
TVector<TWmlOption> TWmlSelect_Initialize(TWmlScope& scope, const TElementNode& select);

// The rest take elements of the page that a card was written out as.

/// Makes a new control show its variable, whatever the history kept for it, and gives it its mask.
void TWmlField_Bind(TWmlScope& scope, TElementNode& field);

/// Sets the field's variables from its control, unless its mask refuses the text: then false.
/// With `complain`, the user is told of that, and an empty field that must be filled is refused
/// too.
bool TWmlField_Commit(TWmlScope& scope, TElementNode& field, bool complain);

/// The deck's option that the user has picked since the select was bound or last asked, or null.
const TElementNode* TWmlSelect_TakePick(TWmlScope& scope, TElementNode& select);
