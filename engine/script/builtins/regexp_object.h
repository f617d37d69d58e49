// RegExp objects, as the compiler makes them for literals.
#pragma once

#include <string_view>

#include "script/heap/object.h"

/// The RegExp object of a literal /pattern/flags, made once when the script is compiled. Null after
/// a SyntaxError for a bad pattern or flag, or an abort.
[[nodiscard]] JsLocked TJsRegExp_NewLiteral(TJsContext& context, std::string_view pattern,
                                            std::string_view flags);
