// What style asks of the document whose sheets it parses and whose elements it cascades. The
// document lies above style, so the engine lends these calls as it starts, before it opens one.
#pragma once

#include <string_view>

#include "base/charset/charset.h"
#include "base/geometry/rect.h"
#include "base/status.h"
#include "base/strings/atom.h"
#include "style/window_switches.h"

struct TCssDeclStore;
struct TCssParser;
struct TDocument;
struct TFrame;
struct TDocTree;

struct TStyleDocumentCalls {
    TCssParser& (*parser)(TDocument&);
    TCssDeclStore& (*declarations)(TDocument&);
    /// The frame that shows the document, whose host spells the characters that a charset lacks.
    TFrame* (*frame)(const TDocument&);
    ContentSwitches (*contentSwitches)(const TDocument&);
    /// The tree of the frame's parse, and what its relative URLs resolve against; both null
    /// while the frame shows nothing.
    const TDocTree* (*tree)(const TDocument&);
    TAtom* (*baseUrl)(const TDocument&);
    /// Resolves a URL that a sheet gives against `base`.
    Status (*resolveUrl)(const TDocument&, TAtom* base, std::string_view text, Charset charset,
                         ScopedAtom& url);
    /// Decodes an attribute value and resolves it into a URL that lives as long as the document.
    Status (*resolveAttributeUrl)(TDocument&, TAtom* base, std::string_view text, TAtom*& url);
    /// The page margins that BODY begins with: the frame's, else those of the settings.
    TSize (*pageMargins)(const TDocument&);
};

/// The engine's calls, which live as long as the program. The same for every engine.
void TStyle_LendDocumentCalls(const TStyleDocumentCalls& calls);

/// What the engine lent; only documents call it, and an engine lends before it makes one.
inline const TStyleDocumentCalls& TStyle_DocumentCalls() {
    extern const TStyleDocumentCalls* gStyleDocumentCalls;
    return *gStyleDocumentCalls;
}
