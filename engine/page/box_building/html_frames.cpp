// The start tags of FRAMESET, FRAME and IFRAME.
#include "base/color.h"
#include "dom/focus/focus_item.h"
#include "dom/forms/form_vocabulary.h"
#include "dom/items/doc_item.h"
#include "layout/boxes/box_tree.h"
#include "page/box_building/attribute_values.h"
#include "page/box_building/embed_builders.h"
#include "page/box_building/html_handlers.h"
#include "page/tree_building/html_builder.h"

namespace {

// Builds framesets, frames and inline frames at their start tags. Border settings run from the
// outside in: a frameset stores its width, colour and visibility in its element's parts, and the
// framesets and frames directly inside it start from those. An outer frameset must therefore be
// handled before its children. Inline frames take no part in this, but get a focus item so that
// they can be focused.
constexpr int kBorderWidth = 6;
constexpr int kBorderlessGap = 2;

// Looks at the direct parent alone, so the result is null for an outermost frameset.
const TElementNode* ParentFrameset(const TElementNode& element) {
    return element.up()->is(TagId::FrameSet) ? element.parentElement() : nullptr;
}

TFrameBorder ReadBorder(const TElementNode& element) {
    TFrameBorder border;
    // The parent's values come first and the element's own attributes then replace them one by
    // one. A BORDERCOLOR that can't be parsed keeps the inherited colour.
    if (const TElementNode* parent = ParentFrameset(element)) {
        border.color = parent->framesetBorders().color;
        border.visible = parent->framesetBorders().frameBorder;
    }
    if (const TColor color = TColor_ParseHtml(element.value(AttrId::BorderColor));
        color != kNoColor)
        border.color = color;
    if (element.has(AttrId::FrameBorder))
        border.visible = TAttr_ParseYesNoOrNumber(element.value(AttrId::FrameBorder));
    return border;
}

TTextSpan TrimmedSpan(const TElementNode& element, AttrId id) {
    // Trimming merely narrows the view, so it still lies within the tree's text and can be
    // expressed as a span of it.
    return element.tree->text.spanOf(TStr_TrimSpace(element.value(id)));
}

TFramesetAttrs ReadFramesetAttrs(const TElementNode& element) {
    TFramesetAttrs attrs{TrimmedSpan(element, AttrId::Rows), TrimmedSpan(element, AttrId::Cols),
                         ReadBorder(element)};
    const TElementNode* parent = ParentFrameset(element);
    // A nested frameset takes its parent's width and its own BORDER is ignored: inside a frameset
    // of width 4, BORDER=10 still gives 4. An outermost one without a readable BORDER gets 6 if
    // its border is visible and 2 if not.
    attrs.borderWidth = parent
                            ? parent->framesetBorders().width
                            : TAttr_ReadNumber(element, AttrId::Border)
                                  .value_or(attrs.border.visible ? kBorderWidth : kBorderlessGap);
    return attrs;
}

/// A frameset's ONLOAD and ONUNLOAD are the page's.
bool BindPageHandler(THtmlBuilder& builder, const TElementNode& element, AttrId id,
                     DomEventType type) {
    const std::string_view script = element.value(id);
    if (script.empty())
        return true;
    // The handler goes on the first box below the view root and is tied to the tree's root, not to
    // the frameset. That box is dereferenced unchecked, so the frameset's own box must have been
    // built before.
    auto& page = TLayout_GetViewRoot(*builder.layout).first()->as<TElementBox>();
    TFocusItem* item = TFocusItem_ForNode(*builder.layout, page, element.tree->root);
    return item &&
           TFocusItem_AddChild(*item, TDocItem_NewScriptHandler(*builder.layout->domDocument, type,
                                                                script, false, element.line));
}

}  // namespace

TFrameDescription THtmlBuilder_ParseFrameAttrs(const TElementNode& element) {
    TFrameDescription description;
    description.name = TrimmedSpan(element, AttrId::Name);
    description.source = TrimmedSpan(element, AttrId::Src);
    // A reference into the description, so what is set below is part of the result. Margins that
    // are missing or unreadable keep the policy's initial values.
    TScrollbarPolicy& policy = description.policy;
    policy.marginWidth =
        TAttr_ReadNumber(element, AttrId::MarginWidth).value_or(policy.marginWidth);
    policy.marginHeight =
        TAttr_ReadNumber(element, AttrId::MarginHeight).value_or(policy.marginHeight);
    // A SCROLLING that reads as neither yes nor no leaves the mode as it was.
    if (const std::optional<bool> scrolls = TAttr_ParseYesNo(element.value(AttrId::Scrolling)))
        policy.mode = *scrolls ? ScrollbarMode::Always : ScrollbarMode::Never;
    return description;
}

bool THtmlBuilder_StartFrameset(THtmlBuilder& builder, TElementNode& element, const TCssDeclRef&) {
    const TFramesetAttrs attrs = ReadFramesetAttrs(element);
    TElementParts* parts = TElementNode_MakeParts(element);
    if (!parts)
        return false;
    // These are the resolved values, inherited ones included, so a frameset several levels down
    // still gets the outermost width through its parent.
    parts->framesetBorders = {attrs.borderWidth, attrs.border.color, attrs.border.visible};
    TElementBox* parent = THtmlBuilder_GetParentBox(builder, element);
    // A frameset directly under HTML is built as the root even if a parent box exists. Nested ones
    // go into their parent's box.
    element.box = !parent || element.up()->is(TagId::Html)
                      ? TBox_BuildRootFrameset(*builder.layout, attrs)
                      : TBox_BuildFrameset(*builder.layout, *parent, attrs);
    builder.flags.set(BuilderFlag::SawFrameset);
    // The box is checked first, since binding the handlers needs the page's box. Nested framesets
    // bind theirs to the same page box.
    return element.box && BindPageHandler(builder, element, AttrId::OnLoad, DomEventType::Load) &&
           BindPageHandler(builder, element, AttrId::OnUnload, DomEventType::Unload);
}

bool THtmlBuilder_StartFrame(THtmlBuilder& builder, TElementNode& element, const TCssDeclRef&) {
    TElementBox* parent = THtmlBuilder_GetParentBox(builder, element);
    if (!parent)
        return true;
    TFrameBorder border = ReadBorder(element);
    // NORESIZE concerns this frame alone and is not among the values inherited from the frameset.
    border.noResize = element.has(AttrId::NoResize);
    element.box =
        TBox_BuildFrame(*builder.layout, *parent, THtmlBuilder_ParseFrameAttrs(element), border);
    return element.box;
}

bool THtmlBuilder_StartIFrame(THtmlBuilder& builder, TElementNode& element,
                              const TCssDeclRef& declarations) {
    TElementBox* parent = THtmlBuilder_GetParentBox(builder, element);
    // With no place for the box the child frame is not made either, so nothing is loaded, and the
    // page goes on.
    if (!parent)
        return true;
    element.box = TBox_BuildSubDocElement(*builder.layout, *parent, declarations,
                                          THtmlBuilder_ParseFrameAttrs(element));
    // A failed box gives a null item, so one check covers both failures.
    TFocusItem* item =
        element.box ? TFocusItem_ForNode(*builder.layout, *element.box, &element) : nullptr;
    if (!item)
        return false;
    item->flags.set(FocusFlag::Focusable | FocusFlag::SubDocument);
    return TFocusItem_AddChild(
        *item, TDocItem_NewHighlight(*builder.layout->domDocument, kFocusEvents, &element));
}
