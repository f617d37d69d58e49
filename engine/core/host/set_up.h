// What a host calls between TBrowser_StandardInitialize and its first window, and the stores that
// it keeps in files between runs.
#pragma once

#include <optional>
#include <string_view>

#include "base/strings/bytes.h"
#include "core/browser.h"
#include "image/bitmap.h"

struct TSchemeHandler;

/// Registers the engine's own handlers of "http:", "https:", "file:" and "x-quilmarn:".
void TBrowser_RegisterStandardSchemes(TBrowser& engine);
bool TBrowser_SetResourceComponent(TBrowser& engine, UrlScheme scheme, TSchemeHandler* handler);

/// The tables must outlive the engine.
void TBrowser_SetHostFuncs(TBrowser& engine, const THostGraphicsFuncs&, const THostSubWindowFuncs&);
void TBrowser_SetHostFuncsForClass(TBrowser& engine, HostTables tables, const THostGraphicsFuncs&,
                                   const THostSubWindowFuncs&);
/// For a host that sleeps longer than a tick asked: it is called when there is new work.
void TBrowser_SetWakeUpCallback(TBrowser& engine, void (*wakeUp)(void* data), void* data);

/// Chooses the format that images are converted to for the screen.
void TBrowser_SetColorMode(TBrowser& engine, PixelFormat decoded, PixelFormat display);
/// Makes the icons of loading and broken images, in that format.
bool TBrowser_LoadBuiltinResources(TBrowser& engine);
/// Replaces one icon. A file that is cut off or damaged leaves the old one.
bool TBrowser_LoadBuiltinResource(TBrowser& engine, BuiltinImage slot, MimeType type, Bytes file);

/// What the browser calls itself before servers and scripts. False when out of memory.
bool TBrowser_SetUserAgent(TBrowser& engine, std::string_view text);
bool TBrowser_SetScriptString1(TBrowser& engine, std::string_view language);
bool TBrowser_SetScriptString2(TBrowser& engine, std::string_view platform);

bool TBrowser_SetContentSizeLimit(TBrowser& engine, MimeType type, int32_t bytes);

/// Makes content of `type` a download, reported when it starts or when it has ended.
/// MimeType::Unknown stands for every type that nothing else takes.
bool TBrowser_SetContentTypeHandled(TBrowser& engine, MimeType type,
                                    std::string_view suffixes = {});
bool TBrowser_SetContentTypeEndHandler(TBrowser& engine, MimeType type,
                                       std::string_view suffixes = {});
int TBrowser_CountDownloads(TBrowser& engine);

/// Turns on XHTML Mobile Profile, WML and "pict:" URLs.
bool TBrowser_InitContentLayer(TBrowser& engine);
/// Makes documents ignore the attributes that would take a small screen's room or its scroll bars.
void TBrowser_ApplyNavigationOptions(TBrowser& engine);

// The questions that the engine puts to its host. Until asked for, redirects are followed, data is
// sent again, and challenges and doubtful certificates fail their loads.

void TBrowser_EnableRedirectConfirmation(TBrowser& engine);
void TBrowser_EnableAuthentication(TBrowser& engine);
void TBrowser_InstallPostConfirmation(TBrowser& engine);
void TBrowser_InstallCertificateCheck(TBrowser& engine);
void TBrowser_InstallCertificateSelection(TBrowser& engine);

/// The trusted roots, for the host to add to until it commits; null while a handshake uses them.
TCertList* TBrowser_LockRootCertificates(TBrowser& engine);
void TBrowser_CommitRootCertificates(TBrowser& engine);

/// The text of the cookie file; null when out of memory.
ScopedStr TBrowser_GetCookieData(TBrowser& engine);
bool TBrowser_SetCookieData(TBrowser& engine, std::string_view text);
void TBrowser_ClearCookies(TBrowser& engine);

/// See TVisitedStore_Save and TVisitedStore_Load.
size_t TBrowser_SaveVisited(TBrowser& engine, MutableBytes buffer);
size_t TBrowser_LoadVisited(TBrowser& engine, Bytes saved);

void TBrowser_CloseIdleConnections(TBrowser& engine);

/// Views into the engine's store, good until the engine runs again.
struct TStoredCredentials {
    std::string_view user;
    std::string_view password;
    std::string_view realm;
};

/// What the user gave for the URL's server: for `realm`, or without one for the URL's folder.
std::optional<TStoredCredentials> TBrowser_FindCredentials(
    TBrowser& engine, std::string_view url, std::optional<std::string_view> realm = {});

struct TCredentialsCopy {
    ScopedStr user;
    ScopedStr password;
    ScopedStr realm;
};

std::optional<TCredentialsCopy> TBrowser_GetCredentials(TBrowser& engine, std::string_view url,
                                                        std::optional<std::string_view> realm = {});

struct TCacheStats {
    int32_t entries = 0;
    int32_t totalLimit = 0;
    int32_t bodyLimit = 0;
    int64_t totalBytes = 0;
    int64_t bodyBytes = 0;
};

/// Of the cache in memory, and of the one on disk.
TCacheStats TBrowser_GetCacheStats(TBrowser& engine);
TCacheStats TBrowser_GetCache2Stats(TBrowser& engine);
