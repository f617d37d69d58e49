// The natives of com/corvel/awt/GImpl: a graphics context in its `id`. Without a context every
// drawing native returns at once, without error.

#include <utility>

#include "libjava/awt/draw/natives/native_records.h"
#include "libjava/host/lang/native_results.h"
#include "libjava/kernel/vm/heap/objects.h"
#include "libjava/kernel/vm/natives/native_table.h"

namespace {

using Code = CvNativeRequestCode;

constexpr CvHandleKind kGraphics = CvHandleKind::Graphics;

CvAwtGraphics* Context(CvNativeEnv& env) {
    return cvAwtRecordOf<CvAwtGraphics>(cvNativeObjectArg(env, kReceiver), kGraphics);
}

int32_t Int(CvNativeEnv& env, uint32_t i) {
    return cvNativeIntArg(env, i);
}

/// Runs `draw` with the context, when there is one.
template <typename Draw>
Code WithContext(CvNativeEnv& env, Draw&& draw) {
    if (CvAwtGraphics* g = Context(env))
        draw(*g);
    return Code::Returned;
}

template <typename... Ints, size_t... Arg>
Code CallWithInts(CvNativeEnv& env, void (*call)(CvAwtGraphics&, Ints...),
                  std::index_sequence<Arg...>) {
    return WithContext(env, [&](CvAwtGraphics& g) { call(g, Int(env, Arg + 1)...); });
}

/// Runs `call` with the context and as many of the int arguments from 1 on as it takes, when
/// there is a context.
template <typename... Ints>
Code WithInts(CvNativeEnv& env, void (*call)(CvAwtGraphics&, Ints...)) {
    return CallWithInts(env, call, std::index_sequence_for<Ints...>{});
}

/// Stores a new context in the receiver's `id`, 0 when none was made.
Code StoreContext(CvNativeEnv& env, std::unique_ptr<CvAwtGraphics> graphics) {
    CvObject& receiver = *cvNativeObjectArg(env, kReceiver);
    if (int32_t* id = cvAwtIdOf(&receiver))
        *id = 0;
    if (graphics && !cvAwtStoreRecord(receiver, kGraphics, std::move(graphics)))
        return cvNativeThrow(env, CvVmException::OutOfMemoryError);
    return Code::Returned;
}

/// The points of a polyline or polygon: the first `count` of each array. A count past either
/// array is refused; below 1 nothing is drawn.
template <typename Draw>
Code WithPoints(CvNativeEnv& env, Draw&& draw) {
    CvAwtGraphics* g = Context(env);
    if (!g)
        return Code::Returned;
    CvObject* xs = cvNativeObjectArg(env, 1);
    CvObject* ys = cvNativeObjectArg(env, 2);
    const int32_t count = Int(env, 3);
    if (!xs || !ys)
        return cvNativeThrow(env, CvVmException::NullPointerException);
    if (count > cvArrayLength(*xs) || count > cvArrayLength(*ys))
        return cvNativeThrow(env, CvVmException::ArrayIndexOutOfBoundsException);
    if (count < 1)
        return Code::Returned;
    const auto n = static_cast<size_t>(count);
    return cvAwtRaise(env, draw(*g, cvAwtIntArray(*xs).first(n), cvAwtIntArray(*ys).first(n)));
}

}  // namespace

// Arguments: receiver, component peer object, parent context object or null.
CV_NATIVE(Java_com_corvel_awt_GImpl_create0) {
    const CvAwtGraphics* parent =
        cvAwtRecordOf<CvAwtGraphics>(cvNativeObjectArg(env, 2), kGraphics);
    return StoreContext(
        env, cvAwtCreateGraphics(cvAwtComponentSurface(cvNativeObjectArg(env, 1)), parent));
}

// Arguments: receiver, offscreen image object, component peer object or null, parent or null.
CV_NATIVE(Java_com_corvel_awt_GImpl_create1) {
    CvAwtImageRec* record =
        cvAwtRecordOf<CvAwtImageRec>(cvNativeObjectArg(env, 1), CvHandleKind::Image);
    const CvAwtGraphics* parent =
        cvAwtRecordOf<CvAwtGraphics>(cvNativeObjectArg(env, 3), kGraphics);
    if (parent)
        return StoreContext(env, cvAwtCopyGraphics(*parent));
    if (!record || record->kind != CvAwtImageRecKind::Offscreen || !record->image)
        return StoreContext(env, nullptr);
    auto& image = static_cast<CvAwtOffscreenImage&>(*record->image);
    return StoreContext(env, cvAwtCreateImageGraphics(
                                 image, cvAwtComponentSurface(cvNativeObjectArg(env, 2)), nullptr));
}

CV_NATIVE(Java_com_corvel_awt_GImpl_translate) {
    return WithInts(env, cvAwtGraphicsTranslate);
}

CV_NATIVE(Java_com_corvel_awt_GImpl_setColor0) {
    return WithInts(env, cvAwtGraphicsSetColor);
}

CV_NATIVE(Java_com_corvel_awt_GImpl_setPaintMode) {
    return WithInts(env, cvAwtGraphicsSetPaintMode);
}

CV_NATIVE(Java_com_corvel_awt_GImpl_setXORMode0) {
    return WithInts(env, cvAwtGraphicsSetXorMode);
}

// Arguments: receiver, component peer object, FontImpl, family name, size.
CV_NATIVE(Java_com_corvel_awt_GImpl_setFont0) {
    CvAwtGraphics* g = Context(env);
    CvAwtFont* font = cvAwtRecordOf<CvAwtFont>(cvNativeObjectArg(env, 2), CvHandleKind::Font);
    if (g && font)
        cvAwtGraphicsSetFont(*g, *font, cvAwtStringUtf8(cvNativeObjectArg(env, 3)), Int(env, 4));
    return Code::Returned;
}

CV_NATIVE(Java_com_corvel_awt_GImpl_getClipBounds0) {
    CvObject* rectangle = cvNativeObjectArg(env, 1);
    if (!rectangle)
        return cvNativeThrow(env, CvVmException::NullPointerException);
    const CvAwtGraphics* g = Context(env);
    const CvClipBounds bounds = g ? cvAwtGraphicsGetClipBounds(*g) : CvClipBounds{};
    const struct {
        const char* name;
        int32_t value;
    } fields[] = {
        {"x", bounds.x}, {"y", bounds.y}, {"width", bounds.width}, {"height", bounds.height}};
    for (const auto& [name, value] : fields)
        if (int32_t* field = cvAwtIntField(*rectangle, name))
            *field = value;
    return Code::Returned;
}

CV_NATIVE(Java_com_corvel_awt_GImpl_clipRect) {
    return WithInts(env, cvAwtGraphicsClipRect);
}

CV_NATIVE(Java_com_corvel_awt_GImpl_setClip) {
    return WithInts(env, cvAwtGraphicsSetClip);
}

CV_NATIVE(Java_com_corvel_awt_GImpl_clearClip) {
    return WithInts(env, cvAwtGraphicsClearClip);
}

CV_NATIVE(Java_com_corvel_awt_GImpl_copyArea) {
    return WithInts(env, cvAwtGraphicsCopyArea);
}

CV_NATIVE(Java_com_corvel_awt_GImpl_drawLine) {
    return WithInts(env, cvAwtDrawLine);
}

CV_NATIVE(Java_com_corvel_awt_GImpl_fillRect) {
    return WithInts(env, cvAwtFillRect);
}

CV_NATIVE(Java_com_corvel_awt_GImpl_drawRect) {
    return WithInts(env, cvAwtDrawRect);
}

CV_NATIVE(Java_com_corvel_awt_GImpl_clearRect) {
    return WithInts(env, cvAwtClearRect);
}

CV_NATIVE(Java_com_corvel_awt_GImpl_drawRoundRect) {
    return WithInts(env, cvAwtDrawRoundRect);
}

CV_NATIVE(Java_com_corvel_awt_GImpl_fillRoundRect) {
    return WithInts(env, cvAwtFillRoundRect);
}

CV_NATIVE(Java_com_corvel_awt_GImpl_drawOval) {
    return WithInts(env, cvAwtDrawOval);
}

CV_NATIVE(Java_com_corvel_awt_GImpl_fillOval) {
    return WithInts(env, cvAwtFillOval);
}

CV_NATIVE(Java_com_corvel_awt_GImpl_drawArc) {
    return WithInts(env, cvAwtDrawArc);
}

CV_NATIVE(Java_com_corvel_awt_GImpl_fillArc) {
    return WithInts(env, cvAwtFillArc);
}

CV_NATIVE(Java_com_corvel_awt_GImpl_drawPolyline) {
    return WithPoints(env, cvAwtDrawPolyline);
}

CV_NATIVE(Java_com_corvel_awt_GImpl_drawPolygon) {
    return WithPoints(env, cvAwtDrawPolygon);
}

CV_NATIVE(Java_com_corvel_awt_GImpl_fillPolygon) {
    return WithPoints(env, cvAwtFillPolygon);
}

// The chars are copied first: drawing may reach the window system, and nothing of the heap is
// held across it.
CV_NATIVE(Java_com_corvel_awt_GImpl_drawString) {
    CvAwtGraphics* g = Context(env);
    CvObject* string = cvNativeObjectArg(env, 1);
    if (g && string)
        cvAwtDrawString(*g, cvAwtStringChars(string), Int(env, 2), Int(env, 3));
    return Code::Returned;
}

// Arguments: receiver, image, x, y, width, height, an unused int.
CV_NATIVE(Java_com_corvel_awt_GImpl_drawImage0) {
    CvAwtGraphics* g = Context(env);
    CvAwtImageRec* image =
        cvAwtRecordOf<CvAwtImageRec>(cvNativeObjectArg(env, 1), CvHandleKind::Image);
    if (!g || !image)
        return Code::Returned;
    return cvAwtRaise(
        env, cvAwtDrawImageSized(*g, *image, Int(env, 2), Int(env, 3), Int(env, 4), Int(env, 5)));
}

// Arguments: receiver, image, the destination corners, the source corners, an unused int.
CV_NATIVE(Java_com_corvel_awt_GImpl_drawImage1) {
    CvAwtGraphics* g = Context(env);
    CvAwtImageRec* image =
        cvAwtRecordOf<CvAwtImageRec>(cvNativeObjectArg(env, 1), CvHandleKind::Image);
    if (!g || !image)
        return Code::Returned;
    return cvAwtRaise(
        env, cvAwtDrawImageCorners(*g, *image, Int(env, 2), Int(env, 3), Int(env, 4), Int(env, 5),
                                   Int(env, 6), Int(env, 7), Int(env, 8), Int(env, 9)));
}

CV_NATIVE(Java_com_corvel_awt_GImpl_dispose) {
    cvAwtTakeRecord<CvAwtGraphics>(cvNativeObjectArg(env, kReceiver), kGraphics);
    return Code::Returned;
}

CV_NATIVE(Java_com_corvel_awt_GImpl_finalize) {
    cvAwtTakeRecord<CvAwtGraphics>(cvNativeObjectArg(env, kReceiver), kGraphics);
    return Code::Returned;
}
