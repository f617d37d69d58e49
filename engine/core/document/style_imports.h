// Adding a style sheet to a document, after everything that it imports.
//
// The builder repeats a call while it answers TryLater, and adds no other sheet meanwhile.
#pragma once

#include <string_view>

#include "base/charset/charset.h"
#include "base/containers/vector.h"
#include "base/flags.h"
#include "base/status.h"
#include "base/strings/atom.h"
#include "net/url.h"
#include "style/css_parser.h"

struct TDocument;
struct TResourceHandle;

/// The sheet being added, which is the first, and the sheets that it imports.
struct TImportChain {
    struct Sheet {
        static constexpr size_t kNoImporter = SIZE_MAX;

        size_t importer = kNoImporter;
        ScopedAtom url;
        TResourceHandle* handle = nullptr;  ///< a sub-resource entry's; null for a STYLE element
        ScopedStr text;                     ///< null until it has arrived
        Charset charset = Charset::Unknown;
    };

    TVector<Sheet> sheets;
};

/// For a STYLE element.
Status TDocument_AddStyleSheetText(TDocument& document, std::string_view text, TUrl sheetUrl);
/// For a LINK element. A sheet that is refused or fails to load counts as done.
Status TDocument_LoadStyleSheetUrl(TDocument& document, TUrl url);
/// Starts a linked sheet's load ahead of TDocument_LoadStyleSheetUrl.
void TDocument_PrefetchStyleSheet(TDocument& document, TUrl url);
void TDocument_FreeImports(TDocument& document);

bool TDocument_MediaMatches(const TDocument& document, Flags<CssMedia> media);
