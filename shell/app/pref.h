#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/window.h"

namespace platform {
class Registry;
}

inline constexpr std::string_view kPrefKey = "Software\\Brimlark\\BrowserPref";
inline constexpr std::string_view kDefaultStartPage = "file:///Program Files/Brimlark3/top.html";
inline constexpr std::string_view kDefaultUserAgent =
    "Mozilla/4.0 (PDA; Windows CE/1.0.0) Brimlark/3.0";

/// What the arrow keys do.
enum class KeyMode : int32_t { Scroll, SelectByJump, SelectByScroll };

enum class TextSize : int32_t { Smallest, Small, Medium, Large, Largest };

/// The user's settings, at their defaults. pref.cpp has their names in the registry. Numbers come
/// from there unchecked, so an enum may hold a value that it does not list.
struct CBrowserPref {
    // Browsing.
    std::string startPageUrl{kDefaultStartPage};
    int32_t historyEntries = 30;
    int32_t visitEntries = 100;
    int32_t daysToExpireVisits = 7;
    int32_t cookieMode = 1;  ///< CookieMode
    bool sendReferer = true;
    bool rememberFormValue = true;
    KeyMode keyMode = KeyMode::Scroll;
    bool forwardBackByRightLeft = false;
    bool caseSensitiveSearch = false;

    // Display.
    bool locationBar = true;
    bool fitIntoPane = false;
    bool wordWrap = false;
    bool kinsoku = false;
    bool displayTable = true;
    bool displayImage = true;
    bool animateImage = true;
    bool incrementalReflow = false;
    bool useCss = true;
    bool runScripts = true;
    bool compatibleDom = false;
    bool usePlugin = true;
    int32_t zoomPercentage = 100;
    TextSize textSize = TextSize::Medium;
    bool softKeyboardPopsUp = true;
    bool windowResize = true;  ///< Pages make room for the input panel.

    // Time slices, in milliseconds.
    int32_t editorMaxStayForeground = 1000;
    int32_t editorMaxStayBackground = 1000;
    int32_t parserMaxStay = 1000;
    int32_t pageMakerMaxStay = 1000;

    // Network.
    bool useProxy = false;
    std::string proxyHost;
    int32_t proxyPort = 8080;
    bool useNoProxyHosts = false;
    std::string noProxyHosts;
    bool useHttp11 = true;
    bool httpPipeline = false;
    int32_t httpTimeOutMs = 120'000;
    bool usePlatformResolver = true;  ///< This and the two servers are found anew at each start.
    std::string dnsPrimary;
    std::string dnsSecondary;
    bool useCustomUserAgent = false;
    std::string customUserAgent{kDefaultUserAgent};

    // Dial-up.
    bool useDialUp = false;
    std::string connectName;
    int32_t dialTimeOutSeconds = 60;
    bool dialogOnDial = false;
    bool disconnectAtExit = true;

    // Memory. Cache sizes are in KB.
    int32_t cacheMode = 4096;  ///< CacheMode
    int32_t memoryCacheTotalSize = 512;
    int32_t memoryCacheContentSize = 512;
    int32_t diskCacheTotalSize = 1024;
    int32_t diskCacheContentSize = 1024;
    int32_t cacheLimit = 1024;
    int32_t memoryLimitMb = 3;

    // Other programs.
    bool useMailto = true;
    bool useUserMail = false;
    std::string userMailCommandLine =
        R"(UserMailer.exe -to "%to" -subject "%subject" -body "%body" -cc "%cc" -bcc "%bcc")";
    bool isDefaultBrowser = false;
    bool enableExtApp = false;
    std::string registeredExtAssocs;

    // Auto-Cruise.
    std::string autoCruiseLocation = "Main memory";
    std::string autoCruiseFolder = "None";
    int32_t autoCrawlSaveFlag = 3;

    /// What the registry lacks keeps its value.
    void Load(const platform::Registry& registry);
    /// Writes what the user can change.
    void Save(platform::Registry& registry) const;
    void ApplyTo(TBrowser& engine) const;

    std::string_view UserAgentName() const {
        return useCustomUserAgent ? customUserAgent : kDefaultUserAgent;
    }
    ContentSwitches StyleSwitches() const;
    ContentSwitches ScriptSwitches() const;
    bool FocusesFirstVisible() const { return keyMode != KeyMode::Scroll; }
};
