// The numbered items through which a host configures the engine.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "base/strings/str_handle.h"
#include "dom/dom_frame.h"

struct TBrowser;

/// Switches are 0 or 1, times are milliseconds, and -1 means "no limit" unless noted.
enum class Setting : uint8_t {
    DnsPort = 0,
    DnsAttempts,
    DnsTimeout,
    DnsPrimary,    ///< text: a numeric address
    DnsSecondary,  ///< text
    HostCacheLimit,
    ProxyHost,     ///< text
    NoProxyHosts,  ///< text
    UseProxy,
    HttpProxyPort,
    HttpsProxyPort = 10,
    KeepHttpVersionThroughProxy,
    DefaultHttpPort,
    DefaultHttpsPort,
    ConnectTimeout,
    SendTimeout,
    ReceiveTimeout,
    KeepAliveLimit,
    MaxRunningLoads,
    HttpPipelining,
    CookieMode = 20,
    MaxConnections,
    MaxRequestLineLength,
    MaxRequestBodyLength,
    MaxCookies,
    MaxCookiesPerDomain,
    MaxCookieBytes,
    MaxRedirects,
    MaxServerAuthAttempts,
    MaxProxyAuthAttempts,
    MinTickDelayWhileLoading = 30,
    ProxyKeepAlive,
    SendReferer,
    SendCookies,
    NetworkNotifyMask,  ///< bit n forwards HTTP progress code n as HostMsg_NetworkNotify
    RefuseLocalFiles,
    StartPageUrl,  ///< text
    Utf8Urls,
    MemoryCacheEntries,
    MemoryCacheTotalBytes,
    MemoryCacheBodyBytes = 40,
    DiskCacheEntries,
    DiskCacheTotalBytes,
    DiskCacheBodyBytes,
    CacheMode,
    DefaultExpirySeconds,
    ArchiveLoadsStayOffline,
    CacheEviction,  ///< CacheEvictionPolicy
    AllowMixedContent,
    SslProtocols,
    StyleSwitches = 50,  ///< ContentSwitch bits within kStyleSwitches
    CssMedia,
    CompatibleDom,  ///< offer document.all
    UserAgent,      ///< text
    Language,       ///< text
    Platform,       ///< text
    ScriptEngine,
    MarkupOption,
    ScriptSwitches,  ///< ContentSwitch bits within kScriptSwitches
    ShowTables,
    ShowImages = 60,
    AnimateImages,
    DeferImageDecoding,
    ImageFormatOption,
    MaxFrameDelay,
    MinFrameDelay,
    ImageOption,
    MaxImageWidth,  ///< 0: no limit; negative: the view's width
    MaxImageHeight,
    MaxImagePixels,
    ImageDrawOption = 70,
    ImageKeepMargin,  ///< pixels around the view whose images survive a scroll; -1: all do
    KeepImagesWhenMemoryIsShort,
    MaxImageDecoders,
    Zoom,  ///< of new windows, in 1/256
    TextSize,
    ThirdScale,
    NavigationOption0,
    NavigationOption1,
    NavigationOption2,
    NavigationOption3 = 80,
    DefaultStyleSheet,  ///< text
    UserStyleSheet,     ///< text
    SelectRows,
    MultipleSelectRows,
    TextAreaRows,
    TextAreaColumns,
    IncrementalReflow,
    BlinkShownTime,
    BlinkHiddenTime,
    BlinkDuration = 90,
    MarqueeFastInterval,
    MarqueeNormalInterval,
    MarqueeSlowInterval,
    MarqueeStartsInView,
    PageSizeLimit,
    FitToWidth,
    DeferDisplay,
    DropEdgesWhenNarrowed,
    AttributeOption,
    MarkupReaderOption1 = 100,
    MarkupReaderOption2,
    NoNegativeLeading,
    ForcedCharset,     ///< a charset id; -1 honours the document
    DefaultConverter,  ///< for text that the user types
    UnicodeConverter,  ///< for Unicode documents
    PageMarginWidth,
    PageMarginHeight,
    HorizontalScrollBarHeight,
    VerticalScrollBarWidth,
    WindowOverrides = 110,  ///< WindowOverride bits
    HistoryLength,
    MaxVisitedEntries,
    MaxVisitedDays,
    RememberFormValues,
    DocumentsRunScripts,
    ReportHandledLoadErrors,
    InputOptions,  ///< InputOption bits
    FocusFirstVisible,
    AccessKeyOnlyFocusesButtons,
    TabIndexOrder = 120,
    FocusOrder,  ///< FocusOrder
    ParserTimeSlice,
    BuilderTimeSlice,
    LayoutTimeSlice,  ///< -1 lays out in one go
    BackgroundLayoutTimeSlice,
    FormsInTableStructure,
    BreakEmptyListItems = 127,
};

inline constexpr size_t kSettingCount = 128;

enum class CacheEvictionPolicy { Never, UnlessImagesAtWork, Always };

enum class ExtraSetting : uint8_t {
    WordWrap,
    JapaneseLineBreaking,
    ListMarkerGap,
    WindowOverrides,  ///< ExtraWindowOverride bits
    ContentBottomFromLastChild,
};

inline constexpr size_t kExtraSettingCount = 5;

/// The value of every item. The engine's copy, `TBrowser::settings`, holds those in force.
class TSettingValues {
public:
    TSettingValues() = default;
    TSettingValues(const TSettingValues&) = delete;
    TSettingValues& operator=(const TSettingValues&) = delete;
    ~TSettingValues() { clear(); }

    int32_t get(Setting item) const { return numbers_[static_cast<size_t>(item)]; }
    bool isOn(Setting item) const { return get(item) != 0; }
    /// Empty when the item has no text.
    std::string_view text(Setting item) const;
    bool hasText(Setting item) const { return texts_[static_cast<size_t>(item)] != nullptr; }

    void store(Setting item, int32_t value) { numbers_[static_cast<size_t>(item)] = value; }
    /// Copies the text. When memory runs out the earlier text stays.
    [[nodiscard]] bool storeText(Setting item, std::string_view text);
    void clear();

private:
    std::array<int32_t, kSettingCount> numbers_{};
    std::array<TStrHandle, kSettingCount> texts_{};
};

/// The index of the mark that governs an item. It is the item's own, except that the marks of the
/// seven items from DocumentsRunScripts on are rotated by one.
constexpr size_t TSettings_MarkOf(Setting item) {
    if (item == Setting::DocumentsRunScripts)
        return static_cast<size_t>(Setting::FocusOrder);
    const bool rotated = item > Setting::DocumentsRunScripts && item <= Setting::FocusOrder;
    return static_cast<size_t>(item) - (rotated ? 1 : 0);
}

/// The block that a host fills. Only marked items are applied; `set` and `setText` mark theirs.
struct TSettings {
    TSettingValues values;
    std::array<bool, kSettingCount> marks{};

    /// Takes a number, a switch or an enumerator.
    template <typename Value>
    void set(Setting item, Value value) {
        values.store(item, static_cast<int32_t>(value));
        marks[TSettings_MarkOf(item)] = true;
    }
    bool setText(Setting item, std::string_view text) {
        marks[TSettings_MarkOf(item)] = true;
        return values.storeText(item, text);
    }
    bool isMarked(Setting item) const { return marks[TSettings_MarkOf(item)]; }
};

struct TExtraSettingValues {
    std::array<int32_t, kExtraSettingCount> numbers{};

    int32_t get(ExtraSetting item) const { return numbers[static_cast<size_t>(item)]; }
    bool isOn(ExtraSetting item) const { return get(item) != 0; }
};

struct TExtraSettings {
    TExtraSettingValues values;
    std::array<bool, kExtraSettingCount> marks{};

    void set(ExtraSetting item, int32_t value) {
        values.numbers[static_cast<size_t>(item)] = value;
        marks[static_cast<size_t>(item)] = true;
    }
};

/// Empties a block for another use. A new block is empty already, and frees itself.
void TSettings_Init(TSettings& block, bool markAll = false);
void TSettings_Free(TSettings& block);
void TExtraSettings_Init(TExtraSettings& block, bool markAll = false);

/// Takes over every marked item and passes it to the module that uses it. A text item without a
/// text, and a scale factor that is not positive, keep their earlier values.
void TBrowser_ApplySettings(TBrowser& engine, const TSettings& block);
void TBrowser_ApplyExtraSettings(TBrowser& engine, const TExtraSettings& block);

/// The engine's own values, which start-up applies.
void TBrowser_LoadDefaultSettings(TBrowser& engine);
void TBrowser_LoadDefaultExtraSettings(TBrowser& engine);
