/*
 * Keeps the words that a CSS value can be in a single list, which the preprocessor expands twice:
 * into the enumerators of CssKeyword and into the array of their spellings. Both come out in the
 * same order, so an id is also the index of its spelling. CssKeyword_GetName relies on this to go
 * from id to text, and CssKeyword_Find goes the other way. The list is not quite alphabetical, for
 * instance "circle" stands before "bottom", and sorting it would renumber ids. The list macro is
 * undefined after its last use, so other code has to work from the enum and the array.
 */
#pragma once

#include <cstdint>
#include <string_view>

// The host sees some of these ids (border styles, list markers, pointer shapes): add new words at
// the end.
#define CSS_KEYWORDS(X)                           \
    X(Weight100, "100")                           \
    X(Weight200, "200")                           \
    X(Weight300, "300")                           \
    X(Weight400, "400")                           \
    X(Weight500, "500")                           \
    X(Weight600, "600")                           \
    X(Weight700, "700")                           \
    X(Weight800, "800")                           \
    X(Weight900, "900")                           \
    X(Absolute, "absolute")                       \
    X(Alternate, "alternate")                     \
    X(Anon, "anon")                               \
    X(Auto, "auto")                               \
    X(Armenian, "armenian")                       \
    X(Baseline, "baseline")                       \
    X(BidiOverride, "bidi-override")              \
    X(Blink, "blink")                             \
    X(Block, "block")                             \
    X(Bold, "bold")                               \
    X(Bolder, "bolder")                           \
    X(Both, "both")                               \
    X(Circle, "circle")                           \
    X(Bottom, "bottom")                           \
    X(Capitalize, "capitalize")                   \
    X(Center, "center")                           \
    X(CjkIdeographic, "cjk-ideographic")          \
    X(Collapse, "collapse")                       \
    X(Condensed, "condensed")                     \
    X(Crosshair, "crosshair")                     \
    X(Dashed, "dashed")                           \
    X(Decimal, "decimal")                         \
    X(DecimalLeadingZero, "decimal-leading-zero") \
    X(Default, "default")                         \
    X(Disc, "disc")                               \
    X(Dotted, "dotted")                           \
    X(Double, "double")                           \
    X(Down, "down")                               \
    X(EResize, "e-resize")                        \
    X(Embed, "embed")                             \
    X(Expanded, "expanded")                       \
    X(ExtraCondensed, "extra-condensed")          \
    X(Fixed, "fixed")                             \
    X(ExtraExpanded, "extra-expanded")            \
    X(False, "false")                             \
    X(Fast, "fast")                               \
    X(Georgian, "georgian")                       \
    X(Groove, "groove")                           \
    X(Hidden, "hidden")                           \
    X(Hebrew, "hebrew")                           \
    X(Help, "help")                               \
    X(Hide, "hide")                               \
    X(Inherit, "inherit")                         \
    X(Hiragana, "hiragana")                       \
    X(HiraganaIroha, "hiragana-iroha")            \
    X(Inset, "inset")                             \
    X(Infinite, "infinite")                       \
    X(Inline, "inline")                           \
    X(Inside, "inside")                           \
    X(Invert, "invert")                           \
    X(Italic, "italic")                           \
    X(Justify, "justify")                         \
    X(Katakana, "katakana")                       \
    X(KatakanaIroha, "katakana-iroha")            \
    X(Large, "large")                             \
    X(Larger, "larger")                           \
    X(Left, "left")                               \
    X(Lighter, "lighter")                         \
    X(LineThrough, "line-through")                \
    X(ListItem, "list-item")                      \
    X(LowerAlpha, "lower-alpha")                  \
    X(LowerGreek, "lower-greek")                  \
    X(LowerLatin, "lower-latin")                  \
    X(LowerRoman, "lower-roman")                  \
    X(Lowercase, "lowercase")                     \
    X(Ltr, "ltr")                                 \
    X(Medium, "medium")                           \
    X(Middle, "middle")                           \
    X(Move, "move")                               \
    X(NResize, "n-resize")                        \
    X(Narrower, "narrower")                       \
    X(NeResize, "ne-resize")                      \
    X(NoRepeat, "no-repeat")                      \
    X(None, "none")                               \
    X(Normal, "normal")                           \
    X(Nowrap, "nowrap")                           \
    X(NwResize, "nw-resize")                      \
    X(Oblique, "oblique")                         \
    X(Overline, "overline")                       \
    X(Outset, "outset")                           \
    X(Outside, "outside")                         \
    X(Pointer, "pointer")                         \
    X(Pre, "pre")                                 \
    X(Relative, "relative")                       \
    X(Repeat, "repeat")                           \
    X(RepeatX, "repeat-x")                        \
    X(RepeatY, "repeat-y")                        \
    X(Ridge, "ridge")                             \
    X(Right, "right")                             \
    X(Rtl, "rtl")                                 \
    X(SResize, "s-resize")                        \
    X(SeResize, "se-resize")                      \
    X(SemiCondensed, "semi-condensed")            \
    X(Scroll, "scroll")                           \
    X(SemiExpanded, "semi-expanded")              \
    X(Separate, "separate")                       \
    X(Show, "show")                               \
    X(Slide, "slide")                             \
    X(Slow, "slow")                               \
    X(Small, "small")                             \
    X(SmallCaps, "small-caps")                    \
    X(Smaller, "smaller")                         \
    X(Solid, "solid")                             \
    X(Square, "square")                           \
    X(Static, "static")                           \
    X(Sub, "sub")                                 \
    X(Super, "super")                             \
    X(SwResize, "sw-resize")                      \
    X(Text, "text")                               \
    X(TextBottom, "text-bottom")                  \
    X(TextTop, "text-top")                        \
    X(Thick, "thick")                             \
    X(Thin, "thin")                               \
    X(Top, "top")                                 \
    X(Transparent, "transparent")                 \
    X(True, "true")                               \
    X(UltraCondensed, "ultra-condensed")          \
    X(UltraExpanded, "ultra-expanded")            \
    X(Underline, "underline")                     \
    X(Up, "up")                                   \
    X(UpperAlpha, "upper-alpha")                  \
    X(UpperLatin, "upper-latin")                  \
    X(UpperRoman, "upper-roman")                  \
    X(Uppercase, "uppercase")                     \
    X(WResize, "w-resize")                        \
    X(Wait, "wait")                               \
    X(WapMarquee, "-wap-marquee")                 \
    X(Wider, "wider")                             \
    X(XLarge, "x-large")                          \
    X(Visible, "visible")                         \
    X(XSmall, "x-small")                          \
    X(XxLarge, "xx-large")                        \
    X(XxSmall, "xx-small")

/// A word that a CSS value can be.
enum class CssKeyword : uint8_t {
// Takes the identifier and drops the spelling. No enumerator from the list gets an explicit value,
// so each is one more than the one before: Weight100 is 0, Weight900 is 8 and Auto is 12. A word
// inserted in the middle would shift every id after it.
#define CSS_KEYWORD_ID(id, name) id,
    // The list holds 142 words, so their ids run from 0 to 141, and 142 to 155 are free before the
    // fixed value of Undefined. Fourteen more words fit; a fifteenth would get 156 and share it
    // with Undefined, which the language allows without an error. Note that a zero-initialised
    // CssKeyword is Weight100 and not Undefined, so code that means "no keyword" has to set
    // Undefined explicitly.
    CSS_KEYWORDS(CSS_KEYWORD_ID)
#undef CSS_KEYWORD_ID
    /// Not a keyword, or not declared.
    Undefined = 156,
};

/// The spelling of every keyword, indexed by its id.
inline constexpr std::string_view CssKeywordNames[] = {
#define CSS_KEYWORD_NAME(id, name) name,
    CSS_KEYWORDS(CSS_KEYWORD_NAME)
#undef CSS_KEYWORD_NAME
};

#undef CSS_KEYWORDS

// Answers for any value of the underlying byte, not just for listed words. The view points to a
// string literal, so it stays valid for the whole run and the caller has nothing to free.
constexpr std::string_view CssKeyword_GetName(CssKeyword keyword) {
    const auto index = static_cast<size_t>(keyword);
    // The bound is the length of the array and not Undefined, so the unused ids between the last
    // word and 156 are caught too: 82 gives "none", while 142 and 156 both give "UNDEFINED". That
    // text is no word of the list, so looking it up with CssKeyword_Find leads back to Undefined.
    return index < std::size(CssKeywordNames) ? CssKeywordNames[index] : "UNDEFINED";
}

/// The keyword spelled `name` in any case, or `CssKeyword::Undefined`.
CssKeyword CssKeyword_Find(std::string_view name);
