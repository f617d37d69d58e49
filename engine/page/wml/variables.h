// A window's WML variables, and their substitution into a deck's texts.
#pragma once

#include <string_view>

#include "base/strings/atom.h"
#include "markup/doc_tree.h"

struct TFrame;
struct TPageFrame;

struct TWmlVariable {
    ScopedAtom name;
    ScopedStr value;
    Charset charset;      ///< of the deck that set it
    ScopedStr converted;  ///< the value as a deck in another charset last read it
};

/// What a window keeps from card to card and from deck to deck.
struct TWmlContext {
    TVector<TWmlVariable> variables;
    /// Cards that were left again on entry, since the last one that was shown.
    int unshownEntries = 0;
    bool refreshing = false;  ///< the next entry is the same card, drawn again
    /// The latest go task, whose origin the server may not have been told.
    ScopedAtom goOrigin;
    ScopedAtom goTarget;
};

/// The variables as one deck sees them. Its failures are remembered, so a caller may do a whole
/// job and check once.
struct TWmlScope {
    TWmlContext& context;
    TFrame& frame;
    TPageFrame& page;  ///< the frame's
    Charset charset;
    bool outOfMemory = false;
    ScopedStr badReference{};  ///< the first; it is left standing in its text
};

/// Empty when the variable is not set. Good until it is next read or set.
std::string_view TWmlScope_Get(TWmlScope& scope, std::string_view name);
/// An empty value unsets the variable, and a name that no variable can have is ignored.
void TWmlScope_Set(TWmlScope& scope, std::string_view name, std::string_view value);

/// Appends `text` with its variables filled in, as markup: references still have to be decoded.
/// In a URL the values are escaped unless the reference says otherwise.
void TWmlScope_Substitute(TWmlScope& scope, TByteBuffer& out, std::string_view text, bool isUrl);

/// An attribute's value with variables filled in and references decoded.
TByteBuffer TWmlScope_Evaluate(TWmlScope& scope, const TElementNode& element, AttrId id);

bool TWml_IsUrlAttribute(AttrId id);

/// Tells the host of a bad reference, if there was one. True when all went well. Resets the scope.
bool TWmlScope_Check(TWmlScope& scope);
