#include "layout/paint/paint.h"

#include "layout/images/image_drawing.h"
#include "layout/layout.h"
#include "layout/paint/paint_context.h"
#include "layout/viewport.h"

namespace {

/// Blocks that are nested deeper in clipping blocks than this do not clip.
constexpr size_t kMaxClipDepth = 4;

/// A block with a look of its own: its background and borders. The others show what lies beneath.
void TPaint_PaintBoxBackground(const TPaintContext& context, const TBlockBox& block,
                               const TRect& rect) {
    if (!block.group1.isDefault())
        context.drawSkin(rect, block.group0->border, block.group1->skin);
}

/// Paints the blocks and table parts of each layer, and hands their lines on.
class BlockPainter : public LayerVisitor {
public:
    explicit BlockPainter(const TPaintContext& context) : context_(context) {}

    WalkAnswer enterBlock(TBlockBox& block, const TRect& rect) {
        if (!mayShow(TBlockBox_GetReach(block, rect)))
            return WalkAnswer::SkipContent;
        if (takesBlocks())
            TPaint_PaintBoxBackground(context_, block, rect);
        if (block.clipsContent() && clipDepth_ < kMaxClipDepth)
            pushClip(block, TRect_Inside(rect, block.group0->border));
        return WalkAnswer::GoOn;
    }

    WalkAnswer leaveBlock(TBlockBox& block) {
        if (clipDepth_ > 0 && clips_[clipDepth_ - 1].block == &block)
            TCanvas_SetClipRect(context_.canvas, clips_[--clipDepth_].outerClip);
        return WalkAnswer::GoOn;
    }

    // A table part draws only inside its border box. Its content is still walked, since that may
    // reach beyond it.
    void enterTablePart(TTableFramedBox& box, const TRect& rect) {
        if (takesBlocks() && mayShow(rect))
            context_.drawSkin(rect, box.border, box.skin);
    }

    bool visitArea(TInlineAreaBox& area, ViewOrigin origin) {
        TPaint_PaintInlineArea(context_, area, origin);
        return false;
    }

    bool skipsFrom(int64_t top) const { return context_.showsNothingFrom(top); }

private:
    struct Clip {
        const TBlockBox* block = nullptr;
        TRect outerClip;
        TRect innerClip;  ///< empty when the block lets nothing be seen
    };

    // Nested blocks that clip to nothing, such as marquees within marquees, hide a whole subtree
    // that would otherwise be walked at every repaint.
    bool mayShow(const TRect& reach) const {
        return clipDepth_ == 0 ? context_.mayShow(reach)
                               : context_.mayShow(reach, clips_[clipDepth_ - 1].innerClip);
    }

    void pushClip(const TBlockBox& block, TRect inside) {
        const TRect outer = TCanvas_GetViewRect(context_.canvas);
        TRect_Intersect(inside, outer, &inside);
        clips_[clipDepth_++] = {&block, outer, inside};
        TCanvas_SetClipRect(context_.canvas, inside);
    }

    const TPaintContext& context_;
    std::array<Clip, kMaxClipDepth> clips_;
    size_t clipDepth_ = 0;
};

void TPaint_PaintRootBackground(const TPaintContext& context) {
    const TView& view = *context.layout.view;
    context.fill(context.area, view.backgroundColor == kNoColor ? kWhite : view.backgroundColor);
    TImage_DrawBackground(*context.layout.images, context.canvas, TView_GetVisibleRect(view),
                          view.background);
}

}  // namespace

bool TPaint_PaintView(TLayout& layout, const TCanvas& canvas, const TRect* rect) {
    if (!box_cast<TStackEntryBox>(layout.root))
        return false;
    const TPaintContext context{layout, *layout.frame, canvas,
                                rect ? *rect : TView_GetVisibleRect(*layout.view)};
    TPaint_PaintRootBackground(context);
    BlockPainter painter{context};
    TLayout_WalkLayers(layout, StackOrder::BackToFront, painter);
    return true;
}

void TPaint_RepaintView(TLayout& layout) {
    layout.options->canvas.repaint(*layout.frame);
}
