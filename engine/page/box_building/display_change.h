// Building an element's boxes again once its display, float or position has changed on a page that
// is already built.
#pragma once

struct TElementNode;
struct TLayout;

/// Whether the boxes of the element and its content can be made again: it and everything in it
/// must be built by the plain element, image, rule, line-break, text, form, control and table
/// builders. A part of a table is built again with its whole table. Frames, plug-ins and marquees
/// keep the boxes that they were built with, and so do controls that were made without their boxes:
/// image inputs that were not displayed.
bool TLayout_CanRebuildElement(const TLayout& layout, const TElementNode& element);

/// Drops the layout boxes of the element and its content and builds them again from their present
/// style, in their place among the boxes of the page. The element and text boxes, and with them the
/// focus items, names and images, stay. Content that the builder has not reached yet is left to
/// it. Asks for no layout; false when memory ran out, with the element shown as far as it got.
[[nodiscard]] bool TLayout_RebuildElement(TLayout& layout, TElementNode& element);
