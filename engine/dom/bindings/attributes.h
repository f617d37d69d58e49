// An element's attributes as scripts see them: a copy, made on first use. Writing to it changes
// neither the document nor what is shown.
#pragma once

#include "dom/bindings/access.h"

/// The attributes of the scope's element, removed ones included.
TList<TDomAttr>& TDomAttrMap_Fill(const TDomScope& scope);

/// Ignores case. Null when the element has none of that name.
TDomAttr* TDomAttr_Find(const TDomScope& scope, std::string_view name);
/// Empty when there is none.
std::string_view TDomAttr_Read(const TDomScope& scope, std::string_view name);
void TDomAttr_Write(const TDomScope& scope, std::string_view name, std::string_view value);

/// Its Attr object; null for no attribute.
TJsValue TDomAttr_Wrap(const TDomScope& scope, TDomAttr* attr);

/// An attribute of the document itself, with its character references decoded; `buffer` may hold
/// it. Nothing when the element has none, and after an abort.
std::optional<std::string_view> TDomAttr_Decoded(const TDomScope& scope,
                                                 const TElementNode& element, AttrId id,
                                                 TByteBuffer& buffer);

// The getter and the setter of a property that reflects an attribute as it stands.
TJsValue TDomAttr_Reflect(const TDomAccess& access);
void TDomAttr_SetReflected(const TDomAccess& access, const TJsValue& value);
// Getters that resolve it against the base URL, and that make its first letter a capital.
TJsValue TDomAttr_ReflectUrl(const TDomAccess& access);
TJsValue TDomAttr_ReflectKeyword(const TDomAccess& access);
TJsValue TDomAttr_ReflectInt(const TDomAccess& access);

/// The attribute resolved against `base`; as it stands when that is not possible.
TJsValue TDomAttr_Resolve(const TDomAccess& access, TUrl base);

/// The name of the attribute that the property reflects.
inline std::string_view TDomAttr_NameOf(const TDomPropertyEntry& entry) {
    return entry.attribute.empty() ? entry.name : entry.attribute;
}
