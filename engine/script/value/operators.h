// Operators applied to primitives. The interpreter has converted objects first.
#pragma once

#include "script/compiler/symbols.h"
#include "script/value/value.h"

struct TJsContext;

/// A binary operator or the operation of a compound assignment, by its symbol. False, with the
/// context aborted, for a symbol that is no such operator or when memory runs out.
bool TJsContext_ApplyOperator(TJsContext& context, JsSym symbol, const TJsValue& a,
                              const TJsValue& b, TJsValue& result);
/// "!", "+", "-", "~" and "void". False for any other symbol.
bool TJsContext_ApplyUnary(JsSym symbol, const TJsValue& value, TJsValue& result);
