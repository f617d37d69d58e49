#include "core/plugin/java_image.h"

#include <algorithm>
#include <optional>
#include <string_view>

#include "base/port/system.h"
#include "image/image_decoder.h"

struct TJavaImageContext {
    ScopedImage image;
    TColor background = 0;  ///< 0x00RRGGBB, shown where the image is transparent
    int32_t callerWord = 0;
};

namespace {

enum class DecodePhase : int32_t {
    Idle = 0,
    Sniffing = 1,
    ReadingHeader = 2,
    Decoding = 3,
    WaitingForDelay = 4,
};

}  // namespace

struct TJavaDecodeState {
    TJavaImageContext* context = nullptr;
    uint32_t flags = 0;  ///< JavaImageEvent bits: SizeKnown, Complete, Failed
    DecodePhase phase = DecodePhase::Sniffing;
    JavaImageType type = JavaImageType_None;
    Tick delayEnd = 0;  ///< of the frame that is being shown
    const TImageDecoderFuncs* decoder = nullptr;
    TImageDecoder* decoderState = nullptr;
    int32_t width = 0;
    int32_t height = 0;
    /// Decoding has moved on since the applet last asked.
    bool updated = false;
};

namespace {

constexpr size_t kDecoderSlots = 10;
/// Fewer bytes never decide the type.
constexpr size_t kSniffLength = 7;
constexpr Millis kNoMoreSteps = -1;
constexpr uint32_t kOpaqueAlpha = 0xFF000000;
constexpr uint32_t kRedMask = 0x00FF0000;
constexpr uint32_t kGreenMask = 0x0000FF00;
constexpr uint32_t kBlueMask = 0x000000FF;
constexpr int32_t kBitsPerPixel = sizeof(uint32_t) * 8;

struct DecoderSlot {
    JavaImageType type = JavaImageType_None;
    const TImageDecoderFuncs* funcs = nullptr;
};

/// The decoders and the pixel formats that every context's image uses.
struct JavaImageStore {
    TImageFormatMap formats;
    TImageDecoderFuncs gif;
    TImageDecoderFuncs jpeg;
    DecoderSlot decoders[kDecoderSlots];
};

JavaImageStore gStore;

constexpr struct {
    std::string_view signature;
    JavaImageType type;
} kSignatures[] = {
    {"GIF89a", JavaImageType_Gif},
    {"GIF87a", JavaImageType_Gif},
    {"\x89PNG", JavaImageType_Png},
    {"\xFF\xD8", JavaImageType_Jpeg},
};

/// Nothing while too few bytes have come to tell.
std::optional<JavaImageType> SniffType(Bytes bytes) {
    if (bytes.size() < kSniffLength)
        return std::nullopt;
    const std::string_view start = AsText(bytes);
    for (const auto& [signature, type] : kSignatures) {
        if (start.starts_with(signature))
            return type;
    }
    return JavaImageType_Unknown;
}

const TImageDecoderFuncs* DecoderFor(JavaImageType type) {
    for (const DecoderSlot& slot : gStore.decoders) {
        if (slot.funcs && slot.type == type)
            return slot.funcs;
    }
    return nullptr;
}

/// One call of Step: the data, and what the call reports.
struct StepRun {
    TJavaDecodeState& state;
    Bytes data;
    bool complete = false;  ///< no more data will come
    uint32_t events = 0;
    Millis ms = kTickNow;

    /// A failure found before any decoding reports nothing else.
    void fail(bool aloneInEvents) {
        state.phase = DecodePhase::Idle;
        state.flags |= JavaImage_Failed;
        ms = kNoMoreSteps;
        events = aloneInEvents ? JavaImage_Failed : events | JavaImage_Failed;
    }
};

/// False when the step ends here.
bool Sniff(StepRun& run) {
    TJavaDecodeState& state = run.state;
    const std::optional<JavaImageType> type = SniffType(run.data);
    if (!type) {
        if (run.complete)
            run.fail(true);
        return false;
    }
    state.type = *type;
    state.decoder = DecoderFor(*type);
    if (!state.decoder) {
        run.fail(true);
        return false;
    }
    state.phase = DecodePhase::ReadingHeader;
    run.events |= JavaImage_TypeKnown | JavaImage_DecoderFound;
    return true;
}

bool ReadHeader(StepRun& run) {
    TJavaDecodeState& state = run.state;
    TSize size;
    switch (state.decoder->probe(run.data, run.complete, size)) {
    case ProbeResult::NeedData:
        // Data that is all there and still not enough never will be.
        if (run.complete)
            run.fail(true);
        return false;
    case ProbeResult::Error: run.fail(true); return false;
    case ProbeResult::Known: break;
    }
    state.width = size.width;
    state.height = size.height;
    state.flags |= JavaImage_SizeKnown;
    run.events |= JavaImage_SizeKnown;
    state.decoderState = state.decoder->create();
    if (!state.decoderState) {
        run.fail(false);
        return false;
    }
    state.phase = DecodePhase::Decoding;
    return true;
}

void EndDecoder(TJavaDecodeState& state) {
    if (state.decoder && state.decoderState)
        state.decoder->destroy(std::exchange(state.decoderState, nullptr));
}

/// The frame that was finished last is the one that the applet is shown.
void ShowLastFrame(TImage& image) {
    image.currentFrame = std::max(TImage_GetFrameCount(image) - 1, 0);
}

void Decode(StepRun& run) {
    TJavaDecodeState& state = run.state;
    TJavaImageContext& context = *state.context;
    TImage& image = *context.image;
    const DecodeResult result =
        state.decoder->decode(*state.decoderState, image, run.data, run.complete, kNaturalSize);
    if (state.type == JavaImageType_Gif && state.decoderState->background != kNoColor)
        context.background = TPixel_Color(state.decoderState->background);
    state.updated = true;

    switch (result) {
    case DecodeResult::NeedData:
        if (run.complete)
            run.fail(false);
        return;
    case DecodeResult::Error: run.fail(false); return;
    case DecodeResult::LastFrameComplete:
    case DecodeResult::Done:
        if (result == DecodeResult::LastFrameComplete)
            ShowLastFrame(image);
        EndDecoder(state);
        state.phase = DecodePhase::Idle;
        state.flags |= JavaImage_Complete;
        run.ms = kNoMoreSteps;
        run.events |= JavaImage_Complete;
        return;
    case DecodeResult::FrameComplete: {
        ShowLastFrame(image);
        const TBitmap* frame = TImage_GetFrame(image, image.currentFrame);
        const Millis delay = frame ? std::max(frame->delay, kTickNow) : kTickNow;
        state.phase = DecodePhase::WaitingForDelay;
        state.delayEnd = TPlat_GetTickCount() + static_cast<Tick>(delay);
        run.ms = delay;
        run.events |= JavaImage_FramePixels | JavaImage_FrameComplete;
        return;
    }
    }
}

uint32_t ToArgb(TPixel pixel, TColor background) {
    return pixel == kTransparentPixel ? TPixel_Color(background)
                                      : TPixel_Color(pixel) | kOpaqueAlpha;
}

}  // namespace

void TJavaImage_InitDecoders() {
    gStore = {};
    TGifDecoder_InitFuncs(gStore.gif);
    TJpegDecoder_InitFuncs(gStore.jpeg);
    gStore.decoders[0] = {JavaImageType_Gif, &gStore.gif};
    gStore.decoders[1] = {JavaImageType_Jpeg, &gStore.jpeg};
}

void TJavaImage_FreeStore() {
    for (DecoderSlot& slot : gStore.decoders)
        slot = {};
}

TJavaImageContext* TJavaImage_CreateDecoder(int32_t callerWord, uint32_t background) {
    Owned<TJavaImageContext> context{TMem_New<TJavaImageContext>()};
    if (!context)
        return nullptr;
    context->image.reset(TImage_Create(gStore.formats));
    context->background = TPixel_Color(background);
    context->callerWord = callerWord;
    return context->image ? context.release() : nullptr;
}

int32_t TJavaImage_CopyPixels(TJavaImageContext* context, uint32_t* destination, int32_t x,
                              int32_t y, int32_t width, int32_t height) {
    if (!context || !destination || width <= 0 || height <= 0)
        return kJavaPixelsCopied;
    const TImage& image = *context->image;
    const TBitmap* frame = TImage_GetFrame(image, image.currentFrame);
    if (!frame || frame->pixels.empty())
        return kJavaPixelsCopied;
    // Only what lies inside the frame; the rest of the destination keeps what it held.
    const int64_t left = std::max<int64_t>(x, 0);
    const int64_t top = std::max<int64_t>(y, 0);
    const int64_t right = std::min<int64_t>(int64_t{x} + width, frame->width);
    const int64_t bottom = std::min<int64_t>(int64_t{y} + height, frame->height);
    for (int64_t row = top; row < bottom; ++row) {
        uint32_t* out = destination + (row - y) * width + (left - x);
        for (int64_t column = left; column < right; ++column) {
            *out++ = ToArgb(
                TBitmap_GetPixel(*frame, static_cast<int32_t>(column), static_cast<int32_t>(row)),
                context->background);
        }
    }
    return kJavaPixelsCopied;
}

void TJavaImage_DestroyDecoder(TJavaImageContext* context) {
    TMem_Delete(context);
}

TJavaDecodeState* TJavaImage_NewSource(TJavaImageContext* context) {
    if (!context)
        return nullptr;
    return TMem_New<TJavaDecodeState>(TJavaDecodeState{.context = context});
}

uint32_t TJavaImage_Step(TJavaDecodeState* state, const TJavaImageData* data, int32_t* ms) {
    if (ms)
        *ms = kTickNow;
    if (!state || !data)
        return 0;
    const size_t length = data->bytes ? static_cast<size_t>(std::max(data->length, 0)) : 0;
    StepRun run{*state, Bytes{data->bytes, length}, data->length >= data->total};
    for (bool going = true; going;) {
        switch (state->phase) {
        case DecodePhase::Idle: going = false; break;
        case DecodePhase::Sniffing: going = Sniff(run); break;
        case DecodePhase::ReadingHeader: going = ReadHeader(run); break;
        case DecodePhase::Decoding:
            Decode(run);
            going = false;
            break;
        case DecodePhase::WaitingForDelay:
            if (TTick_Between(state->delayEnd, TPlat_GetTickCount()) >= 0)
                state->phase = DecodePhase::Decoding;
            going = false;
            break;
        }
    }
    if (ms)
        *ms = run.ms;
    return run.events;
}

void TJavaImage_FreeSource(TJavaDecodeState* state) {
    if (!state)
        return;
    EndDecoder(*state);
    TMem_Delete(state);
}

JavaImageType TJavaImage_GetType(TJavaDecodeState* state) {
    return state ? state->type : JavaImageType_None;
}

void TJavaImage_GetSize(TJavaDecodeState* state, int32_t* width, int32_t* height) {
    if (width)
        *width = state ? state->width : 0;
    if (height)
        *height = state ? state->height : 0;
}

int32_t TJavaImage_GetPixelFormat(TJavaDecodeState*, TJavaPixelFormat* format) {
    if (format) {
        *format = {.bitsPerPixel = kBitsPerPixel,
                   .alphaMask = kOpaqueAlpha,
                   .redMask = kRedMask,
                   .greenMask = kGreenMask,
                   .blueMask = kBlueMask};
    }
    return kJavaPixelChannelMax;
}

int32_t TJavaImage_PollFrame(TJavaDecodeState* state, uint32_t* flags, int32_t* x, int32_t* y,
                             int32_t* width, int32_t* height) {
    if (!state || !std::exchange(state->updated, false))
        return kJavaNoFrameUpdate;
    if (flags)
        *flags = state->flags;
    if (x)
        *x = 0;
    if (y)
        *y = 0;
    TJavaImage_GetSize(state, width, height);
    return kJavaFrameUpdated;
}

uint32_t TJavaImage_GetFlags(TJavaDecodeState* state) {
    return state ? state->flags : 0;
}
