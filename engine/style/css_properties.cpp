/*
 * Holds one constant row for each property, longhand or shorthand, and finds a row by id or by
 * name. The search by id is a plain array index, so the rows must stand in the order of CssProp,
 * and a compile-time check holds them to it. The search by name goes through a hash made from the
 * same rows. A row joins traits, a grammar, accepted types, a keyword set and, for a shorthand, a
 * span of the longhands it stands for. The data is constexpr, so lookups need no set-up and change
 * no state.
 */
#include "style/css_properties.h"

#include "base/strings/keyword_table.h"

namespace {

using A = CssAccept;
using G = CssGrammar;
using K = CssKeyword;
using P = CssProp;

// Neither trait: the value stays with its element, and a change can alter sizes or places.
// Shorthand rows carry it too, whatever their longhands have (all five of background are
// kOwnPaint), so traits have to be read from the longhands.
constexpr Flags<CssTrait> kOwn;
// For a value whose change needs no new layout. A row may carry this only while the property has
// no say in the size or place of a box; width, for one, must stay kOwn.
constexpr Flags<CssTrait> kOwnPaint{CssTrait::PaintOnly};
constexpr Flags<CssTrait> kInherited{CssTrait::Inherited};
constexpr Flags<CssTrait> kInheritedPaint{CssTrait::Inherited, CssTrait::PaintOnly};

// Without Negative, a value below zero is not accepted: a width of 10px or 50% fits, while -10px
// does not. line-height adds A::Number to this, which admits a bare 1.5.
constexpr Flags<CssAccept> kSize{A::Length, A::Percent};
// For offsets, margins and the like, which may point either way: a margin-left of -10px or -5%
// fits, as Negative applies to lengths and percentages alike.
constexpr Flags<CssAccept> kSignedSize{A::Length, A::Percent, A::Negative};
constexpr Flags<CssAccept> kSignedLength{A::Length, A::Negative};

// Shared by the four border styles and outline-style, whose rows still differ in traits. In CSS a
// border of style none has no width, so a new border style can move the layout, while an outline
// takes up no room and is PaintOnly.
constexpr CssKeywordSet kLineStyles{K::None,   K::Hidden, K::Dotted, K::Dashed, K::Solid,
                                    K::Double, K::Groove, K::Ridge,  K::Inset,  K::Outset};
constexpr CssKeywordSet kCursors{K::Auto,    K::Crosshair, K::Default,  K::Pointer,
                                 K::Move,    K::EResize,   K::NeResize, K::NwResize,
                                 K::NResize, K::SeResize,  K::SwResize, K::SResize,
                                 K::WResize, K::Text,      K::Wait,     K::Help};
constexpr CssKeywordSet kFontSizes{K::XxSmall, K::XSmall,  K::Small,  K::Medium, K::Large,
                                   K::XLarge,  K::XxLarge, K::Larger, K::Smaller};
constexpr CssKeywordSet kFontStretches{K::Normal,         K::Wider,          K::Narrower,
                                       K::UltraCondensed, K::ExtraCondensed, K::Condensed,
                                       K::SemiCondensed,  K::SemiExpanded,   K::Expanded,
                                       K::ExtraExpanded,  K::UltraExpanded};
// Numeric weights are keywords too, and the font-weight row accepts no A::Number, so a weight
// between two of these, such as 450, has no match.
constexpr CssKeywordSet kFontWeights{K::Normal,    K::Bold,      K::Bolder,    K::Lighter,
                                     K::Weight100, K::Weight200, K::Weight300, K::Weight400,
                                     K::Weight500, K::Weight600, K::Weight700, K::Weight800,
                                     K::Weight900};
constexpr CssKeywordSet kMarkerTypes{K::None,       K::Disc,           K::Circle,
                                     K::Square,     K::Decimal,        K::DecimalLeadingZero,
                                     K::LowerRoman, K::UpperRoman,     K::LowerGreek,
                                     K::LowerAlpha, K::LowerLatin,     K::UpperAlpha,
                                     K::UpperLatin, K::Hebrew,         K::Armenian,
                                     K::Georgian,   K::CjkIdeographic, K::Hiragana,
                                     K::Katakana,   K::HiraganaIroha,  K::KatakanaIroha};
constexpr CssKeywordSet kVerticalAlignments{K::Baseline, K::Sub,    K::Super,  K::Top,
                                            K::TextTop,  K::Middle, K::Bottom, K::TextBottom};

// The four longhands of a FourSides shorthand, reached by adding 0 to 3 to the id of the top one.
// BorderTopColor is 7, so the array holds 7, 8, 9 and 10: top, right, bottom, left. This works
// only while the four enumerators stay neighbours in the order of BoxSide, and Top must name the
// top side. The array has static storage, which the span in the constexpr table needs.
template <CssProp Top>
constexpr CssProp kSides[] = {Top, CssProp_OnSide(Top, BoxSide::Right),
                              CssProp_OnSide(Top, BoxSide::Bottom),
                              CssProp_OnSide(Top, BoxSide::Left)};
// Width, style and color of one side. For Right the ids are 15 + 1, 11 + 1 and 7 + 1, that is
// BorderRightWidth, BorderRightStyle and BorderRightColor. The border row uses the Top instance
// although its grammar covers all four sides, so a walk over its longhands meets three of the
// twelve; the other sides have to be reached with CssProp_OnSide.
template <BoxSide Side>
constexpr CssProp kBorderSide[] = {CssProp_OnSide(P::BorderTopWidth, Side),
                                   CssProp_OnSide(P::BorderTopStyle, Side),
                                   CssProp_OnSide(P::BorderTopColor, Side)};
constexpr CssProp kBackground[] = {P::BackgroundColor, P::BackgroundImage, P::BackgroundRepeat,
                                   P::BackgroundAttachment, P::BackgroundPosition};
// font-stretch and font-size-adjust are longhands of their own and are not reached through this
// list. All six entries are inherited, though the font row itself is not marked so.
constexpr CssProp kFont[] = {P::FontStyle, P::FontVariant, P::FontWeight,
                             P::FontSize,  P::LineHeight,  P::FontFamily};
constexpr CssProp kListStyle[] = {P::ListStyleType, P::ListStylePosition, P::ListStyleImage};
// outline-width has the Simple grammar and keeps thin, medium and thick as keywords. Border widths
// use LineWidth, which keeps them as lengths, so code that reads one kind does not fit the other
// unchanged.
constexpr CssProp kOutline[] = {P::OutlineColor, P::OutlineStyle, P::OutlineWidth};

// "display" accepts only what layout can build, so that any other value leaves the content visible.
constexpr TCssPropInfo kCssProperties[] = {
    // name, id, traits, grammar, accepts, keywords, longhands
    {"background-attachment",
     P::BackgroundAttachment,
     kOwnPaint,
     G::Simple,
     {},
     {K::Scroll, K::Fixed}},
    {"background-color", P::BackgroundColor, kOwnPaint, G::Simple, A::Color, {K::Transparent}},
    {"background-image", P::BackgroundImage, kOwnPaint, G::Simple, A::Url, {K::None}},
    {"background-position", P::BackgroundPosition, kOwnPaint, G::Position, kSignedSize},
    {"background-repeat",
     P::BackgroundRepeat,
     kOwnPaint,
     G::Simple,
     {},
     {K::Repeat, K::RepeatX, K::RepeatY, K::NoRepeat}},
    {"border-collapse", P::BorderCollapse, kInherited, G::Simple, {}, {K::Collapse, K::Separate}},
    {"border-spacing", P::BorderSpacing, kInherited, G::Spacing, A::Length},
    {"border-top-color", P::BorderTopColor, kOwnPaint, G::Simple, A::Color, {K::Transparent}},
    {"border-right-color", P::BorderRightColor, kOwnPaint, G::Simple, A::Color, {K::Transparent}},
    {"border-bottom-color", P::BorderBottomColor, kOwnPaint, G::Simple, A::Color, {K::Transparent}},
    {"border-left-color", P::BorderLeftColor, kOwnPaint, G::Simple, A::Color, {K::Transparent}},
    {"border-top-style", P::BorderTopStyle, kOwn, G::Simple, {}, kLineStyles},
    {"border-right-style", P::BorderRightStyle, kOwn, G::Simple, {}, kLineStyles},
    {"border-bottom-style", P::BorderBottomStyle, kOwn, G::Simple, {}, kLineStyles},
    {"border-left-style", P::BorderLeftStyle, kOwn, G::Simple, {}, kLineStyles},
    {"border-top-width", P::BorderTopWidth, kOwn, G::LineWidth, A::Length},
    {"border-right-width", P::BorderRightWidth, kOwn, G::LineWidth, A::Length},
    {"border-bottom-width", P::BorderBottomWidth, kOwn, G::LineWidth, A::Length},
    {"border-left-width", P::BorderLeftWidth, kOwn, G::LineWidth, A::Length},
    {"bottom", P::Bottom, kOwn, G::Simple, kSignedSize, {K::Auto}},
    {"caption-side",
     P::CaptionSide,
     kInherited,
     G::Simple,
     {},
     {K::Top, K::Bottom, K::Left, K::Right}},
    {"clear", P::Clear, kOwn, G::Simple, {}, {K::None, K::Left, K::Right, K::Both}},
    {"clip", P::Clip, kOwnPaint, G::Opaque},
    {"color", P::Color, kInheritedPaint, G::Simple, A::Color},
    {"content", P::Content, kOwnPaint, G::Opaque},
    {"counter-increment", P::CounterIncrement, kOwnPaint, G::Opaque},
    {"counter-reset", P::CounterReset, kOwnPaint, G::Opaque},
    {"cursor", P::Cursor, kInheritedPaint, G::Simple, {}, kCursors},
    {"direction", P::Direction, kInheritedPaint, G::Simple, {}, {K::Ltr, K::Rtl}},
    {"display",
     P::Display,
     kOwn,
     G::Simple,
     {},
     {K::Inline, K::Block, K::ListItem, K::WapMarquee, K::None}},
    {"empty-cells", P::EmptyCells, kInherited, G::Simple, {}, {K::Show, K::Hide}},
    {"float", P::Float, kOwn, G::Simple, {}, {K::None, K::Left, K::Right}},
    {"font-family", P::FontFamily, kInherited, G::Families},
    {"font-size", P::FontSize, kInherited, G::Simple, kSize, kFontSizes},
    {"font-size-adjust", P::FontSizeAdjust, kInheritedPaint, G::Simple, A::Number, {K::None}},
    {"font-stretch", P::FontStretch, kInheritedPaint, G::Simple, {}, kFontStretches},
    {"font-style", P::FontStyle, kInherited, G::Simple, {}, {K::Normal, K::Italic, K::Oblique}},
    {"font-variant", P::FontVariant, kInherited, G::Simple, {}, {K::Normal, K::SmallCaps}},
    {"font-weight", P::FontWeight, kInherited, G::Simple, {}, kFontWeights},
    {"(block-align)", P::BlockAlign, kInherited, G::Simple},
    {"height", P::Height, kOwn, G::Simple, kSize, {K::Auto}},
    {"left", P::Left, kOwn, G::Simple, kSignedSize, {K::Auto}},
    {"letter-spacing", P::LetterSpacing, kInherited, G::Simple, kSignedLength, {K::Normal}},
    {"line-height", P::LineHeight, kInherited, G::Simple, kSize | A::Number, {K::Normal}},
    {"list-style-image", P::ListStyleImage, kInherited, G::Simple, A::Url, {K::None}},
    {"list-style-position",
     P::ListStylePosition,
     kInherited,
     G::Simple,
     {},
     {K::Inside, K::Outside}},
    {"list-style-type", P::ListStyleType, kInherited, G::Simple, {}, kMarkerTypes},
    {"margin-top", P::MarginTop, kOwn, G::Simple, kSignedSize, {K::Auto}},
    {"margin-right", P::MarginRight, kOwn, G::Simple, kSignedSize, {K::Auto}},
    {"margin-bottom", P::MarginBottom, kOwn, G::Simple, kSignedSize, {K::Auto}},
    {"margin-left", P::MarginLeft, kOwn, G::Simple, kSignedSize, {K::Auto}},
    {"marker-offset", P::MarkerOffset, kOwnPaint, G::Simple, kSignedLength, {K::Auto}},
    {"max-height", P::MaxHeight, kOwn, G::Simple, kSize, {K::None}},
    {"max-width", P::MaxWidth, kOwn, G::Simple, kSize, {K::None}},
    {"min-height", P::MinHeight, kOwn, G::Simple, kSize},
    {"min-width", P::MinWidth, kOwn, G::Simple, kSize},
    {"outline-color", P::OutlineColor, kOwnPaint, G::Simple, A::Color, {K::Invert}},
    {"outline-style", P::OutlineStyle, kOwnPaint, G::Simple, {}, kLineStyles},
    {"outline-width",
     P::OutlineWidth,
     kOwnPaint,
     G::Simple,
     A::Length,
     {K::Thin, K::Medium, K::Thick}},
    {"overflow", P::Overflow, kOwn, G::Simple, {}, {K::Visible, K::Hidden, K::Scroll, K::Auto}},
    {"padding-top", P::PaddingTop, kOwn, G::Simple, kSize},
    {"padding-right", P::PaddingRight, kOwn, G::Simple, kSize},
    {"padding-bottom", P::PaddingBottom, kOwn, G::Simple, kSize},
    {"padding-left", P::PaddingLeft, kOwn, G::Simple, kSize},
    {"position", P::Position, kOwn, G::Simple, {}, {K::Static, K::Relative, K::Absolute, K::Fixed}},
    {"quotes", P::Quotes, kInheritedPaint, G::Opaque},
    {"right", P::Right, kOwn, G::Simple, kSignedSize, {K::Auto}},
    {"table-layout", P::TableLayout, kOwnPaint, G::Simple, {}, {K::Auto, K::Fixed}},
    {"text-align",
     P::TextAlign,
     kInherited,
     G::Simple,
     {},
     {K::Left, K::Right, K::Center, K::Justify}},
    {"text-decoration", P::TextDecoration, kOwnPaint, G::Decoration},
    {"text-indent", P::TextIndent, kInherited, G::Simple, kSignedSize},
    {"text-shadow", P::TextShadow, kOwnPaint, G::Opaque},
    {"text-transform",
     P::TextTransform,
     kInheritedPaint,
     G::Simple,
     {},
     {K::None, K::Capitalize, K::Uppercase, K::Lowercase}},
    {"top", P::Top, kOwn, G::Simple, kSignedSize, {K::Auto}},
    {"unicode-bidi",
     P::UnicodeBidi,
     kOwnPaint,
     G::Simple,
     {},
     {K::Normal, K::Embed, K::BidiOverride}},
    {"vertical-align", P::VerticalAlign, kOwn, G::Simple, kSignedSize, kVerticalAlignments},
    {"visibility",
     P::Visibility,
     kInheritedPaint,
     G::Simple,
     {},
     {K::Visible, K::Hidden, K::Collapse}},
    {"white-space", P::WhiteSpace, kInherited, G::Simple, {}, {K::Normal, K::Pre, K::Nowrap}},
    {"width", P::Width, kOwn, G::Simple, kSize, {K::Auto}},
    {"word-spacing", P::WordSpacing, kInherited, G::Simple, kSignedLength, {K::Normal}},
    {"-wap-input-format", P::WapInputFormat, kOwnPaint, G::Simple, A::String},
    {"z-index", P::ZIndex, kOwnPaint, G::Simple, A::Number | A::Negative, {K::Auto}},
    {"-wap-input-required", P::WapInputRequired, kOwnPaint, G::Simple, {}, {K::True, K::False}},
    {"-wap-marquee-dir", P::WapMarqueeDir, kOwn, G::Simple, {}, {K::Ltr, K::Rtl, K::Up, K::Down}},
    {"-wap-marquee-loop", P::WapMarqueeLoop, kOwn, G::Simple, A::Number, {K::Infinite}},
    {"-wap-marquee-speed",
     P::WapMarqueeSpeed,
     kOwn,
     G::Simple,
     A::Number,
     {K::Slow, K::Normal, K::Fast}},
    {"-wap-marquee-style",
     P::WapMarqueeStyle,
     kOwn,
     G::Simple,
     {},
     {K::Scroll, K::Slide, K::Alternate}},

    {"background", P::Background, kOwn, G::AnyOrder, {}, {}, kBackground},
    {"border", P::Border, kOwn, G::Border, {}, {}, kBorderSide<BoxSide::Top>},
    {"border-top", P::BorderTop, kOwn, G::AnyOrder, {}, {}, kBorderSide<BoxSide::Top>},
    {"border-right", P::BorderRight, kOwn, G::AnyOrder, {}, {}, kBorderSide<BoxSide::Right>},
    {"border-bottom", P::BorderBottom, kOwn, G::AnyOrder, {}, {}, kBorderSide<BoxSide::Bottom>},
    {"border-left", P::BorderLeft, kOwn, G::AnyOrder, {}, {}, kBorderSide<BoxSide::Left>},
    {"border-color", P::BorderColor, kOwn, G::FourSides, {}, {}, kSides<P::BorderTopColor>},
    {"border-style", P::BorderStyle, kOwn, G::FourSides, {}, {}, kSides<P::BorderTopStyle>},
    {"border-width", P::BorderWidth, kOwn, G::FourSides, {}, {}, kSides<P::BorderTopWidth>},
    {"font", P::Font, kOwn, G::Font, {}, {}, kFont},
    {"list-style", P::ListStyle, kOwn, G::AnyOrder, {}, {}, kListStyle},
    {"margin", P::Margin, kOwn, G::FourSides, {}, {}, kSides<P::MarginTop>},
    {"padding", P::Padding, kOwn, G::FourSides, {}, {}, kSides<P::PaddingTop>},
    {"outline", P::Outline, kOwn, G::AnyOrder, {}, {}, kOutline},
};

// Compares the id of each row with its index. If height (40) and left (41) changed places, the
// loop would meet Left at index 40 and return false. It runs in the static_assert below, so a
// misplaced row stops the build instead of giving one property the grammar of another.
constexpr bool IsInIdOrder() {
    for (size_t i = 0; i < std::size(kCssProperties); ++i) {
        if (kCssProperties[i].id != static_cast<CssProp>(i))
            return false;
    }
    return true;
}
static_assert(IsInIdOrder());

// Scripts know the longhands by these numbers.
static_assert(static_cast<int>(P::BackgroundAttachment) == 0 && static_cast<int>(P::Height) == 40 &&
              static_cast<int>(P::Width) == 78 && static_cast<int>(P::ZIndex) == 81);

// Takes in the whole table, internal rows included. What keeps sheets from naming (block-align) is
// its parentheses, which cannot stand in a plain CSS property name, so they must stay.
constexpr TStrHash kPropertiesByName{kCssProperties};

}  // namespace

// The id is the index itself, so it must be one that has a row; CssProp::Width reads row 78. Rows
// are constants, and the reference stays valid for the whole run.
const TCssPropInfo& TCssProp_GetInfo(CssProp property) {
    return kCssProperties[static_cast<size_t>(property)];
}

// Finds shorthands as well as longhands. Before storing a declaration a caller can tell them apart
// by the id, which is below kCssLonghandCount (87) for a longhand, or by the longhands span, which
// is empty there.
const TCssPropInfo* TCssProp_FindName(std::string_view name) {
    return TStrHash_FindNoCase(kPropertiesByName, name);
}
