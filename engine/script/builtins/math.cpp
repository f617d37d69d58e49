// The Math object. Results follow the special cases of the standard's section on Math; the
// platform's routines already give most of them, and the rest are caught before they are called.
#include <cmath>
#include <numbers>

#include "script/builtins/builtin_setup.h"
#include "script/value/conversions.h"

namespace {

// Builds the global Math object from a table of constants and a table of native functions, then
// stores it in the global object. The natives that take arguments turn them all into numbers first
// and end without a result while a conversion still runs, so the calculation starts only once
// every number is there. Unary, Binary and Extreme are templates that wrap plain double functions
// as natives. Where the platform's routine and the script rules differ, as in Pow, the case is
// settled before the routine is called.
std::string_view MathClassName(const TJsObject&) {
    return "Math";
}

const TJsClass TJsMathClass{.className = MathClassName};

/// Math.random draws from this many steps of [0, 1).
constexpr uint32_t kRandomSteps = uint32_t{1} << 30;

/// The arguments as numbers; nothing while a conversion runs.
bool ConvertArguments(TJsContext& context, TJsArgs args) {
    return TJsArgs_ConvertAll(context, args, JsHint::Number);
}

// Call this only after ConvertArguments has returned true; until then an argument may still be an
// object whose conversion has to run script.
double Number(TJsArgs args, int index) {
    return TJsValue_ToNumber(args[index]);
}

template <double (*Function)(double)>
void Unary(TJsContext& context, TJsArgs args) {
    if (ConvertArguments(context, args))
        TJsContext_ReturnNumber(context, Function(Number(args, 0)));
}

double Abs(double x) {
    return std::fabs(x);
}

double Round(double x) {
    // NaN, the infinities and both zeros are their own result, so a negative zero keeps its sign.
    if (!std::isfinite(x) || x == 0)
        return x;
    // Halves go up, and what rounds to zero from below is negative zero.
    const double below = std::floor(x);
    // 2.5 has floor 2 and gives 3; -2.5 has floor -3 and gives -2. Comparing the distance avoids
    // floor(x + 0.5), whose sum rounds up to 1 for 0.49999999999999994.
    const double rounded = x - below >= 0.5 ? below + 1 : below;
    return rounded == 0 && x < 0 ? -0.0 : rounded;
}

double Ceil(double x) {
    return std::ceil(x);
}

double Floor(double x) {
    return std::floor(x);
}

double Acos(double x) {
    return std::acos(x);
}

double Asin(double x) {
    return std::asin(x);
}

double Atan(double x) {
    return std::atan(x);
}

double Cos(double x) {
    return std::cos(x);
}

double Exp(double x) {
    return std::exp(x);
}

double Log(double x) {
    return std::log(x);
}

double Sin(double x) {
    return std::sin(x);
}

double Sqrt(double x) {
    return std::sqrt(x);
}

double Tan(double x) {
    return std::tan(x);
}

double Pow(double x, double y) {
    // The C routine answers 1 for pow(1, NaN), while scripts expect NaN, so this test comes first.
    if (std::isnan(y))
        return kJsNaN;
    if (y == 0)
        return 1;
    // Here too the C routine would give 1, for a base of 1 or -1 with an infinite exponent.
    if (std::isinf(y) && std::fabs(x) == 1)
        return kJsNaN;
    return std::pow(x, y);
}

template <double (*Function)(double, double)>
void Binary(TJsContext& context, TJsArgs args) {
    if (ConvertArguments(context, args))
        TJsContext_ReturnNumber(context, Function(Number(args, 0), Number(args, 1)));
}

double Atan2(double y, double x) {
    return std::atan2(y, x);
}

template <bool Max>
void Extreme(TJsContext& context, TJsArgs args) {
    if (!ConvertArguments(context, args))
        return;
    // The start is the value that any other number beats, and it is also the answer without
    // arguments: Math.max() is -Infinity.
    double result = Max ? -kJsInfinity : kJsInfinity;
    for (int i = 0; i < args.count(); ++i) {
        const double x = Number(args, i);
        // NaN fails every comparison below and would simply be passed over. Leaving the loop early
        // skips no conversion, since all arguments were converted before it.
        if (std::isnan(x)) {
            result = kJsNaN;
            break;
        }
        // Positive zero counts as above negative zero.
        const bool better = Max ? (x > result || (x == 0 && result == 0 && !std::signbit(x)))
                                : (x < result || (x == 0 && result == 0 && std::signbit(x)));
        // For Math.max(-0, 0) the first pass takes -0 over -Infinity, and the second replaces it
        // by 0 through the sign test.
        if (better)
            result = x;
    }
    TJsContext_ReturnNumber(context, result);
}

void Random(TJsContext& context, TJsArgs) {
    const uint32_t step = TRandom_Below(context.runtime.random, kRandomSteps);
    // The cast makes this a floating-point division; between integers, every step below
    // kRandomSteps would become 0.
    TJsContext_ReturnNumber(context, static_cast<double>(step) / kRandomSteps);
}

constexpr TJsMethodDesc TJsMathMethods[] = {
    {"abs", Unary<Abs>, 1},     {"ceil", Unary<Ceil>, 1},    {"floor", Unary<Floor>, 1},
    {"max", Extreme<true>, 2},  {"min", Extreme<false>, 2},  {"random", Random, 0},
    {"round", Unary<Round>, 1}, {"acos", Unary<Acos>, 1},    {"asin", Unary<Asin>, 1},
    {"atan", Unary<Atan>, 1},   {"atan2", Binary<Atan2>, 2}, {"cos", Unary<Cos>, 1},
    {"exp", Unary<Exp>, 1},     {"log", Unary<Log>, 1},      {"pow", Binary<Pow>, 2},
    {"sin", Unary<Sin>, 1},     {"sqrt", Unary<Sqrt>, 1},    {"tan", Unary<Tan>, 1},
};

constexpr struct {
    std::string_view name;
    double value;
} kMathConstants[] = {
    {"E", std::numbers::e},          {"LN10", std::numbers::ln10},     {"LN2", std::numbers::ln2},
    {"LOG2E", std::numbers::log2e},  {"LOG10E", std::numbers::log10e}, {"PI", std::numbers::pi},
    {"SQRT1_2", 0.7071067811865476}, {"SQRT2", std::numbers::sqrt2},
};

/// The Math object with its constants and functions; null after aborting.
JsLocked TJsMath_MakeObject(TJsContext& context, JsLevel level) {
    JsLocked math = TJsObject_New(context, level, TJsMathClass,
                                  JsBuiltin_Prototype(context, JsBuiltin::Object));
    if (!math)
        return math;
    for (const auto& [name, value] : kMathConstants) {
        if (!JsBuiltin_PutConstant(context, *math, name, TJsValue::Number(value)))
            return JsLocked{};
    }
    if (!TJsObject_DefineMethods(context, *math, TJsMathMethods))
        return JsLocked{};
    return math;
}

}  // namespace

// The local lock holds the object until it has been put into the global object.
bool TJsMath_Register(TJsContext& context, TJsObject& global) {
    JsLocked math = TJsMath_MakeObject(context, JsLevel::Environment);
    return math && TJsObject_PutByName(context, global, "Math", TJsValue::Object(*math),
                                       JsAttribute::DontEnum);
}
