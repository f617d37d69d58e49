/*
 * Computes the results of script operators from operands that are already values.
 * `TJsContext_ApplyOperator` sends each binary operator to a helper by kind, and
 * `TJsContext_ApplyUnary` does the same for the unary ones. Two ints take a direct path where the
 * result is exact, while other operands go through the conversions to a double, a 32-bit integer
 * or display text. The helpers keep no state between calls; the context supplies the charset for
 * string order and takes the abort when an operator gives no result.
 */
#include "script/value/operators.h"

#include "base/charset/charset_text.h"
#include "script/value/conversions.h"
#include "script/value/string_builder.h"
#include "script/vm/context.h"

namespace {

bool BothInts(const TJsValue& a, const TJsValue& b) {
    return a.isInt() && b.isInt();
}

// Doubles give the standard's answers for signed zeros, NaN and the infinities; `Number` turns an
// exact integer back into an int.
TJsValue Arithmetic(JsOperator op, const TJsValue& a, const TJsValue& b) {
    if (BothInts(a, b)) {
        // Widened first, so no int pair can overflow: 2147483647 + 1 is 2147483648 here, and the
        // largest product is 2^62.
        const int64_t x = a.integer();
        const int64_t y = b.integer();
        switch (op) {
        case JsOperator::Add: return TJsValue::Integer(x + y);
        case JsOperator::Subtract: return TJsValue::Integer(x - y);
        case JsOperator::Multiply:
            // 0 * -5 is negative zero, which only the double path gives.
            if (x * y != 0)
                return TJsValue::Integer(x * y);
            break;
        // Division leaves the int path, since 7 / 2 must give 3.5 and 1 / 0 an infinity.
        default: break;
        }
    }
    const double x = TJsValue_ToNumber(a);
    const double y = TJsValue_ToNumber(b);
    switch (op) {
    case JsOperator::Add: return TJsValue::Number(x + y);
    case JsOperator::Subtract: return TJsValue::Number(x - y);
    case JsOperator::Multiply: return TJsValue::Number(x * y);
    case JsOperator::Divide: return TJsValue::Number(x / y);
    default: return TJsValue::Number(kJsNaN);
    }
}

TJsValue Bitwise(JsOperator op, const TJsValue& a, const TJsValue& b) {
    const uint32_t x = TJsValue_ToUint32(a);
    // The low five bits count, so a shift by 33 shifts by 1. This also keeps the C++ shifts below
    // the operand's width, past which they are undefined.
    const uint32_t count = TJsValue_ToUint32(b) & 31;
    switch (op) {
    case JsOperator::ShiftLeft: return TJsValue::Int(static_cast<int32_t>(x << count));
    case JsOperator::ShiftRight: return TJsValue::Int(static_cast<int32_t>(x) >> count);
    // The result can exceed the int range: -1 shifted by 0 is 4294967295. Hence `Integer` and not
    // `Int`, which the signed shifts can use.
    case JsOperator::ShiftRightUnsigned: return TJsValue::Integer(x >> count);
    case JsOperator::BitAnd: return TJsValue::Int(static_cast<int32_t>(x & TJsValue_ToUint32(b)));
    case JsOperator::BitOr: return TJsValue::Int(static_cast<int32_t>(x | TJsValue_ToUint32(b)));
    default: return TJsValue::Int(static_cast<int32_t>(x ^ TJsValue_ToUint32(b)));
    }
}

// Groups the tags for loose equality. Int and Double share `Number`, so 1 and 1.0 count as one
// type.
enum class TypeClass : uint8_t { Undefined, Null, Boolean, Number, String, Object, Other };

TypeClass ClassOf(const TJsValue& value) {
    switch (value.tag()) {
    case JsTag::Undefined: return TypeClass::Undefined;
    case JsTag::Null: return TypeClass::Null;
    case JsTag::Boolean: return TypeClass::Boolean;
    case JsTag::Int:
    case JsTag::Double: return TypeClass::Number;
    case JsTag::String: return TypeClass::String;
    case JsTag::Object: return TypeClass::Object;
    default: return TypeClass::Other;
    }
}

// All four relations come from "less than" by swapping the operands or negating the answer: a <= b
// is !(b < a). An unordered pair, one with NaN, must make each of them false, so the negated forms
// take true as the fallback.
bool Relation(JsOperator op, const TJsValue& a, const TJsValue& b, Charset charset) {
    switch (op) {
    case JsOperator::Less: return TJsValue_LessThan(a, b, charset).value_or(false);
    case JsOperator::Greater: return TJsValue_LessThan(b, a, charset).value_or(false);
    case JsOperator::LessOrEqual: return !TJsValue_LessThan(b, a, charset).value_or(true);
    default: return !TJsValue_LessThan(a, b, charset).value_or(true);
    }
}

}  // namespace

std::optional<TJsValue> TJsValue_Add(const TJsValue& a, const TJsValue& b) {
    // Text joining needs a string on at least one side. Without one the operands add as numbers,
    // even two objects, which count as NaN.
    if (!a.isString() && !b.isString())
        return Arithmetic(JsOperator::Add, a, b);
    // `right` may point into this buffer or into `b`, so both must stay in place until the bytes
    // are joined.
    JsTextBuffer buffer;
    const std::string_view right = TJsValue_FormatText(buffer, b);
    if (a.isString()) {
        JsStringRef joined = TJsString_Concat(a.string(), right);
        return joined ? std::optional{TJsValue::String(std::move(joined))} : std::nullopt;
    }
    // Here `b` is the string and `a` is not, as in 1 + "px", so the text of `a` has to be built
    // first.
    TJsStringBuilder builder;
    TJsStringBuilder_AppendValue(builder, a);
    TJsStringBuilder_AppendBytes(builder, right);
    JsStringRef joined = TJsStringBuilder_End(builder);
    return joined ? std::optional{TJsValue::String(std::move(joined))} : std::nullopt;
}

TJsValue TJsValue_Negate(const TJsValue& value) {
    // Zero and INT32_MIN go through the double: -0 is no int, and 2147483648 does not fit in one.
    if (value.isInt() && value.integer() != 0 && value.integer() != INT32_MIN)
        return TJsValue::Int(-value.integer());
    return TJsValue::Number(-TJsValue_ToNumber(value));
}

TJsValue TJsValue_Remainder(const TJsValue& a, const TJsValue& b) {
    if (BothInts(a, b) && b.integer() != 0) {
        // In 64 bits, so that INT32_MIN % -1 does not trap; a zero remainder keeps the dividend's
        // sign, so -4 % 2 is negative zero.
        const int64_t remainder = int64_t{a.integer()} % b.integer();
        if (remainder != 0 || a.integer() >= 0)
            return TJsValue::Integer(remainder);
    }
    const double x = TJsValue_ToNumber(a);
    const double y = TJsValue_ToNumber(b);
    // Whole numbers up to 2^53 are exact in 64 bits, where the remainder is the one that fmod
    // would give, at a fraction of the cost; a zero keeps the dividend's sign.
    constexpr double kExactWholeNumbers = 9007199254740992.0;
    // NaN and the infinities fail these tests and reach `fmod`, as do fractions such as 5.5 % 2
    // and a zero divisor, which gives NaN.
    if (std::fabs(x) <= kExactWholeNumbers && std::fabs(y) <= kExactWholeNumbers && y != 0 &&
        x == std::trunc(x) && y == std::trunc(y)) {
        const int64_t remainder = static_cast<int64_t>(x) % static_cast<int64_t>(y);
        return remainder == 0 && std::signbit(x) ? TJsValue::Number(-0.0)
                                                 : TJsValue::Integer(remainder);
    }
    return TJsValue::Number(std::fmod(x, y));
}

// Tags differ only between an int and a double of the same type; the same tag is the same type.
bool TJsValue_StrictEquals(const TJsValue& a, const TJsValue& b) {
    // With an int against a double the numbers decide, so 1 equals 1.0; other tag pairs are
    // unequal.
    if (a.tag() != b.tag())
        return a.isNumber() && b.isNumber() && a.number() == b.number();
    switch (a.tag()) {
    case JsTag::Undefined:
    case JsTag::Null: return true;
    case JsTag::Boolean: return a.boolean() == b.boolean();
    case JsTag::Int: return a.integer() == b.integer();
    // The double comparison makes NaN unequal to itself and 0 equal to -0.
    case JsTag::Double: return a.number() == b.number();
    case JsTag::String: return TJsString_Equals(a.string(), b.string());
    // Objects are equal by identity, not by content.
    case JsTag::Object: return &a.object() == &b.object();
    default: return false;
    }
}

bool TJsValue_LooseEquals(const TJsValue& a, const TJsValue& b) {
    const TypeClass left = ClassOf(a);
    const TypeClass right = ClassOf(b);
    if (left == right)
        return TJsValue_StrictEquals(a, b);
    if ((left == TypeClass::Undefined && right == TypeClass::Null) ||
        (left == TypeClass::Null && right == TypeClass::Undefined))
        return true;
    // A boolean turns into 1 or 0 and the comparison starts again: true == "1" becomes 1 == "1",
    // then 1 == 1 as numbers. Two booleans were settled above, so one restart is enough.
    if (left == TypeClass::Boolean)
        return TJsValue_LooseEquals(TJsValue::Int(a.boolean()), b);
    if (right == TypeClass::Boolean)
        return TJsValue_LooseEquals(a, TJsValue::Int(b.boolean()));
    if ((left == TypeClass::String && right == TypeClass::Number) ||
        (left == TypeClass::Number && right == TypeClass::String))
        return TJsValue_ToNumber(a) == TJsValue_ToNumber(b);
    // Pairs such as null and 0, or an object and a string, are unequal without conversion.
    return false;
}

std::optional<bool> TJsValue_LessThan(const TJsValue& a, const TJsValue& b, Charset charset) {
    // Two strings are ordered by collation, even when both hold digits. With a number on either
    // side the comparison is numeric.
    if (a.isString() && b.isString())
        return TJsString_Collate(a.string(), b.string(), charset) < 0;
    if (BothInts(a, b))
        return a.integer() < b.integer();
    const double x = TJsValue_ToNumber(a);
    const double y = TJsValue_ToNumber(b);
    // Nothing, and not false, because `Relation` negates the answer for <= and >=, and false would
    // then turn into true.
    if (std::isnan(x) || std::isnan(y))
        return std::nullopt;
    return x < y;
}

bool TJsContext_ApplyOperator(TJsContext& context, JsOperator op, const TJsValue& a,
                              const TJsValue& b, TJsValue& result) {
    switch (op) {
    case JsOperator::Add: {
        std::optional<TJsValue> sum = TJsValue_Add(a, b);
        // No sum means that the joined string could not be made. `result` keeps its old value in
        // that case.
        if (!sum)
            return TJsContext_Abort(context);
        result = std::move(*sum);
        return true;
    }
    case JsOperator::Subtract:
    case JsOperator::Multiply:
    case JsOperator::Divide: result = Arithmetic(op, a, b); return true;
    case JsOperator::Remainder: result = TJsValue_Remainder(a, b); return true;
    case JsOperator::ShiftLeft:
    case JsOperator::ShiftRight:
    case JsOperator::ShiftRightUnsigned:
    case JsOperator::BitAnd:
    case JsOperator::BitOr:
    case JsOperator::BitXor: result = Bitwise(op, a, b); return true;
    case JsOperator::Equal: result = TJsValue::Boolean(TJsValue_LooseEquals(a, b)); return true;
    case JsOperator::NotEqual: result = TJsValue::Boolean(!TJsValue_LooseEquals(a, b)); return true;
    case JsOperator::StrictEqual:
        result = TJsValue::Boolean(TJsValue_StrictEquals(a, b));
        return true;
    case JsOperator::StrictNotEqual:
        result = TJsValue::Boolean(!TJsValue_StrictEquals(a, b));
        return true;
    case JsOperator::Less:
    case JsOperator::Greater:
    case JsOperator::LessOrEqual:
    case JsOperator::GreaterOrEqual:
        result = TJsValue::Boolean(Relation(op, a, b, context.charset));
        return true;
    // Both operands were evaluated before the call, so all that remains is to pass on the right
    // one.
    case JsOperator::Comma: result = b; return true;
    }
    // Reached by an operator value that no case names.
    return TJsContext_Abort(context);
}

TJsValue TJsContext_ApplyUnary(JsUnary op, const TJsValue& value) {
    switch (op) {
    case JsUnary::Not: return TJsValue::Boolean(!TJsValue_ToBoolean(value));
    // An int is its own number and is returned as it stands.
    case JsUnary::Plus: return value.isInt() ? value : TJsValue::Number(TJsValue_ToNumber(value));
    case JsUnary::Minus: return TJsValue_Negate(value);
    // The operand is reduced to 32 bits first, so ~5 is -6.
    case JsUnary::BitNot: return TJsValue::Int(~TJsValue_ToInt32(value));
    // The operand's value is dropped, and the default-constructed value below is the result.
    case JsUnary::Void: break;
    }
    return {};
}
