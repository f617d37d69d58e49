/*
 * Builds the boxes of plug-ins, inline frames, framesets and frames. Plug-ins and inline frames
 * pass a build function to TBox_BuildWith, which makes the box, places it by layout class and has
 * the page's frame calls create the instance or window behind it. Framesets and frames take no
 * declarations and compute no style here; each goes into the frameset box of its parent, beneath
 * the one that TBox_BuildRootFrameset makes the root of the layout.
 */
#include "page/box_building/embed_builders.h"

#include <algorithm>

#include "layout/viewport.h"
#include "markup/frame_markup.h"
#include "page/box_building/containers.h"
#include "page/box_building/embed_description.h"
#include "page/box_building/sub_documents.h"
#include "page/frame_calls.h"
#include "page/page_frame.h"
#include "page/parse_job.h"

namespace {

// Stands in for a plug-in's missing width or height; inline frames fall back to 0 instead.
constexpr int kDefaultPluginSize = 50;

/// The size that an element asks for before there is a layout: percentages are of the view.
TSize SpecifiedSize(const TLayout& layout, const TElementBox& element, int fallback) {
    const int width = TCssDecl_GetWidth(layout, element.computed, layout.view->width);
    const int height = TCssDecl_GetHeight(layout, element.computed, layout.view->height);
    // Each side falls back on its own: a plug-in with a width of 200 and no height asks for 200 by
    // 50.
    return {width < 0 ? fallback : width, height < 0 ? fallback : height};
}

/// A plug-in that cannot be started leaves its box without an instance.
bool TBox_CreatePluginInstance(TLayout& layout, const TElementBox& element, TPluginBox& box,
                               TEmbedDescription& description) {
    // A hidden plug-in ignores the size that its style gives.
    const TSize size =
        description.hidden ? TSize{} : SpecifiedSize(layout, element, kDefaultPluginSize);
    description.width = size.width;
    description.height = size.height;
    const TPageFrameCalls& calls = TPage_FrameCalls();
    const Status status = calls.newPluginInstance(*layout.frame, description, box.instance);
    if (status != Status::Ok) {
        // Cleared so that the box does not keep whatever the failed call left there. Only running
        // out of memory counts as a failure of the build.
        box.instance = nullptr;
        return status != Status::OutOfMemory;
    }
    calls.setPluginBox(*box.instance, box);
    if (description.source.empty())
        return true;
    TAtom* base = TParseJobList_GetBaseUrl(*calls.page(*layout.frame).parseJobs);
    // A source without a matching stream is no error; the instance then stays without one.
    if (TDocResourceEntry* stream =
            calls.findPluginStream(*layout.document, base, description.source))
        calls.bindPluginStream(*stream, *box.instance);
    return true;
}

bool TBox_NewPluginBox(TLayout& layout, TElementBox& element, LayoutClass layoutClass,
                       TEmbedDescription& description) {
    using enum RenderKind;
    auto* box = TBox_New<TPluginBox>(layout, nullptr);
    // The steps run in this order and stop at the first failure. The box is placed before the
    // instance starts, and a plug-in that cannot start still goes on to have its item prepared.
    return box &&
           TBox_PlaceItem(layout, element, layoutClass,
                          {PluginInline, PluginFloat, PluginPositioned, PluginInline}, *box) &&
           TBox_CreatePluginInstance(layout, element, *box, description) &&
           TStyle_PrepareItem(layout, element);
}

bool TBox_CreateSubDocFrame(TLayout& layout, const TElementBox& element, TSubDocBox& box) {
    const TSize size = SpecifiedSize(layout, element, 0);
    const TPageFrameCalls& calls = TPage_FrameCalls();
    // The window comes first because the frame is created in it. An inline frame with a height of
    // 150 and no width starts out 0 by 150.
    box.window = calls.createFrameWindow(*layout.document, size.width, size.height);
    if (!box.window)
        return false;
    box.description.frame =
        calls.createInlineFrame(*layout.frame, {0, 0, size.width, size.height}, *box.window);
    return box.description.frame;
}

/// A frameset or a frame, with its element, in the cells of the parent's frameset.
template <typename Box, typename Fill>
TElementBox* BuildFramesetCell(TLayout& layout, TElementBox& parent, Fill fill) {
    TElementBox* element = TBox_NewElement(layout, parent, {});
    auto* frameset = box_cast<TFramesetBox>(parent.layoutBox);
    // Outside a frameset the element is kept without a box, and this is not a failure; null is
    // returned only when memory ran out.
    if (!element || !frameset)
        return element;
    Box* box = TBox_New<Box>(layout, frameset);
    if (!box)
        return nullptr;
    fill(*box);
    // Nested framesets and frames find their parent box through this pointer.
    element->layoutBox = box;
    return element;
}

}  // namespace

TElementBox* TBox_BuildEmbed(TLayout& layout, TElementBox& parent, TCssDeclRef declarations,
                             TEmbedDescription& description) {
    const auto build = [&](TElementBox& element, LayoutClass layoutClass) {
        return TBox_NewPluginBox(layout, element, layoutClass, description);
    };
    return TBox_BuildWith(layout, parent, declarations, build);
}

// Does for an element box that already exists what TBox_BuildEmbed does for a new one. Under a
// parent that cannot hold content, or with no display, it succeeds without starting the plug-in.
bool TBox_BuildPluginContent(TLayout& layout, TElementBox& element,
                             TEmbedDescription& description) {
    if (!TBox_CanHoldContent(*element.parentElement()))
        return true;
    if (!TStyle_ComputeElement(layout, element))
        return false;
    const LayoutClass layoutClass = TBox_GetLayoutClass(element);
    return layoutClass == LayoutClass::None ||
           TBox_NewPluginBox(layout, element, layoutClass, description);
}

TElementBox* TBox_BuildSubDocElement(TLayout& layout, TElementBox& parent, TCssDeclRef declarations,
                                     const TFrameDescription& description) {
    const auto build = [&](TElementBox& element, LayoutClass layoutClass) {
        using enum RenderKind;
        // Checked before anything is made: with no slot free the element stays in the page without
        // a frame, and building goes on.
        if (!TPage_FrameCalls().hasFreeFrameSlot(*layout.frame))
            return true;
        auto* box = TBox_New<TSubDocBox>(layout, nullptr);
        if (!box)
            return false;
        // Must come before TBox_CreateSubDocFrame, which stores the new frame in this description;
        // copying afterwards would overwrite it.
        box->description = description;
        // Loading comes last, when the frame exists and its box has been placed and styled.
        return TBox_CreateSubDocFrame(layout, element, *box) &&
               TBox_PlaceItem(layout, element, layoutClass,
                              {SubDocInline, SubDocFloat, SubDocPositioned, SubDocInline}, *box) &&
               TStyle_PrepareItem(layout, element) &&
               TFrameBox_Load(layout, box->description, ResourceFlag::InlineFrame);
    };
    return TBox_BuildWith(layout, parent, declarations, build);
}

TElementBox* TBox_BuildRootFrameset(TLayout& layout, const TFramesetAttrs& attrs) {
    TElementBox* element = TBox_NewElement(layout, TLayout_GetViewRoot(layout), {});
    // If the root is already a frameset, a further one gets only an element box and its attributes
    // are not used.
    if (!element || box_cast<TFramesetBox>(layout.root))
        return element;
    auto* frameset = TBox_New<TFramesetBox>(layout, nullptr);
    if (!frameset)
        return nullptr;
    frameset->frame = layout.frame;
    frameset->attrs = attrs;
    element->layoutBox = frameset;
    layout.root = frameset;
    // The walk's state is reset along with the root, so that it carries nothing over from the
    // boxes of the former one.
    layout.slicedWalk = {};
    // A root element that was built earlier stays, so it need not be the element returned here.
    if (!layout.rootElement)
        layout.rootElement = element;
    return element;
}

TElementBox* TBox_BuildFrameset(TLayout& layout, TElementBox& parent, const TFramesetAttrs& attrs) {
    return BuildFramesetCell<TFramesetBox>(layout, parent,
                                           [&](TFramesetBox& box) { box.attrs = attrs; });
}

TElementBox* TBox_BuildFrame(TLayout& layout, TElementBox& parent,
                             const TFrameDescription& description, const TFrameBorder& border) {
    // Only records what the frame is to show; unlike TBox_BuildSubDocElement it creates no window
    // and starts no load.
    return BuildFramesetCell<TFrameBox>(layout, parent, [&](TFrameBox& box) {
        box.description = description;
        box.border = border;
    });
}
