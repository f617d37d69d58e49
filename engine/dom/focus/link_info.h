// What the host's context menu needs to know of a link or an image.
#pragma once

#include "base/strings/atom.h"
#include "net/mime_types.h"

struct TFocusItem;
struct TImageUse;
struct TLayout;

/// It owns its texts. Whatever does not apply is null.
struct TLinkInfo {
    TFocusItem* item = nullptr;  ///< when it can take the focus
    TImageUse* image = nullptr;  ///< in its place, in image-selection mode
    bool isCurrent = false;      ///< that one has the window's focus
    ScopedAtom url{};
    ScopedStr text{};  ///< of the link
    ScopedAtom imageUrl{};
    MimeType imageType = MimeType::Undetected;  ///< also when the image failed
};

/// Describes `item`, or without one whatever lies at the view point.
TLinkInfo TFocus_GetLinkInfo(TLayout& layout, TFocusItem* item, int x, int y);
