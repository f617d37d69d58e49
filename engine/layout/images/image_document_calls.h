// What the images of a document ask of it and of its frame, which lie above layout. Image entries
// know only their document, so the engine lends these calls as it starts, before it opens one.
#pragma once

#include <optional>
#include <string_view>
#include "base/charset/charset.h"

#include "base/containers/node_pool.h"
#include "base/containers/vector.h"
#include "layout/images/image_limits.h"
#include "net/mime_types.h"
#include "net/resource/doc_resource.h"

struct TDocFont;
struct TDocument;
struct TImage;
struct TImageDecoderFuncs;
struct TImageFormatMap;
struct TImageUse;
struct TNamedResList;
struct TLayout;
struct TResourceManager;
struct TWindow;

/// The pictures that the engine draws in place of an image it cannot show yet, or at all.
enum class BuiltinImage { Loading, Broken, Placeholder };

struct TImageDocumentCalls {
    /// The layout of the frame that shows the document.
    TLayout& (*layout)(const TDocument&);
    const TImageLimits& (*limits)(const TDocument&);
    /// The engine's decoder for the type; null when it has none.
    const TImageDecoderFuncs* (*findDecoder)(const TDocument&, MimeType);
    /// How many decoders the engine's documents have at work.
    int& (*runningDecoders)(TDocument&);
    /// Whether the frame holds its paints until the first screen is full, which decoders wait for.
    bool (*awaitsFirstScreen)(const TDocument&);
    /// Marks the engine's images as at work, or not, for its out-of-memory handler; answers the
    /// mark that it replaces.
    bool (*exchangeImageWork)(TDocument&, bool atWork);
    /// The pixel formats that the engine's images are converted to.
    TImageFormatMap& (*formats)(const TDocument&);
    /// Null when the host gave none.
    const TImage* (*builtinImage)(const TDocument&, BuiltinImage);
    /// The font of alternative text: the first that the document made; null before it made one.
    const TDocFont* (*firstFont)(const TDocument&);
    /// The character set of the document's text and attribute values.
    Charset (*charset)(const TDocument&);
    TChildRange<TDocResourceEntry> (*resources)(TDocument&);

    /// The pool of the document's sub-resources, which holds image entries and their uses.
    TNodePool& (*pool)(TDocument&);
    /// The parent of the sub-resources' entries; the placeholder image is its first child.
    TTreeNode& (*resourceRoot)(TDocument&);
    /// What image-selection mode steps through, and where it stands; null for none.
    TVector<TImageUse*>& (*imageUses)(TDocument&);
    TImageUse*& (*currentImage)(TDocument&);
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
    /// The engine's resources, which a window's named resources are read into.
    TResourceManager& (*resourceManager)(const TDocument&);
    /// The window no longer reads its documents from its named resources.
    void (*detachSource)(TWindow&);
};

/// The engine's calls, which live as long as the program. The same for every engine.
void TImages_LendDocumentCalls(const TImageDocumentCalls& calls);
/// What the engine lent; only documents call it, and an engine lends before it makes one.
const TImageDocumentCalls& TImages_DocumentCalls();
