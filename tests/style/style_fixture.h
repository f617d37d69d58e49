// Pages for style tests: a few lines of markup, read back as `pagedump --style` prints the computed
// lists of their elements.
#pragma once

#include <string>
#include <string_view>

#include "tests/support/test_page.h"

/// A page whose STYLE element holds `sheet` and whose body is `body`.
std::string StyledPage(std::string_view sheet, std::string_view body);

/// The computed list of the element with that ID, like `color: #FF0000; width: 50%`.
std::string ComputedStyle(TestPage& page, std::string_view id = "t");

/// The computed list of any element.
std::string DumpStyleOf(const TElementNode& element);

/// The value of one property in it, or "" when the list has none.
std::string ComputedValue(TestPage& page, std::string_view property, std::string_view id = "t");

/// The computed list of the element with the ID "t" of a page made of `sheet` and `body`.
std::string ComputedStyle(std::string_view sheet, std::string_view body);
