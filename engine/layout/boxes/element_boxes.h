// The element tree: what the document builders hang their boxes on.
#pragma once

#include "layout/boxes/box.h"
#include "style/declarations.h"

struct TFocusItem;
struct TTextBox;

/// How an element was built, which decides how its style is computed.
enum class RenderKind : uint8_t {
    None,
    Root,
    Block,
    ListItem,
    Float,
    Positioned,
    InlineBlock,
    Inline,
    ReplacedInline,
    ReplacedFloat,
    ReplacedPositioned,
    ReplacedBlock,
    TableInFlow,
    TableFloat,
    TablePositioned,
    TableCaption,
    TableRowGroup,
    TableRow,
    TableCell,
    TableColGroup,
    TableCol,
    PluginInline,
    PluginFloat,
    PluginPositioned,
    ControlInline,
    ControlFloat,
    ControlPositioned,
    ControlBlock,
    SubDocInline,
    SubDocFloat,
    SubDocPositioned,
    Marquee,
    LineBreak,
};

struct TViewRootBox : TBox {
    static constexpr BoxKind kKind = BoxKind::ViewRoot;
};

struct TElementBox : TBox {
    static constexpr BoxKind kKind = BoxKind::Element;

    RenderKind renderKind = RenderKind::None;
    /// Null when the element is not displayed. Otherwise:
    /// - the block of a block-level element: a table's wrapper, or the content block of a cell,
    ///   caption, marquee or inline block;
    /// - the flow of an inline element, and of an image, control, plug-in or sub-document even when
    ///   a block wraps it (that block is the grandparent of the flow's item);
    /// - the parent's flow for a line break;
    /// - its own box for a row group, row, column group, column, frameset or frame.
    TBox* layoutBox = nullptr;
    TFocusItem* focusItem = nullptr;
    TCssDeclRef specified;
    TCssDeclRef computed;

    /// Null for the root element.
    TElementBox* parentElement() const { return box_cast<TElementBox>(up()); }
};

/// A text node's place in the element tree.
struct TTextStyleBox : TBox {
    static constexpr BoxKind kKind = BoxKind::TextStyle;

    TTextBox* text = nullptr;  ///< null when the text is not displayed
};
