// The properties that only mirror an attribute, and the methods and objects that reach attributes.
#include "base/strings/str.h"
#include "dom/bindings/attributes.h"
#include "dom/bindings/member_tables.h"

namespace {

using enum HostKind;

// The attribute is looked up by the row's property name, so a row that uses this must be named
// like its attribute. Its value does not matter: its presence makes the property true.
TJsValue TDomAttr_ReflectPresence(const TDomAccess& access) {
    return TJsValue::Boolean(TDomAttr_Find(access, access.entry.name));
}

// An attribute that exists is marked as removed or restored, and its text stays. One that does not
// exist is added with an empty value for true, and nothing is done for false.
void SetPresence(const TDomAccess& access, const TJsValue& value) {
    TDomAttr* attr = TDomAttr_Find(access, access.entry.name);
    if (attr)
        attr->removed = !TJsValue_ToBoolean(value);
    else if (TJsValue_ToBoolean(value))
        TDomAttr_Write(access, access.entry.name, "");
}

// Here the text decides, not the presence: "TRUE" gives true, while "yes" gives false.
TJsValue TDomAttr_ReflectTrueFalse(const TDomAccess& access) {
    return TJsValue::Boolean(TStr_EqualsNoCase(TDomAttr_Read(access, access.entry.name), "true"));
}

// False is written out as a word, so the attribute stays in place. SetPresence would mark it as
// removed instead.
void SetTrueFalse(const TDomAccess& access, const TJsValue& value) {
    TDomAttr_Write(access, access.entry.name, TJsValue_ToBoolean(value) ? "true" : "false");
}

// Resolved against the URL of the frame itself, since this element is the one that sets the base
// for others.
TJsValue GetBaseHref(const TDomAccess& access) {
    return TDomAttr_Resolve(access, TDom_FrameCalls().url(*access.frame().self));
}

TJsValue GetEmpty(const TDomAccess& access) {
    return access.text("");
}

// The document's link colours are those of its BODY.
TJsDomWrapper* BodyOf(const TDomAccess& access) {
    // Null when the document has no BODY, so both callers have to test the result.
    TElementNode* body = access.findFirst(access.root(), TagId::Body);
    return body ? access.wrapperOf({.kind = HostKind_OfNode(*body), .node = body}) : nullptr;
}

// The body's wrapper is paired with the row of the document's property. The shared getter thus
// works on BODY but reads the attribute that this row names. Without a BODY the property is
// undefined.
TJsValue GetFromBody(const TDomAccess& access) {
    TJsDomWrapper* body = BodyOf(access);
    return body ? TDomAttr_Reflect({{access.context, *body}, access.entry}) : TJsValue{};
}

// The counterpart of GetFromBody. Without a BODY the value is dropped and no error is raised.
void SetOnBody(const TDomAccess& access, const TJsValue& value) {
    if (TJsDomWrapper* body = BodyOf(access))
        TDomAttr_SetReflected({{access.context, *body}, access.entry}, value);
}

TJsValue TJsDomWrapper_Attributes(const TDomAccess& access) {
    // The "attributes" row covers all node kinds, so text nodes, documents and Attr objects arrive
    // here too and answer null.
    if (!kElementKinds.has(access.self.kind()))
        return TJsValue::Null();
    // The map has the element's own node as its key and differs in kind alone. That is what lets
    // getNamedItem run the same code as getAttributeNode.
    return access.wrap({.kind = NamedNodeMap, .node = access.node()});
}

TJsValue GetAttrName(const TDomAccess& access) {
    return TJsValue::String(access.self.key.attr->name);
}

// Serves both "value" and "nodeValue" of an Attr, as does the setter below, so the two names
// cannot differ.
TJsValue TDomAttr_Value(const TDomAccess& access) {
    return TJsValue::String(access.self.key.attr->value);
}

// The new string is moved in only if the conversion gave one. Otherwise the script is aborted and
// the attribute keeps its old value.
void TDomAttr_Value(const TDomAccess& access, const TJsValue& value) {
    if (JsStringRef text = TJsValue_ToString(value))
        access.self.key.attr->value = std::move(text);
    else
        TJsContext_Abort(access.context);
}

// The makers of rows, one for each family of reflected attributes.

constexpr TDomPropertyEntry TJsDomProp_Attribute(std::string_view name, KindSet kinds,
                                                 std::string_view attribute = {}) {
    // `attribute` is given where the markup's name is not the script's, as with className and
    // "class", or htmlFor and "for". It stays empty where the property's name serves for both.
    return {name, kinds, TDomAttr_Reflect, TDomAttr_SetReflected, Takes::Strings, {}, attribute};
}

// Reads go through the getter for keywords, while writes use the same setter as plain text
// attributes.
constexpr TDomPropertyEntry TJsDomProp_KeywordAttribute(std::string_view name, KindSet kinds) {
    return {name, kinds, TDomAttr_ReflectKeyword, TDomAttr_SetReflected};
}

// Again the getter alone is special to the family; what a script assigns goes to the common
// setter.
constexpr TDomPropertyEntry TJsDomProp_UrlAttribute(std::string_view name, KindSet kinds) {
    return {name, kinds, TDomAttr_ReflectUrl, TDomAttr_SetReflected};
}

// Takes::Numbers goes with the integer getter, though the setter is the one that the text rows
// use.
constexpr TDomPropertyEntry TJsDomProp_IntAttribute(std::string_view name, KindSet kinds) {
    return {name, kinds, TDomAttr_ReflectInt, TDomAttr_SetReflected, Takes::Numbers};
}

// Takes::Anything, because SetPresence decides for itself whether the value counts as true.
constexpr TDomPropertyEntry TJsDomProp_BoolAttribute(std::string_view name, KindSet kinds) {
    return {name, kinds, TDomAttr_ReflectPresence, SetPresence, Takes::Anything};
}

// The row belongs to Document, while `attribute` names what is read and written on BODY:
// "alinkColor" of the document becomes "alink" there.
constexpr TDomPropertyEntry OfBody(std::string_view name, std::string_view attribute) {
    return {name, Document, GetFromBody, SetOnBody, Takes::Strings, {}, attribute};
}

// The parts of a table that share the alignment attributes: "ch", "chOff", "align" and "vAlign".
constexpr KindSet kCellGroups{TableCol, TableSection, TableRow, TableCell};
constexpr KindSet kFrames{Frame, IFrame};

// One name can need several conversions, so it may have several rows, and their kinds must stay
// apart. "cols" is text for a FrameSet but a number for a TextArea; "value" is a number for a
// ListItem and text for an Option; "disabled" goes by presence for a Button but by the words true
// and false for a Link. Before adding a kind to a row, look for other rows of the same name. Rows
// without a setter, such as "type" of an Input or "data" of an Object, name a getter alone.
constexpr TDomPropertyEntry kProperties[] = {
    TJsDomProp_Attribute("abbr", TableCell),
    TJsDomProp_Attribute("accept", Input),
    TJsDomProp_Attribute("acceptCharset", Form, "accept-charset"),
    TJsDomProp_Attribute("accessKey", {Input, TextArea, Button, Label, Legend, Anchor, Area}),
    TJsDomProp_Attribute("aLink", Body),
    TJsDomProp_Attribute("alt", {Input, Image, Applet, Area}),
    TJsDomProp_Attribute("axis", TableCell),
    TJsDomProp_Attribute("bgColor", {Table, TableRow, TableCell}),
    TJsDomProp_Attribute("border", {Image, Object, Table}),
    TJsDomProp_Attribute("cellPadding", Table),
    TJsDomProp_Attribute("cellSpacing", Table),
    TJsDomProp_Attribute("ch", kCellGroups, "char"),
    TJsDomProp_Attribute("charset", {Link, Anchor, Script}),
    TJsDomProp_Attribute("chOff", kCellGroups, "charoff"),
    TJsDomProp_Attribute("cite", {Blockquote, Quote, Mod}),
    TJsDomProp_Attribute("className", kHtmlElementKinds, "class"),
    TJsDomProp_Attribute("code", {Object, Applet}),
    TJsDomProp_Attribute("codeType", Object),
    TJsDomProp_Attribute("color", {BaseFont, Font}),
    TJsDomProp_Attribute("cols", FrameSet),
    TJsDomProp_Attribute("content", Meta),
    TJsDomProp_Attribute("coords", {Anchor, Area}),
    TJsDomProp_Attribute("dateTime", Mod),
    TJsDomProp_Attribute("enctype", Form),
    TJsDomProp_Attribute("face", {BaseFont, Font}),
    TJsDomProp_Attribute("frameBorder", kFrames),
    TJsDomProp_Attribute("headers", TableCell),
    TJsDomProp_Attribute("hreflang", {Link, Anchor}),
    TJsDomProp_Attribute("hspace", {Image, Object, Applet}),
    TJsDomProp_Attribute("htmlFor", Label, "for"),
    TJsDomProp_Attribute("httpEquiv", Meta, "http-equiv"),
    TJsDomProp_Attribute("id", kHtmlElementKinds),
    TJsDomProp_Attribute("label", {OptGroup, Option}),
    TJsDomProp_Attribute("lang", kHtmlElementKinds),
    TJsDomProp_Attribute("link", Body),
    TJsDomProp_Attribute("marginHeight", kFrames),
    TJsDomProp_Attribute("marginWidth", kFrames),
    TJsDomProp_Attribute("media", {Link, StyleElement}),
    TJsDomProp_Attribute("name", {Meta, Form, Select, Input, TextArea, Button, Anchor, Image,
                                  Object, Param, Applet, Map, Frame, IFrame}),
    TJsDomProp_Attribute("object", Applet),
    TJsDomProp_Attribute("profile", Head),
    TJsDomProp_Attribute("prompt", IsIndex),
    TJsDomProp_Attribute("rel", {Link, Anchor}),
    TJsDomProp_Attribute("rev", {Link, Anchor}),
    TJsDomProp_Attribute("rows", FrameSet),
    TJsDomProp_Attribute("scheme", Meta),
    TJsDomProp_Attribute("scope", TableCell),
    TJsDomProp_Attribute("size", {Input, BaseFont, Font, Rule}),
    TJsDomProp_Attribute("standby", Object),
    TJsDomProp_Attribute("summary", Table),
    TJsDomProp_Attribute("target", {Link, Base, Anchor, Area}),
    TJsDomProp_Attribute("title", kHtmlElementKinds),
    TJsDomProp_Attribute(
        "type", {Link, StyleElement, UList, OList, ListItem, Anchor, Object, Param, Script}),
    TJsDomProp_Attribute("useMap", {Input, Image, Object}),
    TJsDomProp_Attribute("value", {Option, Button, Param}),
    TJsDomProp_Attribute("version", Html),
    TJsDomProp_Attribute("vLink", Body),
    TJsDomProp_Attribute("vspace", {Image, Object, Applet}),

    TJsDomProp_KeywordAttribute(
        "align", kCellGroups | KindSet{Input, Legend, Div, Paragraph, Heading, Rule, Image, Object,
                                       Applet, Table, TableCaption, IFrame}),
    TJsDomProp_KeywordAttribute("clear", Break),
    TJsDomProp_KeywordAttribute("dir", kHtmlElementKinds),
    TJsDomProp_KeywordAttribute("frame", Table),
    TJsDomProp_KeywordAttribute("height", {Object, Applet, TableCell, IFrame}),
    TJsDomProp_KeywordAttribute("method", Form),
    TJsDomProp_KeywordAttribute("rules", Table),
    TJsDomProp_KeywordAttribute("scrolling", kFrames),
    TJsDomProp_KeywordAttribute("shape", {Anchor, Area}),
    TJsDomProp_KeywordAttribute("vAlign", kCellGroups),
    TJsDomProp_KeywordAttribute("valueType", Param),
    TJsDomProp_KeywordAttribute("width",
                                {Pre, Rule, Object, Applet, Table, TableCol, TableCell, IFrame}),

    TJsDomProp_UrlAttribute("archive", {Object, Applet}),
    TJsDomProp_UrlAttribute("background", Body),
    TJsDomProp_UrlAttribute("codeBase", {Object, Applet}),
    TJsDomProp_UrlAttribute("href", Link),
    TJsDomProp_UrlAttribute("longDesc", {Image, Frame, IFrame}),
    TJsDomProp_UrlAttribute("lowSrc", Image),
    TJsDomProp_UrlAttribute("src", {Input, Script, Frame, IFrame}),

    TJsDomProp_IntAttribute("cols", TextArea),
    TJsDomProp_IntAttribute("colSpan", TableCell),
    TJsDomProp_IntAttribute("rows", TextArea),
    TJsDomProp_IntAttribute("rowSpan", TableCell),
    TJsDomProp_IntAttribute("size", Select),
    TJsDomProp_IntAttribute("span", TableCol),
    TJsDomProp_IntAttribute("start", OList),
    TJsDomProp_IntAttribute("tabIndex", {Select, Input, TextArea, Button, Anchor, Object, Area}),
    TJsDomProp_IntAttribute("value", ListItem),

    TJsDomProp_BoolAttribute("compact", {UList, OList, DList, Directory, Menu}),
    TJsDomProp_BoolAttribute("declare", Object),
    TJsDomProp_BoolAttribute("defer", Script),
    TJsDomProp_BoolAttribute("disabled", {OptGroup, Button}),
    TJsDomProp_BoolAttribute("isMap", Image),
    TJsDomProp_BoolAttribute("multiple", Select),
    TJsDomProp_BoolAttribute("noHref", Area),
    TJsDomProp_BoolAttribute("noResize", Frame),
    TJsDomProp_BoolAttribute("noShade", Rule),
    TJsDomProp_BoolAttribute("noWrap", TableCell),

    OfBody("alinkColor", "alink"),
    OfBody("linkColor", "link"),
    OfBody("vlinkColor", "vlink"),

    {"data", Object, TDomAttr_ReflectUrl},
    {"disabled", {Link, StyleElement}, TDomAttr_ReflectTrueFalse, SetTrueFalse, Takes::Anything},
    {"event", Script, GetEmpty},
    {"href", Base, GetBaseHref, TDomAttr_SetReflected},
    {"htmlFor", Script, GetEmpty},
    {"type", {Input, Button}, TDomAttr_Reflect},

    {"attributes", kNodeKinds, TJsDomWrapper_Attributes},
    {"name", Attr, GetAttrName},
    {"nodeName", Attr, GetAttrName},
    {"nodeValue", Attr, TDomAttr_Value, TDomAttr_Value},
    {"specified", Attr, [](const TDomAccess&) { return TJsValue::Boolean(true); }},
    {"value", Attr, TDomAttr_Value, TDomAttr_Value},
};

// Adds no conversion of its own: the keyword, URL and integer getters of the table above are not
// involved, so the method and the property of the same name can answer differently.
TJsValue TJsDom_getAttribute(const TDomCall& call) {
    return call.text(TDomAttr_Read(call, call.string(0)));
}

// The first string is the attribute's name and the second its value, which is why the row in
// kMethods asks for two arguments. Returns undefined.
TJsValue TJsDom_setAttribute(const TDomCall& call) {
    TDomAttr_Write(call, call.string(0), call.string(1));
    return {};
}

// Serves elements and their attribute maps alike, since both keys hold the element's node. It
// works from the attribute that was found and not from its text, so the script gets an object.
TJsValue TJsDom_getAttributeNode(const TDomCall& call) {
    return TDomAttr_Wrap(call, TDomAttr_Find(call, call.string(0)));
}

// The rows name no Takes and so use the entry's default, while the functions read their arguments
// with call.string().
constexpr TDomMethodEntry kMethods[] = {
    {"getAttribute", kElementKinds, 1, TJsDom_getAttribute},
    {"getAttributeNode", kElementKinds, 1, TJsDom_getAttributeNode},
    {"getNamedItem", NamedNodeMap, 1, TJsDom_getAttributeNode},
    {"setAttribute", kElementKinds, 2, TJsDom_setAttribute},
};

}  // namespace

// The one object through which code elsewhere can reach the two arrays, which are local to this
// file.
const TDomMemberTable kReflectedMembers{kProperties, kMethods};
