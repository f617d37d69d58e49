// The natives of com/corvel/awt/ImgPImpl, an image producer that decodes GIF and JPEG data with
// the browser's decoders: the decode state in its `id`, the record of the browser's image
// context in its `cache`.

#include <new>

#include "libjava/awt/draw/natives/native_records.h"
#include "libjava/host/bridge/host_services.h"
#include "libjava/host/lang/java_fields.h"
#include "libjava/host/lang/native_results.h"
#include "libjava/kernel/vm/heap/objects.h"
#include "libjava/kernel/vm/natives/native_table.h"

namespace {

using Code = CvNativeRequestCode;

constexpr const char* kCacheField = "cache";
constexpr const char* kSleepField = "sleepMs";

/// The colour models that getColorModel0 names, ImgPImpl's CMODEL_ constants.
enum class ProducerColorModel : int32_t { Rgb32 = 0, MaskRgb32 = 1, Argb32 = 2 };

/// The record of an ImgPImpl's `cache`.
struct CvImgProducerRec {
    // Null until create stores the decoder; create puts the record into the handle table only once
    // this is set.
    TJavaImageContext* context = nullptr;
};

// Serves as the handle table's deleter for decode states, and is called directly for a state that
// got no handle or was taken back out of the table.
void FreeState(TJavaDecodeState* state) {
    cvHostImageFreeSource(state);
}

// The context goes first, because its pointer is read from the record that is deleted next.
void FreeProducer(CvImgProducerRec* record) {
    cvHostImageDestroyDecoder(record->context);
    delete record;
}

CvObject& Receiver(CvNativeEnv& env) {
    return *cvNativeObjectArg(env, kReceiver);
}

// Looks the handle up afresh on each call. After Release the field is 0, so the natives below find
// no state and give their default answers.
TJavaDecodeState* State(CvNativeEnv& env) {
    const int32_t* id = cvAwtIdOf(&Receiver(env));
    return id ? cvHandleFind<TJavaDecodeState>(CvHandle{*id}, CvHandleKind::ImageDecodeState)
              : nullptr;
}

CvImgProducerRec* Producer(CvNativeEnv& env) {
    const int32_t* cache = cvAwtIntField(Receiver(env), kCacheField);
    return cache ? cvHandleFind<CvImgProducerRec>(CvHandle{*cache}, CvHandleKind::ImageProducer)
                 : nullptr;
}

// A class without the field is skipped silently; callers get no sign that nothing was stored.
void SetInt(CvObject& object, const char* name, int32_t value) {
    if (int32_t* field = cvAwtIntField(object, name))
        *field = value;
}

/// Frees the decode state and then the context, and clears both fields.
void Release(CvNativeEnv& env) {
    // The state was made from the context, so it is freed while the context still exists. Taking a
    // record out of the table before freeing it leaves no handle that finds freed memory, and
    // zeroing the fields lets create and finalize call this repeatedly.
    CvObject& receiver = Receiver(env);
    if (int32_t* id = cvAwtIdOf(&receiver)) {
        if (TJavaDecodeState* state =
                cvHandleTake<TJavaDecodeState>(CvHandle{*id}, CvHandleKind::ImageDecodeState))
            FreeState(state);
        *id = 0;
    }
    if (int32_t* cache = cvAwtIntField(receiver, kCacheField)) {
        if (CvImgProducerRec* record =
                cvHandleTake<CvImgProducerRec>(CvHandle{*cache}, CvHandleKind::ImageProducer))
            FreeProducer(record);
        *cache = 0;
    }
}

}  // namespace

CV_NATIVE(Java_com_corvel_awt_ImgPImpl_create) {
    // A repeated create starts afresh: without this, overwriting the two fields would lose the
    // handles of the earlier records.
    Release(env);
    CvObject& producer = Receiver(env);
    // The nothrow form gives null on failure, which becomes a Java exception below instead of a
    // C++ one.
    auto* record = new (std::nothrow) CvImgProducerRec;
    if (record)
        record->context = cvHostImageCreateDecoder(0, 0);
    // An empty handle stands for three failures alike: no record, no context, or no handle from
    // the table.
    const CvHandle cache = record && record->context ? cvHandleNew<CvImgProducerRec, FreeProducer>(
                                                           CvHandleKind::ImageProducer, record)
                                                     : CvHandle{};
    if (!cache) {
        // The table has not accepted the record, so it still belongs to this function and Release
        // could not find it.
        if (record)
            FreeProducer(record);
        return cvNativeThrow(env, CvVmException::OutOfMemoryError);
    }
    // Stored before the decode state is made, so that Release can reach the context through the
    // field if the next step fails.
    SetInt(producer, kCacheField, cache.word);
    TJavaDecodeState* state = cvHostImageNewSource(record->context);
    const CvHandle id =
        state ? cvHandleNew<TJavaDecodeState, FreeState>(CvHandleKind::ImageDecodeState, state)
              : CvHandle{};
    if (!id) {
        // A state without a handle is freed by hand, and before Release, which destroys the
        // context it came from.
        if (state)
            FreeState(state);
        Release(env);
        return cvNativeThrow(env, CvVmException::OutOfMemoryError);
    }
    SetInt(producer, kIdField, id.word);
    return Code::Returned;
}

CV_NATIVE(Java_com_corvel_awt_ImgPImpl_getDimensions0) {
    CvObject* dimension = cvNativeObjectArg(env, 1);
    if (!dimension)
        return cvNativeThrow(env, CvVmException::NullPointerException);
    int32_t width = 0, height = 0;
    // Without a state the dimension is still written, as 0 by 0.
    if (TJavaDecodeState* state = State(env))
        cvHostImageGetSize(state, &width, &height);
    SetInt(*dimension, "width", width);
    SetInt(*dimension, "height", height);
    return Code::Returned;
}

CV_NATIVE(Java_com_corvel_awt_ImgPImpl_getColorModel0) {
    TJavaDecodeState* state = State(env);
    if (!state)
        return cvNativeReturnInt(env, static_cast<int32_t>(ProducerColorModel::Rgb32));
    // Argb32 is the answer for a state whose type is neither GIF nor JPEG; having no state at all
    // gives Rgb32 above.
    ProducerColorModel model = ProducerColorModel::Argb32;
    switch (cvHostImageGetType(state)) {
    case JavaImageType_Gif: model = ProducerColorModel::MaskRgb32; break;
    case JavaImageType_Jpeg: model = ProducerColorModel::Rgb32; break;
    default: break;
    }
    return cvNativeReturnInt(env, static_cast<int32_t>(model));
}

// Arguments: receiver, destination array, x, y, width, height. The rectangle must lie in the
// image and its pixels in the array: the browser writes them without a check.
CV_NATIVE(Java_com_corvel_awt_ImgPImpl_getPixels0) {
    CvObject* out = cvNativeObjectArg(env, 1);
    if (!out)
        return cvNativeThrow(env, CvVmException::NullPointerException);
    CvImgProducerRec* record = Producer(env);
    TJavaDecodeState* state = State(env);
    if (!record || !state)
        return cvNativeReturnInt(env, 0);
    const int32_t x = cvNativeIntArg(env, 2), y = cvNativeIntArg(env, 3);
    const int32_t w = cvNativeIntArg(env, 4), h = cvNativeIntArg(env, 5);
    int32_t width = 0, height = 0;
    cvHostImageGetSize(state, &width, &height);
    // The sums are formed in 64 bits: x = 2147483647 with w = 1 gives 2147483648, which fails the
    // width test, where a 32-bit sum could wrap to a negative number and pass.
    const bool inside = x >= 0 && y >= 0 && w >= 0 && h >= 0 && int64_t{x} + w <= width &&
                        int64_t{y} + h <= height && int64_t{w} * h <= cvArrayLength(*out);
    if (!inside)
        return cvNativeThrow(env, CvLibraryException::IllegalArgumentException);
    // An empty rectangle that passed the bounds test counts as copied, without a call to the
    // browser.
    if (w == 0 || h == 0)
        return cvNativeReturnInt(env, kJavaPixelsCopied);
    return cvNativeReturnInt(env, cvHostImageCopyPixels(record->context, out->data(), x, y, w, h));
}

CV_NATIVE(Java_com_corvel_awt_ImgPImpl_getUpdateRect0) {
    TJavaDecodeState* state = State(env);
    if (!state)
        return cvNativeReturnBoolean(env, false);
    // Read after the state test, so a null rectangle raises an exception only when there is a
    // state to poll.
    CvObject* rectangle = cvNativeObjectArg(env, 1);
    if (!rectangle)
        return cvNativeThrow(env, CvVmException::NullPointerException);
    uint32_t flags = 0;
    int32_t x = 0, y = 0, w = 0, h = 0;
    // On a result other than an updated frame, the Java rectangle keeps its old values.
    if (cvHostImagePollFrame(state, &flags, &x, &y, &w, &h) != kJavaFrameUpdated)
        return cvNativeReturnBoolean(env, false);
    SetInt(*rectangle, "x", x);
    SetInt(*rectangle, "y", y);
    SetInt(*rectangle, "width", w);
    SetInt(*rectangle, "height", h);
    return cvNativeReturnBoolean(env, true);
}

// Argument: the ImageIS whose `buf` holds `len` bytes of the `allLen` expected.
CV_NATIVE(Java_com_corvel_awt_ImgPImpl_progress0) {
    TJavaDecodeState* state = State(env);
    if (!state)
        return cvNativeReturnInt(env, 0);
    CvObject* input = cvNativeObjectArg(env, 1);
    // The field word is a heap reference, which cvObjectAt turns into an object. A null input, a
    // missing field and a null array all end in the same exception, so input can be dereferenced
    // after it.
    const uint32_t* buf = input ? cvObjectField(*input, "buf", "[B") : nullptr;
    CvObject* bytes = buf ? cvObjectAt(*buf) : nullptr;
    if (!bytes)
        return cvNativeThrow(env, CvVmException::NullPointerException);
    const int32_t* len = cvAwtIntField(*input, "len");
    const int32_t* allLen = cvAwtIntField(*input, "allLen");
    // The array may be longer than its content: with 4096 elements and len 1000, only 1000 bytes
    // are announced to the decoder. A len beyond the array would let it read past the end.
    if (!len || !allLen || *len < 0 || *len > cvArrayLength(*bytes))
        return cvNativeThrow(env, CvLibraryException::IllegalArgumentException);
    const TJavaImageData data{reinterpret_cast<const uint8_t*>(cvByteArrayData(*bytes)), *len,
                              *allLen};
    int32_t sleep = 0;
    const uint32_t events = cvHostImageStep(state, &data, &sleep);
    // Written on each step, so a delay from an earlier step does not linger; it is 0 unless the
    // browser sets one.
    SetInt(Receiver(env), kSleepField, sleep);
    return cvNativeReturnInt(env, static_cast<int32_t>(events));
}

CV_NATIVE(Java_com_corvel_awt_ImgPImpl_finalize) {
    Release(env);
    return Code::Returned;
}
