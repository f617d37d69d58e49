// The errors that the engine throws. Each answers false, for a failing caller to pass on.
#pragma once

#include <string_view>

#include "script/builtins/error.h"
#include "script/value/value.h"

/// Without a message.
bool TJsContext_ThrowError(TJsContext& context, TJsErrorType type);
/// `argument` takes the place of the "%s" in `format`, if there is one.
bool TJsContext_RaiseError(TJsContext& context, TJsErrorType type, std::string_view format,
                           std::string_view argument = {});
/// An empty message gives an error without one.
bool TJsContext_RaiseSyntaxError(TJsContext& context, std::string_view message, int32_t line);

bool TJsContext_ErrNotFunction(TJsContext& context, std::string_view name);
bool TJsContext_ErrNotConstructor(TJsContext& context, std::string_view name);
bool TJsContext_ErrNoProperties(TJsContext& context, const TJsValue& value);
bool TJsContext_ErrInOperand(TJsContext& context);
bool TJsContext_ErrInstanceofOperand(TJsContext& context);
bool TJsContext_ErrIncompatible(TJsContext& context, const TJsValue& self);
bool TJsContext_ErrPropertyNotObject(TJsContext& context, std::string_view name);
bool TJsContext_ErrApplyArgs(TJsContext& context);
bool TJsContext_ErrArrayLength(TJsContext& context);
bool TJsContext_ErrPrecision(TJsContext& context, int32_t precision);
bool TJsContext_ErrRadix(TJsContext& context, int32_t radix);
bool TJsContext_ErrNotDefined(TJsContext& context, std::string_view name);
bool TJsContext_ErrUriSequence(TJsContext& context);
