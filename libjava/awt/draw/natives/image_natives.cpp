// The natives of com/corvel/awt/ImageImpl, the consumer that stores a producer's pixels into a
// decoded image, and of OffImgImpl, an offscreen image. Both keep an image record in XrwImage's
// `id`.

#include "libjava/awt/draw/natives/native_records.h"
#include "libjava/host/lang/native_results.h"
#include "libjava/kernel/vm/heap/objects.h"
#include "libjava/kernel/vm/natives/native_table.h"

namespace {

using Code = CvNativeRequestCode;

constexpr CvHandleKind kImage = CvHandleKind::Image;

CvAwtImageRec* Record(CvNativeEnv& env) {
    return cvAwtRecordOf<CvAwtImageRec>(cvNativeObjectArg(env, kReceiver), kImage);
}

/// The receiver's record when it holds a decoded image, or null.
CvAwtImageRec* Decoded(CvNativeEnv& env) {
    CvAwtImageRec* record = Record(env);
    if (!record || record->kind != CvAwtImageRecKind::Decoded || !record->image)
        return nullptr;
    return record;
}

/// A new record in the receiver's `id`, replacing any that it held.
CvAwtImageRec* NewRecord(CvNativeEnv& env, int32_t width, int32_t height) {
    CvObject& receiver = *cvNativeObjectArg(env, kReceiver);
    cvAwtTakeRecord<CvAwtImageRec>(&receiver, kImage);
    auto record = std::make_unique<CvAwtImageRec>();
    record->width = width;
    record->height = height;
    CvAwtImageRec* kept = record.get();
    return cvAwtStoreRecord(receiver, kImage, std::move(record)) ? kept : nullptr;
}

/// The store of the Rectangle argument and the offset and scansize after it; false, with
/// nothing to store, for an empty rectangle.
bool StoreOf(CvNativeEnv& env, CvObject& rectangle, uint32_t offsetArgument, CvPixelStore& store) {
    const auto field = [&](const char* name) {
        const int32_t* word = cvAwtIntField(rectangle, name);
        return word ? *word : 0;
    };
    store = {field("x"),
             field("y"),
             field("width"),
             field("height"),
             cvNativeIntArg(env, offsetArgument),
             cvNativeIntArg(env, offsetArgument + 1)};
    return store.w >= 1 && store.h >= 1;
}

/// The four tables of an indexed model, from argument `first` on; false when one is null.
bool TablesOf(CvNativeEnv& env, uint32_t first, CvIndexTables& tables) {
    std::span<const uint8_t>* const order[] = {&tables.alpha, &tables.blue, &tables.green,
                                               &tables.red};
    for (uint32_t i = 0; i < std::size(order); ++i) {
        CvObject* table = cvNativeObjectArg(env, first + i);
        if (!table)
            return false;
        *order[i] = cvAwtByteArray(*table);
    }
    return true;
}

/// The checks that every pixel native makes before it stores: the image, the rectangle and the
/// array.
template <typename Store>
Code StorePixels(CvNativeEnv& env, Store&& store) {
    CvObject* rectangle = cvNativeObjectArg(env, 1);
    CvObject* pixels = cvNativeObjectArg(env, 2);
    if (!pixels || !rectangle)
        return cvNativeThrow(env, CvVmException::NullPointerException);
    CvAwtImageRec* record = Decoded(env);
    CvPixelStore where;
    if (!record || !StoreOf(env, *rectangle, 3, where))
        return Code::Returned;
    return cvAwtRaise(env, store(*record, where, *pixels));
}

Code Flush(CvNativeEnv& env) {
    if (auto record = cvAwtTakeRecord<CvAwtImageRec>(cvNativeObjectArg(env, kReceiver), kImage))
        cvAwtImageFlush(*record);
    return Code::Returned;
}

}  // namespace

// Arguments: receiver, component peer object or null, width, height, an unused int.
CV_NATIVE(Java_com_corvel_awt_ImageImpl_createBuffer0) {
    CvAwtWindowSurface* component = cvAwtComponentSurface(cvNativeObjectArg(env, 1));
    const int32_t width = cvNativeIntArg(env, 2), height = cvNativeIntArg(env, 3);
    CvAwtImageRec* record = NewRecord(env, width, height);
    if (!record)
        return cvNativeThrow(env, CvVmException::OutOfMemoryError);
    return cvAwtRaise(env, cvAwtCreateImageBuffer(*record, component, width, height));
}

// Arguments: receiver, Rectangle, pixels, offset, scansize, alpha, blue, green, red masks.
CV_NATIVE(Java_com_corvel_awt_ImageImpl_DCMsetPixels0) {
    return StorePixels(env, [&](CvAwtImageRec& image, const CvPixelStore& where, CvObject& pixels) {
        const auto mask = [&](uint32_t i) { return static_cast<uint32_t>(cvNativeIntArg(env, i)); };
        const CvColorModelInfo model = cvColorModelOf(mask(8), mask(7), mask(6), mask(5));
        return cvAwtImageSetPixelsDirect(image, where, cvAwtIntArray(pixels), model);
    });
}

// Arguments: receiver, Rectangle, byte indices, offset, scansize, alpha, blue, green, red tables,
// the map's size (unused).
CV_NATIVE(Java_com_corvel_awt_ImageImpl_ICMsetPixels0) {
    return StorePixels(env, [&](CvAwtImageRec& image, const CvPixelStore& where, CvObject& pixels) {
        CvIndexTables tables;
        if (!TablesOf(env, 5, tables))
            return CvAwtDrawResult::NoContext;
        return cvAwtImageSetPixelsIndexed8(image, where, cvAwtByteArray(pixels), tables);
    });
}

CV_NATIVE(Java_com_corvel_awt_ImageImpl_ICMsetPixels1) {
    return StorePixels(env, [&](CvAwtImageRec& image, const CvPixelStore& where, CvObject& pixels) {
        CvIndexTables tables;
        if (!TablesOf(env, 5, tables))
            return CvAwtDrawResult::NoContext;
        return cvAwtImageSetPixelsIndexed32(image, where, cvAwtIntArray(pixels), tables);
    });
}

CV_NATIVE(Java_com_corvel_awt_ImageImpl_compact0) {
    if (CvAwtImageRec* record = Decoded(env))
        cvAwtImageCompact(*record);
    return Code::Returned;
}

CV_NATIVE(Java_com_corvel_awt_ImageImpl_flush0) {
    return Flush(env);
}

CV_NATIVE(Java_com_corvel_awt_ImageImpl_finalize) {
    return Flush(env);
}

// Arguments: receiver, component peer object, width, height.
CV_NATIVE(Java_com_corvel_awt_OffImgImpl_create0) {
    CvAwtWindowSurface* component = cvAwtComponentSurface(cvNativeObjectArg(env, 1));
    const int32_t width = cvNativeIntArg(env, 2), height = cvNativeIntArg(env, 3);
    CvAwtImageRec* record = NewRecord(env, width, height);
    if (!record)
        return cvNativeThrow(env, CvVmException::OutOfMemoryError);
    return cvAwtRaise(env, cvAwtCreateOffscreen(*record, component, width, height));
}

// Arguments: receiver, destination array, width, height.
CV_NATIVE(Java_com_corvel_awt_OffImgImpl_getPixels0) {
    CvObject* out = cvNativeObjectArg(env, 1);
    if (!out)
        return cvNativeThrow(env, CvVmException::NullPointerException);
    CvAwtImageRec* record = Record(env);
    if (!record || record->kind != CvAwtImageRecKind::Offscreen || !record->image)
        return Code::Returned;
    auto& image = static_cast<CvAwtOffscreenImage&>(*record->image);
    std::span<int32_t> pixels{reinterpret_cast<int32_t*>(out->data()),
                              static_cast<size_t>(cvArrayLength(*out))};
    return cvAwtRaise(
        env, cvAwtReadPixels(image, pixels, 0, 0, cvNativeIntArg(env, 2), cvNativeIntArg(env, 3)));
}

CV_NATIVE(Java_com_corvel_awt_OffImgImpl_finalize) {
    if (auto record = cvAwtTakeRecord<CvAwtImageRec>(cvNativeObjectArg(env, kReceiver), kImage))
        cvAwtDeleteOffscreen(*record);
    return Code::Returned;
}
