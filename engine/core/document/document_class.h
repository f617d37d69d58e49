// What all documents of an engine share.
#pragma once

#include <array>
#include <string_view>

#include "base/charset/charset.h"
#include "image/image_decoder.h"
#include "layout/images/doc_images.h"
#include "net/mime_types.h"
#include "net/url.h"
#include "style/css_parser.h"

struct TContentEngine;
struct TDocResourceEntry;
struct TDocument;
struct TDomEvent;
struct TFrame;
struct TImage;
struct TImageFormatMap;

struct TDocumentClass {
    /// The decoders, pixel formats, built-in pictures and limits of every document's images.
    TEngineImages images;

    TCssConfig cssConfig;

    bool rememberFormValues = true;
    bool scriptsDisabled = false;
    bool checkMixedContent = true;

    TContentEngine* contentEngine = nullptr;
    bool contentEngineEnabled = false;

    /// Optional: decides whether an image entry can be shown.
    bool (*imageDisplayHook)(TDocument&, TDocResourceEntry&) = nullptr;
    /// Optional: sees every event after its default action.
    void (*eventHook)(TDocument&, const TDomEvent&) = nullptr;
};

/// Registers the image decoders. False when out of memory.
[[nodiscard]] bool TDocumentClass_Init(TDocumentClass& documentClass);
void TDocumentClass_Finalize(TDocumentClass& documentClass);

bool TDocumentClass_RegisterDecoder(TDocumentClass&, MimeType, const TImageDecoderFuncs&);
const TImageDecoderFuncs* TDocumentClass_FindDecoder(const TDocumentClass&, MimeType);

void TDocumentClass_SetMixedContentCheck(TDocumentClass&, bool off);
/// False, with a report to the host, when a secure page asks for an insecure resource.
bool TDocumentClass_CheckMixedContent(TFrame& frame, TUrl resourceUrl, TUrl pageUrl);

/// Starts and enables the one content engine; false when it fails or there is one already.
bool TDocumentClass_RegisterContentEngine(TDocumentClass&, TContentEngine&);
void TDocumentClass_EnableContentEngine(TDocumentClass&, bool on);
void TDocumentClass_NotifyFrameGone(TDocumentClass&, TFrame& frame, bool destroyed);
/// What scripts are told of the browser: its User-Agent, its language and its platform.
bool TDocumentClass_SetUserAgent(TDocumentClass&, TAtom* userAgent);
bool TDocumentClass_SetString1(TDocumentClass&, std::string_view language);
bool TDocumentClass_SetString2(TDocumentClass&, std::string_view platform);
