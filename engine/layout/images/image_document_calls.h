// What the images of a document ask of it and of its frame, which lie above layout. Image entries
// know only their document, so the engine lends these calls as it starts, before it opens one.
#pragma once

#include "base/charset/charset.h"
#include "base/containers/node_pool.h"
#include "layout/images/image_limits.h"
#include "net/mime_types.h"

struct TDocFont;
struct TDocResourceEntry;
struct TDocument;
struct TImage;
struct TImageDecoderFuncs;
struct TImageFormatMap;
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
    /// The engine's resources, which a window's named resources are read into.
    TResourceManager& (*resourceManager)(const TDocument&);
    /// The window no longer reads its documents from its named resources.
    void (*detachSource)(TWindow&);
};

/// The engine's calls, which live as long as the program. The same for every engine.
void TImages_LendDocumentCalls(const TImageDocumentCalls& calls);
/// What the engine lent; only documents call it, and an engine lends before it makes one.
const TImageDocumentCalls& TImages_DocumentCalls();
