/*
 * Builds the tree of a WML deck from the parser's callbacks, which share the tree's position. A
 * start tag appends its element there and moves into it, an end moves back up, and text is
 * appended without moving. A name that WML lacks still gets an element, so every end has one to
 * leave.
 */
#include "markup/xml/wml_deck_tree.h"

#include "markup/scan/references.h"
#include "markup/scan/tag_attributes.h"

namespace {

bool Append(TDocTree& deck, TDocNode* node) {
    if (node)
        TNodePool_Append(deck.pool, deck.position, node);
    return node != nullptr;
}

bool StartElement(TXmlHandler& handler, TagReader& tag, int32_t line) {
    TDocTree& deck = static_cast<TWmlDeckTree&>(handler).deck;
    const TTagInfo* info = TWml_LookupTag(tag.name());
    TElementNode* element = TDocTree_NewElementForTag(
        deck, info ? *info : TTag_GetInfo(TagId::Unknown), Vocabulary::Wml, tag, nullptr);
    if (!Append(deck, element))
        return false;
    element->line = line;
    deck.position = element;
    return true;
}

bool EndElement(TXmlHandler& handler) {
    TDocTree& deck = static_cast<TWmlDeckTree&>(handler).deck;
    deck.position = deck.position->up();
    return true;
}

bool Characters(TXmlHandler& handler, std::string_view text, bool isCData) {
    TDocTree& deck = static_cast<TWmlDeckTree&>(handler).deck;
    TByteBuffer escaped;
    // Other text arrives with its references as written, so a CDATA '&' is escaped to be told from
    // one.
    if (isCData && !TText_AppendEscaped(escaped, text))
        return false;
    return Append(deck, TDocTree_NewText(deck, isCData ? escaped.text() : text));
}

}  // namespace

TWmlDeckTree::TWmlDeckTree() : TXmlHandler{StartElement, EndElement, Characters}, parser(*this) {}
