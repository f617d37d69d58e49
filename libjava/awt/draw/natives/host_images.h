#pragma once
// The browser's image decoders as the plug-in's host forwards them (declared as the browser
// bridge declares them; this header goes when the bridge is in).

#include <cstdint>

#include "engine/core/plugin/plugin_api.h"

TJavaImageContext* cvHostImageCreateDecoder(int32_t callerWord, uint32_t background);
int32_t cvHostImageCopyPixels(TJavaImageContext* context, uint32_t* pixels, int32_t x, int32_t y,
                              int32_t width, int32_t height);
void cvHostImageDestroyDecoder(TJavaImageContext* context);
TJavaDecodeState* cvHostImageNewSource(TJavaImageContext* context);
uint32_t cvHostImageStep(TJavaDecodeState* source, const TJavaImageData* input, int32_t* out);
void cvHostImageFreeSource(TJavaDecodeState* source);
JavaImageType cvHostImageGetType(TJavaDecodeState* source);
void cvHostImageGetSize(TJavaDecodeState* source, int32_t* width, int32_t* height);
int32_t cvHostImagePollFrame(TJavaDecodeState* source, uint32_t* flags, int32_t* x, int32_t* y,
                             int32_t* width, int32_t* height);
