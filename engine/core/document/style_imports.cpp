/*
 * Adds a style sheet in steps: the sheet becomes number 0 of the document's import chain, its
 * imports are queued behind it, and once all have arrived they are parsed and the chain is freed.
 * A chain that is not empty means that an add is under way, so a repeated call ignores its
 * arguments and goes on with the sheets already there. Sheets borrow their handles from the
 * document's resource entries.
 */
#include "core/document/style_imports.h"

#include <utility>

#include "core/browser.h"
#include "net/doc_url.h"
#include "style/parse/import_rules.h"

namespace {

using Sheet = TImportChain::Sheet;

/// A server can answer every import with a sheet that names new ones.
constexpr int kMaxImportDepth = 8;
constexpr size_t kMaxSheetsInChain = 256;

bool SwitchedOff(const TDocument& document, ContentSwitch what) {
    return document.frame->window->contentSwitches.has(what);
}

/// Whether a sheet may not import `url`: that would close a cycle or go too deep.
bool TDocument_IsImportQueued(const TImportChain& chain, size_t importer, TUrl url) {
    // Counts the sheets from the importer up to the first. With eight on the path the import is
    // allowed, with nine it is refused. Only this path is compared, so two sheets may both import
    // a third. A STYLE element has no handle, and its URL is not taken for a cycle.
    int depth = 0;
    for (size_t i = importer; i != Sheet::kNoImporter; i = chain.sheets[i].importer) {
        const Sheet& sheet = chain.sheets[i];
        if (++depth > kMaxImportDepth || (sheet.handle && sheet.url.get() == url))
            return true;
    }
    return false;
}

/// A sheet that is refused is left out.
Status QueueSheet(TDocument& document, size_t importer, TUrl url) {
    const TDocResourceResult load =
        TDocument_LoadResource(document, DocResourceKind::StyleSheet, url, ResourceFlag::Text);
    // Ok is also the answer for a refused sheet, so a caller that must know whether one was added
    // looks at the chain. An entry can lack a handle when an earlier reload failed.
    if (load.status != Status::Ok || !load.entry->handle)
        return load.status == Status::OutOfMemory ? load.status : Status::Ok;
    Sheet sheet{
        .importer = importer, .url = ScopedAtom{TAtom_Retain(url)}, .handle = load.entry->handle};
    return document.imports.sheets.push(std::move(sheet)) ? Status::Ok : Status::OutOfMemory;
}

/// A sheet's URLs are relative to where it came from, after any redirect.
TUrl BaseOf(const Sheet& sheet) {
    return sheet.handle ? TResourceHandle_GetUrl(*sheet.handle) : sheet.url.get();
}

/// False when out of memory.
bool TDocument_QueueImports(TDocument& document, size_t importer) {
    if (SwitchedOff(document, ContentSwitch::NoImportedSheets))
        return true;
    TImportChain& chain = document.imports;
    // QueueSheet may grow the vector and move its sheets, so no reference to the importer is kept
    // over the loop.
    TUrl base = BaseOf(chain.sheets[importer]);
    const Charset charset = chain.sheets[importer].charset;
    CssImportReader imports{TStrHandle_View(chain.sheets[importer].text), charset};
    TByteBuffer address;
    Flags<CssMedia> media;
    for (CssImportStep step; (step = imports.next(address, media)) != CssImportStep::Done;) {
        if (step == CssImportStep::OutOfMemory)
            return false;
        // The remaining imports are dropped, and the sheet still counts as read.
        if (chain.sheets.size() == kMaxSheetsInChain)
            break;
        if (!TDocument_MediaMatches(document, media))
            continue;
        ScopedAtom url;
        Status status = TDocUrl_Resolve(base, address.text(), charset,
                                        TFrame_GetEngine(*document.frame).schemes,
                                        TFrame_GetDocumentCharset(*document.frame), url);
        if (status == Status::Ok && !TDocument_IsImportQueued(chain, importer, url.get()))
            status = QueueSheet(document, importer, url.get());
        if (status == Status::OutOfMemory)
            return false;
    }
    return true;
}

/// An error page is no style sheet.
bool ReadSheet(TDocument& document, Sheet& sheet) {
    const HttpStatus status = sheet.handle->resource->httpStatus;
    // Another status still gives the sheet a text that is not null, because null would mean that
    // it has yet to be read.
    const bool usable = status == HttpStatus::None || status == HttpStatus::Ok;
    sheet.text.reset(usable ? TDocument_ReadResourceText(document, *sheet.handle, sheet.charset)
                            : TStrHandle_FromBytes(""));
    return static_cast<bool>(sheet.text);
}

/// Reads the sheets that have arrived and queues what they import.
Status CollectSheets(TDocument& document) {
    TVector<Sheet>& sheets = document.imports.sheets;
    Status status = Status::Ok;
    // The size is read anew each time, so imports appended by TDocument_QueueImports are visited
    // in the same pass. An unfinished sheet does not stop the loop, which lets the others start
    // their imports.
    for (size_t i = 0; i < sheets.size(); ++i) {
        if (sheets[i].text)
            continue;
        if (!TResourceHandle_IsFinished(*sheets[i].handle))
            status = Status::TryLater;
        else if (!ReadSheet(document, sheets[i]) || !TDocument_QueueImports(document, i))
            return Status::OutOfMemory;
    }
    return status;
}

// Imports are appended behind their importer, so the search starts at index + 1. If sheet 0
// imports 1 and 2, and 1 imports 3, the order is 3, 1, 2, 0. Later rules win in the cascade, so an
// importer can override what it imports.
bool ParseAfterImports(TDocument& document, size_t index) {
    const TVector<Sheet>& sheets = document.imports.sheets;
    for (size_t i = index + 1; i < sheets.size(); ++i) {
        if (sheets[i].importer == index && !ParseAfterImports(document, i))
            return false;
    }
    const Sheet& sheet = sheets[index];
    return TCssParser_ParseText(document.cssParser, BaseOf(sheet), TStrHandle_View(sheet.text),
                                sheet.charset);
}

Status TDocument_ParseImportedStyleSheets(TDocument& document) {
    Status status = CollectSheets(document);
    // The chain is kept for the next call; other results free it, or the next sheet would be taken
    // for a repeat of this one.
    if (status == Status::TryLater)
        return status;
    if (status == Status::Ok && !ParseAfterImports(document, 0))
        status = Status::OutOfMemory;
    TDocument_FreeImports(document);
    return status;
}

bool BeginInlineSheet(TDocument& document, std::string_view text, TUrl sheetUrl) {
    Sheet sheet{.url = ScopedAtom{TAtom_Retain(sheetUrl)},
                .text = ScopedStr{TStrHandle_FromBytes(text)},
                .charset = TDocument_GetCharset(document)};
    // CollectSheets skips a sheet that has its text, so the imports of this one are queued here.
    return sheet.text && document.imports.sheets.push(std::move(sheet)) &&
           TDocument_QueueImports(document, 0);
}

}  // namespace

Status TDocument_AddStyleSheetText(TDocument& document, std::string_view text, TUrl sheetUrl) {
    if (document.imports.sheets.empty()) {
        if (SwitchedOff(document, ContentSwitch::NoStyleElements))
            return Status::Ok;
        if (!BeginInlineSheet(document, text, sheetUrl)) {
            TDocument_FreeImports(document);
            return Status::OutOfMemory;
        }
    }
    return TDocument_ParseImportedStyleSheets(document);
}

Status TDocument_LoadStyleSheetUrl(TDocument& document, TUrl url) {
    if (document.imports.sheets.empty()) {
        if (SwitchedOff(document, ContentSwitch::NoLinkedSheets))
            return Status::Ok;
        const Status status = QueueSheet(document, Sheet::kNoImporter, url);
        if (document.imports.sheets.empty())
            return status;
    }
    return TDocument_ParseImportedStyleSheets(document);
}

void TDocument_PrefetchStyleSheet(TDocument& document, TUrl url) {
    // The result can be ignored: the later load finds this entry by its kind and URL.
    if (!SwitchedOff(document, ContentSwitch::NoLinkedSheets))
        TDocument_LoadResource(document, DocResourceKind::StyleSheet, url, ResourceFlag::Text);
}

void TDocument_FreeImports(TDocument& document) {
    document.imports.sheets.reset();
}

bool TDocument_MediaMatches(const TDocument& document, Flags<CssMedia> media) {
    return TCssMedia_Matches(document.documentClass->cssConfig, media);
}
