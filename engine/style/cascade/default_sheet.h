#pragma once

#include <string_view>

/// How every HTML element looks until a style sheet says otherwise. Always in force.
extern const std::string_view kBuiltInStyleSheet;
