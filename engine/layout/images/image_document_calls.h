// What the images of a document ask of it and of its frame, which lie above layout. Image entries
// know only their document, so the engine lends these calls as it starts, before it opens one.
#pragma once

#include "base/containers/node_pool.h"
#include "layout/images/image_limits.h"

struct TDocResourceEntry;
struct TDocument;
struct TLayout;
struct TResourceManager;
struct TWindow;

struct TImageDocumentCalls {
    /// The layout of the frame that shows the document.
    TLayout& (*layout)(TDocument&);
    const TImageLimits& (*limits)(const TDocument&);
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
