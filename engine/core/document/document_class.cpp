/*
 * Sets up and tears down what the documents of an engine share: image decoders, the pixel format
 * map, built-in pictures and one content engine. TDocumentClass_Init must come before images are
 * decoded, and TDocumentClass_Finalize releases the pictures and the map and ends the content
 * engine. That engine is reached through its function table, and news or strings meant for it go
 * nowhere while none is registered. The mixed content check stands apart and works from two URLs.
 */
#include "core/document/document_class.h"

#include "core/browser.h"
#include "image/image.h"

namespace {

struct BuiltinDecoder {
    MimeType type;
    void (*fill)(TImageDecoderFuncs&);
};

constexpr BuiltinDecoder kBuiltinDecoders[] = {
    {MimeType::Gif, TGifDecoder_InitFuncs},   {MimeType::Jpeg, TJpegDecoder_InitFuncs},
    {MimeType::Png, TPngDecoder_InitFuncs},   {MimeType::Mng, TMngDecoder_InitFuncs},
    {MimeType::Wbmp, TWbmpDecoder_InitFuncs}, {MimeType::Bmp, TBmpDecoder_InitFuncs},
};

}  // namespace

bool TDocumentClass_Init(TDocumentClass& documentClass) {
    for (const auto [type, fill] : kBuiltinDecoders) {
        TImageDecoderFuncs funcs;
        fill(funcs);
        // The functions are copied into the class, so the local table may go after each round.
        TDocumentClass_RegisterDecoder(documentClass, type, funcs);
    }
    documentClass.images.formats = TMem_New<TImageFormatMap>();
    return documentClass.images.formats != nullptr;
}

void TDocumentClass_Finalize(TDocumentClass& documentClass) {
    // The pictures were created with the format map, so they go before it. Each pointer is nulled
    // as it is given up, so that nothing is released twice.
    for (TImage*& image : documentClass.images.builtinImages)
        TImage_Destroy(std::exchange(image, nullptr));
    TMem_Delete(std::exchange(documentClass.images.formats, nullptr));
    if (TContentEngine* engine = std::exchange(documentClass.contentEngine, nullptr))
        engine->funcs->fin(*engine);
}

bool TDocumentClass_RegisterDecoder(TDocumentClass& documentClass, MimeType type,
                                    const TImageDecoderFuncs& funcs) {
    TEngineImages& images = documentClass.images;
    if (images.decoderCount == TEngineImages::kMaxDecoders)
        return false;
    images.decoders[images.decoderCount++] = {type, funcs};
    return true;
}

const TImageDecoderFuncs* TDocumentClass_FindDecoder(const TDocumentClass& documentClass,
                                                     MimeType type) {
    return TEngineImages_FindDecoder(documentClass.images, type);
}

void TDocumentClass_SetMixedContentCheck(TDocumentClass& documentClass, bool off) {
    documentClass.checkMixedContent = !off;
}

bool TDocumentClass_CheckMixedContent(TFrame& frame, TUrl resourceUrl, TUrl pageUrl) {
    // A page without a URL, or one that is not https, may load anything. An https page that asks
    // for an http image gets false, and the host is told.
    if (!pageUrl || !TUrl_IsHttps(pageUrl) || TUrl_IsHttps(resourceUrl))
        return true;
    TBrowser_PostDocumentError(TFrame_GetEngine(frame), frame, DocumentError::MixedContent,
                               resourceUrl);
    return false;
}

bool TDocumentClass_RegisterContentEngine(TDocumentClass& documentClass, TContentEngine& engine) {
    // A second engine is turned away before its init runs. The pointer is stored only after init
    // succeeds, and the engine must then live until TDocumentClass_Finalize calls its fin.
    if (documentClass.contentEngine || !engine.funcs->init(engine, TNavigatorInfo{}))
        return false;
    documentClass.contentEngine = &engine;
    documentClass.contentEngineEnabled = true;
    return true;
}

void TDocumentClass_EnableContentEngine(TDocumentClass& documentClass, bool on) {
    documentClass.contentEngineEnabled = on;
}

// These reach a disabled engine too: it may hold frames from before, and it may be enabled later.

void TDocumentClass_NotifyFrameGone(TDocumentClass& documentClass, TFrame& frame, bool destroyed) {
    if (TContentEngine* engine = documentClass.contentEngine)
        engine->funcs->frameGone(*engine, frame, destroyed);
}

bool TDocumentClass_SetUserAgent(TDocumentClass& documentClass, TAtom* userAgent) {
    TContentEngine* engine = documentClass.contentEngine;
    // Without an engine this succeeds but the text is not kept, so it has to be set again after an
    // engine is registered. The two setters below do likewise.
    return !engine || engine->funcs->setUserAgent(*engine, TAtom_View(userAgent));
}

bool TDocumentClass_SetString1(TDocumentClass& documentClass, std::string_view language) {
    TContentEngine* engine = documentClass.contentEngine;
    return !engine || engine->funcs->setLanguage(*engine, language);
}

bool TDocumentClass_SetString2(TDocumentClass& documentClass, std::string_view platform) {
    TContentEngine* engine = documentClass.contentEngine;
    return !engine || engine->funcs->setPlatform(*engine, platform);
}
