// The operators applied at once, without a call, where the operands need no conversion and the
// rule is plain arithmetic or a comparison of texts.
#pragma once

#include <cstring>
#include <optional>

#include "script/value/operators.h"
#include "script/vm/context.h"

/// The operators whose result on two ints is plain arithmetic, which need not go the long way.
[[gnu::always_inline]] inline std::optional<TJsValue> JsInterp_ApplyToInts(JsOperator op, int64_t a,
                                                                           int64_t b) {
    switch (op) {
    case JsOperator::Add: return TJsValue::Integer(a + b);
    case JsOperator::Subtract: return TJsValue::Integer(a - b);
    case JsOperator::Less: return TJsValue::Boolean(a < b);
    case JsOperator::Greater: return TJsValue::Boolean(a > b);
    case JsOperator::LessOrEqual: return TJsValue::Boolean(a <= b);
    case JsOperator::GreaterOrEqual: return TJsValue::Boolean(a >= b);
    case JsOperator::Equal:
    case JsOperator::StrictEqual: return TJsValue::Boolean(a == b);
    case JsOperator::NotEqual:
    case JsOperator::StrictNotEqual: return TJsValue::Boolean(a != b);
    case JsOperator::BitAnd: return TJsValue::Int(static_cast<int32_t>(a & b));
    case JsOperator::BitOr: return TJsValue::Int(static_cast<int32_t>(a | b));
    case JsOperator::BitXor: return TJsValue::Int(static_cast<int32_t>(a ^ b));
    default: return std::nullopt;
    }
}

/// The same for any two numbers, where IEEE arithmetic is the whole rule.
[[gnu::always_inline]] inline std::optional<TJsValue> JsInterp_ApplyToNumbers(JsOperator op,
                                                                              double a, double b) {
    switch (op) {
    case JsOperator::Add: return TJsValue::Number(a + b);
    case JsOperator::Subtract: return TJsValue::Number(a - b);
    case JsOperator::Multiply: return TJsValue::Number(a * b);
    case JsOperator::Divide: return TJsValue::Number(a / b);
    case JsOperator::Less: return TJsValue::Boolean(a < b);
    case JsOperator::Greater: return TJsValue::Boolean(a > b);
    case JsOperator::LessOrEqual: return TJsValue::Boolean(a <= b);
    case JsOperator::GreaterOrEqual: return TJsValue::Boolean(a >= b);
    case JsOperator::Equal:
    case JsOperator::StrictEqual: return TJsValue::Boolean(a == b);
    case JsOperator::NotEqual:
    case JsOperator::StrictNotEqual: return TJsValue::Boolean(a != b);
    default: return std::nullopt;
    }
}

/// Whether two strings have one text. Most that scripts compare differ in their length or their
/// first byte, or are single characters.
inline bool JsInterp_HaveOneText(const TJsString& a, const TJsString& b) {
    if (&a == &b)
        return true;
    if (a.length != b.length)
        return false;
    return a.length == 0 || (a.chars[0] == b.chars[0] &&
                             (a.length == 1 || std::memcmp(a.chars, b.chars, a.length) == 0));
}

/// The same for the equalities of two strings, which compare their texts.
[[gnu::always_inline]] inline std::optional<TJsValue> JsInterp_ApplyToStrings(JsOperator op,
                                                                              const TJsString& a,
                                                                              const TJsString& b) {
    switch (op) {
    case JsOperator::Equal:
    case JsOperator::StrictEqual: return TJsValue::Boolean(JsInterp_HaveOneText(a, b));
    case JsOperator::NotEqual:
    case JsOperator::StrictNotEqual: return TJsValue::Boolean(!JsInterp_HaveOneText(a, b));
    default: return std::nullopt;
    }
}

/// The operator applied at once when both operands are numbers and the rule is plain arithmetic,
/// or when it compares two strings or is a strict equality, which converts nothing.
[[gnu::always_inline]] inline std::optional<TJsValue> JsInterp_ApplyQuickly(JsOperator op,
                                                                            const TJsValue& a,
                                                                            const TJsValue& b) {
    if (a.isInt() && b.isInt())
        return JsInterp_ApplyToInts(op, a.integer(), b.integer());
    if (a.isNumber() && b.isNumber())
        return JsInterp_ApplyToNumbers(op, a.number(), b.number());
    if (a.isString() && b.isString())
        return JsInterp_ApplyToStrings(op, a.string(), b.string());
    if (op == JsOperator::StrictEqual || op == JsOperator::StrictNotEqual)
        return TJsValue::Boolean(TJsValue_StrictEquals(a, b) == (op == JsOperator::StrictEqual));
    return std::nullopt;
}
