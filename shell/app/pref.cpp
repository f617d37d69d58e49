#include "shell/app/pref.h"

#include <variant>

#include "base/checked.h"
#include "base/port/system.h"
#include "core/host/settings.h"
#include "platform/registry.h"
#include "platform/text.h"

namespace {

constexpr int32_t kMemoryCacheEntries = 200;
constexpr int32_t kDiskCacheEntries = 400;
constexpr int32_t kAllSslProtocols = 7;
constexpr int64_t kBytesPerKb = 1024;

using Pref = CBrowserPref;

enum class Use { Saved, OnlyLoaded };

struct RegistryValue {
    std::string_view name;
    std::variant<bool Pref::*, int32_t Pref::*, KeyMode Pref::*, TextSize Pref::*,
                 std::string Pref::*>
        field;
    Use use = Use::Saved;
};

constexpr RegistryValue kRegistryValues[] = {
    {"StartPageURL", &Pref::startPageUrl},
    {"HistoryEntries", &Pref::historyEntries, Use::OnlyLoaded},
    {"VisitEntries", &Pref::visitEntries},
    {"DaysToExpireVisits", &Pref::daysToExpireVisits},
    {"CookieMode", &Pref::cookieMode},
    {"SendReferer", &Pref::sendReferer},
    {"RememberFormValue", &Pref::rememberFormValue, Use::OnlyLoaded},
    {"fKeyMode", &Pref::keyMode},
    {"fFwdBackByRightLeft", &Pref::forwardBackByRightLeft},
    {"fCaseSensitive", &Pref::caseSensitiveSearch},
    {"LocationBar", &Pref::locationBar},
    {"FitIntoPane", &Pref::fitIntoPane},
    {"WordWrap", &Pref::wordWrap},
    {"Kinsoku", &Pref::kinsoku},
    {"DisplayTable", &Pref::displayTable},
    {"DisplayImage", &Pref::displayImage},
    {"AnimateImage", &Pref::animateImage},
    {"IncrementalReflow", &Pref::incrementalReflow, Use::OnlyLoaded},
    {"UseCSS", &Pref::useCss},
    {"ScriptInhibitExecute", &Pref::runScripts},  // The name says the opposite.
    {"IECompatibleDOM", &Pref::compatibleDom, Use::OnlyLoaded},
    {"UsePlugin", &Pref::usePlugin},
    {"fZoomPercentage", &Pref::zoomPercentage},
    {"FontIndex", &Pref::textSize},
    {"fSoftkey", &Pref::softKeyboardPopsUp},
    {"fWindowResize", &Pref::windowResize},
    {"EditorMaxStayFG", &Pref::editorMaxStayForeground, Use::OnlyLoaded},
    {"EditorMaxStayBG", &Pref::editorMaxStayBackground, Use::OnlyLoaded},
    {"ParserMaxStay", &Pref::parserMaxStay, Use::OnlyLoaded},
    {"PageMakerMaxStay", &Pref::pageMakerMaxStay, Use::OnlyLoaded},
    {"UseProxy", &Pref::useProxy},
    {"ProxyHost", &Pref::proxyHost},
    {"ProxyPort", &Pref::proxyPort},
    {"UseNoProxyHosts", &Pref::useNoProxyHosts},
    {"NoProxyHosts", &Pref::noProxyHosts},
    {"UseHTTP11", &Pref::useHttp11},
    {"HTTPPipeline", &Pref::httpPipeline, Use::OnlyLoaded},
    {"HTTPTimeOut", &Pref::httpTimeOutMs, Use::OnlyLoaded},
    {"DNSPrimary", &Pref::dnsPrimary},
    {"DNSSecondary", &Pref::dnsSecondary},
    {"UseCustomUA", &Pref::useCustomUserAgent},
    {"CustomUAName", &Pref::customUserAgent},
    {"UseDialUp", &Pref::useDialUp},
    {"fConnectName", &Pref::connectName},
    {"DialTimeOut", &Pref::dialTimeOutSeconds},
    {"DialogOnDial", &Pref::dialogOnDial},
    {"fDisconnect", &Pref::disconnectAtExit},
    {"CacheMode", &Pref::cacheMode},
    {"L1CacheTotalSize", &Pref::memoryCacheTotalSize, Use::OnlyLoaded},
    {"L1CacheContentSize", &Pref::memoryCacheContentSize, Use::OnlyLoaded},
    {"L2CacheTotalSize", &Pref::diskCacheTotalSize},
    {"L2CacheContentSize", &Pref::diskCacheContentSize},
    {"CacheLimit", &Pref::cacheLimit},
    {"MemoryLimit", &Pref::memoryLimitMb},
    {"UseMailto", &Pref::useMailto},
    {"UseUserMail", &Pref::useUserMail},
    {"UserMailCommandLine", &Pref::userMailCommandLine},
    {"UseBrimlarkDefault", &Pref::isDefaultBrowser},
    {"EnableExtApp", &Pref::enableExtApp},
    {"RegisteredExtAssocs", &Pref::registeredExtAssocs},
    {"AutoCruiseLocation", &Pref::autoCruiseLocation},
    {"AutoCruiseFolder", &Pref::autoCruiseFolder},
    {"AutoCrawlSaveFlag", &Pref::autoCrawlSaveFlag, Use::OnlyLoaded},
};

void Read(const platform::Registry& registry, std::string_view name, std::string& text) {
    text = registry.GetText(kPrefKey, name).value_or(text);
}

template <typename Number>
void Read(const platform::Registry& registry, std::string_view name, Number& number) {
    if (const auto stored = registry.GetInt(kPrefKey, name))
        number = static_cast<Number>(*stored);
}

platform::Registry::Value ToValue(const std::string& text) {
    return text;
}

template <typename Number>
platform::Registry::Value ToValue(Number number) {
    return static_cast<int32_t>(number);
}

void SetNetworkItems(const Pref& pref, TSettings& items) {
    items.set(Setting::UseProxy, pref.useProxy);
    items.setText(Setting::ProxyHost, platform::Encode(pref.proxyHost));
    items.set(Setting::HttpProxyPort, pref.proxyPort);
    items.set(Setting::HttpsProxyPort, pref.proxyPort);
    items.setText(Setting::NoProxyHosts,
                  pref.useNoProxyHosts ? platform::Encode(pref.noProxyHosts) : "");
    items.set(Setting::KeepHttpVersionThroughProxy, pref.useHttp11);
    items.setText(Setting::DnsPrimary, pref.dnsPrimary);
    items.setText(Setting::DnsSecondary, pref.dnsSecondary);
    items.set(Setting::SendTimeout, pref.httpTimeOutMs);
    items.set(Setting::ReceiveTimeout, pref.httpTimeOutMs);
    items.set(Setting::HttpPipelining, pref.httpPipeline);
    items.set(Setting::CookieMode, pref.cookieMode);
    items.set(Setting::SendReferer, pref.sendReferer);
    items.set(Setting::SslProtocols, kAllSslProtocols);
    items.setText(Setting::UserAgent, platform::Encode(pref.UserAgentName()));
    items.setText(Setting::Language, "en");
    items.setText(Setting::Platform, "Pocket PC");
}

void SetStoreItems(const Pref& pref, TSettings& items) {
    const auto bytes = [](int32_t kilobytes) { return Saturate32(kilobytes * kBytesPerKb); };
    items.set(Setting::CacheMode, pref.cacheMode);
    items.set(Setting::MemoryCacheEntries, kMemoryCacheEntries);
    items.set(Setting::MemoryCacheTotalBytes, bytes(pref.memoryCacheTotalSize));
    items.set(Setting::MemoryCacheBodyBytes, bytes(pref.memoryCacheContentSize));
    items.set(Setting::DiskCacheEntries, kDiskCacheEntries);
    items.set(Setting::DiskCacheTotalBytes, bytes(pref.diskCacheTotalSize));
    items.set(Setting::DiskCacheBodyBytes, bytes(pref.diskCacheContentSize));
    items.setText(Setting::StartPageUrl, platform::Encode(pref.startPageUrl));
    items.set(Setting::HistoryLength, pref.historyEntries);
    items.set(Setting::MaxVisitedEntries, pref.visitEntries);
    items.set(Setting::MaxVisitedDays, pref.daysToExpireVisits);
    items.set(Setting::RememberFormValues, pref.rememberFormValue);
}

void SetPageItems(const Pref& pref, TSettings& items) {
    items.set(Setting::StyleSwitches, pref.StyleSwitches().bits());
    items.set(Setting::ScriptSwitches, pref.ScriptSwitches().bits());
    items.set(Setting::ScriptEngine, true);
    items.set(Setting::CompatibleDom, pref.compatibleDom);
    items.set(Setting::ShowTables, pref.displayTable);
    items.set(Setting::ShowImages, pref.displayImage);
    items.set(Setting::AnimateImages, pref.animateImage);
    items.set(Setting::IncrementalReflow, pref.incrementalReflow);
    items.set(Setting::FitToWidth, pref.fitIntoPane);
    items.set(Setting::WindowOverrides, 0);
    items.set(Setting::FocusFirstVisible, pref.FocusesFirstVisible());
    items.set(Setting::TabIndexOrder, false);
    items.set(Setting::FocusOrder,
              pref.keyMode == KeyMode::SelectByScroll ? FocusOrder::ByBaseline : FocusOrder::ByTop);
    items.set(Setting::ParserTimeSlice, pref.parserMaxStay);
    items.set(Setting::BuilderTimeSlice, pref.pageMakerMaxStay);
    items.set(Setting::LayoutTimeSlice, pref.editorMaxStayForeground);
    items.set(Setting::BackgroundLayoutTimeSlice, pref.editorMaxStayBackground);
    items.set(Setting::FormsInTableStructure, true);
    items.set(Setting::BreakEmptyListItems, true);
}

}  // namespace

void CBrowserPref::Load(const platform::Registry& registry) {
    for (const RegistryValue& value : kRegistryValues)
        std::visit([&](auto field) { Read(registry, value.name, this->*field); }, value.field);
    useHttp11 = true;
}

void CBrowserPref::Save(platform::Registry& registry) const {
    for (const RegistryValue& value : kRegistryValues) {
        if (value.use == Use::Saved)
            registry.Set(
                kPrefKey, value.name,
                std::visit([&](auto field) { return ToValue(this->*field); }, value.field));
    }
}

void CBrowserPref::ApplyTo(TBrowser& engine) const {
    TSettings items;
    SetNetworkItems(*this, items);
    SetStoreItems(*this, items);
    SetPageItems(*this, items);
    TBrowser_ApplySettings(engine, items);

    TExtraSettings extra;
    extra.set(ExtraSetting::WordWrap, wordWrap);
    extra.set(ExtraSetting::JapaneseLineBreaking, kinsoku);
    extra.set(ExtraSetting::WindowOverrides, 0);
    TBrowser_ApplyExtraSettings(engine, extra);

    TPlat_AllowSoftKeyboard(softKeyboardPopsUp);
}

ContentSwitches CBrowserPref::StyleSwitches() const {
    using enum ContentSwitch;
    return useCss ? ContentSwitches{}
                  : ContentSwitches{NoImportedSheets, NoLinkedSheets, NoStyleAttributes,
                                    NoStyleElements};
}

ContentSwitches CBrowserPref::ScriptSwitches() const {
    return runScripts ? ContentSwitches{} : ContentSwitches{ContentSwitch::NoScripts};
}
