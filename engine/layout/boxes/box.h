// What all boxes share. One pool holds five kinds of tree:
//
// - the element tree, a box for each element and text node, with the declarations;
// - the stacking tree, whose order is the painting order;
// - the layout tree: layers, blocks, tables, and inline areas with their items;
// - the float bands of each layer;
// - the flows of each block, which carry the style of its inline content.
//
// The lines of an inline area are plain records beside the trees: see TLineRun.
#pragma once

#include <cassert>
#include <cstdint>

#include "base/containers/node_pool.h"

enum class BoxKind : uint8_t {
    ViewRoot,
    Element,
    TextStyle,
    StackEntry,
    Frameset,
    Frame,
    SubDoc,
    Layer,
    LayerRoot,
    FloatBand,
    Block,
    Table,
    TableCaption,
    TableRowGroup,
    TableRow,
    TableCell,
    TableCol,
    TableColGroup,
    InlineArea,
    Flow,
    Text,
    TextRun,
    Replaced,
    Control,
    Plugin,
    FloatAnchor,
    PositionedAnchor,
    LineBreak,
    Inline,
    InlineMark,
    InlineFragment,
    InlineBlock,
    ListMarker,
    ListMarkerImage,
    Marquee,
};

/// Each kind is a record that derives from this and names itself in `kKind`. Boxes die with their
/// layout. They are all reached by pointer, so a const box does not make its relatives const.
struct TBox : TTreeNode {
    BoxKind kind;
    /// Set on a box that was put in its tree or has to be laid out again, and on all its ancestors.
    /// The search for where the next pass starts (layout_pass.h) looks only below boxes that have
    /// it; the pass and the search clear it where nothing below is left to lay out.
    bool layoutPending = false;
    /// At least the number of children that have `layoutPending`. A child that is taken out or
    /// freed is still counted, which only makes the search look further, until it has looked
    /// through all the children.
    uint32_t pendingChildren = 0;

    TBox* up() const { return TNodePool_Parent(this); }
    TBox* first() const { return TNodePool_FirstChild(this); }
    TBox* last() const { return TNodePool_LastChild(this); }
    TBox* next() const { return TNodePool_NextSibling(this); }
    TBox* previous() const { return TNodePool_PrevSibling(this); }
    TChildRange<TBox> children() const { return TNodePool_Children(this); }

    /// `Box` is one kind, or a family of kinds that lists its members in `Includes`.
    template <typename Box>
    bool is() const {
        if constexpr (requires { Box::kKind; })
            return kind == Box::kKind;
        else
            return Box::Includes(kind);
    }

    /// For a box that is known to be of that kind.
    template <typename Box>
    Box& as() {
        assert(is<Box>());
        return static_cast<Box&>(*this);
    }
    template <typename Box>
    const Box& as() const {
        assert(is<Box>());
        return static_cast<const Box&>(*this);
    }
};

/// Null when `box` is null or of another kind.
template <typename Box>
Box* box_cast(TBox* box) {
    return box && box->is<Box>() ? static_cast<Box*>(box) : nullptr;
}

template <typename Box>
const Box* box_cast(const TBox* box) {
    return box && box->is<Box>() ? static_cast<const Box*>(box) : nullptr;
}

/// `box` itself or its nearest ancestor of that kind; null when there is none.
template <typename Box>
Box* TBox_FindSelfOrAncestorOfKind(TBox* box) {
    while (box && !box->is<Box>())
        box = box->up();
    return static_cast<Box*>(box);
}

template <typename Box>
Box* TBox_FindAncestorOfKind(const TBox& box) {
    return TBox_FindSelfOrAncestorOfKind<Box>(box.up());
}
