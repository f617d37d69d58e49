// What dom asks of the page above it: the tree of the frame's parse, the parse that a script
// writes into, and the boxes that an element is built with. Page lends these calls as the engine
// starts, before it opens a document.
#pragma once

#include <string_view>

#include "markup/text_buffer.h"

struct TAtom;
struct TDocTree;
struct TElementNode;
struct TLayout;
struct TParseJob;
struct TParseJobList;
struct TTextStyleBox;

struct TDomPageCalls {
    /// The tree of the frame's current parse, and what its relative URLs resolve against: BASE
    /// HREF, else the document's URL. Both null while the frame shows nothing; the URL is
    /// borrowed.
    TDocTree* (*tree)(const TParseJobList&);
    TAtom* (*baseUrl)(const TParseJobList&);

    /// document.write. While the job waits for a script the text goes in at the parse position;
    /// otherwise it starts a new document. False when out of memory.
    bool (*write)(TParseJob&, std::string_view text);
    /// Ends a document that a script is writing.
    void (*endWrite)(TParseJob&);
    /// document.close: as `endWrite`, but nothing while the job waits for a script.
    void (*documentClose)(TParseJob&);
    /// The builder cannot get further until a script has run: it waits for one, reads what one
    /// writes, or has failed.
    bool (*isHeldUp)(const TParseJob&);

    /// Whether the boxes of the element and its content can be made again after a change of
    /// display, float or position, and making them. False from the second when memory ran out.
    bool (*canRebuildElement)(const TLayout&, const TElementNode&);
    bool (*rebuildElement)(TLayout&, TElementNode&);
    /// A text box shows other text of the tree.
    void (*replaceText)(TTextStyleBox&, TTextSpan);
};

/// Page's calls, which live as long as the program. The same for every engine.
void TDom_LendPageCalls(const TDomPageCalls& calls);

/// What page lent; only documents call it, and an engine lends before it opens one.
inline const TDomPageCalls& TDom_PageCalls() {
    extern const TDomPageCalls* gDomPageCalls;
    return *gDomPageCalls;
}
