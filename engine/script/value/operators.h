// The operators of the language on primitive operands. Objects are converted before they come here:
// the interpreter has their valueOf or toString run first.
#pragma once

#include <cstdint>
#include <optional>

#include "base/charset/charset.h"
#include "script/value/value.h"

struct TJsContext;

/// The binary operators, and the binary part of each compound assignment.
enum class JsOperator : uint8_t {
    Add,
    Subtract,
    Multiply,
    Divide,
    Remainder,
    ShiftLeft,
    ShiftRight,
    ShiftRightUnsigned,
    BitAnd,
    BitOr,
    BitXor,
    Equal,
    NotEqual,
    StrictEqual,
    StrictNotEqual,
    Less,
    Greater,
    LessOrEqual,
    GreaterOrEqual,
    Comma,
};

enum class JsUnary : uint8_t { Not, Plus, Minus, BitNot, Void };

/// False after aborting the context, when a concatenation ran out of memory.
bool TJsContext_ApplyOperator(TJsContext& context, JsOperator op, const TJsValue& a,
                              const TJsValue& b, TJsValue& result);
TJsValue TJsContext_ApplyUnary(JsUnary op, const TJsValue& value);

/// Concatenates when either is a string; null when memory runs out.
std::optional<TJsValue> TJsValue_Add(const TJsValue& a, const TJsValue& b);
TJsValue TJsValue_Negate(const TJsValue& value);
TJsValue TJsValue_Remainder(const TJsValue& a, const TJsValue& b);

bool TJsValue_StrictEquals(const TJsValue& a, const TJsValue& b);
/// An object equals only itself; null and undefined equal no object. Any other object against a
/// primitive is to be converted first.
bool TJsValue_LooseEquals(const TJsValue& a, const TJsValue& b);
/// Two strings compare in the charset's order of characters; else as numbers. Nothing when either
/// number is NaN, which makes every relation false.
std::optional<bool> TJsValue_LessThan(const TJsValue& a, const TJsValue& b, Charset charset);
