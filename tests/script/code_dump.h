// Text dumps of what the compiler makes, for tests to compare with.
#pragma once

#include <string>

#include "script/compiler/code.h"
#include "script/compiler/lexer.h"

/// The tokens parted by spaces: names as they are, constants as their text (strings quoted),
/// line breaks as "LT" and the line after them, others by their symbol's name.
std::string DumpTokens(const TJsTokenArray& tokens);

/// The instructions parted by spaces, each with its operands: "<id>x", "JF->4", "[call]2ref".
std::string DumpCode(const TJsCode& code);
