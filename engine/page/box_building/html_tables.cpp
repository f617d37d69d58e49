// The start tags of a table and its parts.
#include <algorithm>

#include "layout/boxes/box_tree.h"
#include "page/box_building/attribute_values.h"
#include "page/box_building/html_handlers.h"
#include "page/box_building/table_builders.h"
#include "page/tree_building/html_builder.h"

namespace {

using Lines = Flags<TableLine>;

// Each value is a set of lines, so one keyword can switch on several: hsides gives Top and Bottom
// together, while box and border both mean kWholeTableFrame.
constexpr TAttrKeyword<Lines> kFrameKeywords[] = {
    {"above", TableLine::Top},
    {"below", TableLine::Bottom},
    {"hsides", TableLine::Top | TableLine::Bottom},
    {"lhs", TableLine::Left},
    {"rhs", TableLine::Right},
    {"vsides", TableLine::Left | TableLine::Right},
    {"box", kWholeTableFrame},
    {"border", kWholeTableFrame},
};

// Groups, rows and columns are separate flags here, and only "all" stands for the combined set
// that a plain BORDER also gives.
constexpr TAttrKeyword<Lines> kRulesKeywords[] = {
    {"groups", TableLine::Groups},
    {"rows", TableLine::Rows},
    {"cols", TableLine::Columns},
    {"all", kAllTableRules},
};

// The order of the steps matters. BORDER fills both line sets first, then FRAME and RULES each
// replace their own set whole. With BORDER=1 and FRAME=above the frame ends as Top alone, while
// the rules stay kAllTableRules.
TTableAttrs THtmlBuilder_ParseTableAttrs(const TElementNode& element) {
    TTableAttrs attrs;
    // Only center is taken from ALIGN here; with any other value attrs.align keeps its default.
    if (TStr_EqualsNoCase(element.value(AttrId::Align), "center"))
        attrs.align = CssKeyword::Center;
    // An attribute without a readable number yields an empty optional, which compares unequal to
    // 0. So a bare BORDER draws every line just as BORDER=1 does, and only BORDER=0 leaves both
    // sets at their defaults.
    if (element.has(AttrId::Border) && TAttr_ReadNumber(element, AttrId::Border) != 0) {
        attrs.frame = kWholeTableFrame;
        attrs.rules = kAllTableRules;
    }
    // The presence test keeps what BORDER chose when FRAME is not given.
    if (element.has(AttrId::Frame))
        attrs.frame = TAttr_ReadKeyword(element, AttrId::Frame, kFrameKeywords, Lines{});
    if (element.has(AttrId::Rules))
        attrs.rules = TAttr_ReadKeyword(element, AttrId::Rules, kRulesKeywords, Lines{});
    return attrs;
}

// A missing or unreadable number gives 1, and the maximum lifts zero and negative numbers to 1, so
// a span is at least 1: "0" becomes 1 and "3" stays 3.
int ReadSpan(const TElementNode& element, AttrId id) {
    return std::max(TAttr_ReadNumber(element, id).value_or(1), 1);
}

// NOWRAP counts by its presence alone, whatever its value.
TTableCellAttrs THtmlBuilder_ParseCellAttrs(const TElementNode& element) {
    return {ReadSpan(element, AttrId::RowSpan), ReadSpan(element, AttrId::ColSpan),
            element.has(AttrId::NoWrap)};
}

/// For COL and COLGROUP. Widths that do not end in a star are style.
TTableColumnAttrs THtmlBuilder_ParseColAttrs(const TElementNode& element) {
    // A COL without a WIDTH of its own takes the one of the COLGROUP directly above it. A WIDTH
    // that is present but empty still stops this, and SPAN is read from the element itself in
    // either case.
    const bool inherits = !element.has(AttrId::Width) && element.up()->is(TagId::ColGroup);
    const std::string_view width =
        TStr_TrimSpace((inherits ? *element.parentElement() : element).value(AttrId::Width));
    // "3*" gives 3, a lone "*" has no number and gives 1, and "50%" or an empty text gives
    // kNoRelativeWidth.
    return {ReadSpan(element, AttrId::Span),
            width.ends_with('*') ? TAttr_ReadNumber(width).value_or(1) : kNoRelativeWidth};
}

// A tag that is neither THEAD nor TFOOT counts as a body.
TablePart RowGroupPart(const TElementNode& element) {
    if (element.is(TagId::THead))
        return TablePart::Head;
    return element.is(TagId::TFoot) ? TablePart::Foot : TablePart::Body;
}

// The common path of the start handlers. An element without a parent box is skipped and reported
// as success, with its box left untouched. Otherwise the new box is stored in the element and the
// same value is tested, so a null from the build function becomes false.
template <typename Builder, typename... Attrs>
bool Build(Builder build, THtmlBuilder& builder, TElementNode& element, TCssDeclRef declarations,
           const Attrs&... attrs) {
    TElementBox* parent = THtmlBuilder_GetParentBox(builder, element);
    return !parent || (element.box = build(*builder.layout, *parent, declarations, attrs...));
}

}  // namespace

bool THtmlBuilder_StartTable(THtmlBuilder& builder, TElementNode& element,
                             const TCssDeclRef& declarations) {
    return Build(TBox_BuildTable, builder, element, declarations,
                 THtmlBuilder_ParseTableAttrs(element));
}

bool THtmlBuilder_StartCaption(THtmlBuilder& builder, TElementNode& element,
                               const TCssDeclRef& declarations) {
    return Build(TBox_BuildTableCaption, builder, element, declarations);
}

bool THtmlBuilder_StartRowGroup(THtmlBuilder& builder, TElementNode& element,
                                const TCssDeclRef& declarations) {
    return Build(TBox_BuildTableRowGroup, builder, element, declarations, RowGroupPart(element));
}

bool THtmlBuilder_StartRow(THtmlBuilder& builder, TElementNode& element,
                           const TCssDeclRef& declarations) {
    return Build(TBox_BuildTableRow, builder, element, declarations);
}

bool THtmlBuilder_StartCell(THtmlBuilder& builder, TElementNode& element,
                            const TCssDeclRef& declarations) {
    return Build(TBox_BuildTableCell, builder, element, declarations,
                 THtmlBuilder_ParseCellAttrs(element));
}

bool THtmlBuilder_StartColGroup(THtmlBuilder& builder, TElementNode& element,
                                const TCssDeclRef& declarations) {
    return Build(TBox_BuildTableColGroup, builder, element, declarations,
                 THtmlBuilder_ParseColAttrs(element));
}

bool THtmlBuilder_StartCol(THtmlBuilder& builder, TElementNode& element,
                           const TCssDeclRef& declarations) {
    return Build(TBox_BuildTableCol, builder, element, declarations,
                 THtmlBuilder_ParseColAttrs(element));
}

// There is nothing here that can fail, so the end of a cell reports success.
bool THtmlBuilder_MarkTextContent(THtmlBuilder& builder, TElementNode& element) {
    THtmlBuilder_FinishTablePart(*builder.layout, element);
    return true;
}

// Keep this list in step with the switch in THtmlBuilder_RebuildTablePart: a tag added here alone
// would reach its default case, which builds nothing and still returns true.
bool THtmlBuilder_IsTablePart(const TElementNode& element) {
    switch (element.tag) {
    case TagId::Table:
    case TagId::Caption:
    case TagId::THead:
    case TagId::TBody:
    case TagId::TFoot:
    case TagId::Tr:
    case TagId::Td:
    case TagId::Th:
    case TagId::ColGroup:
    case TagId::Col: return true;
    default: return false;
    }
}

// The element must still have its element box, which is dereferenced at once and stays the same
// object. The attributes are parsed afresh by the functions that the start handlers use, so both
// ways give the same values.
bool THtmlBuilder_RebuildTablePart(TLayout& layout, TElementNode& element) {
    TElementBox& box = *element.box;
    switch (element.tag) {
    case TagId::Table: return TBox_RebuildTable(layout, box, THtmlBuilder_ParseTableAttrs(element));
    case TagId::Caption: return TBox_RebuildTableCaption(layout, box);
    case TagId::THead:
    case TagId::TBody:
    case TagId::TFoot: return TBox_RebuildTableRowGroup(layout, box, RowGroupPart(element));
    case TagId::Tr: return TBox_RebuildTableRow(layout, box);
    case TagId::Td:
    case TagId::Th: return TBox_RebuildTableCell(layout, box, THtmlBuilder_ParseCellAttrs(element));
    case TagId::ColGroup:
        return TBox_RebuildTableColGroup(layout, box, THtmlBuilder_ParseColAttrs(element));
    case TagId::Col: return TBox_RebuildTableCol(layout, box, THtmlBuilder_ParseColAttrs(element));
    default: return true;
    }
}

// A cell under the wrong kind of parent has an element box but no cell boxes; the renderKind test
// leaves it out before layoutBox is used.
void THtmlBuilder_FinishTablePart(TLayout& layout, TElementNode& element) {
    if (!element.box || element.box->renderKind != RenderKind::TableCell)
        return;
    // Only direct children are looked at. Blank text does not count as content, but a child that
    // is not text does, even if it has nothing inside: a cell holding one space is empty, a cell
    // holding an empty B is not. A cell without children is empty too.
    for (const TDocNode* child = element.first(); child; child = child->next()) {
        const TTextNode* text = child->asText();
        if (!text || !TStr_IsBlank(element.tree->text.view(text->span)))
            return;
    }
    // For a cell, layoutBox is the content block and not the cell box, so the flag goes on the
    // block. The table is invalidated because the flag is set after the cell was built.
    element.box->layoutBox->as<TBlockBox>().flags.set(BlockFlag::EmptyCell);
    TBox_InvalidateTable(layout, *element.box->layoutBox);
}
