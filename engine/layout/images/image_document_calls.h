// What the images of a document ask of it and of its frame, which lie above layout: its loads, its
// host's say and its window's named resources. The images' record (doc_images.h) hands the document
// back to these calls; the engine lends them as it starts, before it opens a document.
#pragma once

#include <optional>
#include <string_view>

#include "base/charset/charset.h"
#include "net/resource/doc_resource.h"

struct TDocument;
struct TNamedResList;
struct TWindow;

struct TImageDocumentCalls {
    /// Whether the frame holds its paints until the first screen is full, which decoders wait for.
    bool (*awaitsFirstScreen)(const TDocument&);
    /// Marks the engine's images as at work, or not, for its out-of-memory handler; answers the
    /// mark that it replaces.
    bool (*exchangeImageWork)(TDocument&, bool atWork);
    /// The character set of the document's text and attribute values.
    Charset (*charset)(const TDocument&);

    /// The document's loads of its sub-resources, as core/document/resources.h describes them.
    TDocResourceEntry* (*newResource)(TDocument&, DocResourceKind);
    TDocResourceResult (*loadResource)(TDocument&, DocResourceKind, TUrl, ResourceFlags);
    TDocResourceResult (*loadResourceUrl)(TDocument&, DocResourceKind, std::string_view text,
                                          TUrl base, ResourceFlags);
    Status (*reloadResource)(TDocument&, TDocResourceEntry&, ResourceFlags);
    void (*freeResource)(TDocument&, TDocResourceEntry&);
    /// The in-memory files of the frame's window, which images are read from first; null for none.
    TNamedResList* (*namedResources)(const TDocument&);
    /// What the engine's host says of whether the entry can be shown; none when it leaves that to
    /// the images.
    std::optional<bool> (*hostMayDisplay)(TDocument&, TDocResourceEntry&);
    /// Has the engine called again soon, for an image that is to be decoded now.
    void (*wakeUp)(TDocument&);
    /// The window no longer reads its documents from its named resources.
    void (*detachSource)(TWindow&);
};

/// The engine's calls, which live as long as the program. The same for every engine.
void TImages_LendDocumentCalls(const TImageDocumentCalls& calls);
/// What the engine lent; only documents call it, and an engine lends before it makes one.
const TImageDocumentCalls& TImages_DocumentCalls();
