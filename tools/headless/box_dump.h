// A frame's layout as text, in UTF-8. Child frames are included.
#pragma once

#include <ostream>
#include <string>

struct TFrame;

/// A line for each box, indented by its depth, with its rectangle in document coordinates:
///
///     block 2,2 236x10
///       line 2,2 25x10
///         text 2,2 25x10 "Hello"
std::string DumpBoxes(const TFrame& frame);

/// The text alone, a line for each line, with the markers of lists.
std::string DumpText(const TFrame& frame);
/// The same, written as it is found, so that a long page's text is never held whole.
void WriteText(const TFrame& frame, std::ostream& out);
