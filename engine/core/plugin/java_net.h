// The applet plug-in's URL connections, run as streams of the engine's HTTP client.
//
// A connection is opened on the context that the engine binds, takes its request headers and body,
// and is then started and polled by the plug-in's own slices; no call waits for the network.
#pragma once

#include <cstdint>

#include "core/plugin/plugin_api.h"

struct TBrowser;

/// Connections are made on this engine's HTTP context from now on; one bound before is let go.
void TJavaHost_BindEngine(TBrowser& engine);
/// Ends the stream of every open connection, which then fails whatever it is asked; the plug-in
/// still closes them.
void TJavaHost_UnbindEngine();

TJavaConnection* TJavaNet_Open(const char* url);
void TJavaNet_Close(TJavaConnection* connection);
/// The URL is escaped and resolved as a typed one is, so that it cannot break the request line;
/// only "http:" and "https:" are fetched.
JavaNetResult TJavaNet_SendRequest(TJavaConnection* connection, int32_t method, int32_t noCache);
JavaNetResult TJavaNet_ReadStatus(TJavaConnection* connection);
bool TJavaNet_UsesProxy();
/// Lines that are no "Name: value" are refused, and so is anything once the request has started.
JavaNetResult TJavaNet_AddHeaders(TJavaConnection* connection, const char* text, int32_t length);
int32_t TJavaNet_SetBody(TJavaConnection* connection, const char* bytes, int32_t length);
int32_t TJavaNet_Read(TJavaConnection* connection, char* buffer, int32_t size);
int32_t TJavaNet_GetContentLength(TJavaConnection* connection);
/// A header whose whole name, ignoring case, starts a line of the head; its value is trimmed.
bool TJavaNet_FindHeader(TJavaConnection* connection, const char* name, int32_t* offset,
                         int32_t* length);
bool TJavaNet_GetHeaderLine(TJavaConnection* connection, int32_t index, int32_t* offset,
                            int32_t* length);
bool TJavaNet_CopyHeaderBytes(TJavaConnection* connection, char* destination, int32_t offset,
                              int32_t length);
