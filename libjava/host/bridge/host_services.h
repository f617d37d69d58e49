#pragma once
// The browser's services that the plug-in reaches through the record that the browser hands it
// (engine/core/plugin/plugin_api.h): HTTP connections through its network stack, which bring its
// proxy, cookie and authentication settings, and its GIF and JPEG decoders. Each forwarding
// function calls one entry of the stored table and answers what it answers.
//
// The tables stay the browser's and are never freed here. Until the first applet stores them (and
// under javarun, which has no browser) every function answers its failure: no connection, no
// decoder, -1 or nothing.

#include <cstdint>

#include "engine/core/plugin/plugin_api.h"

/// Stores the browser's tables; every new applet instance stores them again. Null clears one.
void cvSetHostNetFuncs(const TJavaNetFuncs* table);
void cvSetHostImageFuncs(const TJavaImageFuncs* table);
/// Both tables from the services record; a null record leaves them as they were.
void cvSetHostServices(const TJavaHostFuncs* services);

/// Connections. Null text or no table: null, failed or nothing.
TJavaConnection* cvHostNetOpen(const char* url);
void cvHostNetClose(TJavaConnection* connection);
JavaNetResult cvHostNetSendRequest(TJavaConnection* connection, JavaHttpMethod method,
                                   bool noCache);
JavaNetResult cvHostNetReadStatus(TJavaConnection* connection);
/// Whether the browser goes through its proxy; false without a table.
bool cvHostNetUsesProxy();
JavaNetResult cvHostNetAddHeaders(TJavaConnection* connection, const char* text, int32_t length);
/// Negative on failure.
int32_t cvHostNetSetBody(TJavaConnection* connection, const char* bytes, int32_t length);
/// A count of bytes, 0 while none has arrived, or a JavaReadResult.
int32_t cvHostNetRead(TJavaConnection* connection, char* buffer, int32_t length);
/// -1 when unknown.
int32_t cvHostNetGetContentLength(TJavaConnection* connection);
bool cvHostNetFindHeader(TJavaConnection* connection, const char* name, int32_t* offset,
                         int32_t* length);
bool cvHostNetGetHeaderLine(TJavaConnection* connection, int32_t index, int32_t* offset,
                            int32_t* length);
bool cvHostNetCopyHeaderBytes(TJavaConnection* connection, char* buffer, int32_t offset,
                              int32_t length);

/// Image decoding.
TJavaImageContext* cvHostImageCreateDecoder(int32_t callerWord, uint32_t background);
int32_t cvHostImageCopyPixels(TJavaImageContext* context, uint32_t* pixels, int32_t x, int32_t y,
                              int32_t width, int32_t height);
void cvHostImageDestroyDecoder(TJavaImageContext* context);
TJavaDecodeState* cvHostImageNewSource(TJavaImageContext* context);
/// Without a table: JavaImage_Failed, *out -1.
uint32_t cvHostImageStep(TJavaDecodeState* source, const TJavaImageData* input, int32_t* out);
void cvHostImageFreeSource(TJavaDecodeState* source);
JavaImageType cvHostImageGetType(TJavaDecodeState* source);
/// 0 by 0 without a table.
void cvHostImageGetSize(TJavaDecodeState* source, int32_t* width, int32_t* height);
/// kJavaFrameUpdated with the rectangle, or kJavaNoFrameUpdate.
int32_t cvHostImagePollFrame(TJavaDecodeState* source, uint32_t* flags, int32_t* x, int32_t* y,
                             int32_t* width, int32_t* height);
