// Stands in for the browser bridge until it is in: there is no browser table, so no decoder can
// be made and every call answers its failure. This file goes when the bridge lands.

#include "libjava/awt/draw/natives/host_images.h"

TJavaImageContext* cvHostImageCreateDecoder(int32_t, uint32_t) {
    return nullptr;
}
int32_t cvHostImageCopyPixels(TJavaImageContext*, uint32_t*, int32_t, int32_t, int32_t, int32_t) {
    return kJavaPixelsCopied;
}
void cvHostImageDestroyDecoder(TJavaImageContext*) {}
TJavaDecodeState* cvHostImageNewSource(TJavaImageContext*) {
    return nullptr;
}
uint32_t cvHostImageStep(TJavaDecodeState*, const TJavaImageData*, int32_t* out) {
    *out = -1;
    return JavaImage_Failed;
}
void cvHostImageFreeSource(TJavaDecodeState*) {}
JavaImageType cvHostImageGetType(TJavaDecodeState*) {
    return JavaImageType_None;
}
void cvHostImageGetSize(TJavaDecodeState*, int32_t* width, int32_t* height) {
    *width = 0;
    *height = 0;
}
int32_t cvHostImagePollFrame(TJavaDecodeState*, uint32_t*, int32_t*, int32_t*, int32_t*, int32_t*) {
    return kJavaNoFrameUpdate;
}
