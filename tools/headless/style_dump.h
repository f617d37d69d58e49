// The computed style of a frame's elements as text.
#pragma once

#include <string>

struct TElementNode;
struct TFrame;

/// Like `color: #FF0000; margin-top: 1.5em`: the element's computed list in the order of the
/// properties' ids. Empty for an element that is not displayed.
std::string DumpStyle(const TElementNode& element);

/// A line like `P#intro.note {color: #FF0000}` for every element that has a computed list, indented
/// by its depth.
std::string DumpStyle(TFrame& frame);
