// The natives of com/corvel/awt/FontImpl and FMImpl: a font and the metrics of its device font,
// each in its object's `id`.

#include "libjava/awt/draw/natives/native_records.h"
#include "libjava/host/lang/native_results.h"
#include "libjava/kernel/vm/natives/native_table.h"

namespace {

using Code = CvNativeRequestCode;

// Null when the receiver's `id` holds no metrics, which is how FMImpl_create leaves it without a
// FontImpl record; callers must test before use.
const CvAwtFontMetrics* Metrics(CvNativeEnv& env) {
    return cvAwtRecordOf<CvAwtFontMetrics>(cvNativeObjectArg(env, kReceiver),
                                           CvHandleKind::FontMetrics);
}

/// Answers one metric, 0 without metrics.
Code Metric(CvNativeEnv& env, int32_t CvAwtFontMetrics::*metric) {
    // The pointer to member picks the field, so the getters below share this one lookup and null
    // test and only read values stored when the metrics were made.
    const CvAwtFontMetrics* metrics = Metrics(env);
    return cvNativeReturnInt(env, metrics ? metrics->*metric : 0);
}

}  // namespace

// Arguments: receiver, name, style.
CV_NATIVE(Java_com_corvel_awt_FontImpl_create) {
    // No size is kept here: it arrives with the call that needs it, in FMImpl_create as argument 5
    // and in setFont0 as argument 4.
    auto font = std::make_unique<CvAwtFont>();
    font->name = cvAwtStringUtf8(cvNativeObjectArg(env, 1));
    font->style = cvNativeIntArg(env, 2);
    // The record takes ownership of the font; only a failed store raises an error.
    if (!cvAwtStoreRecord(*cvNativeObjectArg(env, kReceiver), CvHandleKind::Font, std::move(font)))
        return cvNativeThrow(env, CvVmException::OutOfMemoryError);
    return Code::Returned;
}

// Contexts, metrics and windows that use the device font keep it: it is shared by count.
CV_NATIVE(Java_com_corvel_awt_FontImpl_finalize) {
    // The taken font is not kept, so its ownership ends with this statement.
    cvAwtTakeRecord<CvAwtFont>(cvNativeObjectArg(env, kReceiver), CvHandleKind::Font);
    return Code::Returned;
}

// Arguments: receiver, graphics object or null, component peer object or null, FontImpl, name,
// size.
CV_NATIVE(Java_com_corvel_awt_FMImpl_create) {
    CvObject& metricsObject = *cvNativeObjectArg(env, kReceiver);
    // Cleared before anything can return early, so that an object left without metrics reads as
    // having none and its getters answer 0.
    if (int32_t* id = cvAwtIdOf(&metricsObject))
        *id = 0;
    // Both the context and the surface may be null and are passed on as they are; only the font is
    // required.
    CvAwtGraphics* graphics =
        cvAwtRecordOf<CvAwtGraphics>(cvNativeObjectArg(env, 1), CvHandleKind::Graphics);
    CvAwtWindowSurface* surface = cvAwtComponentSurface(cvNativeObjectArg(env, 2));
    CvAwtFont* font = cvAwtRecordOf<CvAwtFont>(cvNativeObjectArg(env, 3), CvHandleKind::Font);
    if (!font)
        return Code::Returned;
    std::unique_ptr<CvAwtFontMetrics> metrics =
        cvAwtNewFontMetrics(graphics, surface, *font, cvAwtStringUtf8(cvNativeObjectArg(env, 4)),
                            cvNativeIntArg(env, 5));
    // Null metrics raise nothing and leave `id` at 0; OutOfMemoryError is for metrics that were
    // made but could not be stored.
    if (metrics && !cvAwtStoreRecord(metricsObject, CvHandleKind::FontMetrics, std::move(metrics)))
        return cvNativeThrow(env, CvVmException::OutOfMemoryError);
    return Code::Returned;
}

CV_NATIVE(Java_com_corvel_awt_FMImpl_getLeading) {
    return Metric(env, &CvAwtFontMetrics::leading);
}

CV_NATIVE(Java_com_corvel_awt_FMImpl_getAscent) {
    return Metric(env, &CvAwtFontMetrics::ascent);
}

CV_NATIVE(Java_com_corvel_awt_FMImpl_getDescent) {
    return Metric(env, &CvAwtFontMetrics::descent);
}

// The stored height is returned, not a sum of leading, ascent and descent worked out here.
CV_NATIVE(Java_com_corvel_awt_FMImpl_getHeight) {
    return Metric(env, &CvAwtFontMetrics::height);
}

CV_NATIVE(Java_com_corvel_awt_FMImpl_getMaxAdvance) {
    return Metric(env, &CvAwtFontMetrics::maxAdvance);
}

CV_NATIVE(Java_com_corvel_awt_FMImpl_stringWidth) {
    const CvAwtFontMetrics* metrics = Metrics(env);
    CvObject* string = cvNativeObjectArg(env, 1);
    // A null string measures 0 instead of raising NullPointerException.
    if (!metrics || !string)
        return cvNativeReturnInt(env, 0);
    return cvNativeReturnInt(env, cvAwtStringWidth(*metrics, cvAwtStringChars(string)));
}

CV_NATIVE(Java_com_corvel_awt_FMImpl_charWidth) {
    const CvAwtFontMetrics* metrics = Metrics(env);
    // A Java char arrives as an int; only its low 16 bits count, so 0x10041 is measured as 0x41.
    const auto character = static_cast<uint16_t>(cvNativeIntArg(env, 1));
    return cvNativeReturnInt(env, metrics ? cvAwtCharWidth(*metrics, character) : 0);
}

CV_NATIVE(Java_com_corvel_awt_FMImpl_finalize) {
    cvAwtTakeRecord<CvAwtFontMetrics>(cvNativeObjectArg(env, kReceiver), CvHandleKind::FontMetrics);
    return Code::Returned;
}
