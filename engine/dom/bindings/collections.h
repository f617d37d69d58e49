// Lists of nodes. Each is found once, and grows as the page is built.
#pragma once

#include <span>

#include "dom/bindings/access.h"

/// The members so far of the collection that the scope's wrapper is. Good until the next call.
std::span<TDocNode* const> TDomCollection_Fill(const TDomScope& collection);

/// The member, or the attribute of an attribute map, at that place; null past the end.
TJsValue TDomCollection_Item(const TDomScope& collection, size_t index);
/// The first member whose attribute has exactly that value, or null.
TDocNode* TDomCollection_FindByAttr(const TDomScope& collection, AttrId id, std::string_view value);
/// By ID, or else by NAME.
TDocNode* TDomCollection_FindNamed(const TDomScope& collection, std::string_view name);

/// The HTMLCollection of that type under the scope's node. Null after an abort.
TJsDomWrapper* TDomCollection_Of(const TDomScope& root, CollectionType type,
                                 TagId tag = TagId::Unknown, TAtom* name = nullptr);

/// The first element of the scope's document with that NAME or ID, or null.
TElementNode* TDomCollection_FindFirst(const TDomScope& scope, AttrId id, std::string_view value);
