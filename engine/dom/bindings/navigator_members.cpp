// What scripts are told of the browser, its screen and its plug-ins.
#include "dom/bindings/member_tables.h"
#include "dom/bindings/named_access.h"
#include "dom/host/script_host.h"
#include "dom/plugin_calls.h"

namespace {

using enum HostKind;

// The field is a template argument, so each row of kProperties gets its own plain function and no
// row has to carry data of its own.
template <std::string_view TNavigatorInfo::*Field>
TJsValue TJsWindowProp_Navigator(const TDomAccess& access) {
    return access.text(access.host().navigator.*Field);
}

// The same scheme for texts that belong to the host itself. These are held as ScopedStr handles,
// so TStrHandle_View has to turn them into a view first.
template <ScopedStr TScriptHost::*Field>
TJsValue GetSettingText(const TDomAccess& access) {
    return access.text(TStrHandle_View(access.host().*Field));
}

template <int TNavigatorInfo::*Field>
TJsValue TJsWindowProp_Screen(const TDomAccess& access) {
    return TJsValue::Int(access.host().navigator.*Field);
}

// The key holds nothing but the kind. No plug-in record is set, and TJsPlugins_Item relies on that
// to tell a collection from a single plug-in.
template <HostKind Kind>
TJsValue TJsWindowProp_Collections(const TDomAccess& access) {
    return access.wrap({.kind = Kind});
}

// A null record becomes the script's null, not a wrapper. The getters of a Plugin may therefore
// dereference key.plugin without a test.
TJsValue Wrap(const TDomScope& scope, const TPluginRecord* plugin) {
    return plugin ? scope.wrap({.kind = Plugin, .plugin = plugin}) : TJsValue::Null();
}

// The overload is picked by the type of the record pointer, so the lookups below can pass their
// result straight on, found or not.
TJsValue Wrap(const TDomScope& scope, const TPluginMimeEntry* type) {
    return type ? scope.wrap({.kind = MimeTypeEntry, .mimeType = type}) : TJsValue::Null();
}

TJsValue GetLength(const TDomAccess& access) {
    const TBrowser& browser = *access.host().browser;
    // A Plugin counts its own types and is the one kind here whose key has a record to
    // dereference. The two collections count over the whole browser.
    if (access.self.kind() == Plugin)
        return TJsValue::Int(TDom_PluginCalls().countMimeTypesOf(*access.self.key.plugin));
    return TJsValue::Int(access.self.kind() == PluginArray
                             ? TDom_PluginCalls().countPlugins(browser)
                             : TDom_PluginCalls().countMimeTypes(browser));
}

template <std::string_view TPluginInfo::*Field>
TJsValue TJsWindowProp_PluginInfo(const TDomAccess& access) {
    return access.text(TDom_PluginCalls().pluginInfo(*access.self.key.plugin).*Field);
}

template <std::string_view TPluginMimeTypeInfo::*Field>
TJsValue GetMimeTypeText(const TDomAccess& access) {
    return access.text(TDom_PluginCalls().mimeTypeInfo(*access.self.key.mimeType).*Field);
}

// A type for which the plug-in calls give no plug-in answers null, by way of Wrap.
TJsValue TJsWindowProp_enabledPlugin(const TDomAccess& access) {
    return Wrap(access, TDom_PluginCalls().mimeTypePlugin(*access.self.key.mimeType));
}

// A name may stand in several rows as long as their kinds do not overlap: "description" has one
// row for Plugin and one for MimeTypeEntry, each reading a different record. No row here names a
// setter.
constexpr TDomPropertyEntry kProperties[] = {
    {"appCodeName", Navigator, TJsWindowProp_Navigator<&TNavigatorInfo::appCodeName>},
    {"appName", Navigator, TJsWindowProp_Navigator<&TNavigatorInfo::appName>},
    {"appVersion", Navigator, TJsWindowProp_Navigator<&TNavigatorInfo::appVersion>},
    {"language", Navigator, GetSettingText<&TScriptHost::language>},
    {"platform", Navigator, GetSettingText<&TScriptHost::platform>},
    {"userAgent", Navigator, GetSettingText<&TScriptHost::userAgent>},

    {"width", Screen, TJsWindowProp_Screen<&TNavigatorInfo::width>},
    {"height", Screen, TJsWindowProp_Screen<&TNavigatorInfo::height>},
    {"availTop", Screen, TJsWindowProp_Screen<&TNavigatorInfo::availTop>},
    {"availLeft", Screen, TJsWindowProp_Screen<&TNavigatorInfo::availLeft>},
    {"availWidth", Screen, TJsWindowProp_Screen<&TNavigatorInfo::availWidth>},
    {"availHeight", Screen, TJsWindowProp_Screen<&TNavigatorInfo::availHeight>},
    {"colorDepth", Screen, TJsWindowProp_Screen<&TNavigatorInfo::colorDepth>},
    {"pixelDepth", Screen, TJsWindowProp_Screen<&TNavigatorInfo::pixelDepth>},

    {"plugins", {Navigator, Document}, TJsWindowProp_Collections<PluginArray>},
    {"mimeTypes", Navigator, TJsWindowProp_Collections<MimeTypeArray>},
    {"length", {PluginArray, MimeTypeArray, Plugin}, GetLength},
    {"name", Plugin, TJsWindowProp_PluginInfo<&TPluginInfo::name>},
    {"description", Plugin, TJsWindowProp_PluginInfo<&TPluginInfo::description>},
    {"filename", Plugin, TJsWindowProp_PluginInfo<&TPluginInfo::fileName>},
    {"type", MimeTypeEntry, GetMimeTypeText<&TPluginMimeTypeInfo::type>},
    {"description", MimeTypeEntry, GetMimeTypeText<&TPluginMimeTypeInfo::description>},
    {"suffixes", MimeTypeEntry, GetMimeTypeText<&TPluginMimeTypeInfo::extensions>},
    {"enabledPlugin", MimeTypeEntry, TJsWindowProp_enabledPlugin},
};

// The flag is converted here by the script's own rules of truth, which is why the row in kMethods
// takes anything. The call returns undefined.
TJsValue TJsWindow_refresh(const TDomCall& call) {
    TDom_PluginCalls().reloadPluginWindows(*call.host().browser, TJsValue_ToBoolean(call.args[0]));
    return {};
}

// Serves both javaEnabled and taintEnabled. The answer is fixed and consults no setting.
TJsValue AnswerYes(const TDomCall&) {
    return TJsValue::Boolean(true);
}

constexpr TDomMethodEntry kMethods[] = {
    {"javaEnabled", Navigator, 0, AnswerYes, Takes::Anything},
    {"taintEnabled", Navigator, 0, AnswerYes, Takes::Anything},
    {"refresh", PluginArray, 1, TJsWindow_refresh, Takes::Anything},
};

}  // namespace

// Stands outside the unnamed namespace because the two arrays are local to this file and other
// code can reach them through this object alone.
const TDomMemberTable kNavigatorMembers{kProperties, kMethods};

namespace {

/// A type that the plug-in handles.
TJsValue TJsPlugin_Item(const TDomScope& scope, const TPluginRecord& plugin, TJsName name) {
    // An index picks by position and any other name by its text. Both lookups give a record
    // pointer, so a miss becomes null in Wrap.
    return Wrap(scope, name.isIndex() ? TDom_PluginCalls().mimeTypeOf(plugin, name.index)
                                      : TDom_PluginCalls().findMimeTypeOf(plugin, name.text()));
}

TJsValue TJsPluginArray_Item(const TDomScope& scope, TJsName name) {
    const TBrowser& browser = *scope.host().browser;
    return Wrap(scope, name.isIndex() ? TDom_PluginCalls().pluginAt(browser, name.index)
                                      : TDom_PluginCalls().findPlugin(browser, name.text()));
}

TJsValue TJsMimeTypeArray_Item(const TDomScope& scope, TJsName name) {
    const TBrowser& browser = *scope.host().browser;
    return Wrap(scope, name.isIndex() ? TDom_PluginCalls().mimeTypeAt(browser, name.index)
                                      : TDom_PluginCalls().findMimeType(browser, name.text()));
}

}  // namespace

// The key's plug-in is tested first, since it is set for a single plug-in and not for the
// collections. What remains is told apart by kind, and whatever is not PluginArray is treated as
// the list of MIME types, so a caller must pass no other kind of object.
TJsValue TJsPlugins_Item(const TDomScope& scope, TJsName name) {
    if (const TPluginRecord* plugin = scope.self.key.plugin)
        return TJsPlugin_Item(scope, *plugin, name);
    return scope.self.kind() == PluginArray ? TJsPluginArray_Item(scope, name)
                                            : TJsMimeTypeArray_Item(scope, name);
}
