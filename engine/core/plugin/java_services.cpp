/*
 * Publishes the engine's HTTP client and image decoders to the applet plug-in as two constant
 * function tables, joined in one record. Start-up prepares the decoders and binds the engine's
 * HTTP context, and shutdown undoes both; the tables themselves hold no state.
 */
#include "core/plugin/java_services.h"

#include "core/plugin/java_image.h"
#include "core/plugin/java_net.h"

namespace {

// An entry left out here would be null in the plug-in's table, and the initializers must keep the
// order of the struct's declaration.
constexpr TJavaNetFuncs kNetFuncs = {
    .Open = TJavaNet_Open,
    .Close = TJavaNet_Close,
    .SendRequest = TJavaNet_SendRequest,
    .ReadStatus = TJavaNet_ReadStatus,
    .UsesProxy = TJavaNet_UsesProxy,
    .AddHeaders = TJavaNet_AddHeaders,
    .SetBody = TJavaNet_SetBody,
    .Read = TJavaNet_Read,
    .GetContentLength = TJavaNet_GetContentLength,
    .FindHeader = TJavaNet_FindHeader,
    .GetHeaderLine = TJavaNet_GetHeaderLine,
    .CopyHeaderBytes = TJavaNet_CopyHeaderBytes,
};

constexpr TJavaImageFuncs kImageFuncs = {
    .CreateDecoder = TJavaImage_CreateDecoder,
    .CopyPixels = TJavaImage_CopyPixels,
    .DestroyDecoder = TJavaImage_DestroyDecoder,
    .NewSource = TJavaImage_NewSource,
    .Step = TJavaImage_Step,
    .FreeSource = TJavaImage_FreeSource,
    .GetType = TJavaImage_GetType,
    .GetSize = TJavaImage_GetSize,
    .GetPixelFormat = TJavaImage_GetPixelFormat,
    .PollFrame = TJavaImage_PollFrame,
    .GetFlags = TJavaImage_GetFlags,
};

TJavaHostFuncs gHostFuncs;

}  // namespace

void TJavaHost_Init(TBrowser& engine) {
    TJavaImage_InitDecoders();
    TJavaHost_BindEngine(engine);
}

// Runs the steps of TJavaHost_Init in reverse order.
void TJavaHost_Finalize() {
    TJavaHost_UnbindEngine();
    TJavaImage_FreeStore();
}

const TJavaHostFuncs* TJavaHost_GetFuncs() {
    // The net pointer doubles as the mark that the record is filled, since its getter cannot
    // answer null.
    if (!gHostFuncs.net)
        gHostFuncs = {TJavaHost_GetNetFuncs(), TJavaHost_GetImageFuncs()};
    return &gHostFuncs;
}

const TJavaNetFuncs* TJavaHost_GetNetFuncs() {
    return &kNetFuncs;
}

const TJavaImageFuncs* TJavaHost_GetImageFuncs() {
    return &kImageFuncs;
}
