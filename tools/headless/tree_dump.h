// A document's tree as text, in UTF-8.
#pragma once

#include <string>

struct TFrame;

/// A line for each node, indented by its depth. The documents of child frames follow their
/// parent's.
///
///     P class="intro"
///       "Hello"
std::string DumpTree(const TFrame& frame);
