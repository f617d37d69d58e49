#pragma once

#include <string>
#include <string_view>
#include <vector>

/// Splits a command line at blanks and tabs outside double quotes, which are dropped. Empty when a
/// quote is left open.
std::vector<std::string> Shell_SplitCommand(std::string_view command);
