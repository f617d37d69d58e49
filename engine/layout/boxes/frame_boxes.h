// Boxes that show another document.
#pragma once

#include "layout/boxes/frame_grid.h"
#include "layout/boxes/inline_boxes.h"
#include "layout/boxes/scroll_state.h"

struct TDocFrameWindow;
struct TFrame;

struct TFrameDescription {
    TFrame* frame = nullptr;  ///< null until there is one
    TTextSpan name;
    TTextSpan source;
    TScrollbarPolicy policy;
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
