// The operations on a Java image's record: making its image, storing into it, and letting it go.

#include "libjava/awt/draw/images.h"

namespace {

// The cast holds because both creating functions set the kind and drop the old image before they
// store a new one. After a flush the kind remains but the image is gone, so the result is null.
CvAwtImage* DecodedOf(CvAwtImageRec& record) {
    if (record.kind != CvAwtImageRecKind::Decoded || !record.image)
        return nullptr;
    return static_cast<CvAwtImage*>(record.image.get());
}

}  // namespace

CvAwtDrawResult cvAwtCreateImageBuffer(CvAwtImageRec& record, const CvAwtWindowSurface* component,
                                       int32_t width, int32_t height) {
    // Kind and size are written before anything is allocated. A failed creation therefore leaves a
    // record with the size asked for and no image.
    record.kind = CvAwtImageRecKind::Decoded;
    record.width = width;
    record.height = height;
    const CvPixel565 background = component ? cvPixelOfJavaRgb(component->background) : 0;
    auto image = std::make_unique<CvAwtImage>(width, height, background);
    // The old image goes even when the new one turns out unusable. It may be of the other kind,
    // and under the kind just written DecodedOf would cast it wrongly.
    record.image.reset();
    if (!image->isValid())
        return CvAwtDrawResult::OutOfMemory;
    record.image = std::move(image);
    return CvAwtDrawResult::Done;
}

CvAwtDrawResult cvAwtCreateOffscreen(CvAwtImageRec& record, const CvAwtWindowSurface* component,
                                     int32_t width, int32_t height) {
    // The background comes from the component, so without one nothing can be made, and the record
    // keeps its previous image, kind and size.
    if (!component)
        return CvAwtDrawResult::OutOfMemory;
    record.kind = CvAwtImageRecKind::Offscreen;
    record.width = width;
    record.height = height;
    auto image = std::make_unique<CvAwtOffscreenImage>(width, height, component->background);
    record.image.reset();
    // The picture is made now, so that an image too large for memory fails here.
    if (!image->MakeBitmap())
        return CvAwtDrawResult::OutOfMemory;
    record.image = std::move(image);
    return CvAwtDrawResult::Done;
}

void cvAwtDeleteOffscreen(CvAwtImageRec& record) {
    record.image.reset();
}

void cvAwtImageFlush(CvAwtImageRec& record) {
    record.image.reset();
}

CvAwtDrawResult cvAwtImageSetPixelsDirect(CvAwtImageRec& record, const CvPixelStore& store,
                                          std::span<const int32_t> pixels,
                                          const CvColorModelInfo& model) {
    // Without a decoded image the pixels are dropped and the call still reports Done, so storing
    // into a flushed record is no error. The indexed stores do the same.
    CvAwtImage* image = DecodedOf(record);
    return image ? image->setPixelsDirect(store, pixels, model) : CvAwtDrawResult::Done;
}

CvAwtDrawResult cvAwtImageSetPixelsIndexed8(CvAwtImageRec& record, const CvPixelStore& store,
                                            std::span<const uint8_t> indexes,
                                            const CvIndexTables& tables) {
    CvAwtImage* image = DecodedOf(record);
    return image ? image->setPixelsIndexed8(store, indexes, tables) : CvAwtDrawResult::Done;
}

CvAwtDrawResult cvAwtImageSetPixelsIndexed32(CvAwtImageRec& record, const CvPixelStore& store,
                                             std::span<const int32_t> indexes,
                                             const CvIndexTables& tables) {
    CvAwtImage* image = DecodedOf(record);
    return image ? image->setPixelsIndexed32(store, indexes, tables) : CvAwtDrawResult::Done;
}

CvAwtDrawResult cvAwtImageCompact(CvAwtImageRec& record) {
    CvAwtImage* image = DecodedOf(record);
    // The result is Done also when partial alpha remains, so it does not tell whether the image
    // became smaller.
    return image ? image->compact() : CvAwtDrawResult::Done;
}
