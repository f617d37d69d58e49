/*
 * Makes the layout boxes of tables and their parts. Each kind has a small function object that
 * builds the boxes for a given element box: the Build functions pass it to TBox_BuildWith for a
 * new element, the Rebuild functions to TBox_BuildOn for an element box that was kept, so both
 * ways share the same code. A part finds its container through the layoutBox of its parent
 * element, so the parent's boxes must exist before those of its children. Captions, row groups and
 * column groups are sorted under the table, while rows, cells and columns go into their container
 * in the order they are built.
 */
#include "page/box_building/table_builders.h"

#include "page/box_building/containers.h"

namespace {

/// The table box of a TABLE element; null for any other.
TTableBox* TableOf(const TElementBox* element) {
    // The layoutBox of a TABLE element is the wrapper block and not the table; BuildTableBoxes
    // puts the table in as the wrapper's first child, which is where this looks. A floating or
    // positioned table is found in the same way.
    const auto* wrapper = box_cast<TBlockBox>(element ? element->layoutBox : nullptr);
    return wrapper ? box_cast<TTableBox>(wrapper->first()) : nullptr;
}

// Whatever is neither a row group nor a caption is taken for a column group. A new kind of child
// under the table box would need its own case here, or it would be sorted as one.
TablePart PartOf(const TBox& box) {
    if (const auto* group = box_cast<TTableRowGroupBox>(&box))
        return group->part;
    return box.is<TTableCaptionBox>() ? TablePart::Caption : TablePart::ColGroup;
}

// Keeps the children of the table in the order of the TablePart values, whatever the order in the
// markup. The search goes back from the end and passes only parts that rank strictly higher, so
// equal ones stay in the order of arrival: a second body lands after the first. When every part
// ranks higher, or there is none, after ends as null and the new part becomes the first.
void TBox_InsertTablePartSorted(TLayout& layout, TTableBox& table, TBox& part) {
    TBox* after = table.last();
    while (after && PartOf(*after) > PartOf(part))
        after = after->previous();
    TNodePool_InsertAfter(layout.pool, &table, after, &part);
}

/// Binds an element to a part that has no content block.
void BindPart(TLayout& layout, TElementBox& element, RenderKind kind, TBox& part) {
    // The element is bound to the part itself, which is what lets child elements find their
    // container by casting the parent's layoutBox. Callers link the part into the tree first,
    // because the invalidation starts from it and concerns the table above.
    element.renderKind = kind;
    element.layoutBox = &part;
    TBox_InvalidateTable(layout, part);
}

/// A cell or a caption outside any tree, with its layer and its content block, bound to the
/// element.
template <typename Box>
Box* NewFramedPart(TLayout& layout, TElementBox& element, LayoutClass contentClass,
                   RenderKind kind) {
    // The null parent leaves the box unlinked, so the caller can fill it in and choose its place.
    Box* box = TBox_New<Box>(layout, nullptr);
    TLayerBox* layer = TBox_NewLayer(layout, contentClass);
    if (!box || !layer)
        return nullptr;
    // The nesting is box, layer, content block. The element is bound to the innermost of these, so
    // its layoutBox is a TBlockBox and never the cell or caption box.
    TNodePool_Append(layout.pool, box, layer);
    TBox_BindBlock(element, kind, TLayerBox_GetContent(*layer));
    return box;
}

// Needs an element already bound to its content block, as NewFramedPart leaves it.
bool StyleContentText(TLayout& layout, TElementBox& element) {
    return TBox_StyleBlockText(layout, element.layoutBox->as<TBlockBox>());
}

// Shared by COL and COLGROUP. The box points back to its element, and it is still outside the tree
// when returned; null means out of memory.
template <typename Box>
Box* NewColumnBox(TLayout& layout, TElementBox& element, const TTableColumnAttrs& attrs) {
    Box* box = TBox_New<Box>(layout, nullptr);
    if (box) {
        box->attrs = attrs;
        box->element = &element;
    }
    return box;
}

// The layout class decides the render kind: floating, positioned, or in flow for Block. Any other
// class returns true without making boxes, so the element keeps its element box alone and this is
// no failure.
bool BuildTableBoxes(TLayout& layout, TElementBox& element, LayoutClass layoutClass,
                     const TTableAttrs& attrs) {
    RenderKind kind = RenderKind::TableInFlow;
    if (IsFloating(layoutClass))
        kind = RenderKind::TableFloat;
    else if (IsPositioned(layoutClass))
        kind = RenderKind::TablePositioned;
    else if (layoutClass != LayoutClass::Block)
        return true;

    auto* table = TBox_New<TTableBox>(layout, nullptr);
    // A table in flow goes into the nearest block, searched from the parent element upwards. A
    // floating or positioned one gets a container built for it.
    TBlockBox* container = kind == RenderKind::TableInFlow
                               ? TBox_FindSelfOrBlockAncestor(*element.parentElement())
                               : TBox_BuildContainer(layout, element, layoutClass);
    // The wrapper is made only when both the table and the container exist, so the one null test
    // below covers all three.
    TBlockBox* wrapper =
        table && container ? TBox_NewBlock(layout, *container, LayoutClass::TableWrapper) : nullptr;
    if (!wrapper)
        return false;
    table->attrs = attrs;
    // The table must be the wrapper's first child, since TableOf looks nowhere else.
    TNodePool_Append(layout.pool, wrapper, table);
    // Comes before the style calls, which are given the element and need its boxes in place.
    TBox_BindBlock(element, kind, *wrapper);
    // The first step that fails ends the chain. The marquee check is made only for a table in
    // flow.
    return TStyle_ComputeText(layout, element, *wrapper->flow) &&
           TStyle_ComputeTable(layout, element) &&
           (kind != RenderKind::TableInFlow || TBox_CheckMarquee(layout, element));
}

// Carries the attributes to the point where the element box and its layout class are known. It
// holds references, so it must not outlive the call that made it. This is the only builder here
// that looks at the layout class; the builders of the parts ignore theirs.
struct TableBuilder {
    TLayout& layout;
    const TTableAttrs& attrs;

    bool operator()(TElementBox& element, LayoutClass layoutClass) const {
        return BuildTableBoxes(layout, element, layoutClass, attrs);
    }
};

// Makes the caption with its layer and content block, puts it in its sorted place, and only then
// computes the styles of the caption box and its text.
struct CaptionBuilder {
    TLayout& layout;
    TTableBox& table;

    bool operator()(TElementBox& element, LayoutClass) const {
        auto* caption = NewFramedPart<TTableCaptionBox>(
            layout, element, LayoutClass::CaptionContent, RenderKind::TableCaption);
        if (!caption)
            return false;
        TBox_InsertTablePartSorted(layout, table, *caption);
        return TStyle_ComputeCaptionBox(layout, element) && StyleContentText(layout, element);
    }
};

// A row group has no content block, so no text style is computed for it and the element is bound
// to the group directly.
struct RowGroupBuilder {
    TLayout& layout;
    TTableBox& table;
    TablePart part;

    bool operator()(TElementBox& element, LayoutClass) const {
        auto* group = TBox_New<TTableRowGroupBox>(layout, nullptr);
        if (!group)
            return false;
        // Must be set before the insertion, because PartOf reads it to find the group's place. Set
        // later, a head or foot would be sorted by whatever value the new box started with.
        group->part = part;
        TBox_InsertTablePartSorted(layout, table, *group);
        BindPart(layout, element, RenderKind::TableRowGroup, *group);
        return TBox_CheckMarquee(layout, element);
    }
};

// The row is created with the group as its parent, so it needs no separate linking step before
// BindPart.
struct RowBuilder {
    TLayout& layout;
    TTableRowGroupBox& group;

    bool operator()(TElementBox& element, LayoutClass) const {
        auto* row = TBox_New<TTableRowBox>(layout, &group);
        if (!row)
            return false;
        BindPart(layout, element, RenderKind::TableRow, *row);
        return TBox_CheckMarquee(layout, element);
    }
};

// Makes a cell with its layer and content block and adds it at the end of the row. The spans
// arrive here already raised to at least 1 when they come from the HTML attributes.
struct CellBuilder {
    TLayout& layout;
    TTableRowBox& row;
    const TTableCellAttrs& attrs;

    bool operator()(TElementBox& element, LayoutClass) const {
        auto* cell = NewFramedPart<TTableCellBox>(layout, element, LayoutClass::CellContent,
                                                  RenderKind::TableCell);
        if (!cell)
            return false;
        cell->rowSpan = attrs.rowSpan;
        cell->colSpan = attrs.colSpan;
        cell->flags.set(CellFlag::NoWrap, attrs.noWrap);
        // NewFramedPart returns the cell unlinked, so it has to be linked here before the styles
        // are computed.
        TNodePool_Append(layout.pool, &row, cell);
        return TStyle_ComputeTableCell(layout, element) && StyleContentText(layout, element);
    }
};

// Sorted under the table like a row group, so a COLGROUP written after a body still takes the
// place its TablePart value gives it.
struct ColGroupBuilder {
    TLayout& layout;
    TTableBox& table;
    const TTableColumnAttrs& attrs;

    bool operator()(TElementBox& element, LayoutClass) const {
        auto* group = NewColumnBox<TTableColGroupBox>(layout, element, attrs);
        if (!group)
            return false;
        TBox_InsertTablePartSorted(layout, table, *group);
        BindPart(layout, element, RenderKind::TableColGroup, *group);
        return TStyle_ComputeColumnWidth(layout, element);
    }
};

// Columns are appended to their group in the order they are built; unlike the groups themselves,
// they are not sorted.
struct ColBuilder {
    TLayout& layout;
    TTableColGroupBox& group;
    const TTableColumnAttrs& attrs;

    bool operator()(TElementBox& element, LayoutClass) const {
        auto* col = NewColumnBox<TTableColBox>(layout, element, attrs);
        if (!col)
            return false;
        TNodePool_Append(layout.pool, &group, col);
        BindPart(layout, element, RenderKind::TableCol, *col);
        return TStyle_ComputeColumnWidth(layout, element);
    }
};

/// The table that a caption goes into, under the table or one of its row groups or rows.
TTableBox* CaptionTableOf(const TElementBox& parent) {
    // For a row group or a row, layoutBox is the part itself, so the table lies above it. For a
    // TABLE element, layoutBox is the wrapper and the table lies below it, hence the two
    // directions of search.
    if (parent.renderKind == RenderKind::TableRowGroup || parent.renderKind == RenderKind::TableRow)
        return TBox_FindAncestorOfKind<TTableBox>(*parent.layoutBox);
    return TableOf(&parent);
}

/// Builds a part under `container` when there is one; a part under the wrong kind of parent keeps
/// its element box alone.
template <typename Container, typename Make>
bool RebuildPart(TLayout& layout, TElementBox& element, Container* container, Make make) {
    // Without a container nothing is built and the result is true, so false is left for real
    // failures. The make function is called only with an existing container, which is why it can
    // take a reference.
    return !container || TBox_BuildOn(layout, element, make(*container));
}

}  // namespace

// Takes no container, unlike the parts: BuildTableBoxes finds or makes one from the layout class.
TElementBox* TBox_BuildTable(TLayout& layout, TElementBox& parent, TCssDeclRef declarations,
                             const TTableAttrs& attrs) {
    return TBox_BuildWith(layout, parent, declarations, TableBuilder{layout, attrs});
}

// The table is handed over separately so that a null one leaves the new element with its element
// box alone. The lambda dereferences it and therefore must run only when it is not null; the
// functions for the other parts work the same way.
TElementBox* TBox_BuildTableCaption(TLayout& layout, TElementBox& parent,
                                    TCssDeclRef declarations) {
    TTableBox* table = CaptionTableOf(parent);
    return TBox_BuildWith(layout, parent, declarations, table,
                          [&](TElementBox& element, LayoutClass layoutClass) {
                              return CaptionBuilder{layout, *table}(element, layoutClass);
                          });
}

// Accepts only a parent that is the TABLE element itself. A row group nested in another row group
// finds no table, because that parent's layoutBox is not a wrapper block.
TElementBox* TBox_BuildTableRowGroup(TLayout& layout, TElementBox& parent, TCssDeclRef declarations,
                                     TablePart part) {
    TTableBox* table = TableOf(&parent);
    return TBox_BuildWith(layout, parent, declarations, table,
                          [&](TElementBox& element, LayoutClass layoutClass) {
                              return RowGroupBuilder{layout, *table, part}(element, layoutClass);
                          });
}

TElementBox* TBox_BuildTableRow(TLayout& layout, TElementBox& parent, TCssDeclRef declarations) {
    auto* group = box_cast<TTableRowGroupBox>(parent.layoutBox);
    return TBox_BuildWith(layout, parent, declarations, group,
                          [&](TElementBox& element, LayoutClass layoutClass) {
                              return RowBuilder{layout, *group}(element, layoutClass);
                          });
}

// The parent must be bound to a row box. A cell directly inside another cell fails the cast, since
// the outer cell is bound to its content block.
TElementBox* TBox_BuildTableCell(TLayout& layout, TElementBox& parent, TCssDeclRef declarations,
                                 const TTableCellAttrs& attrs) {
    auto* row = box_cast<TTableRowBox>(parent.layoutBox);
    return TBox_BuildWith(layout, parent, declarations, row,
                          [&](TElementBox& element, LayoutClass layoutClass) {
                              return CellBuilder{layout, *row, attrs}(element, layoutClass);
                          });
}

TElementBox* TBox_BuildTableColGroup(TLayout& layout, TElementBox& parent, TCssDeclRef declarations,
                                     const TTableColumnAttrs& attrs) {
    TTableBox* table = TableOf(&parent);
    return TBox_BuildWith(layout, parent, declarations, table,
                          [&](TElementBox& element, LayoutClass layoutClass) {
                              return ColGroupBuilder{layout, *table, attrs}(element, layoutClass);
                          });
}

// The parent must be bound to a column group box. Directly under a TABLE element the cast gives
// null, since that element is bound to the wrapper.
TElementBox* TBox_BuildTableCol(TLayout& layout, TElementBox& parent, TCssDeclRef declarations,
                                const TTableColumnAttrs& attrs) {
    auto* group = box_cast<TTableColGroupBox>(parent.layoutBox);
    return TBox_BuildWith(layout, parent, declarations, group,
                          [&](TElementBox& element, LayoutClass layoutClass) {
                              return ColBuilder{layout, *group, attrs}(element, layoutClass);
                          });
}

// Does not go through RebuildPart, as a table looks for its own container while it is built.
bool TBox_RebuildTable(TLayout& layout, TElementBox& element, const TTableAttrs& attrs) {
    return TBox_BuildOn(layout, element, TableBuilder{layout, attrs});
}

// The container is looked up again from the parent element, as in the functions below, so the
// parent must have its boxes back before its children are rebuilt.
bool TBox_RebuildTableCaption(TLayout& layout, TElementBox& element) {
    return RebuildPart(layout, element, CaptionTableOf(*element.parentElement()),
                       [&](TTableBox& table) {
                           return CaptionBuilder{layout, table};
                       });
}

bool TBox_RebuildTableRowGroup(TLayout& layout, TElementBox& element, TablePart part) {
    return RebuildPart(layout, element, TableOf(element.parentElement()), [&](TTableBox& table) {
        return RowGroupBuilder{layout, table, part};
    });
}

bool TBox_RebuildTableRow(TLayout& layout, TElementBox& element) {
    return RebuildPart(layout, element,
                       box_cast<TTableRowGroupBox>(element.parentElement()->layoutBox),
                       [&](TTableRowGroupBox& group) {
                           return RowBuilder{layout, group};
                       });
}

// The new cell is a fresh box, so the spans and the NOWRAP flag must be passed in again.
bool TBox_RebuildTableCell(TLayout& layout, TElementBox& element, const TTableCellAttrs& attrs) {
    return RebuildPart(layout, element, box_cast<TTableRowBox>(element.parentElement()->layoutBox),
                       [&](TTableRowBox& row) {
                           return CellBuilder{layout, row, attrs};
                       });
}

bool TBox_RebuildTableColGroup(TLayout& layout, TElementBox& element,
                               const TTableColumnAttrs& attrs) {
    return RebuildPart(layout, element, TableOf(element.parentElement()), [&](TTableBox& table) {
        return ColGroupBuilder{layout, table, attrs};
    });
}

bool TBox_RebuildTableCol(TLayout& layout, TElementBox& element, const TTableColumnAttrs& attrs) {
    return RebuildPart(layout, element,
                       box_cast<TTableColGroupBox>(element.parentElement()->layoutBox),
                       [&](TTableColGroupBox& group) {
                           return ColBuilder{layout, group, attrs};
                       });
}
