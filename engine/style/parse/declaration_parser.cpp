/*
 * Turns declarations into entries for longhands, with shorthands expanded. TCss_ParsePropertyValue
 * lays out one slot per longhand in a scratch declaration, and the parser for the property's
 * grammar fills the slots from the tokens. The initial kind doubles as the mark of a slot not
 * given yet, so what a shorthand leaves out needs no further work. The slots are appended to the
 * caller's entries after the whole declaration has proved valid, so a bad one leaves nothing
 * behind.
 */
#include "style/parse/declaration_parser.h"

#include <algorithm>

#include "base/strings/str.h"
#include "style/parse/longhand_values.h"

namespace {

using Longhands = std::span<const CssProp>;

constexpr std::string_view kSystemFonts[] = {"caption",     "icon",          "menu",
                                             "message-box", "small-caption", "status-bar"};

// The order of the longhands matters: ParseFourSides and ParseFont find their slots by index.
void StartFromInitialValues(Longhands longhands, CssDeclaration& declaration) {
    for (CssProp property : longhands)
        declaration.add({.property = property});
}

/// Gives a longhand that has no value yet the one at the tokens, if that is one of its own.
bool TryLonghand(CssParseContext& context, TCssDeclEntry& slot) {
    // A filled slot takes no second value. A repeated value thus stays on the tokens, and the
    // check for the declaration's end then rejects the declaration.
    if (slot.kind != CssValueKind::Initial)
        return false;
    // A failed try leaves both the tokens and the slot as they were, so the next slot can try the
    // same token.
    const std::optional<TCssDeclEntry> entry = TCss_ParseLonghand(context, slot.property);
    slot = entry.value_or(slot);
    return entry.has_value();
}

bool TryAnyLonghand(CssParseContext& context, std::span<TCssDeclEntry> slots) {
    // Stops at the first slot that takes the value, so where two longhands could read the same
    // token, the earlier slot wins.
    return std::any_of(slots.begin(), slots.end(),
                       [&](TCssDeclEntry& slot) { return TryLonghand(context, slot); });
}

bool ParseAnyOrder(CssParseContext& context, std::span<TCssDeclEntry> slots) {
    bool found = false;
    while (TryAnyLonghand(context, slots))
        found = true;
    return found;
}

TCssDeclEntry Renamed(TCssDeclEntry entry, CssProp property) {
    entry.property = property;
    return entry;
}

// A missing right copies the top, and a missing bottom or left the opposite side.
bool ParseFourSides(CssParseContext& context, std::span<TCssDeclEntry> sides) {
    size_t given = 0;
    while (given < sides.size() && TryLonghand(context, sides[given]))
        ++given;
    if (given == 0)
        return false;
    // With two values given, bottom copies side 0 and left copies side 1. With one, left copies
    // the right side that this loop has just filled, so the sides must go in rising order.
    for (size_t side = given; side < sides.size(); ++side)
        sides[side] = Renamed(sides[side < 2 ? 0 : side - 2], sides[side].property);
    return true;
}

void CopyTopToOtherSides(CssDeclaration& declaration) {
    // The loop's bounds are fixed before the first add(), so the copies are not copied in turn.
    // `top` refers into the entries, which therefore must not move while others are added.
    for (const TCssDeclEntry& top : declaration.entries()) {
        for (BoxSide side : {BoxSide::Right, BoxSide::Bottom, BoxSide::Left})
            declaration.add(Renamed(top, CssProp_OnSide(top.property, side)));
    }
}

bool AcceptSystemFont(CssTokenizer& tokens) {
    const auto matches = [&](std::string_view name) {
        return TStr_EqualsNoCase(tokens.word(), name);
    };
    if (!tokens.at(CssTokenType::Ident) ||
        std::none_of(std::begin(kSystemFonts), std::end(kSystemFonts), matches))
        return false;
    tokens.advance();
    return true;
}

// [ style || variant || weight ]? size [ / line-height ]? family. Every system font is the default.
bool ParseFont(CssParseContext& context, std::span<TCssDeclEntry> slots) {
    enum { kStyle, kVariant, kWeight, kSize, kLineHeight, kFamily };
    if (AcceptSystemFont(context.tokens))
        return true;
    // One round for each of the three optional parts. "normal" may mean any of them and changes
    // nothing, as the slots start out initial. In "italic 12px/14px serif" the first round takes
    // the style and the other two take nothing.
    for (int word = kStyle; word < kSize; ++word) {
        if (TCss_PeekKeyword(context.tokens) == CssKeyword::Normal)
            context.tokens.advance();
        else
            TryAnyLonghand(context, slots.first(kSize));
    }
    return TryLonghand(context, slots[kSize]) &&
           (!context.tokens.accept('/') || TryLonghand(context, slots[kLineHeight])) &&
           TryLonghand(context, slots[kFamily]);
}

bool ParseSlots(CssParseContext& context, CssGrammar grammar, std::span<TCssDeclEntry> slots) {
    // Stands for the whole value: in "inherit 1px" the rest stays on the tokens and fails the
    // declaration later.
    if (TCss_PeekKeyword(context.tokens) == CssKeyword::Inherit) {
        context.tokens.advance();
        for (TCssDeclEntry& slot : slots)
            slot = TCssDeclEntry::OfKeyword(slot.property, CssKeyword::Inherit);
        return true;
    }
    switch (grammar) {
    case CssGrammar::FourSides: return ParseFourSides(context, slots);
    case CssGrammar::AnyOrder:
    case CssGrammar::Border: return ParseAnyOrder(context, slots);
    case CssGrammar::Font: return ParseFont(context, slots);
    default: return TryLonghand(context, slots.front());
    }
}

bool AtDeclarationEnd(const CssTokenizer& tokens) {
    return tokens.at(';') || tokens.at('}') || tokens.at(CssTokenType::End);
}

bool ParseDeclaration(CssParseContext& context, CssDeclaration& declaration) {
    CssTokenizer& tokens = context.tokens;
    const TCssPropInfo* property =
        tokens.at(CssTokenType::Ident) ? TCssProp_FindName(tokens.word()) : nullptr;
    if (!property)
        return false;
    tokens.advance();
    if (!tokens.accept(':') || !TCss_ParsePropertyValue(context, *property, declaration))
        return false;
    if (tokens.accept('!')) {
        if (!tokens.at(CssTokenType::Ident) || !TStr_EqualsNoCase(tokens.word(), "important"))
            return false;
        tokens.advance();
        // Comes after the expansion, so all longhands of a shorthand get the mark.
        for (TCssDeclEntry& entry : declaration.entries())
            entry.important = true;
    }
    // Rejects a declaration with anything left over behind a value that was valid up to there.
    return AtDeclarationEnd(tokens);
}

}  // namespace

bool TCss_ParsePropertyValue(CssParseContext& context, const TCssPropInfo& property,
                             CssDeclaration& declaration) {
    declaration.clear();
    // A longhand lists no longhands of its own and becomes a list of one.
    StartFromInitialValues(
        property.longhands.empty() ? Longhands{&property.id, 1} : property.longhands, declaration);
    if (!ParseSlots(context, property.grammar, declaration.entries()))
        return false;
    // The slots hold the top side until here. Copying after ParseSlots carries an "inherit" to the
    // other sides too.
    if (property.grammar == CssGrammar::Border)
        CopyTopToOtherSides(declaration);
    return true;
}

// A value that fails never stops inside brackets, so skipping can go on from where it stopped.
void TCss_ParseDeclarations(CssParseContext& context, TVector<TCssDeclEntry>& entries) {
    CssDeclaration declaration;
    do {
        if (ParseDeclaration(context, declaration))
            context.allocated(entries.append(declaration.entries()));
        // After a valid declaration this does nothing. After a bad one it looks for the next
        // semicolon, and as blocks and brackets are skipped whole, a semicolon inside them does
        // not count.
        while (!AtDeclarationEnd(context.tokens))
            context.tokens.skipComponent();
    } while (context.tokens.accept(';'));
}
