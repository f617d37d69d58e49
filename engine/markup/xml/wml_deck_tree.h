// A WML deck read into a tree of its own, element by element, as the XML parser reports it.
#pragma once

#include "markup/doc_tree.h"
#include "markup/xml/xml_parser.h"

/// The parser feeds the tree; what it holds so far is the deck as far as it has been read. The
/// tree must have been set up with `TDocTree_Init` before the parser runs.
struct TWmlDeckTree : TXmlHandler {
    TWmlDeckTree();

    TDocTree deck;  ///< its position is the open element
    TXmlParser parser;
};
