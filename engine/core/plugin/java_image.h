// The applet plug-in's GIF and JPEG decoding, through the engine's own decoders, into 32-bit ARGB.
//
// A context holds one image; a decode state feeds it from data that the applet hands over piece by
// piece, each time from the first byte. The states of one context decode one after the other.
#pragma once

#include <cstdint>

#include "core/plugin/plugin_api.h"

/// Prepares the decoders and the pixel formats of new images.
void TJavaImage_InitDecoders();
/// New decodings fail from then on.
void TJavaImage_FreeStore();

TJavaImageContext* TJavaImage_CreateDecoder(int32_t callerWord, uint32_t background);
int32_t TJavaImage_CopyPixels(TJavaImageContext* context, uint32_t* destination, int32_t x,
                              int32_t y, int32_t width, int32_t height);
void TJavaImage_DestroyDecoder(TJavaImageContext* context);
TJavaDecodeState* TJavaImage_NewSource(TJavaImageContext* context);
uint32_t TJavaImage_Step(TJavaDecodeState* state, const TJavaImageData* data, int32_t* ms);
void TJavaImage_FreeSource(TJavaDecodeState* state);
JavaImageType TJavaImage_GetType(TJavaDecodeState* state);
void TJavaImage_GetSize(TJavaDecodeState* state, int32_t* width, int32_t* height);
int32_t TJavaImage_GetPixelFormat(TJavaDecodeState* state, TJavaPixelFormat* format);
int32_t TJavaImage_PollFrame(TJavaDecodeState* state, uint32_t* flags, int32_t* x, int32_t* y,
                             int32_t* width, int32_t* height);
uint32_t TJavaImage_GetFlags(TJavaDecodeState* state);
