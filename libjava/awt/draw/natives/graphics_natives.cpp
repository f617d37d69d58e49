// The natives of com/corvel/awt/GImpl: a graphics context in its `id`. Without a context every
// drawing native returns at once, without error.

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

/// Runs `draw` with the context and the int arguments from 1 on, when there is a context.
template <typename Draw>
Code WithContext(CvNativeEnv& env, Draw&& draw) {
    if (CvAwtGraphics* g = Context(env))
        draw(*g);
    return Code::Returned;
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
    return WithContext(
        env, [&](CvAwtGraphics& g) { cvAwtGraphicsTranslate(g, Int(env, 1), Int(env, 2)); });
}

CV_NATIVE(Java_com_corvel_awt_GImpl_setColor0) {
    return WithContext(env, [&](CvAwtGraphics& g) { cvAwtGraphicsSetColor(g, Int(env, 1)); });
}

CV_NATIVE(Java_com_corvel_awt_GImpl_setPaintMode) {
    return WithContext(env, [&](CvAwtGraphics& g) { cvAwtGraphicsSetPaintMode(g); });
}

CV_NATIVE(Java_com_corvel_awt_GImpl_setXORMode0) {
    return WithContext(env, [&](CvAwtGraphics& g) { cvAwtGraphicsSetXorMode(g, Int(env, 1)); });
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
    return WithContext(env, [&](CvAwtGraphics& g) {
        cvAwtGraphicsClipRect(g, Int(env, 1), Int(env, 2), Int(env, 3), Int(env, 4));
    });
}

CV_NATIVE(Java_com_corvel_awt_GImpl_setClip) {
    return WithContext(env, [&](CvAwtGraphics& g) {
        cvAwtGraphicsSetClip(g, Int(env, 1), Int(env, 2), Int(env, 3), Int(env, 4));
    });
}

CV_NATIVE(Java_com_corvel_awt_GImpl_clearClip) {
    return WithContext(env, [&](CvAwtGraphics& g) { cvAwtGraphicsClearClip(g); });
}

CV_NATIVE(Java_com_corvel_awt_GImpl_copyArea) {
    return WithContext(env, [&](CvAwtGraphics& g) {
        cvAwtGraphicsCopyArea(g, Int(env, 1), Int(env, 2), Int(env, 3), Int(env, 4), Int(env, 5),
                              Int(env, 6));
    });
}

CV_NATIVE(Java_com_corvel_awt_GImpl_drawLine) {
    return WithContext(env, [&](CvAwtGraphics& g) {
        cvAwtDrawLine(g, Int(env, 1), Int(env, 2), Int(env, 3), Int(env, 4));
    });
}

CV_NATIVE(Java_com_corvel_awt_GImpl_fillRect) {
    return WithContext(env, [&](CvAwtGraphics& g) {
        cvAwtFillRect(g, Int(env, 1), Int(env, 2), Int(env, 3), Int(env, 4));
    });
}

CV_NATIVE(Java_com_corvel_awt_GImpl_drawRect) {
    return WithContext(env, [&](CvAwtGraphics& g) {
        cvAwtDrawRect(g, Int(env, 1), Int(env, 2), Int(env, 3), Int(env, 4));
    });
}

CV_NATIVE(Java_com_corvel_awt_GImpl_clearRect) {
    return WithContext(env, [&](CvAwtGraphics& g) {
        cvAwtClearRect(g, Int(env, 1), Int(env, 2), Int(env, 3), Int(env, 4));
    });
}

CV_NATIVE(Java_com_corvel_awt_GImpl_drawRoundRect) {
    return WithContext(env, [&](CvAwtGraphics& g) {
        cvAwtDrawRoundRect(g, Int(env, 1), Int(env, 2), Int(env, 3), Int(env, 4), Int(env, 5),
                           Int(env, 6));
    });
}

CV_NATIVE(Java_com_corvel_awt_GImpl_fillRoundRect) {
    return WithContext(env, [&](CvAwtGraphics& g) {
        cvAwtFillRoundRect(g, Int(env, 1), Int(env, 2), Int(env, 3), Int(env, 4), Int(env, 5),
                           Int(env, 6));
    });
}

CV_NATIVE(Java_com_corvel_awt_GImpl_drawOval) {
    return WithContext(env, [&](CvAwtGraphics& g) {
        cvAwtDrawOval(g, Int(env, 1), Int(env, 2), Int(env, 3), Int(env, 4));
    });
}

CV_NATIVE(Java_com_corvel_awt_GImpl_fillOval) {
    return WithContext(env, [&](CvAwtGraphics& g) {
        cvAwtFillOval(g, Int(env, 1), Int(env, 2), Int(env, 3), Int(env, 4));
    });
}

CV_NATIVE(Java_com_corvel_awt_GImpl_drawArc) {
    return WithContext(env, [&](CvAwtGraphics& g) {
        cvAwtDrawArc(g, Int(env, 1), Int(env, 2), Int(env, 3), Int(env, 4), Int(env, 5),
                     Int(env, 6));
    });
}

CV_NATIVE(Java_com_corvel_awt_GImpl_fillArc) {
    return WithContext(env, [&](CvAwtGraphics& g) {
        cvAwtFillArc(g, Int(env, 1), Int(env, 2), Int(env, 3), Int(env, 4), Int(env, 5),
                     Int(env, 6));
    });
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
