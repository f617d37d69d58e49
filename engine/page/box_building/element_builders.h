// Boxes for elements and text, as the document builders meet them.
//
// Each builder makes the element's box under that of its parent, computes its style from the
// declarations that it specifies, and builds what its layout class needs. Under a parent that is
// not displayed it makes the element's box alone. Null or false means that memory ran out.
#pragma once

#include "layout/boxes/block_boxes.h"
#include "layout/boxes/element_boxes.h"
#include "markup/text_buffer.h"

struct TElementNode;
struct TImageUse;
struct TLayout;

/// The root element, with the root layer and block. The layout must have its text.
TElementBox* TLayout_BuildRoot(TLayout& layout, TCssDeclRef declarations);
/// The root and, in it, the body, which is the answer.
TElementBox* TLayout_BuildRootAndBody(TLayout& layout, TCssDeclRef rootDeclarations,
                                      TCssDeclRef bodyDeclarations);

/// Any element without a builder of its own. `ordinal` is what it shows as a list item. Without its
/// `node` it cannot become a marquee.
TElementBox* TBox_BuildElement(TLayout& layout, TElementBox& parent, TElementNode* node,
                               TCssDeclRef declarations, int ordinal = 1);
/// An image.
TElementBox* TBox_BuildReplaced(TLayout& layout, TElementBox& parent, TCssDeclRef declarations,
                                TImageUse& image);
/// A horizontal rule.
TElementBox* TBox_BuildBlockFlag4(TLayout& layout, TElementBox& parent, TCssDeclRef declarations);
/// The inline block that holds a BUTTON's content.
TElementBox* TBox_BuildButtonContent(TLayout& layout, TElementBox& parent,
                                     TCssDeclRef declarations);
TElementBox* TBox_BuildMarquee(TLayout& layout, TElementBox& parent, TElementNode& node,
                               TCssDeclRef declarations, const TMarqueeParams& params = {});
/// Only the element's box, without even a computed style.
TElementBox* TBox_NewElementPlain(TLayout& layout, TElementBox& parent, TCssDeclRef declarations);
/// Only the element's box and its computed style.
TElementBox* TBox_NewStyledElement(TLayout& layout, TElementBox& parent, TCssDeclRef declarations);
TElementBox* TBox_BuildLineBreak(TLayout& layout, TElementBox& parent, CssKeyword clear);
/// The side that a BR clears: its declared clear, else its CLEAR attribute.
CssKeyword TBox_LineBreakClear(const TElementNode& element, TCssDeclRef declarations);

/// With `keepsSpaces` the text's white space stands as written, and a line feed ends a line.
TTextStyleBox* TBox_BuildText(TLayout& layout, TElementBox& parent, TTextSpan span,
                              bool keepsSpaces);
/// Gives a text node other text. It shows after the next relayout.
void TBox_ReplaceText(TTextStyleBox& box, TTextSpan span);

// The same for an element or text box that has been kept while its layout boxes went, under a
// parent that can hold content. Each builds what its counterpart above would have built.

[[nodiscard]] bool TBox_RebuildElement(TLayout& layout, TElementBox& element, TElementNode* node,
                                       int ordinal = 1);
[[nodiscard]] bool TBox_RebuildReplaced(TLayout& layout, TElementBox& element, TImageUse& image);
[[nodiscard]] bool TBox_RebuildBlockFlag4(TLayout& layout, TElementBox& element);
[[nodiscard]] bool TBox_RebuildButtonContent(TLayout& layout, TElementBox& element);
[[nodiscard]] bool TBox_RebuildLineBreak(TLayout& layout, TElementBox& element, CssKeyword clear);
[[nodiscard]] bool TBox_RebuildText(TLayout& layout, TTextStyleBox& box, TTextSpan span,
                                    bool keepsSpaces);

/// To be called once at the end of every element.
[[nodiscard]] bool TBox_CloseElement(TLayout& layout, TElementBox& element);
