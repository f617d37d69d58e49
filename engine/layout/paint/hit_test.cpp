#include "layout/paint/hit_test.h"

#include "layout/paint/layer_walk.h"
#include "layout/paint/run_text.h"

namespace {

struct ItemHit {
    TInlineItem* item = nullptr;
    TRect rect;
};

bool Holds(const TRect& rect, TPoint point) {
    return TRect_ContainsPoint(rect, point.x, point.y);
}

/// Text by its own rectangle, and an atomic item by its content. The rest cannot be hit.
ItemHit THitTest_Item(TBox& box, ViewOrigin origin, TPoint point) {
    const auto* atomic = box_cast<TAtomicItem>(&box);
    if (!box.is<TTextRunBox>() && (!atomic || box.is<TInlineBlockBox>()))
        return {};
    auto& item = box.as<TInlineItem>();
    const TRect rect = origin.place(atomic ? atomic->contentRect() : item.rect);
    return Holds(rect, point) && item.flow->group3->skin.isVisible() ? ItemHit{&item, rect}
                                                                     : ItemHit{};
}

ItemHit THitTest_Line(const TLineBox& line, ViewOrigin origin, TPoint point) {
    for (TBox* box : TLineBox_Items(line)) {
        if (const ItemHit hit = THitTest_Item(*box, origin, point); hit.item)
            return hit;
    }
    return {};
}

/// The first item of the area's lines that holds the point.
ItemHit THitTest_InlineArea(const TInlineAreaBox& area, ViewOrigin origin, TPoint point) {
    for (const TLineBox& line : TInlineArea_Lines(area)) {
        if (const ItemHit hit = THitTest_Line(line, origin, point); hit.item)
            return hit;
    }
    return {};
}

struct BoxFinder : LayerVisitor {
    TPoint point;
    TRect* itemRect = nullptr;
    TBox* found = nullptr;

    WalkAnswer stopAt(TBox& box) {
        found = &box;
        return WalkAnswer::Stop;
    }

    WalkAnswer enterBlock(TBlockBox& block, const TRect& rect) {
        if (!Holds(TBlockBox_GetReach(block, rect), point))
            return WalkAnswer::SkipContent;
        const bool isButton =
            block.flags.has(BlockFlag::ButtonContent) && block.group1->skin.isVisible();
        return isButton ? stopAt(block) : WalkAnswer::GoOn;
    }

    /// The page itself is hit only when nothing over its backgrounds is, floats included.
    WalkAnswer leaveBlock(TBlockBox& block) {
        return block.layoutClass == LayoutClass::Root && takesBlocks() ? stopAt(block)
                                                                       : WalkAnswer::GoOn;
    }

    WalkAnswer leaveMarquee(TMarqueeBox& marquee) { return stopAt(marquee); }

    bool visitArea(TInlineAreaBox& area, ViewOrigin origin) {
        const ItemHit hit = THitTest_InlineArea(area, origin, point);
        if (!hit.item)
            return false;
        found = hit.item;
        if (itemRect)
            *itemRect = hit.rect;
        return true;
    }
};

/// The search ends in the innermost line, area or block that holds the point. Floats are searched
/// before the whole of the layer that holds them, or the page's blocks would end every search.
struct TTextHit : LayerVisitor {
    static constexpr bool kSplitsAroundFloats = false;

    TPoint point;
    ItemHit hit{};
    /// The first line met that starts at or below the point, while the point lies in none.
    const TLineBox* lineBelow = nullptr;
    TRect lineBelowRect{};

    WalkAnswer enterBlock(TBlockBox& block, const TRect& rect) const {
        return Holds(TBlockBox_GetReach(block, rect), point) ? WalkAnswer::GoOn
                                                             : WalkAnswer::SkipContent;
    }

    WalkAnswer leaveBlock(TBlockBox&) { return WalkAnswer::Stop; }

    bool visitArea(TInlineAreaBox& area, ViewOrigin origin) {
        for (const TLineBox& line : TInlineArea_Lines(area)) {
            const TRect rect = origin.place(line.rect);
            hit = THitTest_Line(line, origin, point);
            if (hit.item || Holds(rect, point)) {
                lineBelow = nullptr;
                return true;
            }
            if (!lineBelow && point.y <= rect.y) {
                lineBelow = &line;
                lineBelowRect = rect;
            }
        }
        return Holds(origin.place({0, 0, area.rect.width, area.rect.height}), point);
    }
};

/// The character boundary that is nearest to `x`, which is given from the start of the run.
int32_t OffsetInRun(const TLayout& layout, const TTextRunBox& box, int x) {
    const RunText run{layout, box, layout.options->canvas.measure(*layout.frame)};
    int32_t offset = box.span.offset;
    for (std::string_view rest = run.text(); !rest.empty();) {
        const std::string_view character = run.takeCharacter(rest);
        const auto length = static_cast<int32_t>(character.size());
        const int width = run.measure(character);
        if (x < width)
            return x < width / 2 ? offset : offset + length;
        x = SaturatingSub(x, width);
        offset += length;
    }
    return kNoTextOffset;
}

int32_t OffsetAtEndOfLine(const TLineBox& line, bool rightEnd) {
    int32_t offset = kNoTextOffset;
    for (const TBox* box : TLineBox_Items(line)) {
        const auto* run = box_cast<TTextRunBox>(box);
        if (!run)
            continue;
        if (!rightEnd)
            return run->span.offset;
        offset = run->span.offset + run->span.length;
    }
    return offset;
}

}  // namespace

TBox* THitTest_FromRoot(const TLayout& layout, int x, int y, TRect* itemRect) {
    BoxFinder finder{{}, {x, y}, itemRect};
    TLayout_WalkLayers(layout, StackOrder::FrontToBack, finder);
    return finder.found;
}

int32_t THitTest_TextOffsetAt(const TLayout& layout, int x, int y) {
    TTextHit search{{}, {x, y}};
    TLayout_WalkLayers(layout, StackOrder::FrontToBack, search);
    if (const auto* run = box_cast<TTextRunBox>(search.hit.item))
        return OffsetInRun(layout, *run, x - search.hit.rect.x);
    return search.lineBelow ? OffsetAtEndOfLine(*search.lineBelow, x >= search.lineBelowRect.x)
                            : kNoTextOffset;
}
