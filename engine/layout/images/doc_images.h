// The images' part of a document: the pool of its sub-resources, which holds the image entries and
// their uses, what image-selection mode steps through, and what the images of all the engine's
// documents share. The document embeds it and sets it up once, as the document is made; what is
// really the behaviour of the levels above stays in image_document_calls.h.
#pragma once

#include <array>
#include <cstddef>

#include "base/containers/list.h"
#include "base/containers/node_pool.h"
#include "base/containers/vector.h"
#include "image/image_decoder.h"
#include "layout/images/image_limits.h"
#include "net/mime_types.h"
#include "net/resource/doc_resource.h"

struct TDocFont;
struct TDocument;
struct TImage;
struct TImageFormatMap;
struct TImageUse;
struct TLayout;
struct TResourceManager;

/// The pictures that the engine draws in place of an image it cannot show yet, or at all.
enum class BuiltinImage { Loading, Broken, Placeholder };

struct TDecoderRegistration {
    MimeType type{};
    TImageDecoderFuncs funcs;
};

/// What the images of all an engine's documents share. The engine's document class owns it.
struct TEngineImages {
    static constexpr size_t kMaxDecoders = 16;
    static constexpr size_t kBuiltinImageCount = 3;

    /// The pixel formats that the images are converted to; the document class makes and frees it.
    TImageFormatMap* formats = nullptr;
    std::array<TDecoderRegistration, kMaxDecoders> decoders;
    size_t decoderCount = 0;
    /// Null where the host gave none.
    std::array<TImage*, kBuiltinImageCount> builtinImages{};
    TImageLimits limits;
    /// Decoders at work in all the documents.
    int runningDecoders = 0;

    const TImage* builtinImage(BuiltinImage which) const {
        return builtinImages[static_cast<size_t>(which)];
    }
};

/// The decoder for the type; null when the engine has none.
const TImageDecoderFuncs* TEngineImages_FindDecoder(const TEngineImages& images, MimeType type);

struct TDocImages {
    /// The document, known here by name only: the calls that the engine lends take it back.
    TDocument* document = nullptr;
    /// The layout of the frame that shows the document.
    TLayout* layout = nullptr;
    TEngineImages* engine = nullptr;
    /// The engine's resources, which a window's named resources are read into.
    TResourceManager* resourceManager = nullptr;
    /// The document's fonts; the first that it made draws alternative text.
    const TList<TDocFont>* fonts = nullptr;

    /// Holds the sub-resource entries and their children; it survives a re-format.
    TNodePool pool;
    /// The parent of the TDocResourceEntry nodes; the placeholder image is its first child.
    TTreeNode resources{};
    /// Images that have learnt their size since the document's last tick.
    int relayoutCount = 0;
    /// What image-selection mode steps through, and where it stands; null for none.
    TVector<TImageUse*> imageUses;
    TImageUse* currentImage = nullptr;

    /// `for (TDocResourceEntry* entry : images.entries())`
    TChildRange<TDocResourceEntry> entries() const {
        return {static_cast<TDocResourceEntry*>(resources.firstChild)};
    }
};

/// Ties the record to its document and to what outlives it. Once, before the document opens.
void TDocImages_Attach(TDocImages& images, TDocument& document, TLayout& layout,
                       TEngineImages& engine, TResourceManager& resourceManager,
                       const TList<TDocFont>& fonts);
