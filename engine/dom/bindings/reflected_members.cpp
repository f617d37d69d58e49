// The properties that only mirror an attribute, and the methods and objects that reach attributes.
#include "base/str.h"
#include "dom/bindings/attributes.h"
#include "dom/bindings/member_tables.h"

namespace {

using enum HostKind;

TJsValue TDomAttr_ReflectPresence(const TDomAccess& access) {
    return TJsValue::Boolean(TDomAttr_Find(access, access.entry.name));
}

void SetPresence(const TDomAccess& access, const TJsValue& value) {
    TDomAttr* attr = TDomAttr_Find(access, access.entry.name);
    if (attr)
        attr->removed = !TJsValue_ToBoolean(value);
    else if (TJsValue_ToBoolean(value))
        TDomAttr_Write(access, access.entry.name, "");
}

TJsValue TDomAttr_ReflectTrueFalse(const TDomAccess& access) {
    return TJsValue::Boolean(TStr_EqualsNoCase(TDomAttr_Read(access, access.entry.name), "true"));
}

void SetTrueFalse(const TDomAccess& access, const TJsValue& value) {
    TDomAttr_Write(access, access.entry.name, TJsValue_ToBoolean(value) ? "true" : "false");
}

TJsValue GetBaseHref(const TDomAccess& access) {
    return TDomAttr_Resolve(access, TFrame_GetUrl(access.frame()));
}

TJsValue GetEmpty(const TDomAccess& access) {
    return access.text("");
}

// The document's link colours are those of its BODY.
TJsDomWrapper* BodyOf(const TDomAccess& access) {
    TElementNode* body = access.findFirst(access.root(), TagId::Body);
    return body ? access.wrapperOf({.kind = HostKind_OfNode(*body), .node = body}) : nullptr;
}

TJsValue GetFromBody(const TDomAccess& access) {
    TJsDomWrapper* body = BodyOf(access);
    return body ? TDomAttr_Reflect({{access.context, *body}, access.entry}) : TJsValue{};
}

void SetOnBody(const TDomAccess& access, const TJsValue& value) {
    if (TJsDomWrapper* body = BodyOf(access))
        TDomAttr_SetReflected({{access.context, *body}, access.entry}, value);
}

TJsValue GetAttributes(const TDomAccess& access) {
    if (!kElementKinds.has(access.self.kind()))
        return TJsValue::Null();
    return access.wrap({.kind = NamedNodeMap, .node = access.node()});
}

TJsValue GetAttrName(const TDomAccess& access) {
    return TJsValue::String(access.self.key.attr->name);
}

TJsValue GetAttrValue(const TDomAccess& access) {
    return TJsValue::String(access.self.key.attr->value);
}

void SetAttrValue(const TDomAccess& access, const TJsValue& value) {
    if (JsStringRef text = TJsValue_ToString(value))
        access.self.key.attr->value = std::move(text);
    else
        TJsContext_Abort(access.context);
}

// The makers of rows.

constexpr TDomPropertyEntry Plain(std::string_view name, KindSet kinds,
                                  std::string_view attribute = {}) {
    return {name, kinds, TDomAttr_Reflect, TDomAttr_SetReflected, Takes::Strings, {}, attribute};
}

constexpr TDomPropertyEntry Keyword(std::string_view name, KindSet kinds) {
    return {name, kinds, TDomAttr_ReflectKeyword, TDomAttr_SetReflected};
}

constexpr TDomPropertyEntry Url(std::string_view name, KindSet kinds) {
    return {name, kinds, TDomAttr_ReflectUrl, TDomAttr_SetReflected};
}

constexpr TDomPropertyEntry Number(std::string_view name, KindSet kinds) {
    return {name, kinds, TDomAttr_ReflectInt, TDomAttr_SetReflected, Takes::Numbers};
}

constexpr TDomPropertyEntry Presence(std::string_view name, KindSet kinds) {
    return {name, kinds, TDomAttr_ReflectPresence, SetPresence, Takes::Anything};
}

constexpr TDomPropertyEntry OfBody(std::string_view name, std::string_view attribute) {
    return {name, Document, GetFromBody, SetOnBody, Takes::Strings, {}, attribute};
}

constexpr KindSet kCellGroups{TableCol, TableSection, TableRow, TableCell};
constexpr KindSet kFrames{Frame, IFrame};

constexpr TDomPropertyEntry kProperties[] = {
    Plain("abbr", TableCell),
    Plain("accept", Input),
    Plain("acceptCharset", Form, "accept-charset"),
    Plain("accessKey", {Input, TextArea, Button, Label, Legend, Anchor, Area}),
    Plain("aLink", Body),
    Plain("alt", {Input, Image, Applet, Area}),
    Plain("axis", TableCell),
    Plain("bgColor", {Table, TableRow, TableCell}),
    Plain("border", {Image, Object, Table}),
    Plain("cellPadding", Table),
    Plain("cellSpacing", Table),
    Plain("ch", kCellGroups, "char"),
    Plain("charset", {Link, Anchor, Script}),
    Plain("chOff", kCellGroups, "charoff"),
    Plain("cite", {Blockquote, Quote, Mod}),
    Plain("className", kHtmlElementKinds, "class"),
    Plain("code", {Object, Applet}),
    Plain("codeType", Object),
    Plain("color", {BaseFont, Font}),
    Plain("cols", FrameSet),
    Plain("content", Meta),
    Plain("coords", {Anchor, Area}),
    Plain("dateTime", Mod),
    Plain("enctype", Form),
    Plain("face", {BaseFont, Font}),
    Plain("frameBorder", kFrames),
    Plain("headers", TableCell),
    Plain("hreflang", {Link, Anchor}),
    Plain("hspace", {Image, Object, Applet}),
    Plain("htmlFor", Label, "for"),
    Plain("httpEquiv", Meta, "http-equiv"),
    Plain("id", kHtmlElementKinds),
    Plain("label", {OptGroup, Option}),
    Plain("lang", kHtmlElementKinds),
    Plain("link", Body),
    Plain("marginHeight", kFrames),
    Plain("marginWidth", kFrames),
    Plain("media", {Link, StyleElement}),
    Plain("name", {Meta, Form, Select, Input, TextArea, Button, Anchor, Image, Object, Param,
                   Applet, Map, Frame, IFrame}),
    Plain("object", Applet),
    Plain("profile", Head),
    Plain("prompt", IsIndex),
    Plain("rel", {Link, Anchor}),
    Plain("rev", {Link, Anchor}),
    Plain("rows", FrameSet),
    Plain("scheme", Meta),
    Plain("scope", TableCell),
    Plain("size", {Input, BaseFont, Font, Rule}),
    Plain("standby", Object),
    Plain("summary", Table),
    Plain("target", {Link, Base, Anchor, Area}),
    Plain("title", kHtmlElementKinds),
    Plain("type", {Link, StyleElement, UList, OList, ListItem, Anchor, Object, Param, Script}),
    Plain("useMap", {Input, Image, Object}),
    Plain("value", {Option, Button, Param}),
    Plain("version", Html),
    Plain("vLink", Body),
    Plain("vspace", {Image, Object, Applet}),

    Keyword("align", kCellGroups | KindSet{Input, Legend, Div, Paragraph, Heading, Rule, Image,
                                           Object, Applet, Table, TableCaption, IFrame}),
    Keyword("clear", Break),
    Keyword("dir", kHtmlElementKinds),
    Keyword("frame", Table),
    Keyword("height", {Object, Applet, TableCell, IFrame}),
    Keyword("method", Form),
    Keyword("rules", Table),
    Keyword("scrolling", kFrames),
    Keyword("shape", {Anchor, Area}),
    Keyword("vAlign", kCellGroups),
    Keyword("valueType", Param),
    Keyword("width", {Pre, Rule, Object, Applet, Table, TableCol, TableCell, IFrame}),

    Url("archive", {Object, Applet}),
    Url("background", Body),
    Url("codeBase", {Object, Applet}),
    Url("href", Link),
    Url("longDesc", {Image, Frame, IFrame}),
    Url("lowSrc", Image),
    Url("src", {Input, Script, Frame, IFrame}),

    Number("cols", TextArea),
    Number("colSpan", TableCell),
    Number("rows", TextArea),
    Number("rowSpan", TableCell),
    Number("size", Select),
    Number("span", TableCol),
    Number("start", OList),
    Number("tabIndex", {Select, Input, TextArea, Button, Anchor, Object, Area}),
    Number("value", ListItem),

    Presence("compact", {UList, OList, DList, Directory, Menu}),
    Presence("declare", Object),
    Presence("defer", Script),
    Presence("disabled", {OptGroup, Button}),
    Presence("isMap", Image),
    Presence("multiple", Select),
    Presence("noHref", Area),
    Presence("noResize", Frame),
    Presence("noShade", Rule),
    Presence("noWrap", TableCell),

    OfBody("alinkColor", "alink"),
    OfBody("linkColor", "link"),
    OfBody("vlinkColor", "vlink"),

    {"data", Object, TDomAttr_ReflectUrl},
    {"disabled", {Link, StyleElement}, TDomAttr_ReflectTrueFalse, SetTrueFalse, Takes::Anything},
    {"event", Script, GetEmpty},
    {"href", Base, GetBaseHref, TDomAttr_SetReflected},
    {"htmlFor", Script, GetEmpty},
    {"type", {Input, Button}, TDomAttr_Reflect},

    {"attributes", kNodeKinds, GetAttributes},
    {"name", Attr, GetAttrName},
    {"nodeName", Attr, GetAttrName},
    {"nodeValue", Attr, GetAttrValue, SetAttrValue},
    {"specified", Attr, [](const TDomAccess&) { return TJsValue::Boolean(true); }},
    {"value", Attr, GetAttrValue, SetAttrValue},
};

TJsValue TJsDom_getAttribute(const TDomCall& call) {
    return call.text(TDomAttr_Read(call, call.string(0)));
}

TJsValue TJsDom_setAttribute(const TDomCall& call) {
    TDomAttr_Write(call, call.string(0), call.string(1));
    return {};
}

TJsValue TJsDom_getAttributeNode(const TDomCall& call) {
    return TDomAttr_Wrap(call, TDomAttr_Find(call, call.string(0)));
}

constexpr TDomMethodEntry kMethods[] = {
    {"getAttribute", kElementKinds, 1, TJsDom_getAttribute},
    {"getAttributeNode", kElementKinds, 1, TJsDom_getAttributeNode},
    {"getNamedItem", NamedNodeMap, 1, TJsDom_getAttributeNode},
    {"setAttribute", kElementKinds, 2, TJsDom_setAttribute},
};

}  // namespace

const TDomMemberTable kReflectedMembers{kProperties, kMethods};
