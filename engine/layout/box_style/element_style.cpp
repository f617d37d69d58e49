/*
 * Turns an element's computed declarations into device pixels, and into the background, border and
 * visibility that a box is painted with. An ElementStyle holds the declarations with their font
 * and scales, and its getters resolve units, apply zoom and round to whole pixels. The skin
 * functions read such a style and either keep the box's background image or start a new one. They
 * compare the image held before with the one held afterwards and free the old one last, so the
 * skin passed in must still hold the image in use.
 */
#include "layout/box_style/element_style.h"

#include <algorithm>
#include <cmath>

#include "layout/canvas/doc_font.h"
#include "layout/images/image_entry.h"
#include "layout/layout.h"

namespace {

constexpr float kPixelsPerPoint = 96.0f / 72;
constexpr float kCommonEmsPerEx = 0.5f;
constexpr float kWholePercent = 100;

// A factor equal to kUnitScale gives 1.
float ScaleOf(int factor) {
    return static_cast<float>(factor) / kUnitScale;
}

// Halves go away from zero: 2.5 gives 3 and -2.5 gives -3. The clamp comes first because
// converting a float beyond the range of int is undefined.
int Rounded(float pixels) {
    constexpr auto kLimit = static_cast<float>(kMaxCoordinate);
    const float held = std::clamp(pixels, -kLimit, kLimit);
    return static_cast<int>(held + std::copysign(0.5f, held));
}

int WholePercent(CssLength percentage) {
    return std::clamp(Rounded(percentage.value), -kMaxEdge, kMaxEdge);
}

bool IsDrawn(CssKeyword borderStyle) {
    return borderStyle != CssKeyword::None && borderStyle != CssKeyword::Hidden;
}

// On failure `background` is left untouched and still holds its old image, which is what lets the
// callers skip freeing it.
bool SetUpBackground(TLayout& layout, const ElementStyle& style, TBox* owner,
                     TBackground& background) {
    TAtom* url = style.declarations().text(CssProp::BackgroundImage);
    // The image in use is kept when its URL is the same atom, so restyling for another reason does
    // not load it again.
    TImageUse* image =
        background.image && background.image->entry().url == url ? background.image : nullptr;
    if (url && !image && TImageUse_NewBackground(*layout.images, url, image) == Status::OutOfMemory)
        return false;
    // Resets position, repeat and attachment to their defaults too, so nothing of the previous
    // background survives when there is no image.
    background = {.image = image};
    if (!image)
        return true;

    image->owner = owner;
    background.attachment = style.keyword(CssProp::BackgroundAttachment, CssKeyword::Scroll);
    background.repeat = style.keyword(CssProp::BackgroundRepeat, CssKeyword::Repeat);
    if (const TCssDeclEntry* position = style.declarations().find(CssProp::BackgroundPosition)) {
        const auto coordinate = [&](CssLength length) {
            return length.isPercent() ? WholePercent(length) : style.pixels(length);
        };
        background.x = coordinate(position->length);
        background.y = coordinate(position->second);
        // The flags tell the painter how to read x and y: 50% is stored as 50 with the flag set,
        // 50px as scaled pixels without it.
        background.xIsPercent = position->length.isPercent();
        background.yIsPercent = position->second.isPercent();
    }
    return true;
}

void FreeIfReplaced(TLayout& layout, TImageUse* old, const TBoxSkin& skin) {
    if (old != skin.background.image)
        TImageUse_FreeBackground(*layout.images, old);
}

// The face was made at the zoomed size, so its proportions serve at any zoom.
float EmsPerEx(const TDocFont* face) {
    // Also keeps the division below from meeting a height of 0.
    if (!face || face->metrics.height <= 0 || face->metrics.xHeight <= 0)
        return kCommonEmsPerEx;
    return static_cast<float>(face->metrics.xHeight) / static_cast<float>(face->metrics.height);
}

}  // namespace

float CssLength_ToPixels(CssLength length, const CssFont& font) {
    switch (length.unit) {
    case CssUnit::Px: return length.value;
    case CssUnit::Pt: return length.value * kPixelsPerPoint;
    case CssUnit::Ex: return length.value * font.size * EmsPerEx(font.face);
    // Percentages would land here and count as ems, so callers must sort them out first and use
    // CssLength_PercentOf.
    default: return length.value * font.size;
    }
}

float CssLength_PercentOf(CssLength percentage, float whole) {
    return percentage.value * whole / kWholePercent;
}

float TStyle_GetTextScale(const TLayout& layout) {
    return ScaleOf(layout.scales->zoom) * ScaleOf(layout.scales->textSize);
}

bool TStyle_FitsToWidth(const TLayout& layout) {
    return layout.options->frameCalls.viewSwitches(*layout.frame).has(ViewSwitch::FitToWidth);
}

// Scales and font are copied here, so an instance does not follow a later change of zoom. Without
// a computed list the font is a default one.
ElementStyle::ElementStyle(const TLayout& layout, TCssDeclRef computed)
    : computed_(computed),
      zoom_(ScaleOf(layout.scales->zoom)),
      textScale_(TStyle_GetTextScale(layout)),
      font_(computed ? computed.list->font : CssFont{}) {}

// Percentages round down, so that those which add up to 100 fit side by side.
int ElementStyle::pixels(CssLength length, int base) const {
    // Truncating before Rounded matters: 50% of 25 is 12.5 and gives 12, where two halves of 13
    // would overflow the 25. A negative base counts as 0.
    if (length.isPercent())
        return Rounded(
            std::trunc(CssLength_PercentOf(length, static_cast<float>(std::max(base, 0)))));
    const bool absolute = length.unit == CssUnit::Px || length.unit == CssUnit::Pt;
    // Font-relative lengths grow with the text size as well, absolute ones with zoom alone. At
    // zoom 1.5 and text size 2, 10px gives 15, but 1em of a 10px font gives 30.
    return Rounded(CssLength_ToPixels(length, font_) * (absolute ? zoom_ : textScale_));
}

std::optional<int> ElementStyle::length(CssProp property, int base) const {
    const CssLength* value = computed_.length(property);
    if (!value || (value->isPercent() && base < 0))
        return std::nullopt;
    return pixels(*value, base);
}

int ElementStyle::edge(CssProp property, int base) const {
    return std::clamp(length(property, base).value_or(0), -kMaxEdge, kMaxEdge);
}

std::optional<int> ElementStyle::percentage(CssProp property) const {
    const CssLength* value = computed_.length(property);
    return value && value->isPercent() ? std::optional{WholePercent(*value)} : std::nullopt;
}

// Vertical edges take their percentages of the same base as horizontal ones.
TEdges ElementStyle::edges(CssProp top, int base) const {
    const auto of = [&](BoxSide side) { return edge(CssProp_OnSide(top, side), base); };
    return {of(BoxSide::Top), of(BoxSide::Right), of(BoxSide::Bottom), of(BoxSide::Left)};
}

// However far the page is zoomed out, a line stays a line.
int ElementStyle::borderWidth(BoxSide side) const {
    if (!IsDrawn(keyword(CssProp_OnSide(CssProp::BorderTopStyle, side), CssKeyword::None)))
        return 0;
    const CssLength* declared = computed_.length(CssProp_OnSide(CssProp::BorderTopWidth, side));
    const CssLength width = declared ? *declared : kMediumBorder;
    // A 1px border at zoom 0.25 would round to 0 and is raised to 1, while a declared width of 0
    // stays 0.
    return width.value > 0 ? std::clamp(pixels(width), 1, kMaxEdge) : 0;
}

TEdges ElementStyle::border() const {
    return {borderWidth(BoxSide::Top), borderWidth(BoxSide::Right), borderWidth(BoxSide::Bottom),
            borderWidth(BoxSide::Left)};
}

TBorderLook ElementStyle::borderLook() const {
    TBorderLook look;
    const TColor textColor = TCssDecl_GetColor(computed_);
    for (BoxSide side : kBoxSides) {
        const auto index = static_cast<size_t>(side);
        look.styles[index] =
            keyword(CssProp_OnSide(CssProp::BorderTopStyle, side), CssKeyword::None);
        // A side without a colour of its own takes the colour of the text.
        look.colors[index] =
            computed_.color(CssProp_OnSide(CssProp::BorderTopColor, side), textColor);
    }
    return look;
}

// Even in pixels it grows with the text size, or enlarged lines would overlap.
std::optional<int> ElementStyle::lineHeight() const {
    const CssLength* height = computed_.length(CssProp::LineHeight);
    if (!height)
        return std::nullopt;
    // A 150% line height on a 16px font is nominally 24, and 48 at a text scale of 2.
    const float nominal = height->isPercent() ? CssLength_PercentOf(*height, font_.size)
                                              : CssLength_ToPixels(*height, font_);
    return std::min(Rounded(nominal * textScale_), kMaxEdge);
}

bool TStyle_ComputeSkin(TLayout& layout, const ElementStyle& style, TBox* owner, TBoxSkin& skin) {
    // The only step that can fail comes first, so a failure leaves the whole skin as it was.
    if (!SetUpBackground(layout, style, owner, skin.background))
        return false;
    skin.backgroundColor = TCssDecl_GetBackgroundColor(style.declarations());
    skin.visibility = style.keyword(CssProp::Visibility, CssKeyword::Visible);
    // Without a border its colours are left out, so that most boxes keep the default group.
    skin.border = style.border() == TEdges{} ? TBorderLook{} : style.borderLook();
    return true;
}

bool TStyle_UpdateSkin(TLayout& layout, const ElementStyle& style, TBox* owner, TBoxSkin& skin) {
    TImageUse* old = skin.background.image;
    const bool computed = TStyle_ComputeSkin(layout, style, owner, skin);
    FreeIfReplaced(layout, old, skin);
    return computed;
}

template <typename Group>
bool TStyle_StorePaint(TLayout& layout, TStyleRef<Group>& ref, const Group& values) {
    // Must be read before the store, which makes `ref` refer to the new values.
    TImageUse* old = ref->skin.background.image;
    if (!TStyleBlock_Store(layout.styleBlocks, ref, values))
        return false;
    FreeIfReplaced(layout, old, values.skin);
    return true;
}

// The template is defined in this source file, so each group type that others store needs an
// instantiation here to link.
template bool TStyle_StorePaint(TLayout&, TStyleRef<BlockPaint>&, const BlockPaint&);
template bool TStyle_StorePaint(TLayout&, TStyleRef<FlowPaint>&, const FlowPaint&);
