#include "core/host/settings.h"

#include <algorithm>

#include "core/browser.h"
#include "core/host/set_up.h"
#include "core/loading/network.h"
#include "core/loading/secure_questions.h"
#include "net/dns/host_address.h"

namespace {

using enum Setting;

constexpr Setting kTextItems[] = {DnsPrimary,        DnsSecondary,  ProxyHost, NoProxyHosts,
                                  StartPageUrl,      UserAgent,     Language,  Platform,
                                  DefaultStyleSheet, UserStyleSheet};

struct Default {
    Setting item;
    int32_t value;
};

// clang-format off
constexpr Default kDefaults[] = {
    {DnsPort, 53}, {DnsAttempts, 3}, {DnsTimeout, 5000},
    {UseProxy, false}, {HttpProxyPort, kDefaultProxyPort}, {HttpsProxyPort, kDefaultProxyPort},
    {KeepHttpVersionThroughProxy, false}, {ProxyKeepAlive, true},
    {DefaultHttpPort, kHttpPort}, {DefaultHttpsPort, kHttpsPort},
    {ConnectTimeout, 20'000}, {SendTimeout, 20'000}, {ReceiveTimeout, 20'000},
    {KeepAliveLimit, kNoLimit}, {MaxRunningLoads, kNoLimit}, {HttpPipelining, false},
    {MaxConnections, kMaxConnections}, {MaxRequestLineLength, kNoLimit},
    {MaxRequestBodyLength, kNoLimit}, {MaxRedirects, 10}, {SendReferer, true},
    {Setting::CookieMode, static_cast<int32_t>(::CookieMode::Ask)}, {SendCookies, true},
    {MaxCookies, 1000}, {MaxCookiesPerDomain, 10}, {MaxCookieBytes, 4096},
    {MinTickDelayWhileLoading, -1}, {RefuseLocalFiles, false}, {Utf8Urls, false},
    {Setting::CacheMode, static_cast<int32_t>(::CacheMode::OncePerRun)},
    {DefaultExpirySeconds, kNoLimit}, {AllowMixedContent, false},
    {SslProtocols, kAllSecureVersions.bits()},

    {Setting::CssMedia, static_cast<int32_t>(::CssMedia::Screen)}, {ScriptEngine, false},
    {DocumentsRunScripts, true}, {MarkupOption, true}, {AttributeOption, true},
    {MarkupReaderOption1, true}, {MarkupReaderOption2, true},
    {ForcedCharset, static_cast<int32_t>(Charset::Unknown)},
    {DefaultConverter, static_cast<int32_t>(Converter::Japanese)},
    {UnicodeConverter, static_cast<int32_t>(Converter::Japanese)},

    {ShowImages, true}, {AnimateImages, true}, {ImageFormatOption, -1}, {ImageOption, 1},
    {MaxFrameDelay, kNoLimit}, {MinFrameDelay, kNoLimit}, {MaxImagePixels, kNoLimit},
    {ImageKeepMargin, -1}, {KeepImagesWhenMemoryIsShort, true}, {MaxImageDecoders, kNoLimit},

    {Zoom, kUnitScale}, {TextSize, kUnitScale}, {ThirdScale, kUnitScale}, {ShowTables, true},
    {DeferDisplay, true}, {PageSizeLimit, kNoLimit}, {PageMarginWidth, 10}, {PageMarginHeight, 15},
    {SelectRows, 1}, {MultipleSelectRows, 4}, {TextAreaRows, 4}, {TextAreaColumns, 20},
    {BlinkShownTime, 1500}, {BlinkHiddenTime, 800}, {BlinkDuration, kNoLimit},
    {MarqueeFastInterval, 60}, {MarqueeNormalInterval, 82}, {MarqueeSlowInterval, 100},
    {Setting::FocusOrder, static_cast<int32_t>(::FocusOrder::ByTop)},
    {ParserTimeSlice, 100}, {BuilderTimeSlice, 100},
    {LayoutTimeSlice, 100}, {BackgroundLayoutTimeSlice, 100},

    {HistoryLength, 10}, {MaxVisitedEntries, 100}, {MaxVisitedDays, kNoLimit},
    {RememberFormValues, true},
};
// clang-format on

constexpr int32_t kDefaultListMarkerGap = 10;

/// Stores a marked item. False when its value is not to be taken.
bool TakeOver(TSettingValues& inForce, const TSettingValues& given, Setting item) {
    if (std::ranges::find(kTextItems, item) != std::end(kTextItems))
        return given.hasText(item) && inForce.storeText(item, given.text(item));
    const int32_t value = given.get(item);
    const bool isScale = item >= Zoom && item <= ThirdScale;
    if ((isScale && value <= 0) ||
        (item == MaxConnections && (value < 1 || value > kMaxConnections)))
        return false;
    inForce.store(item, value);
    return true;
}

void ApplyProxy(TBrowser& engine) {
    const TSettingValues& settings = engine.settings;
    const ScopedAtom host{settings.hasText(ProxyHost) ? TAtom_Intern(settings.text(ProxyHost))
                                                      : nullptr};
    const ScopedStr exceptions{TStrHandle_FromBytes(settings.text(NoProxyHosts))};
    THttpContext_SetProxy(engine.network->http.context, host.get(), settings.get(HttpProxyPort),
                          settings.get(HttpsProxyPort), exceptions.get());
}

void ApplyCacheLimits(TBrowser& engine) {
    const auto get = [&](Setting item) { return engine.settings.get(item); };
    TDocCache_SetLimits(
        engine.network->http.cache,
        {get(MemoryCacheEntries), get(MemoryCacheTotalBytes), get(MemoryCacheBodyBytes)},
        {get(DiskCacheEntries), get(DiskCacheTotalBytes), get(DiskCacheBodyBytes)});
}

void ApplyCookieLimits(TBrowser& engine) {
    const auto get = [&](Setting item) { return engine.settings.get(item); };
    TCookieJar_SetLimits(engine.network->http.context.cookieJar,
                         {get(MaxCookies), get(MaxCookiesPerDomain), get(MaxCookieBytes)});
}

void ApplyNameServers(TBrowser& engine) {
    TDns_SetServers(engine.network->http.context.dns,
                    THostAddr_ParseNumeric(engine.settings.text(DnsPrimary)),
                    THostAddr_ParseNumeric(engine.settings.text(DnsSecondary)));
}

void ApplyVisitedLimits(TBrowser& engine) {
    engine.visitedLimits = {engine.settings.get(MaxVisitedEntries),
                            engine.settings.get(MaxVisitedDays)};
    TVisitedStore_ExpireOld(engine.browserWindows.visited);
    TVisitedStore_TrimToMax(engine.browserWindows.visited);
}

/// Items that take effect together, once, when any of them has changed.
struct Group {
    Setting first;
    Setting last;
    void (*apply)(TBrowser&);
};

constexpr Group kGroups[] = {
    {DnsPrimary, DnsSecondary, ApplyNameServers},
    {ProxyHost, HttpsProxyPort, ApplyProxy},
    {MaxCookies, MaxCookieBytes, ApplyCookieLimits},
    {MemoryCacheEntries, DiskCacheBodyBytes, ApplyCacheLimits},
    {MaxVisitedEntries, MaxVisitedDays, ApplyVisitedLimits},
};

void AllowLocalFiles(TBrowser& engine, bool allowed) {
    if (allowed)
        TResourceManager_RegisterHandler(engine.resources, UrlScheme::File, engine.network->file);
    else
        TResourceManager_UnregisterHandler(engine.resources, UrlScheme::File);
}

void SetSecureVersions(TBrowser& engine, uint32_t bits) {
    SslOptions& options = TBrowser_GetSslContext(engine).options;
    options = options.without(kAllSslVersions) | SslOptions::FromBits(bits);
    engine.network->http.secureVersions = SecureVersions::FromBits(bits);
}

// The next two pass an item on to its module. Items that they do not name are read where they are
// needed.

void PassToNetwork(TBrowser& engine, Setting item, int32_t value) {
    THttpHandler& http = engine.network->http;
    THttpContext& context = http.context;
    THttpConnTable& connections = context.connections;
    // clang-format off
    switch (item) {
        case DnsPort: TDns_SetPort(context.dns, value); break;
        case DnsAttempts: TDns_SetAttempts(context.dns, value); break;
        case DnsTimeout: TDns_SetTimeout(context.dns, value); break;
        case HostCacheLimit: context.hostCacheLimit = value; break;
        case UseProxy: context.options.set(HttpOption::UseProxy, value); break;
        case KeepHttpVersionThroughProxy:
            context.options.set(HttpOption::KeepVersionThroughProxy, value); break;
        case ProxyKeepAlive: context.options.set(HttpOption::KeepProxyAlive, value); break;
        case SendReferer: context.options.set(HttpOption::SendReferer, value); break;
        case SendCookies: context.options.set(HttpOption::SendCookies, value); break;
        case DefaultHttpPort: context.httpPort = value; break;
        case DefaultHttpsPort: context.httpsPort = value; break;
        case MaxRequestLineLength: context.maxRequestLine = value; break;
        case MaxRequestBodyLength: context.maxRequestBody = value; break;
        case ConnectTimeout:
            THttpConnTable_SetTimeout(connections, TimedOperation::Connect, value); break;
        case SendTimeout:
            THttpConnTable_SetTimeout(connections, TimedOperation::Send, value); break;
        case ReceiveTimeout:
            THttpConnTable_SetTimeout(connections, TimedOperation::Receive, value); break;
        case KeepAliveLimit: connections.keepAliveLimit = value; break;
        case MaxConnections: connections.connectionLimit = value; break;
        case MaxRunningLoads: http.requestLimit = value; break;
        case HttpPipelining: http.pipelining = value; break;
        case DefaultExpirySeconds: http.defaultExpirySeconds = value; break;
        case SslProtocols: SetSecureVersions(engine, value); break;
        case Setting::CookieMode: TBrowser_SetCookieMode(engine, ::CookieMode{value}); break;
        case MaxRedirects: engine.resources.redirectLimit = value; break;
        case MaxServerAuthAttempts: engine.resources.serverAuthLimit = value; break;
        case MaxProxyAuthAttempts: engine.resources.proxyAuthLimit = value; break;
        case Setting::CacheMode: engine.resources.defaultCacheMode = ::CacheMode(value); break;
        case RefuseLocalFiles: AllowLocalFiles(engine, !value); break;
        case Utf8Urls: engine.schemes.encodeUrlsInUtf8 = value; break;
        default: break;
    }
    // clang-format on
}

void PassToDocuments(TBrowser& engine, Setting item, int32_t value) {
    TDocumentClass& documents = engine.documentClass;
    TCharsetDefaults& charsets = engine.charsetDefaults;
    const std::string_view text = engine.settings.text(item);
    // clang-format off
    switch (item) {
        case AllowMixedContent: TDocumentClass_SetMixedContentCheck(documents, value); break;
        case ScriptEngine: TDocumentClass_EnableContentEngine(documents, value); break;
        case DocumentsRunScripts: documents.scriptsDisabled = !value; break;
        case RememberFormValues: documents.rememberFormValues = value; break;
        case UserAgent: TBrowser_SetUserAgent(engine, text); break;
        case Language: TBrowser_SetScriptString1(engine, text); break;
        case Platform: TBrowser_SetScriptString2(engine, text); break;
        case Setting::CssMedia: TCssMedia_SetFromFlags(documents.cssConfig, value); break;
        case DefaultStyleSheet: TCssConfig_SetDefaultSheet(documents.cssConfig, text); break;
        case UserStyleSheet: TCssConfig_SetUserSheet(documents.cssConfig, text); break;
        case MaxFrameDelay: documents.images.limits.maxFrameDelay = value; break;
        case MinFrameDelay: documents.images.limits.minFrameDelay = value; break;
        case MaxImageWidth: documents.images.limits.maxWidth = value; break;
        case MaxImageHeight: documents.images.limits.maxHeight = value; break;
        case MaxImagePixels: documents.images.limits.maxPixels = value; break;
        case MaxImageDecoders: documents.images.limits.maxDecoders = value; break;
        case ForcedCharset: charsets.forcedCharsetId = Charset(value); break;
        case DefaultConverter: charsets.defaultConverterIndex = Converter(value); break;
        case UnicodeConverter: charsets.unicodeConverterIndex = Converter(value); break;
        case NoNegativeLeading: engine.layoutOptions.clampHalfLeading = value; break;
        case BreakEmptyListItems: engine.layoutOptions.breakEmptyListItems = value; break;
        case DropEdgesWhenNarrowed: engine.layoutOptions.dropEdgesWhenNarrowed = value; break;
        case ImageDrawOption: engine.layoutOptions.scaledImageCopies = value; break;
        case DeferImageDecoding: engine.layoutOptions.deferImageDecoding = value; break;
        case MarqueeFastInterval: engine.layoutOptions.marqueeFastInterval = value; break;
        case MarqueeNormalInterval: engine.layoutOptions.marqueeNormalInterval = value; break;
        case MarqueeSlowInterval: engine.layoutOptions.marqueeSlowInterval = value; break;
        case LayoutTimeSlice: engine.layoutOptions.sliceBudget = value; break;
        case BackgroundLayoutTimeSlice: engine.layoutOptions.screenFilledBudget = value; break;
        case Setting::FocusOrder: engine.domOptions.focusOrder = ::FocusOrder(value); break;
        case TabIndexOrder: engine.domOptions.tabIndexOrder = value; break;
        case InputOptions:
            engine.domOptions.inputOptions = Flags<InputOption>::FromBits(uint32_t(value));
            break;
        case CompatibleDom: engine.domOptions.compatibleDom = value; break;
        case AccessKeyOnlyFocusesButtons:
            engine.domOptions.accessKeyOnlyFocusesButtons = value;
            break;
        case ParserTimeSlice: engine.pageOptions.parserSlice = value; break;
        case BuilderTimeSlice: engine.pageOptions.builderSlice = value; break;
        case MarkupOption: engine.pageOptions.halfWidth = value; break;
        case IncrementalReflow: engine.pageOptions.incrementalReflow = value; break;
        case FormsInTableStructure: engine.pageOptions.formsInTableStructure = value; break;
        case SelectRows: engine.pageOptions.selectRows = value; break;
        case MultipleSelectRows: engine.pageOptions.multipleSelectRows = value; break;
        case TextAreaRows: engine.pageOptions.textAreaRows = value; break;
        case TextAreaColumns: engine.pageOptions.textAreaColumns = value; break;
        case PageSizeLimit: engine.browserWindows.sizeLimit = value; break;
        case HistoryLength: engine.historyClass.maxEntries = value; break;
        default: break;
    }
    // clang-format on
}

}  // namespace

std::string_view TSettingValues::text(Setting item) const {
    return TStrHandle_View(texts_[static_cast<size_t>(item)]);
}

bool TSettingValues::storeText(Setting item, std::string_view text) {
    TStrHandle copy = TStrHandle_FromBytes(text);
    if (copy)
        TMem_DisposeHandle(std::exchange(texts_[static_cast<size_t>(item)], copy));
    return copy != nullptr;
}

void TSettingValues::clear() {
    numbers_ = {};
    for (TStrHandle& text : texts_)
        TMem_DisposeHandle(std::exchange(text, nullptr));
}

void TSettings_Init(TSettings& block, bool markAll) {
    block.values.clear();
    block.marks.fill(markAll);
}

void TSettings_Free(TSettings& block) {
    TSettings_Init(block);
}

void TExtraSettings_Init(TExtraSettings& block, bool markAll) {
    block.values = {};
    block.marks.fill(markAll);
}

void TBrowser_ApplySettings(TBrowser& engine, const TSettings& block) {
    std::array<bool, kSettingCount> taken{};
    for (size_t index = 0; index < kSettingCount; ++index) {
        const auto item = static_cast<Setting>(index);
        taken[index] = block.isMarked(item) && TakeOver(engine.settings, block.values, item);
        if (taken[index]) {
            PassToNetwork(engine, item, engine.settings.get(item));
            PassToDocuments(engine, item, engine.settings.get(item));
        }
    }
    for (const Group& group : kGroups) {
        const auto end = taken.begin() + static_cast<size_t>(group.last) + 1;
        if (std::find(taken.begin() + static_cast<size_t>(group.first), end, true) != end)
            group.apply(engine);
    }
}

void TBrowser_ApplyExtraSettings(TBrowser& engine, const TExtraSettings& block) {
    for (size_t index = 0; index < kExtraSettingCount; ++index) {
        if (block.marks[index])
            engine.extraSettings.numbers[index] = block.values.numbers[index];
    }
    engine.layoutOptions.bottomFromLastChild =
        engine.extraSettings.isOn(ExtraSetting::ContentBottomFromLastChild);
    engine.layoutOptions.listMarkerGap = engine.extraSettings.get(ExtraSetting::ListMarkerGap);
}

void TBrowser_LoadDefaultSettings(TBrowser& engine) {
    TSettings block;
    for (const auto [item, value] : kDefaults)
        block.set(item, value);
    TBrowser_ApplySettings(engine, block);
}

void TBrowser_LoadDefaultExtraSettings(TBrowser& engine) {
    TExtraSettings block;
    block.set(ExtraSetting::WordWrap, true);
    block.set(ExtraSetting::JapaneseLineBreaking, true);
    block.set(ExtraSetting::ListMarkerGap, kDefaultListMarkerGap);
    TBrowser_ApplyExtraSettings(engine, block);
}
