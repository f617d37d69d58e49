// Boxes that show another document.
#pragma once

#include "base/color.h"
#include "core/host/frame_grid.h"
#include "layout/boxes/inline_boxes.h"

struct TDocFrameWindow;
struct TFrame;

enum class FrameScrolling : uint8_t { Auto, Always, Never };

constexpr int kDefaultFrameMargin = -1;
constexpr TColor kDefaultFrameBorderColor = TFrameBorder::kDefaultColor;

struct TFrameDescription {
    TFrame* frame = nullptr;  ///< null until there is one
    TTextSpan name;
    TTextSpan source;
    int marginWidth = kDefaultFrameMargin;
    int marginHeight = kDefaultFrameMargin;
    FrameScrolling scrolling = FrameScrolling::Auto;
};

struct TFramesetAttrs {
    TTextSpan rows;
    TTextSpan columns;
    TFrameBorder border;
    int borderWidth = 0;
};

/// Its children are the framesets and frames of its cells, row by row.
struct TFramesetBox : TBox {
    static constexpr BoxKind kKind = BoxKind::Frameset;

    TFrame* frame = nullptr;  ///< for a nested one, null until its parent is laid out
    TFramesetAttrs attrs;
};

struct TFrameBox : TBox {
    static constexpr BoxKind kKind = BoxKind::Frame;

    TFrameDescription description;
    TFrameBorder border;
};

/// An IFRAME, or an OBJECT whose data is a document.
struct TSubDocBox : TAtomicItem {
    static constexpr BoxKind kKind = BoxKind::SubDoc;

    TFrameDescription description;
    TDocFrameWindow* window = nullptr;
};
