// Number and Boolean: their constructors, prototypes and wrapper objects.
#include "script/builtins/builtin_setup.h"
#include "script/builtins/native_steps.h"
#include "script/builtins/primitive.h"
#include "script/builtins/string_object.h"
#include "script/value/conversions.h"
#include "script/value/number_text.h"

namespace {

// Implements the Number and Boolean constructors, their prototype methods and the wrapper objects
// that hold a primitive. A method first unwraps its this value through ThisNumber or ThisBoolean,
// then converts and checks its argument, and last hands the number to a text conversion. A helper
// that comes back empty has either raised an error or is waiting for script to finish, so its
// caller just returns. The class pointer of an object together with its internal value is what
// makes it a wrapper, whether it came from a constructor, a prototype maker or TJsPrimitive_Wrap.
std::string_view NumberClassName(const TJsObject&) {
    return "Number";
}

std::string_view BooleanClassName(const TJsObject&) {
    return "Boolean";
}

/// Precision arguments are held to the int32 range before their range is checked.
constexpr int kMaxFractionDigits = 20;
constexpr int kMinPrecision = 1;
constexpr int kMaxPrecision = 21;
// From this magnitude on, toFixed gives the number's ordinary text instead of fixed digits.
constexpr double kFixedLimit = 1e21;

const TJsValue* ThisNumber(TJsContext& context, TJsArgs args);

// Takes the success flag of the conversion that filled the buffer. On false the context is
// aborted, so a half-written text does not reach the script.
void ReturnText(TJsContext& context, const TByteBuffer& text, bool ok) {
    if (!ok) {
        TJsContext_Abort(context);
        return;
    }
    TJsContext_ReturnNewString(context, text.text());
}

// The common way out for numbers that get no special formatting, such as NaN and the infinities.
void ReturnDisplayText(TJsContext& context, double number) {
    JsTextBuffer buffer;
    TJsContext_ReturnNewString(context, TJsValue_FormatText(buffer, TJsValue::Number(number)));
}

void TJsNumber_toString(TJsContext& context, TJsArgs args) {
    const TJsValue* self = ThisNumber(context, args);
    if (!self)
        return;
    // The number is copied before the argument is converted, so nothing later depends on the
    // pointer into the this slot or the wrapper.
    const double number = self->number();
    const std::optional<double> radixNumber = TJsArgs_GetNumberOrIfUndefined(context, args, 0, 10);
    if (!radixNumber)
        return;
    // Only an exact int32 is a radix at all.
    const int32_t radix = *radixNumber >= INT32_MIN && *radixNumber <= INT32_MAX
                              ? TJsValue_ToInt32Saturated(*radixNumber)
                              : 0;
    // A number outside int32, and NaN, has become 0 above and is refused here. Thus 4294967312,
    // which is 2^32 + 16, does not wrap round to radix 16. The error is then given 0, not the
    // number passed.
    if (radix < kJsMinRadix || radix > kJsMaxRadix) {
        TJsContext_ErrRadix(context, radix);
        return;
    }
    // NaN and the infinities read the same in every radix. The radix has been checked by now, so a
    // bad one is an error for them too.
    if (radix == 10 || !std::isfinite(number)) {
        ReturnDisplayText(context, number);
        return;
    }
    TByteBuffer text;
    const bool ok = TJsNumConv_ToRadix(number, radix, text);
    ReturnText(context, text, ok);
}

void TJsNumber_valueOf(TJsContext& context, TJsArgs args) {
    if (const TJsValue* self = ThisNumber(context, args))
        TJsContext_ReturnValue(context, TJsValue::Number(self->number()));
}

/// A digits argument as an int32, or nothing after a RangeError outside `low`..`high`.
std::optional<int32_t> DigitsArgument(TJsContext& context, TJsArgs args, int low, int high,
                                      double fallback) {
    const std::optional<double> number = TJsArgs_GetNumberOr(context, args, 0, fallback);
    if (!number)
        return std::nullopt;
    // Saturating keeps a huge argument out of range: 4294967298 becomes the largest int32 and is
    // refused below, where wrapping would turn it into an acceptable 2.
    const int32_t digits = TJsValue_ToInt32Saturated(*number);
    if (digits < low || digits > high) {
        TJsContext_ErrPrecision(context, digits);
        return std::nullopt;
    }
    return digits;
}

void TJsNumber_toFixed(TJsContext& context, TJsArgs args) {
    const TJsValue* self = ThisNumber(context, args);
    if (!self)
        return;
    const double number = self->number();
    // The range is checked before the number is looked at, so NaN.toFixed(30) raises the error
    // instead of returning "NaN". The exponential and precision methods do it the other way round.
    const std::optional<int32_t> digits = DigitsArgument(context, args, 0, kMaxFractionDigits, 0);
    if (!digits)
        return;
    if (!std::isfinite(number) || std::fabs(number) >= kFixedLimit) {
        ReturnDisplayText(context, number);
        return;
    }
    TByteBuffer text;
    const bool ok = TJsNumConv_ToFixed(number, *digits, text);
    ReturnText(context, text, ok);
}

/// The number of a digits argument, as an int32.
std::optional<int32_t> DigitsNumber(TJsContext& context, TJsArgs args, double fallback) {
    const std::optional<double> number = TJsArgs_GetNumberOr(context, args, 0, fallback);
    if (!number)
        return std::nullopt;
    // The range is left unchecked here, because the callers must first let NaN and the infinities
    // through.
    return TJsValue_ToInt32Saturated(*number);
}

/// The order is the standard's: the argument is converted, NaN and the infinities print as they
/// are, and only then is the range of the argument checked.
void TJsNumber_toExponential(TJsContext& context, TJsArgs args) {
    const TJsValue* self = ThisNumber(context, args);
    if (!self)
        return;
    const double number = self->number();
    // Remembered apart from the digit count, since the fallback of 0 would make a missing argument
    // look like an explicit 0. For 123.45, no argument gives 1.2345e+2, while 0 gives 1e+2.
    const bool fewest = args[0].isUndefined();
    const std::optional<int32_t> digits = DigitsNumber(context, args, 0);
    if (!digits)
        return;
    // This stands before the range check so that Infinity.toExponential(50) answers "Infinity" and
    // raises nothing.
    if (!std::isfinite(number)) {
        ReturnDisplayText(context, number);
        return;
    }
    // Without an argument there is no count to check; the conversion is asked for the fewest
    // digits needed instead.
    if (!fewest && (*digits < 0 || *digits > kMaxFractionDigits)) {
        TJsContext_ErrPrecision(context, *digits);
        return;
    }
    TByteBuffer text;
    const bool ok =
        TJsNumConv_ToExponential(number, fewest ? kJsFewestDigitsNeeded : *digits, text);
    ReturnText(context, text, ok);
}

void TJsNumber_toPrecision(TJsContext& context, TJsArgs args) {
    const TJsValue* self = ThisNumber(context, args);
    if (!self)
        return;
    const double number = self->number();
    // This has to come before the conversion: DigitsNumber would yield a number that the range
    // check below refuses, while a missing precision simply means the ordinary text.
    if (args[0].isUndefined()) {
        ReturnDisplayText(context, number);
        return;
    }
    const std::optional<int32_t> precision = DigitsNumber(context, args, 0);
    if (!precision)
        return;
    if (!std::isfinite(number)) {
        ReturnDisplayText(context, number);
        return;
    }
    // Zero digits are refused here, unlike in toFixed and toExponential, as a precision counts all
    // significant digits and needs at least one.
    if (*precision < kMinPrecision || *precision > kMaxPrecision) {
        TJsContext_ErrPrecision(context, *precision);
        return;
    }
    TByteBuffer text;
    const bool ok = TJsNumConv_ToPrecision(number, *precision, text);
    ReturnText(context, text, ok);
}

// toString and toLocaleString run the same native, so a change to TJsNumber_toString shows in
// both.
constexpr TJsMethodDesc TJsNumberMethods[] = {
    {"toString", TJsNumber_toString, 1, true},
    {"toLocaleString", TJsNumber_toString, 0, true},
    {"valueOf", TJsNumber_valueOf, 0, true},
    {"toFixed", TJsNumber_toFixed, 1, true},
    {"toExponential", TJsNumber_toExponential, 1, true},
    {"toPrecision", TJsNumber_toPrecision, 1, true},
};

// JsTag::Int stands for every number here: JsBuiltin_ThisValue accepts any numeric value for that
// tag. The pointer leads into the this slot or into the wrapper and is not owned; null means that
// the error has been reported.
const TJsValue* ThisNumber(TJsContext& context, TJsArgs args) {
    const TJsValue* self = JsBuiltin_ThisValue(args, TJsNumberClass, JsTag::Int);
    if (!self)
        TJsContext_ErrIncompatible(context, args[TJsArgs::kThis]);
    return self;
}

void TJsNumber_Construct(TJsContext& context, TJsArgs args) {
    const std::optional<double> number = TJsArgs_GetNumberOr(context, args, 0, 0);
    if (!number)
        return;
    // Called as a plain function, Number only converts and returns the primitive. The this object
    // may be touched only when constructing.
    if (!args.constructing()) {
        TJsContext_ReturnNumber(context, *number);
        return;
    }
    TJsObject& self = args.self();
    // The object already exists at this point and is turned into a wrapper in place. Without this
    // class, JsBuiltin_ThisValue would not recognise it and the prototype's methods would refuse
    // it.
    self.objectClass = &TJsNumberClass;
    TJsObject_SetValue(self, TJsValue::Number(*number));
    TJsContext_ReturnObject(context, &self);
}

// The chain stops at the first constant that cannot be stored and passes the failure on. MIN_VALUE
// is the smallest denormal, about 5e-324; numeric_limits::min() would give the smallest normal
// number, about 2.2e-308.
bool TJsNumber_InitConstructor(TJsContext& context, TJsObject& constructor, TJsObject&) {
    return JsBuiltin_PutConstant(context, constructor, "MAX_VALUE",
                                 TJsValue::Number(std::numeric_limits<double>::max())) &&
           JsBuiltin_PutConstant(context, constructor, "MIN_VALUE",
                                 TJsValue::Number(std::numeric_limits<double>::denorm_min())) &&
           JsBuiltin_PutConstant(context, constructor, "NaN", TJsValue::Number(kJsNaN)) &&
           JsBuiltin_PutConstant(context, constructor, "NEGATIVE_INFINITY",
                                 TJsValue::Number(-kJsInfinity)) &&
           JsBuiltin_PutConstant(context, constructor, "POSITIVE_INFINITY",
                                 TJsValue::Number(kJsInfinity));
}

// Works as ThisNumber does, but only the one Boolean tag matches, so a number as this value is
// refused.
const TJsValue* ThisBoolean(TJsContext& context, TJsArgs args) {
    const TJsValue* self = JsBuiltin_ThisValue(args, TJsBooleanClass, JsTag::Boolean);
    if (!self)
        TJsContext_ErrIncompatible(context, args[TJsArgs::kThis]);
    return self;
}

void TJsBoolean_toString(TJsContext& context, TJsArgs args) {
    if (const TJsValue* self = ThisBoolean(context, args))
        TJsContext_ReturnNewString(context, self->boolean() ? "true" : "false");
}

void TJsBoolean_valueOf(TJsContext& context, TJsArgs args) {
    if (const TJsValue* self = ThisBoolean(context, args))
        TJsContext_ReturnBoolean(context, self->boolean());
}

constexpr TJsMethodDesc TJsBooleanMethods[] = {
    {"toString", TJsBoolean_toString, 0, true},
    {"valueOf", TJsBoolean_valueOf, 0, true},
};

void TJsBoolean_Construct(TJsContext& context, TJsArgs args) {
    // Unlike the number conversion this yields a plain bool with no pending state, so the
    // constructor finishes in a single step.
    const bool truth = TJsArgs_GetBoolean(args, 0);
    if (!args.constructing()) {
        TJsContext_ReturnBoolean(context, truth);
        return;
    }
    TJsObject& self = args.self();
    self.objectClass = &TJsBooleanClass;
    TJsObject_SetValue(self, TJsValue::Boolean(truth));
    TJsContext_ReturnObject(context, &self);
}

}  // namespace

// The addresses of these two objects identify the wrappers, as JsBuiltin_ThisValue compares class
// pointers and not names. There must be just one of each in the program.
const TJsClass TJsNumberClass{.className = NumberClassName};
const TJsClass TJsBooleanClass{.className = BooleanClassName};

namespace {

// The prototypes are wrappers themselves, of 0 and of false.
JsLocked TJsNumber_MakePrototype(TJsContext& context, TJsObject* parent) {
    // Being of the wrapper class, the prototype is itself a valid this value for its methods:
    // Number.prototype.valueOf() gives 0.
    JsLocked prototype = TJsObject_New(context, JsLevel::Environment, TJsNumberClass, parent);
    if (prototype)
        TJsObject_SetValue(*prototype, TJsValue::Int(0));
    return prototype;
}

JsLocked TJsBoolean_MakePrototype(TJsContext& context, TJsObject* parent) {
    JsLocked prototype = TJsObject_New(context, JsLevel::Environment, TJsBooleanClass, parent);
    if (prototype)
        TJsObject_SetValue(*prototype, TJsValue::Boolean(false));
    return prototype;
}

}  // namespace

bool TJsNumber_Register(TJsContext& context, TJsObject& global) {
    return TJsObject_DefineConstructor(context, global,
                                       {.name = "Number",
                                        .construct = TJsNumber_Construct,
                                        .length = 1,
                                        .builtin = JsBuiltin::Number,
                                        .newPrototype = TJsNumber_MakePrototype,
                                        .prototypeMethods = TJsNumberMethods,
                                        .finish = TJsNumber_InitConstructor});
}

bool TJsBoolean_Register(TJsContext& context, TJsObject& global) {
    return TJsObject_DefineConstructor(context, global,
                                       {.name = "Boolean",
                                        .construct = TJsBoolean_Construct,
                                        .length = 1,
                                        .builtin = JsBuiltin::Boolean,
                                        .newPrototype = TJsBoolean_MakePrototype,
                                        .prototypeMethods = TJsBooleanMethods});
}

// The prototype comes from the engine's own record of built-ins and not from a lookup of the
// global "Number", so a script that replaces that global does not affect new wrappers. Null if the
// object cannot be made.
JsLocked TJsNumber_NewObject(TJsContext& context, JsLevel level, double number) {
    JsLocked wrapper = TJsObject_New(context, level, TJsNumberClass,
                                     JsBuiltin_Prototype(context, JsBuiltin::Number));
    if (wrapper)
        TJsObject_SetValue(*wrapper, TJsValue::Number(number));
    return wrapper;
}

JsLocked TJsBoolean_NewObject(TJsContext& context, JsLevel level, bool truth) {
    JsLocked wrapper = TJsObject_New(context, level, TJsBooleanClass,
                                     JsBuiltin_Prototype(context, JsBuiltin::Boolean));
    if (wrapper)
        TJsObject_SetValue(*wrapper, TJsValue::Boolean(truth));
    return wrapper;
}

JsLocked TJsPrimitive_Wrap(TJsContext& context, const TJsValue& primitive) {
    if (primitive.isString())
        return TJsString_NewObject(context, JsLevel::Ordinary, primitive.string());
    if (primitive.isNumber())
        return TJsNumber_NewObject(context, JsLevel::Ordinary, primitive.number());
    // Whatever is neither string nor number is read as a boolean. Callers must therefore sort out
    // undefined, null and objects beforehand.
    return TJsBoolean_NewObject(context, JsLevel::Ordinary, primitive.boolean());
}
