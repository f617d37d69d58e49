// An element's layout boxes lie in the block that holds its content, in document order among those
// of its neighbours: blocks and inline areas as children of that block, inline items within an
// area, and a float's or positioned element's layer before the area that holds its anchor. So the
// element's old boxes are those from where its neighbours before it end up to its own last box,
// and the builders, which append, put new ones in the right place once what follows is set aside.
//
// Boxes that are taken out stay in the layout's pool until the document goes, as nothing that may
// still point at one has to be found.
#include "page/box_building/display_change.h"

#include "base/strings/str.h"
#include "dom/focus/focus_item.h"
#include "dom/forms/form_control.h"
#include "layout/boxes/box_tree.h"
#include "layout/images/image_entry.h"
#include "layout/table/table_layout.h"
#include "markup/doc_tree.h"
#include "markup/text_buffer.h"
#include "page/box_building/control_builders.h"
#include "page/box_building/element_builders.h"
#include "page/box_building/html_forms.h"
#include "page/box_building/html_handlers.h"
#include "page/frame_calls.h"
#include "page/page_frame.h"
#include "page/tree_building/doc_builder.h"

namespace {

bool IsList(TagId tag) {
    return tag == TagId::Ol || tag == TagId::Ul || tag == TagId::Dir || tag == TagId::Menu;
}

/// The builders that can make an element's boxes again.
enum class Rebuild : uint8_t {
    Unsupported,
    BoxAlone,
    Element,
    ListItem,
    Image,
    Rule,
    LineBreak,
    Form,
    Control,
    ImageControl,
    Button,
    TablePart,
};

Rebuild RebuildOf(const TLayout& layout, const TElementNode& element) {
    if (THtmlBuilder_IsTablePart(element) &&
        !TPage_FrameCalls().page(*layout.frame).viewSwitches->has(ViewSwitch::NoTables))
        return Rebuild::TablePart;
    switch (element.tag) {
    case TagId::Html:
    case TagId::Body:
    case TagId::Applet:
    case TagId::Embed:
    case TagId::Object:
    case TagId::FrameSet:
    case TagId::Frame:
    case TagId::IFrame:
    case TagId::Marquee: return Rebuild::Unsupported;
    // What a select holds is part of its control.
    case TagId::Area:
    case TagId::OptGroup:
    case TagId::Option: return Rebuild::BoxAlone;
    case TagId::Form: return Rebuild::Form;
    case TagId::Select:
    case TagId::TextArea: return element.control() ? Rebuild::Control : Rebuild::Unsupported;
    case TagId::Input:
        if (!element.control())
            return Rebuild::Unsupported;
        return element.control()->kind == FormControlKind::Image
                   ? (element.imageUse() ? Rebuild::ImageControl : Rebuild::Unsupported)
                   : Rebuild::Control;
    case TagId::Button: return element.control() ? Rebuild::Button : Rebuild::Unsupported;
    case TagId::Img: return element.imageUse() ? Rebuild::Image : Rebuild::Unsupported;
    case TagId::Hr: return Rebuild::Rule;
    case TagId::Br: return Rebuild::LineBreak;
    case TagId::Li: return Rebuild::ListItem;
    default: return Rebuild::Element;
    }
}

/// What a list item shows: its VALUE, else one more than the item before it in its list.
int OrdinalOf(const TElementNode& item) {
    const TElementNode* list = item.parentElement();
    while (list && !IsList(list->tag))
        list = list->parentElement();
    if (!list)
        return 1;
    const auto numberOf = [](const TElementNode& element, AttrId id) -> std::optional<int32_t> {
        const std::string_view text = element.value(id);
        std::string_view rest;
        const int32_t number = TStr_ParseIntSaturated(text, &rest);
        return rest.size() < text.size() ? std::optional{number} : std::nullopt;
    };
    int32_t ordinal = list->is(TagId::Ol) ? numberOf(*list, AttrId::Start).value_or(1) - 1 : 0;
    for (const TDocNode* node = list->first(); node; node = TNodePool_NextInOrder(node, list)) {
        const TElementNode* element = node->asElement();
        if (!element || !element->is(TagId::Li))
            continue;
        ordinal =
            numberOf(*element, AttrId::Value).value_or(ordinal < INT32_MAX ? ordinal + 1 : ordinal);
        if (element == &item)
            break;
    }
    return ordinal;
}

// Places among the content of a block.

/// Before `item` of the area `child`, or before `child` when `item` is null; at the end when both
/// are.
struct Place {
    TBox* child = nullptr;
    TBox* item = nullptr;
};

/// The child of `container` that holds `box`, or null.
TBox* ChildOf(const TBox& container, TBox* box) {
    while (box && box->up() != &container)
        box = box->up();
    return box;
}

/// The box of the container's content that stands for `box`: a child of the container, an item of
/// one of its areas, or the anchor of a layer.
TBox* MarkOf(const TBlockBox& container, TBox* box) {
    TBox* child = ChildOf(container, box);
    if (const auto* layer = box_cast<TLayerBox>(child))
        return layer->anchor;
    if (child && child->is<TInlineAreaBox>() && box != child)
        return ChildOf(*child, box);
    return child;
}

Place After(const TBlockBox& container, TBox& mark) {
    if (mark.up() == &container)
        return {mark.next(), nullptr};
    TBox* area = mark.up();
    return mark.next() ? Place{area, mark.next()} : Place{area->next(), nullptr};
}

TBox* BoxAt(const Place& place) {
    if (place.item || !place.child)
        return place.item;
    return place.child->is<TInlineAreaBox>() ? place.child->first() : place.child;
}

/// The end of an inline element: the last of its items.
TBox* EndMarkOf(const TBlockBox& container, const TFlowBox& flow) {
    TBox* start = MarkOf(container, flow.item);
    if (!start || start == flow.item->up())
        return nullptr;
    for (TBox* child = start->up(); child; child = child->next()) {
        if (!child->is<TInlineAreaBox>())
            continue;
        for (TBox* item = child == start->up() ? start->next() : child->first(); item;
             item = item->next()) {
            const auto* mark = box_cast<TInlineMarkBox>(item);
            if (mark && mark->flow == &flow)
                return item;
        }
    }
    return nullptr;
}

/// The last box of the element's content, or null when it has none or it cannot be told apart.
TBox* LastBoxOf(const TBlockBox& container, const TElementBox& element) {
    TBox* box = element.layoutBox;
    if (!box || element.renderKind == RenderKind::LineBreak)
        return nullptr;
    auto* flow = box_cast<TFlowBox>(box);
    if (flow && element.renderKind == RenderKind::Inline)
        return EndMarkOf(container, *flow);
    return MarkOf(container, flow ? flow->item : box);
}

/// Where the element's boxes begin: after those of what comes before it in the container. Line
/// breaks name no box of their own, so they are counted and stepped over at the end.
Place PlaceOf(const TBlockBox& container, const TElementBox& element) {
    int lineBreaks = 0;
    std::optional<Place> place;
    for (const TBox* node = &element; !place && node != container.element;) {
        for (TBox* sibling = node->previous(); !place && sibling; sibling = sibling->previous()) {
            if (const auto* text = box_cast<TTextStyleBox>(sibling)) {
                if (TBox* mark = text->text ? MarkOf(container, text->text) : nullptr)
                    place = After(container, *mark);
            } else if (const auto& other = sibling->as<TElementBox>();
                       other.renderKind == RenderKind::LineBreak) {
                ++lineBreaks;
            } else if (TBox* mark = LastBoxOf(container, other)) {
                place = After(container, *mark);
            }
        }
        const TElementBox* parent = box_cast<TElementBox>(node->up());
        if (place || !parent || parent == container.element)
            break;
        if (const auto* flow = box_cast<TFlowBox>(parent->layoutBox);
            flow && parent->renderKind == RenderKind::Inline) {
            if (TBox* start = MarkOf(container, flow->item))
                place = After(container, *start);
        }
        node = parent;
    }
    if (!place) {
        // A list item's content follows its marker.
        TBox* first = container.first();
        TBox* marker = first && first->is<TInlineAreaBox>() ? first->first() : nullptr;
        place = marker && marker->is<TMarkerItem>() ? After(container, *marker) : Place{first};
    }
    for (TBox* box = BoxAt(*place); lineBreaks > 0 && box && box->is<TLineBreakBox>();
         box = BoxAt(*place), --lineBreaks)
        place = After(container, *box);
    if (place->item && place->item == place->child->first())
        place->item = nullptr;
    return *place;
}

// Setting boxes aside.

TLayerBox* AnchoredLayer(const TBox& item) {
    if (const auto* anchor = box_cast<TFloatAnchorBox>(&item))
        return anchor->layer;
    if (const auto* anchor = box_cast<TPositionedAnchorBox>(&item))
        return anchor->layer;
    if (const auto* inlineBlock = box_cast<TInlineBlockBox>(&item))
        return inlineBlock->layer;
    return nullptr;
}

/// What follows a place in a block, taken out of it: an area of the items after the place when it
/// lies within one, then the rest of the block's children.
struct Tail {
    TBlockBox* holder = nullptr;
};

Tail SetAside(TLayout& layout, const Place& place) {
    auto* holder = TBox_New<TBlockBox>(layout, nullptr);
    if (!holder)
        return {};
    TBox* next = place.child;
    if (place.item) {
        TInlineAreaBox* area = TBox_NewInlineArea(layout, *holder);
        if (!area)
            return {};
        for (TBox* item = place.item; item;) {
            TBox* following = item->next();
            TNodePool_Detach(layout.pool, item);
            TNodePool_Append(layout.pool, area, item);
            item = following;
        }
        next = place.child->next();
    }
    while (next) {
        TBox* following = next->next();
        TNodePool_Detach(layout.pool, next);
        TNodePool_Append(layout.pool, holder, next);
        next = following;
    }
    return {holder};
}

/// What no longer has a place in the page: taken out of the painting order, its images no longer
/// drawn, and its tables' grids freed.
void Forget(TLayout& layout, TBox& top) {
    for (TBox* box = &top; box; box = TNodePool_NextInOrder(box, &top)) {
        if (auto* table = box_cast<TTableBox>(box))
            TTable_FreeGrid(layout, *table);
        if (const auto* layer = box_cast<TLayerBox>(box);
            layer && layer->stackEntry && layer->stackEntry->up())
            TNodePool_Detach(layout.pool, layer->stackEntry);
        if (const auto* replaced = box_cast<TReplacedBox>(box);
            replaced && replaced->image && replaced->image->owner == box)
            replaced->image->owner = nullptr;
    }
}

void Drop(TLayout& layout, TBox& box) {
    if (TLayerBox* layer = AnchoredLayer(box); layer && layer->up()) {
        TNodePool_Detach(layout.pool, layer);
        Forget(layout, *layer);
    }
    TNodePool_Detach(layout.pool, &box);
    Forget(layout, box);
}

/// Drops the boxes at the front of the tail up to `last`, or all when `last` is null. A layer goes
/// with its anchor, which may come after `last`.
void DropUpTo(TLayout& layout, Tail& tail, const TBox* last) {
    TBox* child = tail.holder->first();
    while (child) {
        TBox* next = child->next();
        if (child->is<TLayerBox>()) {
            child = next;
            continue;
        }
        if (!child->is<TInlineAreaBox>()) {
            Drop(layout, *child);
            if (child == last)
                return;
            child = next;
            continue;
        }
        while (TBox* item = child->first()) {
            Drop(layout, *item);
            if (item == last)
                return;
        }
        TNodePool_Detach(layout.pool, child);
        child = next;
    }
}

/// Puts the layers of the area's anchors right before it, in the order of their anchors, as the
/// builders do, and has those that are placed from their area take this one.
void RehomeLayers(TLayout& layout, TInlineAreaBox& area) {
    for (TBox* item : area.children()) {
        TLayerBox* layer = AnchoredLayer(*item);
        if (!layer)
            continue;
        if (layer->reference && layer->reference->is<TInlineAreaBox>())
            layer->reference = &area;
        TNodePool_Detach(layout.pool, layer);
        TNodePool_InsertBefore(layout.pool, area.up(), &area, layer);
    }
}

/// Puts the tail back after the new boxes. Inline content that met again goes on the same lines.
void PutBack(TLayout& layout, TBlockBox& container, Tail& tail) {
    TBox* child = tail.holder->first();
    while (child && child->is<TLayerBox>())
        child = child->next();
    auto* tailArea = box_cast<TInlineAreaBox>(child);
    if (tailArea && !tailArea->first()) {
        TNodePool_Detach(layout.pool, tailArea);
        tailArea = nullptr;
    }
    if (auto* last = box_cast<TInlineAreaBox>(container.last()); tailArea && last) {
        while (tail.holder->first() != tailArea) {
            TBox* layer = tail.holder->first();
            TNodePool_Detach(layout.pool, layer);
            TNodePool_InsertBefore(layout.pool, &container, last, layer);
        }
        while (TBox* item = tailArea->first()) {
            TNodePool_Detach(layout.pool, item);
            TNodePool_Append(layout.pool, last, item);
        }
        TNodePool_Detach(layout.pool, tailArea);
    }
    while (TBox* box = tail.holder->first()) {
        TNodePool_Detach(layout.pool, box);
        TNodePool_Append(layout.pool, &container, box);
    }
    for (TBox* box = container.first(); box;) {
        TBox* next = box->next();
        if (auto* area = box_cast<TInlineAreaBox>(box)) {
            TInlineArea_LayOutAgain(*area);
            RehomeLayers(layout, *area);
        }
        box = next;
    }
}

/// The element and its content as if they had never had layout boxes.
void Unbind(TLayout& layout, TElementBox& element) {
    if (auto* flow = box_cast<TFlowBox>(element.layoutBox);
        flow && flow->up() && element.renderKind != RenderKind::LineBreak)
        TNodePool_Detach(layout.pool, flow);
    for (TBox* box = &element; box; box = TNodePool_NextInOrder(box, &element)) {
        if (auto* inner = box_cast<TElementBox>(box)) {
            inner->layoutBox = nullptr;
            inner->renderKind = RenderKind::None;
        } else if (auto* text = box_cast<TTextStyleBox>(box)) {
            text->text = nullptr;
        }
    }
}

// Building.

bool BuildBoxes(TLayout& layout, TElementNode& node) {
    TElementBox& box = *node.box;
    switch (RebuildOf(layout, node)) {
    case Rebuild::BoxAlone: return true;
    case Rebuild::TablePart: return THtmlBuilder_RebuildTablePart(layout, node);
    case Rebuild::Image: return TBox_RebuildReplaced(layout, box, *node.imageUse());
    case Rebuild::Rule: return TBox_RebuildBlockFlag4(layout, box);
    case Rebuild::LineBreak:
        return TBox_RebuildLineBreak(layout, box, TBox_LineBreakClear(node, box.specified));
    case Rebuild::ListItem: return TBox_RebuildElement(layout, box, &node, OrdinalOf(node));
    case Rebuild::Form:
        return !THtmlBuilder_FormTakesRoom(*TPage_FrameCalls().page(*layout.frame).options, node) ||
               TBox_RebuildElement(layout, box, &node);
    case Rebuild::Control: return TBox_RebuildFormControl(layout, box, *node.control());
    case Rebuild::ImageControl:
        return TBox_RebuildImageControl(layout, box, *node.imageUse(), *node.control());
    case Rebuild::Button: return TBox_RebuildButtonContent(layout, box);
    default: return TBox_RebuildElement(layout, box, &node);
    }
}

bool BuildOne(TLayout& layout, TElementNode& node) {
    TElementBox& box = *node.box;
    return BuildBoxes(layout, node) &&
           (!box.focusItem || TFocusItem_ForNode(layout, box, box.focusItem->node));
}

/// Whether the node's content is to be built.
bool Enter(TLayout& layout, TDocNode& node, bool& built) {
    if (TTextNode* text = node.asText()) {
        built = !text->box || TBox_RebuildText(layout, *text->box, text->span, text->preformatted);
        return false;
    }
    TElementNode* element = node.asElement();
    if (!element || !element->flags.has(ElementFlag::Built))
        return false;
    // Content under an element that gets no box of its own is built under the nearest one that has.
    if (!element->box)
        return true;
    built = BuildOne(layout, *element);
    // The parts of a table hold the parts inside them without being able to hold content.
    const bool holdsParts =
        RebuildOf(layout, *element) == Rebuild::TablePart && element->box->layoutBox;
    return built && (holdsParts || TBox_CanHoldContent(*element->box));
}

void Leave(TLayout& layout, TDocNode& node, bool& built) {
    TElementNode* element = node.asElement();
    if (!built || !element || !element->box || !element->flags.has(ElementFlag::Closed))
        return;
    built = TBox_CloseElement(layout, *element->box);
    if (RebuildOf(layout, *element) == Rebuild::TablePart)
        THtmlBuilder_FinishTablePart(layout, *element);
}

/// Visits the node and its content in document order: `enter(node)` answers whether to visit the
/// node's children, and `leave(node)` follows them. Either answers false to stop the walk.
template <typename Enter, typename Leave>
bool WalkSubtree(TDocNode& top, Enter enter, Leave leave) {
    TDocNode* node = &top;
    for (;;) {
        bool descend = false;
        if (!enter(*node, descend))
            return false;
        if (descend && node->first()) {
            node = node->first();
            continue;
        }
        for (;;) {
            if (!leave(*node))
                return false;
            if (node == &top)
                return true;
            if (node->next()) {
                node = node->next();
                break;
            }
            node = node->up();
        }
    }
}

/// The element and what is built of its content.
bool BuildSubtree(TLayout& layout, TElementNode& top) {
    return WalkSubtree(
        top,
        [&](TDocNode& node, bool& descend) {
            bool built = true;
            descend = Enter(layout, node, built);
            return built;
        },
        [&](TDocNode& node) {
            bool built = true;
            Leave(layout, node, built);
            return built;
        });
}

// White space. The builder shaped each text for what stood before it then: after text that ended
// in a space, or at the start of a line, the space that began a text went. The texts of the
// element and the one after it are shaped again, by the same rules, for what stands before them
// now.

bool IsSpace(char c) {
    return static_cast<uint8_t>(c) <= ' ';
}

std::string_view ShownText(const TTextNode& text) {
    return text.parentElement()->tree->text.view(text.span);
}

bool IsShown(const TTextNode& text) {
    return text.box && text.box->text && text.span.length > 0;
}

bool IsShown(const TElementNode& element) {
    return element.box && element.box->layoutBox;
}

/// Gives `text` the space that began it as written unless the flow is after a space, and moves the
/// flow past it.
bool ShapeSpace(TTextNode& text, TTextFlow& flow) {
    const std::string_view shown = ShownText(text);
    const bool wanted = text.spaceBefore && !flow.afterSpace;
    if (text.spaceBefore && wanted != (!shown.empty() && IsSpace(shown.front()))) {
        TTextSpan span = text.span;
        if (wanted) {
            TByteBuffer spaced;
            std::optional<TTextSpan> added;
            if (!spaced.push(' ') || !spaced.append(shown) ||
                !(added = TTextBuffer_Append(text.parentElement()->tree->text, spaced.text())))
                return false;
            span = *added;
        } else {
            ++span.offset;
            --span.length;
        }
        text.span = span;
        if (text.box)
            TBox_ReplaceText(*text.box, span);
    }
    if (const std::string_view now = ShownText(text); !now.empty() && IsShown(text))
        flow.afterSpace = IsSpace(now.back());
    return true;
}

/// The last text that the node shows, or null.
const TTextNode* LastShownText(TDocNode& top) {
    const TTextNode* last = nullptr;
    for (TDocNode* node = &top; node; node = TNodePool_NextInOrder(node, &top)) {
        if (const TTextNode* text = node->asText(); text && IsShown(*text))
            last = text;
    }
    return last;
}

/// Where the flow stands after the node, as the builder left it; empty when that depends on what
/// came before the node.
std::optional<bool> AfterSpaceOf(TDocNode& node) {
    if (const TTextNode* text = node.asText())
        return IsShown(*text) ? std::optional{IsSpace(ShownText(*text).back())} : std::nullopt;
    const TElementNode* element = node.asElement();
    if (!element || !IsShown(*element))
        return std::nullopt;
    const TTextNode* last = LastShownText(node);
    const auto after = [&](bool afterSpace) {
        TTextFlow flow{.afterSpace = afterSpace};
        TTextFlow_EnterElement(flow, *element->box);
        if (last)
            flow.afterSpace = IsSpace(ShownText(*last).back());
        TTextFlow_LeaveElement(flow, *element->box);
        return flow.afterSpace;
    };
    return after(true) == after(false) ? std::optional{after(true)} : std::nullopt;
}

/// Where the flow stands before the node: after what is shown before it.
std::optional<bool> AfterSpaceBefore(TDocNode& node) {
    for (TDocNode* each = &node; each;) {
        for (TDocNode* previous = each->previous(); previous; previous = previous->previous()) {
            if (const std::optional<bool> afterSpace = AfterSpaceOf(*previous))
                return afterSpace;
        }
        TElementNode* parent = each->parentElement();
        if (!parent || !parent->box)
            return std::nullopt;
        TTextFlow flow{.afterSpace = false};
        TTextFlow_EnterElement(flow, *parent->box);
        if (flow.afterSpace)
            return true;
        each = parent;
    }
    return std::nullopt;
}

/// Shapes the texts that the element shows, and the text that follows it.
bool ShapeSpaces(TElementNode& element) {
    const std::optional<bool> before = AfterSpaceBefore(element);
    if (!before)
        return true;
    TTextFlow flow{.afterSpace = *before};
    const bool shaped = WalkSubtree(
        element,
        [&](TDocNode& node, bool& descend) {
            if (TTextNode* text = node.asText())
                return !text->box || !text->box->text || ShapeSpace(*text, flow);
            const TElementNode* inner = node.asElement();
            // What is not shown was shaped apart, and stays so.
            descend = inner && (!inner->box || IsShown(*inner));
            if (descend && inner->box)
                TTextFlow_EnterElement(flow, *inner->box);
            return true;
        },
        [&](TDocNode& node) {
            if (const TElementNode* inner = node.asElement(); inner && IsShown(*inner))
                TTextFlow_LeaveElement(flow, *inner->box);
            return true;
        });
    // The text after it may follow the inline elements that it ends.
    TDocNode* last = &element;
    while (!last->next() && last->parentElement() && last->parentElement()->box &&
           last->parentElement()->box->renderKind == RenderKind::Inline)
        last = last->parentElement();
    TTextNode* next = last->next() ? last->next()->asText() : nullptr;
    return shaped && (!next || !next->box || !next->box->text || ShapeSpace(*next, flow));
}

// The boxes of a table's parts lie in the table's own, among no other content, so a part is built
// again with the whole table. Null for a part outside any table.
template <typename Node>
Node* WholeTableOf(Node& element) {
    if (!THtmlBuilder_IsTablePart(element))
        return &element;
    Node* table = &element;
    while (table && !table->is(TagId::Table))
        table = table->parentElement();
    return table;
}

}  // namespace

bool TLayout_CanRebuildElement(const TLayout& layout, const TElementNode& part) {
    const TElementNode* table = WholeTableOf(part);
    if (!table)
        return false;
    const TElementNode& element = *table;
    if (!element.box || !element.flags.has(ElementFlag::Built) || element.is(TagId::Br))
        return false;
    for (const TDocNode* node = &element; node; node = TNodePool_NextInOrder(node, &element)) {
        const TElementNode* inner = node->asElement();
        if (inner && inner->box && RebuildOf(layout, *inner) == Rebuild::Unsupported)
            return false;
    }
    return true;
}

bool TLayout_RebuildElement(TLayout& layout, TElementNode& part) {
    TElementNode& node = *WholeTableOf(part);
    TElementBox& element = *node.box;
    TElementBox* parent = element.parentElement();
    if (!parent || !TBox_CanHoldContent(*parent))
        return true;
    TBlockBox& container = *TBox_FindSelfOrBlockAncestor(*parent);
    const bool hadBoxes = element.layoutBox;
    TBox* last = hadBoxes ? LastBoxOf(container, element) : nullptr;
    // Only an inline element that is still open has no last box: all that follows is its own.
    if (hadBoxes && !last && node.flags.has(ElementFlag::Closed))
        return true;
    Tail tail = SetAside(layout, PlaceOf(container, element));
    if (!tail.holder)
        return false;
    if (hadBoxes)
        DropUpTo(layout, tail, last);
    Unbind(layout, element);
    const bool built = BuildSubtree(layout, node);
    PutBack(layout, container, tail);
    layout.flags.set(LayoutFlag::BoxesAdded);
    return built && ShapeSpaces(node);
}
