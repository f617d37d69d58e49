// Makes a document tree of any bytes whatever, forgiving what browsers forgive.
#pragma once

#include "markup/frame_markup.h"
#include "markup/html/open_elements.h"
#include "markup/scan/scanner.h"

struct THtmlParser {
    enum class Phase : uint8_t { BeforeHead, InHead, AfterHead, InBody, InFrameset };

    explicit THtmlParser(TDocTree& target) : tree(target), open(target) {}

    TDocTree& tree;
    TAttrFilter attrFilter = nullptr;
    bool scripting = false;  ///< SCRIPT stops the parser, and NOSCRIPT's content is not parsed
    TScanner scanner;

    OpenElements open;
    Phase phase = Phase::BeforeHead;
    bool inRawText = false;
    bool formIsOpen = false;         ///< its element may have been closed early
    TElementNode* script = nullptr;  ///< the SCRIPT that stopped the parser
};

/// Parses up to `tokenCount` tokens of the scanner's input. Once it answers Finished or Failed
/// (out of memory), every element is closed.
ParseResult THtmlParser_Run(THtmlParser& parser, int tokenCount);
