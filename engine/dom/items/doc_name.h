// What a document knows by name: image maps, fragment anchors and the controls that labels name.
#pragma once

#include <cstdint>
#include <string_view>

#include "base/containers/list.h"
#include "base/strings/atom.h"
#include "dom/items/image_map.h"

enum class DocNameKind : uint8_t { Map, Anchor, Control };

struct TDocName {
    DocNameKind kind = DocNameKind::Anchor;
    ScopedAtom name{};
    TElementBox* box = nullptr;    ///< of an anchor or a control
    TList<TImageMapArea> areas{};  ///< of a map
};

using TDocNames = TList<TDocName>;

// These answer null when out of memory.
TDocName* TDocName_AddMap(TDomDocument& document, std::string_view name);
/// What a URL's fragment can scroll to: an A with a NAME, or any element with an ID.
TDocName* TDocName_AddWithRecord(TDomDocument& document, std::string_view name,
                                 TElementBox* anchor);
/// A form control with an ID.
TDocName* TDocName_AddWithValue(TDomDocument& document, std::string_view name,
                                TElementBox* control);

/// The first of that kind with exactly that name, else the first that differs only in case.
TDocName* TDocName_Find(const TDomDocument& document, std::string_view name, DocNameKind kind);
