// The sizes of atomic inline items: images, controls, plug-ins, sub-documents and inline blocks.
#include <algorithm>

#include "layout/box_style/block_style.h"
#include "layout/box_style/flow_style.h"
#include "layout/images/image_entry.h"
#include "layout/viewport.h"

namespace {

// Measure works with an unknown container, so percentages have no base; Layout looks up the real
// containing block, and may resize host windows.
enum class Pass { Measure, Layout };

/// The size of an embedded object that neither has an instance nor says how large it is.
constexpr TSize kDefaultPluginSize{50, 50};

// Valid just for elements whose layout box is a flow, which leaves out inline blocks: their layout
// box is the block itself.
TFlowBox& FlowOf(const TElementBox& element) {
    return element.layoutBox->as<TFlowBox>();
}

/// `side`, as it becomes when the other side goes from `from` to `to`.
int InProportion(int side, int from, int to) {
    // A side of 100 becomes 25 when the other goes from 200 to 50. A visible side never shrinks to
    // nothing: 1, from 100 to 10, stays 1. With `from` at zero there is no proportion, and the
    // side is left alone.
    return from > 0
               ? std::max(ClampCoordinate(int64_t{side} * to / from), side > 0 && to > 0 ? 1 : 0)
               : side;
}

/// One item being sized: its edges come from its style, and its content size from its kind.
class ItemSizer {
public:
    ItemSizer(TLayout& layout, TElementBox& element, Pass pass)
        : layout_(layout),
          element_(element),
          style_(layout, element.computed),
          container_(pass == Pass::Layout ? TStyle_GetContainingBlockSize(layout, element)
                                          : kUnknownContainer),
          metrics_(TStyle_GetTextMetrics(layout, style_)) {
        metrics_.margin = style_.margin(container_.width);
        metrics_.border = style_.border();
        metrics_.padding = style_.padding(container_.width);
        // A negative width means the container is unknown, and then there is nothing to narrow the
        // edges to.
        if (container_.width >= 0)
            TStyle_NarrowEdges(layout, container_.width, metrics_.margin, metrics_.border,
                               metrics_.padding);
    }

    std::optional<int> width() const { return style_.length(CssProp::Width, container_.width); }
    std::optional<int> height() const { return style_.length(CssProp::Height, container_.height); }
    /// For windows, whose percentage height has always meant the view's when nothing nearer has
    /// one.
    std::optional<int> heightInView() const {
        // The view's height stands in when the container's height is unknown, so a percentage
        // still finds a base.
        return style_.length(CssProp::Height,
                             container_.height >= 0 ? container_.height : layout_.view->height);
    }
    int textDescent() const { return metrics_.descent; }

    /// Within the element's least and greatest width, and under fit-to-width within its room.
    int heldWidth(int width) const {
        // Fitting comes after the limits and so overrides even a minimum width. In a 200 pixel
        // container with 20 of edges, 300 becomes 180; when the edges use up the room, 1 is left.
        width = held(width, CssProp::MinWidth, CssProp::MaxWidth, container_.width);
        return container_.width >= 0 && TStyle_FitsToWidth(layout_)
                   ? std::min(width, std::max(room(), 1))
                   : width;
    }
    int heldHeight(int height) const {
        return held(height, CssProp::MinHeight, CssProp::MaxHeight, container_.height);
    }

    /// For an item whose own box already has the element's edges.
    void dropEdges() { metrics_.margin = metrics_.border = metrics_.padding = {}; }

    /// Stores the metrics of an item whose baseline lies `sink` above the bottom of its margin box.
    bool store(TFlowBox& flow, TSize size, int sink = 0) {
        const RenderKind kind = element_.renderKind;
        // Items that act as blocks are aligned by widening their left margin with the share of the
        // free room. This needs a known container, and the room is read before the margin changes.
        if (container_.width >= 0 &&
            (kind == RenderKind::ReplacedBlock || kind == RenderKind::ControlBlock))
            metrics_.margin.left +=
                TStyle_GetAlignmentShift(TStyle_GetBlockAlignment(element_), room() - size.width);
        metrics_.width = size.width;
        metrics_.height = size.height;
        // The whole margin box counts as ascent, so edges add to the height of the line.
        metrics_.lineHeight = metrics_.ascent =
            ClampCoordinate(size.height + metrics_.edges().vertical());
        metrics_.descent = 0;
        // The item reaches its full height less `sink` over the baseline: a 24 pixel margin box
        // with a sink of 5 stands 19 above it and 5 below.
        TStyle_AlignVertically(style_, flow, metrics_.lineHeight - sink, metrics_);
        return TStyleBlock_Store(layout_.styleBlocks, flow.group2, metrics_);
    }

private:
    // Meaningful just for a known container width, which callers test first; it can be negative
    // when the edges are wider than the container.
    int room() const { return container_.width - metrics_.edges().horizontal(); }
    int held(int size, CssProp least, CssProp most, int base) const {
        // The minimum is applied last and wins a conflict: size 50 with a maximum of 40 and a
        // minimum of 60 gives 60.
        return std::max(std::min(size, style_.length(most, base).value_or(size)),
                        style_.length(least, base).value_or(0));
    }

    TLayout& layout_;
    TElementBox& element_;
    // Members are initialised in this order, and the metrics are computed from the style, so the
    // style must stay ahead of them.
    const ElementStyle style_;
    const ContainingBlock container_;
    FlowMetrics metrics_;
};

// A side that is not given follows the other in the image's proportions. A placeholder has none.
bool SizeImage(TLayout& layout, TElementBox& element, Pass pass) {
    TFlowBox& flow = FlowOf(element);
    auto& box = flow.item->as<TReplacedBox>();
    ItemSizer sizer{layout, element, pass};
    TSize own;
    const bool known = TImageEntry_GetDisplaySize(*layout.images, *box.image, own);
    const std::optional<int> width = sizer.width();
    const std::optional<int> height = sizer.height();
    // With both sides given, the image's arrival cannot change the box, so nothing is pending.
    box.sizePending = !known && !(width && height);

    TSize size{width.value_or(own.width), height.value_or(own.height)};
    // A 200 by 100 image with a given width of 50 gets a height of 25.
    if (known && width && !height)
        size.height = InProportion(own.height, own.width, *width);
    else if (known && height && !width)
        size.width = InProportion(own.width, own.height, *height);
    const TLayoutFrameCalls& calls = layout.options->frameCalls;
    // Recorded before any clamping or limits, with the zoom taken out again.
    box.image->specifiedSize = {calls.unscaleZoom(*layout.frame, size.width),
                                calls.unscaleZoom(*layout.frame, size.height)};

    TImage_ClampSize(*layout.images, size);
    const int heldWidth = sizer.heldWidth(size.width);
    // A narrowed width takes the height along: 400 by 200 held to 100 becomes 100 by 50. A given
    // height stands against min-width and max-width, and gives way just under fit-to-width.
    if (heldWidth != size.width && (height ? TStyle_FitsToWidth(layout) : known))
        size.height = InProportion(size.height, size.width, heldWidth);
    const int heldHeight = sizer.heldHeight(size.height);
    // A height limit works back on a width that was not given: 100 by 50 held to a height of 25
    // becomes 50 wide. The new width must pass its own limits again. The unheld height is still
    // needed here, so it is replaced afterwards.
    size.width = known && !width ? sizer.heldWidth(InProportion(heldWidth, size.height, heldHeight))
                                 : heldWidth;
    size.height = heldHeight;
    return sizer.store(flow, size);
}

// The host decides how large a native control is.
bool SizeControl(TLayout& layout, TElementBox& element, Pass pass) {
    TFlowBox& flow = FlowOf(element);
    ItemSizer sizer{layout, element, pass};
    const TFormControl* control = flow.item->as<TControlBox>().control;
    const std::optional<TSize> size =
        control ? layout.options->nativeWindows.controlSize(*control) : std::nullopt;
    // Without a control, or without an answer from the host, the content is empty but the edges
    // still take up room.
    if (!size)
        return sizer.store(flow, {});
    // Sinks the control by the font's descent, so that its lower edge, margins included, lies
    // level with the bottom of the text.
    return sizer.store(flow, *size, sizer.textDescent());
}

bool SizePlugin(TLayout& layout, TElementBox& element, Pass pass) {
    TFlowBox& flow = FlowOf(element);
    ItemSizer sizer{layout, element, pass};
    const TNativeWindowCalls& windows = layout.options->nativeWindows;
    TPluginInstance* instance = flow.item->as<TPluginBox>().instance;
    const TSize present = instance ? windows.pluginSize(*instance) : kDefaultPluginSize;
    // An instance that reports an empty size takes no content room, whatever the style asks for,
    // and is not resized.
    const bool hidden = present == TSize{};
    if (hidden)
        return sizer.store(flow, {});
    // A declared width that cannot be resolved while measuring, such as a percentage, counts as 0
    // and ends as 1 pixel. The plug-in's present width would otherwise keep its container from
    // becoming narrower.
    const bool stretches = pass == Pass::Measure && element.computed.length(CssProp::Width);
    const TSize size{
        std::max(sizer.heldWidth(sizer.width().value_or(stretches ? 0 : present.width)), 1),
        sizer.heldHeight(sizer.heightInView().value_or(present.height))};
    // Measuring must not disturb the instance, and an unchanged size needs no call to the host.
    if (pass == Pass::Layout && instance && size != present)
        windows.resizePlugin(*instance, size);
    return sizer.store(flow, size);
}

/// Answers the size that the frame's window has afterwards: not every host can change it.
TSize ResizeSubDoc(const TLayout& layout, TSubDocBox& box, TSize size) {
    // Without a window there is nothing to ask, and the requested size stands.
    return box.window ? layout.options->nativeWindows.resizeFrameWindow(*box.window, size) : size;
}

bool SizeSubDoc(TLayout& layout, TElementBox& element, Pass pass) {
    TFlowBox& flow = FlowOf(element);
    ItemSizer sizer{layout, element, pass};
    const TSize size{sizer.heldWidth(sizer.width().value_or(0)),
                     sizer.heldHeight(sizer.heightInView().value_or(0))};
    // Layout stores the size that the window really took, so the line matches what is on screen;
    // measuring leaves the window alone.
    return sizer.store(flow, pass == Pass::Layout
                                 ? ResizeSubDoc(layout, flow.item->as<TSubDocBox>(), size)
                                 : size);
}

/// The block that holds nothing but the element's item, if there is one.
TBlockBox* WrapperOf(const TElementBox& element) {
    const TBox* item = FlowOf(element).item;
    auto* block = item ? TBox_FindAncestorOfKind<TBlockBox>(*item) : nullptr;
    // For an item in the middle of a paragraph the nearest block belongs to another element, and
    // the answer is null.
    return block && block->element == &element ? block : nullptr;
}

TFlowBox& ItemFlowOfInlineBlock(const TElementBox& element) {
    // Goes from the block up to its layer, and from there to the anchor that holds its place in
    // the line. The casts are unconditional, so the element must be an inline block.
    return *element.layoutBox->up()->as<TLayerBox>().anchor->as<TInlineBlockBox>().flow;
}

}  // namespace

bool TStyle_InitBlockGroup0(TLayout& layout, TElementBox& element) {
    TBlockBox* wrapper = WrapperOf(element);
    // Items without a wrapper have nothing to do here and count as success.
    return !wrapper || (TStyle_SizeWrapper(layout, element, *wrapper) &&
                        TStyle_ComputeWrapperPaint(layout, element, *wrapper));
}

bool TStyle_PrepareItem(TLayout& layout, TElementBox& element) {
    TBlockBox* wrapper = WrapperOf(element);
    // The wrapper's flow comes first because the item's paint reads decorations and colours from
    // the flow around it. Item sizes are left to the measuring and layout functions below.
    return (!wrapper || TStyle_ComputeText(layout, element, *wrapper->flow)) &&
           TStyle_ComputeFlowPaint(layout, element, FlowOf(element), FlowSkin::Own);
}

bool TStyle_ComputeImageSize(TLayout& layout, TElementBox& element) {
    return SizeImage(layout, element, Pass::Measure);
}

bool TStyle_ComputeReplaced(TLayout& layout, TElementBox& element) {
    return SizeImage(layout, element, Pass::Layout);
}

// The host gives the control's size in both passes; what differs is the edges, which may depend on
// the container.
bool TStyle_ComputeControlWidth(TLayout& layout, TElementBox& element) {
    return SizeControl(layout, element, Pass::Measure);
}

bool TStyle_ComputeControl(TLayout& layout, TElementBox& element) {
    return SizeControl(layout, element, Pass::Layout);
}

bool TStyle_ComputePluginSize(TLayout& layout, TElementBox& element) {
    return SizePlugin(layout, element, Pass::Measure);
}

bool TStyle_ComputePlugin(TLayout& layout, TElementBox& element) {
    return SizePlugin(layout, element, Pass::Layout);
}

bool TStyle_ComputeSubDocSize(TLayout& layout, TElementBox& element) {
    return SizeSubDoc(layout, element, Pass::Measure);
}

bool TStyle_ComputeSubDoc(TLayout& layout, TElementBox& element) {
    return SizeSubDoc(layout, element, Pass::Layout);
}

bool TStyle_ComputeFlowText(TLayout& layout, TElementBox& element) {
    // Writes to the flow that holds the inline block in the line, not to the block's own text
    // flow. It has no skin since the block paints its own background and border.
    return TStyle_ComputeFlowPaint(layout, element, ItemFlowOfInlineBlock(element), FlowSkin::None);
}

// The block's last line of text stands on the line's baseline.
bool TStyle_ComputeFlowEdges(TLayout& layout, TElementBox& element) {
    // Reads the block's finished rectangle, so the block must be laid out before this is called.
    const auto& block = element.layoutBox->as<TBlockBox>();
    ItemSizer sizer{layout, element, Pass::Measure};
    // The block's rectangle and margins go into the size below, and keeping the edges would count
    // them twice.
    sizer.dropEdges();
    // Negative margins may outweigh the block, so the size stops at zero.
    const TSize size{std::max(block.rect.width + block.margin.horizontal(), 0),
                     std::max(block.rect.height + block.margin.vertical(), 0)};
    // A bottom margin of 4, bottom insets of 3 and a descent of 5 put the baseline 12 above the
    // lower margin edge. The descent is that of the element's own font.
    const int sink = block.margin.bottom + block.group0->insets().bottom + sizer.textDescent();
    return sizer.store(ItemFlowOfInlineBlock(element), size, sink);
}
