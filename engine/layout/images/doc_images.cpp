/*
 * Looks decoders up by content type and ties a document's image record to the objects it works
 * with, which it points to but does not own.
 */
#include "layout/images/doc_images.h"

#include <span>

const TImageDecoderFuncs* TEngineImages_FindDecoder(const TEngineImages& images, MimeType type) {
    // Slots past `decoderCount` hold no registration, and their default type must not match.
    for (const TDecoderRegistration& decoder :
         std::span{images.decoders}.first(images.decoderCount)) {
        if (decoder.type == type)
            return &decoder.funcs;
    }
    return nullptr;
}

void TDocImages_Attach(TDocImages& images, TDocument& document, TLayout& layout,
                       TEngineImages& engine, TResourceManager& resourceManager,
                       const TList<TDocFont>& fonts) {
    images.document = &document;
    images.layout = &layout;
    images.engine = &engine;
    images.resourceManager = &resourceManager;
    images.fonts = &fonts;
}
