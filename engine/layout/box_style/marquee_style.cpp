// The style of a marquee. Its outer block is the element's box; the block that moves only sets
// lines.
#include <algorithm>

#include "layout/box_style/block_style.h"

namespace {

// The element's layout box is the moving block, two levels below the marquee box; the outer block
// is one level above that. Both helpers depend on this nesting.
TMarqueeBox& MarqueeOf(const TElementBox& element) {
    return element.layoutBox->up()->up()->as<TMarqueeBox>();
}

TBlockBox& OuterBlockOf(const TElementBox& element) {
    return MarqueeOf(element).up()->as<TBlockBox>();
}

int CountOf(CssLength number) {
    // Passes through 64 bits, so that a number beyond the range of int ends at its limit instead
    // of wrapping.
    return Saturate32(static_cast<int64_t>(number.value));
}

Millis TCssDecl_GetMarqueeSpeed(TCssDeclRef computed, const TLayoutOptions& options) {
    // Answers an interval, not a speed. A number in the style is taken as it is and wins over the
    // keywords; a missing or other keyword gets the normal interval.
    if (const CssLength* interval = computed.length(CssProp::WapMarqueeSpeed))
        return CountOf(*interval);
    switch (computed.keyword(CssProp::WapMarqueeSpeed)) {
    case CssKeyword::Fast: return options.marqueeFastInterval;
    case CssKeyword::Slow: return options.marqueeSlowInterval;
    default: return options.marqueeNormalInterval;
    }
}

// The MARQUEE element always has a loop count; WAP CSS starts from one loop.
int LoopsOf(TCssDeclRef computed) {
    // A number is tried first, then `infinite`; anything else means a single loop.
    if (const CssLength* loops = computed.length(CssProp::WapMarqueeLoop))
        return CountOf(*loops);
    return computed.keyword(CssProp::WapMarqueeLoop) == CssKeyword::Infinite ? kEndlessLoops : 1;
}

}  // namespace

bool TStyle_ComputeMarquee(TLayout& layout, TElementBox& element) {
    const TCssDeclRef computed = element.computed;
    // The parameters are written straight into the marquee box, and stay changed even if storing
    // the metrics or paint below fails.
    TMarqueeParams& params = MarqueeOf(element).params;
    params.display = TCssDecl_GetDisplay(computed);
    params.behavior = computed.keyword(CssProp::WapMarqueeStyle, CssKeyword::Scroll);
    params.direction = computed.keyword(CssProp::WapMarqueeDir, CssKeyword::Rtl);
    params.loops = LoopsOf(computed);
    params.interval = TCssDecl_GetMarqueeSpeed(computed, *layout.options);

    // The moving block gets line metrics alone, while background and border go to the outer block.
    // Sizes come from the two functions below.
    const BlockMetrics lines = TStyle_GetLineMetrics({layout, computed}, kAutoSize);
    return TStyleBlock_Store(layout.styleBlocks, element.layoutBox->as<TBlockBox>().group0,
                             lines) &&
           TStyle_ComputeBlockPaint(layout, element, OuterBlockOf(element));
}

bool TStyle_ComputeMarqueeContent(TLayout& layout, TElementBox& element) {
    // Sizes the outer block without a container, for measuring; TStyle_ComputeMarqueeSize repeats
    // it with the real containing block.
    return TStyle_SizeBlockInFlow(layout, element, OuterBlockOf(element), kUnknownContainer);
}

bool TStyle_ComputeMarqueeSize(TLayout& layout, TElementBox& element) {
    return TStyle_SizeBlockInFlow(layout, element, OuterBlockOf(element),
                                  TStyle_GetContainingBlockSize(layout, element));
}
