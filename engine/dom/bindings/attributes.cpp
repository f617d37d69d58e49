#include "dom/bindings/attributes.h"

#include "base/strings/str.h"
#include "base/strings/str_writer.h"
#include "markup/text_decoding.h"

namespace {

std::optional<std::string_view> Decode(const TDomScope& scope, std::string_view raw,
                                       TByteBuffer& buffer) {
    if (raw.find('&') == std::string_view::npos)
        return raw;
    buffer.clear();
    if (TText_Decode(buffer, raw, scope.frame().self, scope.charset(), DecodeMode::AsWritten))
        return buffer.text();
    TJsContext_Abort(scope.context);
    return std::nullopt;
}

// An attribute map and an Attr keep their element in their key, but the copy is the element's.
TJsDomWrapper* OwnerOf(const TDomScope& scope) {
    if (kElementKinds.has(scope.self.kind()))
        return &scope.self;
    return TScriptDocState_NodeWrapper(scope.context, *scope.self.binding, scope.element());
}

bool Append(TList<TDomAttr>& attrs, std::string_view name, std::string_view value) {
    TDomAttr attr{TJsString_New(name), TJsString_New(value)};
    return attr.name && attr.value && TList_Append(attrs, std::move(attr));
}

bool CopyFromDocument(const TDomScope& scope, TList<TDomAttr>& attrs) {
    const TElementNode& element = scope.element();
    TByteBuffer buffer;
    for (const TAttr& attr : element.attrs()) {
        const auto value = Decode(scope, element.valueOf(attr), buffer);
        if (!value || !Append(attrs, TElementNode_GetAttrName(element, attr), *value))
            return false;
    }
    return true;
}

}  // namespace

TList<TDomAttr>& TDomAttrMap_Fill(const TDomScope& scope) {
    TJsDomWrapper* owner = OwnerOf(scope);
    if (!owner)
        return scope.self.attrs;
    if (!owner->attrsFilled && !(owner->attrsFilled = CopyFromDocument(scope, owner->attrs))) {
        TList_Clear(owner->attrs);
        TJsContext_Abort(scope.context);
    }
    return owner->attrs;
}

TDomAttr* TDomAttr_Find(const TDomScope& scope, std::string_view name) {
    for (TDomAttr& attr : TDomAttrMap_Fill(scope)) {
        if (!attr.removed && TStr_EqualsNoCase(attr.name->text(), name))
            return &attr;
    }
    return nullptr;
}

std::string_view TDomAttr_Read(const TDomScope& scope, std::string_view name) {
    const TDomAttr* attr = TDomAttr_Find(scope, name);
    return attr ? attr->value->text() : "";
}

void TDomAttr_Write(const TDomScope& scope, std::string_view name, std::string_view value) {
    TDomAttr* attr = TDomAttr_Find(scope, name);
    if (TJsContext_HasFailed(scope.context))
        return;
    if (JsStringRef text = attr ? TJsString_New(value) : nullptr)
        attr->value = std::move(text);
    else if (attr || !Append(TDomAttrMap_Fill(scope), name, value))
        TJsContext_Abort(scope.context);
}

TJsValue TDomAttr_Wrap(const TDomScope& scope, TDomAttr* attr) {
    // In the binding that owns the attribute, so that the two go together.
    const TJsDomWrapper* wrapper =
        attr ? TScriptDocState_FindOrMake(
                   scope.context, *scope.self.binding,
                   {.kind = HostKind::Attr, .node = &scope.element(), .attr = attr})
             : nullptr;
    return TJsValue::ObjectOrNull(wrapper ? wrapper->object : nullptr);
}

std::optional<std::string_view> TDomAttr_Decoded(const TDomScope& scope,
                                                 const TElementNode& element, AttrId id,
                                                 TByteBuffer& buffer) {
    const TAttr* attr = element.findAttr(id);
    return attr ? Decode(scope, element.valueOf(*attr), buffer) : std::nullopt;
}

TJsValue TDomAttr_Reflect(const TDomAccess& access) {
    return access.text(TDomAttr_Read(access, TDomAttr_NameOf(access.entry)));
}

void TDomAttr_SetReflected(const TDomAccess& access, const TJsValue& value) {
    TDomAttr_Write(access, TDomAttr_NameOf(access.entry), ValueText{value});
}

TJsValue TDomAttr_Resolve(const TDomAccess& access, TUrl base) {
    const std::string_view text = TDomAttr_Read(access, TDomAttr_NameOf(access.entry));
    ScopedAtom url;
    if (TUrl_Resolve(base, text, &TDom_FrameCalls().schemes(*access.frame().self), url) ==
        Status::OutOfMemory)
        TJsContext_Abort(access.context);
    return access.text(url ? url->text() : text);
}

TJsValue TDomAttr_ReflectUrl(const TDomAccess& access) {
    return TDomAttr_Resolve(access, access.baseUrl());
}

TJsValue TDomAttr_ReflectKeyword(const TDomAccess& access) {
    const std::string_view text = TDomAttr_Read(access, TDomAttr_NameOf(access.entry));
    if (text.empty())
        return access.text(text);
    const ScopedStr keyword{TStrHandle_Join(TChar_ToUpper(text.front()), text.substr(1))};
    if (!keyword)
        TJsContext_Abort(access.context);
    return access.text(TStrHandle_View(keyword));
}

TJsValue TDomAttr_ReflectInt(const TDomAccess& access) {
    return TJsValue::Int(TStr_ParseInt(TDomAttr_Read(access, TDomAttr_NameOf(access.entry))));
}
