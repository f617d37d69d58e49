#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "script/value/conversions.h"
#include "script/value/operators.h"
#include "script/value/string_builder.h"
#include "script/vm/context.h"

namespace {

TJsValue Str(std::string_view text) {
    return TJsValue::String(TJsString_New(text));
}

std::string Text(const TJsValue& value) {
    JsTextBuffer buffer;
    return std::string{TJsValue_FormatText(buffer, value)};
}

bool IsNegativeZero(const TJsValue& value) {
    return value.tag() == JsTag::Double && value.number() == 0 && std::signbit(value.number());
}

TEST(ScriptString, KeepsNulBytesAndItsLength) {
    const TJsValue value = Str(std::string_view{"a\0b", 3});
    EXPECT_EQ(value.string().length, 3u);
    EXPECT_EQ(Text(value), std::string("a\0b", 3));
}

TEST(ScriptString, AppendsInPlaceWithoutChangingEarlierStrings) {
    JsStringRef base = TJsString_New("ab");
    JsStringRef first = TJsString_Concat(*base, "c");
    JsStringRef second = TJsString_Concat(*first, "d");
    // Both branches from `first` must see their own text, though the first shares its block.
    JsStringRef branch = TJsString_Concat(*first, "X");
    EXPECT_EQ(base->text(), "ab");
    EXPECT_EQ(first->text(), "abc");
    EXPECT_EQ(second->text(), "abcd");
    EXPECT_EQ(branch->text(), "abcX");
    EXPECT_EQ(second->chars, first->chars);

    JsStringRef grown = TJsString_New("");
    for (int i = 0; i < 10000; ++i)
        grown = TJsString_Concat(*grown, "x");
    EXPECT_EQ(grown->length, 10000u);
}

TEST(ScriptStringBuilder, GathersTextsOfAnyLengthAndCanBeUsedAgain) {
    // Around the room that the builder has itself, and well beyond it.
    const size_t lengths[] = {0,
                              1,
                              TJsStringBuilder::kInlineRoom - 1,
                              TJsStringBuilder::kInlineRoom,
                              TJsStringBuilder::kInlineRoom + 1,
                              1000,
                              100000};
    TJsStringBuilder builder;
    for (size_t length : lengths) {
        std::string expected;
        while (expected.size() < length) {
            const std::string piece = std::to_string(expected.size()) + ",";
            const std::string_view bytes =
                std::string_view{piece}.substr(0, length - expected.size());
            if (bytes.size() == 1)
                TJsStringBuilder_AppendChar(builder, bytes[0]);
            else
                TJsStringBuilder_AppendBytes(builder, bytes);
            expected += bytes;
        }
        ASSERT_EQ(TJsStringBuilder_Text(builder), expected);
        JsStringRef built = TJsStringBuilder_End(builder);
        ASSERT_TRUE(built) << length;
        EXPECT_EQ(built->text(), expected);
        EXPECT_EQ(TJsStringBuilder_Text(builder), "");
    }
}

TEST(ScriptStringBuilder, AnswersNullWhenMemoryRanOutOnTheWay) {
    TJsStringBuilder builder;
    TJsStringBuilder_AppendBytes(builder, std::string(TJsStringBuilder::kInlineRoom, 'a'));
    TMem_FailAllocation(1);
    TJsStringBuilder_AppendChar(builder, 'b');
    TJsStringBuilder_AppendBytes(builder, "later appends are dropped");
    EXPECT_FALSE(TJsStringBuilder_End(builder));
    // The failure is not carried over to the next string.
    TJsStringBuilder_AppendBytes(builder, "next");
    JsStringRef next = TJsStringBuilder_End(builder);
    ASSERT_TRUE(next);
    EXPECT_EQ(next->text(), "next");
}

TEST(ScriptValue, ConvertsStringsToNumbers) {
    const struct {
        std::string_view text;
        double number;
    } cases[] = {
        {" 12 ", 12},
        {"", 0},
        {"\t", 0},
        {"0x10", 16},
        {"-0x10", kJsNaN},
        {"12abc", kJsNaN},
        {"1e3", 1000},
        {"Infinity", kJsInfinity},
        {".", kJsNaN},
        {"\xA0"
         "7\xA0",
         7},
        {"\f\v\r\n5", 5},
        {"\x01"
         "5",
         kJsNaN},
    };
    for (auto [text, number] : cases) {
        const double converted = TJsValue_ToNumber(Str(text));
        if (std::isnan(number))
            EXPECT_TRUE(std::isnan(converted)) << text;
        else
            EXPECT_EQ(converted, number) << text;
    }
    EXPECT_TRUE(std::isnan(TJsValue_ToNumber({})));
    EXPECT_EQ(TJsValue_ToNumber(TJsValue::Null()), 0);
}

TEST(ScriptValue, WrapsToThirtyTwoBits) {
    const struct {
        double number;
        int32_t int32;
    } cases[] = {
        {4294967296.5, 0}, {2147483648.0, INT32_MIN}, {-1.9, -1},
        {kJsNaN, 0},       {-kJsInfinity, 0},         {-4294967297.0, -1},
    };
    for (auto [number, int32] : cases)
        EXPECT_EQ(TJsNumber_ToInt32(number), int32) << number;
    EXPECT_EQ(TJsValue_ToInt32Saturated(1e300), INT32_MAX);
    EXPECT_EQ(TJsValue_ToInt32Saturated(-kJsInfinity), INT32_MIN);
    EXPECT_EQ(TJsValue_ToArrayIndex(TJsValue::Number(4294967295.0)), 4294967295u);
    EXPECT_EQ(TJsValue_ToArrayIndex(TJsValue::Number(1.5)), std::nullopt);
    EXPECT_EQ(TJsValue_ToArrayIndex(TJsValue::Int(-1)), std::nullopt);
    EXPECT_EQ(TJsNumber_RelativeIndex(-2, 5), 3u);
    EXPECT_EQ(TJsNumber_RelativeIndex(-9, 5), 0u);
    EXPECT_EQ(TJsValue_ClampIndex(kJsInfinity, 7), 7u);
}

class Operators : public ::testing::Test {
protected:
    TJsValue Apply(JsOperator op, const TJsValue& a, const TJsValue& b) {
        TJsValue result;
        EXPECT_TRUE(TJsContext_ApplyOperator(context, op, a, b, result));
        return result;
    }

    // The operators read only the charset of a context.
    TJsRuntime runtime;
    TJsEnvironment environment{runtime, Charset::Latin1};
    TJsContext context{runtime, environment, Charset::Latin1};
};

TEST_F(Operators, FollowTheArithmeticOfTheStandard) {
    using Op = JsOperator;
    const TJsValue zero = TJsValue::Int(0);
    const TJsValue negativeZero = TJsValue::Number(-0.0);
    const struct {
        JsOperator op;
        TJsValue a, b;
        std::string_view text;
    } cases[] = {
        {Op::Divide, TJsValue::Int(1), zero, "Infinity"},
        {Op::Divide, TJsValue::Int(-1), zero, "-Infinity"},
        {Op::Divide, zero, zero, "NaN"},
        {Op::Divide, TJsValue::Int(1), negativeZero, "-Infinity"},
        {Op::Add, TJsValue::Int(INT32_MAX), TJsValue::Int(1), "2147483648"},
        {Op::Divide, TJsValue::Int(6), TJsValue::Int(3), "2"},
        {Op::Divide, TJsValue::Int(7), TJsValue::Int(2), "3.5"},
        {Op::Divide, TJsValue::Int(INT32_MIN), TJsValue::Int(-1), "2147483648"},
        {Op::Multiply, TJsValue::Int(INT32_MIN), TJsValue::Int(-1), "2147483648"},
        {Op::Subtract, TJsValue::Int(INT32_MIN), TJsValue::Int(1), "-2147483649"},
        {Op::Remainder, TJsValue::Int(-7), TJsValue::Int(3), "-1"},
        {Op::Remainder, TJsValue::Int(7), TJsValue::Int(-3), "1"},
        {Op::Remainder, TJsValue::Number(5.5), TJsValue::Int(2), "1.5"},
        {Op::Remainder, TJsValue::Int(INT32_MIN), TJsValue::Int(-1), "0"},
        {Op::Remainder, TJsValue::Int(1), zero, "NaN"},
        {Op::Remainder, TJsValue::Int(3), TJsValue::Number(kJsInfinity), "3"},
        // Whole numbers beyond an int: 2^32 + 5 = 7 * 613566757 + 2; 2^53 and 2^53 + 2 end in 2
        // and 4.
        {Op::Remainder, TJsValue::Number(4294967301.0), TJsValue::Int(7), "2"},
        {Op::Remainder, TJsValue::Number(-4294967301.0), TJsValue::Int(7), "-2"},
        {Op::Remainder, TJsValue::Number(9007199254740992.0), TJsValue::Int(10), "2"},
        {Op::Remainder, TJsValue::Number(9007199254740994.0), TJsValue::Int(10), "4"},
        {Op::Remainder, TJsValue::Number(1e300), TJsValue::Number(1e300), "0"},
        {Op::ShiftLeft, TJsValue::Int(1), TJsValue::Int(33), "2"},
        {Op::ShiftRight, TJsValue::Int(-8), TJsValue::Int(1), "-4"},
        {Op::ShiftRightUnsigned, TJsValue::Int(-1), zero, "4294967295"},
        {Op::BitOr, TJsValue::Number(4294967296.0 + 5), TJsValue::Int(2), "7"},
        {Op::Add, Str("1"), TJsValue::Int(2), "12"},
        {Op::Add, TJsValue::Null(), Str("x"), "nullx"},
        {Op::Add, TJsValue::Boolean(true), TJsValue::Int(1), "2"},
        {Op::Comma, TJsValue::Int(1), Str("b"), "b"},
    };
    for (const auto& [op, a, b, text] : cases)
        EXPECT_EQ(Text(Apply(op, a, b)), text) << text;
}

TEST_F(Operators, GiveNegativeZeroWhereTheStandardDoes) {
    const TJsValue zero = TJsValue::Int(0);
    const TJsValue negativeZero = TJsValue::Number(-0.0);
    EXPECT_TRUE(IsNegativeZero(Apply(JsOperator::Multiply, zero, TJsValue::Int(-5))));
    EXPECT_TRUE(IsNegativeZero(Apply(JsOperator::Add, negativeZero, negativeZero)));
    EXPECT_TRUE(IsNegativeZero(Apply(JsOperator::Subtract, negativeZero, zero)));
    EXPECT_TRUE(IsNegativeZero(Apply(JsOperator::Remainder, TJsValue::Int(-4), TJsValue::Int(2))));
    EXPECT_TRUE(IsNegativeZero(
        Apply(JsOperator::Remainder, TJsValue::Number(-4294967296.0), TJsValue::Int(2))));
    EXPECT_TRUE(IsNegativeZero(
        Apply(JsOperator::Divide, TJsValue::Int(-1), TJsValue::Number(kJsInfinity))));
    EXPECT_TRUE(IsNegativeZero(TJsContext_ApplyUnary(JsUnary::Minus, zero)));
    EXPECT_EQ(Apply(JsOperator::Divide, TJsValue::Int(1), TJsValue::Number(kJsInfinity)).tag(),
              JsTag::Int);
    EXPECT_EQ(Text(negativeZero), "0");
}

TEST_F(Operators, CompareAsTheStandardDoes) {
    using Op = JsOperator;
    const TJsValue nan = TJsValue::Number(kJsNaN);
    const struct {
        JsOperator op;
        TJsValue a, b;
        bool truth;
    } cases[] = {
        {Op::Equal, Str("3"), TJsValue::Int(3), true},
        {Op::Equal, TJsValue::Null(), TJsValue{}, true},
        {Op::Equal, TJsValue::Null(), TJsValue::Int(0), false},
        {Op::Equal, Str(""), TJsValue::Null(), false},
        {Op::Equal, TJsValue::Boolean(true), TJsValue::Int(1), true},
        {Op::Equal, TJsValue::Boolean(true), Str("1"), true},
        {Op::Equal, nan, nan, false},
        {Op::NotEqual, nan, nan, true},
        {Op::StrictEqual, TJsValue::Int(0), TJsValue::Number(-0.0), true},
        {Op::StrictEqual, Str("1"), TJsValue::Int(1), false},
        {Op::StrictEqual, Str("ab"), Str("ab"), true},
        {Op::Less, Str("10"), Str("9"), true},
        {Op::Less, Str("10"), TJsValue::Int(9), false},
        {Op::Less, nan, TJsValue::Int(1), false},
        {Op::LessOrEqual, nan, TJsValue::Int(1), false},
        {Op::GreaterOrEqual, TJsValue{}, TJsValue::Int(1), false},
        {Op::GreaterOrEqual, TJsValue::Int(2), TJsValue::Int(2), true},
        {Op::Greater, TJsValue::Number(kJsInfinity), TJsValue::Int(1), true},
    };
    for (const auto& [op, a, b, truth] : cases)
        EXPECT_EQ(Apply(op, a, b).boolean(), truth) << Text(a) << " " << Text(b);
}

}  // namespace

namespace {

TEST(ScriptValue, NamesPropertiesByIndexWithoutFormattingIt) {
    const struct {
        TJsValue value;
        bool index;
        std::string_view text;
    } cases[] = {
        {TJsValue::Int(7), true, ""},
        {TJsValue::Number(4294967294.0), true, ""},
        {TJsValue::Number(4294967295.0), false, "4294967295"},
        {TJsValue::Int(-1), false, "-1"},
        {TJsValue::Number(1.5), false, "1.5"},
        {TJsValue::Number(-0.0), true, ""},
        {Str("07"), false, "07"},
        {Str("12"), true, ""},
        {TJsValue::Null(), false, "null"},
    };
    for (const auto& [value, index, text] : cases) {
        ScopedAtom holder;
        const std::optional<TJsName> name = TJsValue_ToPropertyName(value, holder);
        ASSERT_TRUE(name);
        EXPECT_EQ(name->isIndex(), index) << Text(value);
        EXPECT_EQ(name->text(), text) << Text(value);
    }
}

}  // namespace
