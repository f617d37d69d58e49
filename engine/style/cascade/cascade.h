// From an element of the document tree to the declarations that it specifies.
#pragma once

#include "base/flags.h"
#include "markup/element_state.h"
#include "style/declarations.h"

struct TDocument;
struct TElementNode;

/// Whether a cascade takes the element's STYLE attribute. A script that empties one of the
/// element's style properties asks for what the page gives without it.
enum class StyleAttribute : bool { Offered, LeftOut };

/// Puts into `editor` the winning declaration of every property for `element` in `state`, from the
/// default, user and author sheets, its presentational attributes and its STYLE attribute. The
/// element must have its attributes and its place in the tree. `usedFocusRule`, when given, tells
/// whether a rule with :focus applied. False when out of memory.
[[nodiscard]] bool TDocument_CascadeIntoDeclarations(
    TDocument& document, TCssDeclEditor& editor, TElementNode& element, Flags<PseudoClass> state,
    bool* usedFocusRule = nullptr, StyleAttribute styleAttribute = StyleAttribute::Offered);

/// The same, as a list of the document's store that `declarations` names afterwards.
[[nodiscard]] bool TStyle_BuildDeclarations(
    TDocument& document, TElementNode& element, Flags<PseudoClass> state, TCssDeclRef& declarations,
    StyleAttribute styleAttribute = StyleAttribute::Offered);

/// Moves the background of BODY to the root element, unless that has one of its own (CSS 2, 14.2).
/// Call it on the two specified lists before their boxes are built.
[[nodiscard]] bool TStyle_MoveBodyBackgroundToRoot(TCssDeclStore& store, TCssDeclRef& root,
                                                   TCssDeclRef& body);
