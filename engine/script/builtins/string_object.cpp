// The String constructor, its prototype, and the character, search, case and markup methods.
#include "script/builtins/string_object.h"

#include <algorithm>
#include <cmath>

#include "base/charset/charset_text.h"
#include "script/builtins/builtin_setup.h"
#include "script/builtins/native_steps.h"
#include "script/builtins/string_methods.h"
#include "script/builtins/string_text.h"
#include "script/value/conversions.h"
#include "script/value/number_text.h"
#include "script/value/string_builder.h"

namespace {

std::string_view StringClassName(const TJsObject&) {
    return "String";
}

/// The characters of a String object read as its elements.
bool TJsString_GetProperty(TJsContext& context, TJsObject& object, TJsName name, TJsValue& out) {
    if (name.isIndex() && object.value.isString()) {
        const JsText text{object.value.string(), context.charset};
        const size_t start = text.offsetOf(name.index);
        if (start < text.size()) {
            JsStringRef character = TJsRuntime_String(
                context.runtime, text.text().substr(start, text.next(start) - start));
            if (!character)
                return TJsContext_Abort(context);
            out = TJsValue::String(std::move(character));
            return true;
        }
    }
    return TJsObject_Get(context, object, name, out);
}

TJsString* TJsString_ThisToString(TJsContext& context, TJsArgs args) {
    return JsBuiltin_ThisString(context, args);
}

/// ToInteger of an argument that is no int.
[[gnu::noinline]] std::optional<double> ConvertToInteger(TJsContext& context, TJsArgs args,
                                                         int index, double fallback) {
    const std::optional<double> number =
        TJsArgs_GetNumberOrIfUndefined(context, args, index, fallback);
    if (!number)
        return std::nullopt;
    return std::isinf(*number) ? *number : TJsNumConv_ToInteger(*number);
}

/// ToInteger of an argument, kept as a double so that no range is lost.
[[gnu::always_inline]] inline std::optional<double> IntegerArgument(TJsContext& context,
                                                                    TJsArgs args, int index,
                                                                    double fallback) {
    // An int, as positions mostly are, is its own integer and needs no conversion.
    if (const TJsValue& argument = args[index]; argument.isInt())
        return argument.integer();
    return ConvertToInteger(context, args, index, fallback);
}

/// A position held to 0..length.
size_t Clamp(double position, size_t length) {
    return position <= 0                             ? 0
           : position >= static_cast<double>(length) ? length
                                                     : static_cast<size_t>(position);
}

/// A position that counts back from the end when negative, held to 0..length.
size_t TJsValue_RelativeIndex(double position, size_t length) {
    return position < 0 ? Clamp(static_cast<double>(length) + position, length)
                        : Clamp(position, length);
}

void ReturnChars(TJsContext& context, const JsText& text, size_t first, size_t end) {
    TJsContext_ReturnString(
        context, TJsRuntime_String(context.runtime, TJsText_CharRange(text, first, end)));
}

void ToString(TJsContext& context, TJsArgs args) {
    const TJsValue* self = JsBuiltin_ThisValue(args, TJsStringClass, JsTag::String);
    if (!self || !self->isString()) {
        TJsContext_ErrIncompatible(context, args[TJsArgs::kThis]);
        return;
    }
    TJsContext_ReturnValue(context, *self);
}

template <bool Code>
void CharAt(TJsContext& context, TJsArgs args) {
    TJsString* self = TJsString_ThisToString(context, args);
    if (!self)
        return;
    const std::optional<double> position = IntegerArgument(context, args, 0, 0);
    if (!position)
        return;
    const JsText text{*self, context.charset};
    const size_t offset =
        *position < 0 ? text.size() : text.offsetOf(Clamp(*position, text.size()));
    const JsChar character = text.charAt(offset);
    if (Code) {
        TJsContext_ReturnNumber(context, character.length ? character.code : kJsNaN);
        return;
    }
    TJsContext_ReturnString(
        context, TJsRuntime_String(context.runtime, text.text().substr(offset, character.length)));
}

void Concat(TJsContext& context, TJsArgs args) {
    TJsString* self = TJsString_ThisToString(context, args);
    if (!self)
        return;
    if (!TJsArgs_ConvertAll(context, args, JsHint::String))
        return;
    TJsStringBuilder builder;
    TJsStringBuilder_AppendBytes(builder, self->text());
    for (int i = 0; i < args.count(); ++i)
        TJsStringBuilder_AppendValue(builder, args[i]);
    TJsContext_ReturnString(context, TJsStringBuilder_End(builder));
}

void IndexOf(TJsContext& context, TJsArgs args) {
    TJsString* self = TJsString_ThisToString(context, args);
    if (!self)
        return;
    const TJsString* search = TJsArgs_GetString(context, args, 0);
    const std::optional<double> position =
        search ? IntegerArgument(context, args, 1, 0) : std::nullopt;
    if (!position)
        return;
    const JsText text{*self, context.charset};
    const size_t start = text.offsetOf(Clamp(*position, text.size()));
    const size_t found = TJsText_FindText(text, search->text(), start);
    TJsContext_ReturnNumber(
        context, found == JsText::kNotFound ? -1.0 : static_cast<double>(text.indexOf(found)));
}

void LastIndexOf(TJsContext& context, TJsArgs args) {
    TJsString* self = TJsString_ThisToString(context, args);
    if (!self)
        return;
    const TJsString* search = TJsArgs_GetString(context, args, 0);
    const std::optional<double> number =
        search ? TJsArgs_GetNumber(context, args, 1) : std::nullopt;
    if (!number)
        return;
    const JsText text{*self, context.charset};
    const double limit = std::isnan(*number) ? kJsInfinity : TJsNumConv_ToInteger(*number);
    const size_t last = Clamp(limit, text.size());
    int64_t answer = -1;
    size_t index = 0;
    for (size_t at = 0; at <= text.size() && index <= last; at = text.next(at), ++index) {
        const size_t found = TJsText_FindText(text, search->text(), at);
        if (found == JsText::kNotFound)
            break;
        while (at < found) {
            at = text.next(at);
            ++index;
        }
        if (index > last)
            break;
        answer = static_cast<int64_t>(index);
    }
    TJsContext_ReturnNumber(context, static_cast<double>(answer));
}

void LocaleCompare(TJsContext& context, TJsArgs args) {
    TJsString* self = TJsString_ThisToString(context, args);
    if (!self)
        return;
    const TJsString* that = TJsArgs_GetString(context, args, 0);
    if (!that)
        return;
    TJsContext_ReturnNumber(context, TCharset_CompareText(self->text(), that->text(),
                                                          context.charset, TextCompare::Exact));
}

enum class Cut : uint8_t { Slice, Substring, Substr };

template <Cut Kind>
void CutString(TJsContext& context, TJsArgs args) {
    TJsString* self = TJsString_ThisToString(context, args);
    if (!self)
        return;
    const std::optional<double> start = IntegerArgument(context, args, 0, 0);
    const std::optional<double> second =
        start ? IntegerArgument(context, args, 1, kJsInfinity) : std::nullopt;
    if (!second)
        return;
    const JsText text{*self, context.charset};
    const size_t length = text.charCount();
    size_t first = 0;
    size_t end = 0;
    switch (Kind) {
    case Cut::Slice:
        first = TJsValue_RelativeIndex(*start, length);
        end = TJsValue_RelativeIndex(*second, length);
        break;
    case Cut::Substring:
        first = Clamp(*start, length);
        end = Clamp(*second, length);
        if (first > end)
            std::swap(first, end);
        break;
    case Cut::Substr:
        first = TJsValue_RelativeIndex(*start, length);
        end = first + Clamp(*second, length - first);
        break;
    }
    ReturnChars(context, text, first, end);
}

template <LetterCase To>
void MapCase(TJsContext& context, TJsArgs args) {
    TJsString* self = TJsString_ThisToString(context, args);
    if (!self)
        return;
    JsStringRef mapped = TJsString_NewUnfilled(self->length);
    if (!mapped) {
        TJsContext_Abort(context);
        return;
    }
    TCharset_MapTextCase(mapped->chars, self->text(), context.charset, To);
    TJsContext_ReturnString(context, std::move(mapped));
}

/// The markup methods, which put the string inside an element.
struct Markup {
    std::string_view tag;
    std::string_view attribute;  ///< Empty for the methods without an argument.
};

/// Rows of `TJsHtmlTemplates`.
enum class MarkupKind : uint8_t {
    Anchor,
    Link,
    FontColor,
    FontSize,
    Big,
    Blink,
    Bold,
    Fixed,
    Italics,
    Small,
    Strike,
    Sub,
    Sup,
};

constexpr Markup TJsHtmlTemplates[] = {
    {"a", "name"}, {"a", "href"}, {"font", "color"}, {"font", "size"}, {"big"}, {"blink"}, {"b"},
    {"tt"},        {"i"},         {"small"},         {"strike"},       {"sub"}, {"sup"},
};

template <MarkupKind Kind>
void WrapInMarkup(TJsContext& context, TJsArgs args) {
    constexpr const Markup& M = TJsHtmlTemplates[static_cast<size_t>(Kind)];
    TJsString* self = TJsString_ThisToString(context, args);
    if (!self)
        return;
    const TJsString* argument = nullptr;
    if (!M.attribute.empty() && !(argument = TJsArgs_GetString(context, args, 0)))
        return;
    TJsStringBuilder builder;
    TJsStringBuilder_AppendChar(builder, '<');
    TJsStringBuilder_AppendBytes(builder, M.tag);
    if (argument) {
        TJsStringBuilder_AppendChar(builder, ' ');
        TJsStringBuilder_AppendBytes(builder, M.attribute);
        TJsStringBuilder_AppendBytes(builder, "=\"");
        TJsStringBuilder_AppendBytes(builder, argument->text());
        TJsStringBuilder_AppendChar(builder, '"');
    }
    TJsStringBuilder_AppendChar(builder, '>');
    TJsStringBuilder_AppendBytes(builder, self->text());
    TJsStringBuilder_AppendBytes(builder, "</");
    TJsStringBuilder_AppendBytes(builder, M.tag);
    TJsStringBuilder_AppendChar(builder, '>');
    TJsContext_ReturnString(context, TJsStringBuilder_End(builder));
}

void FromCharCode(TJsContext& context, TJsArgs args) {
    // Codes are mostly numbers already, and need no conversion.
    const std::span<const TJsValue> codes = args.from(0);
    const bool numbers = std::all_of(codes.begin(), codes.end(),
                                     [](const TJsValue& code) { return code.isNumber(); });
    if (!numbers && !TJsArgs_ConvertAll(context, args, JsHint::Number))
        return;
    // ToUint16.
    const auto codeAt = [&](int i) { return static_cast<uint16_t>(TJsValue_ToUint32(args[i])); };
    // One character, as most calls ask for, is made without a builder.
    if (args.count() == 1) {
        char bytes[2];
        TJsContext_ReturnString(
            context, TJsRuntime_String(context.runtime, TJsString_MultiByteChar(codeAt(0), bytes)));
        return;
    }
    TJsStringBuilder builder;
    for (int i = 0; i < args.count(); ++i)
        TJsStringBuilder_AppendMultiByteChar(builder, codeAt(i));
    TJsContext_ReturnString(context, TJsStringBuilder_End(builder));
}

constexpr TJsMethodDesc kConstructorMethods[] = {
    {"fromCharCode", FromCharCode, 1},
};

constexpr TJsMethodDesc TJsStringMethods[] = {
    {"toString", ToString, 0, true},
    {"valueOf", ToString, 0, true},
    {"charAt", CharAt<false>, 1, true},
    {"charCodeAt", CharAt<true>, 1, true},
    {"concat", Concat, 1, true},
    {"indexOf", IndexOf, 1, true},
    {"lastIndexOf", LastIndexOf, 1, true},
    {"localeCompare", LocaleCompare, 1, true},
    {"slice", CutString<Cut::Slice>, 2, true},
    {"substring", CutString<Cut::Substring>, 2, true},
    {"substr", CutString<Cut::Substr>, 2, true},
    {"split", TJsString_Split, 2, true},
    {"match", TJsString_Match, 1, true},
    {"replace", TJsString_Replace, 2, true},
    {"search", TJsString_Search, 1, true},
    {"toLowerCase", MapCase<LetterCase::Lower>, 0, true},
    {"toLocaleLowerCase", MapCase<LetterCase::Lower>, 0, true},
    {"toUpperCase", MapCase<LetterCase::Upper>, 0, true},
    {"toLocaleUpperCase", MapCase<LetterCase::Upper>, 0, true},
    {"anchor", WrapInMarkup<MarkupKind::Anchor>, 1, true},
    {"link", WrapInMarkup<MarkupKind::Link>, 1, true},
    {"fontcolor", WrapInMarkup<MarkupKind::FontColor>, 1, true},
    {"fontsize", WrapInMarkup<MarkupKind::FontSize>, 1, true},
    {"big", WrapInMarkup<MarkupKind::Big>, 0, true},
    {"blink", WrapInMarkup<MarkupKind::Blink>, 0, true},
    {"bold", WrapInMarkup<MarkupKind::Bold>, 0, true},
    {"fixed", WrapInMarkup<MarkupKind::Fixed>, 0, true},
    {"italics", WrapInMarkup<MarkupKind::Italics>, 0, true},
    {"small", WrapInMarkup<MarkupKind::Small>, 0, true},
    {"strike", WrapInMarkup<MarkupKind::Strike>, 0, true},
    {"sub", WrapInMarkup<MarkupKind::Sub>, 0, true},
    {"sup", WrapInMarkup<MarkupKind::Sup>, 0, true},
};

void TJsString_Construct(TJsContext& context, TJsArgs args) {
    TJsString* text = args.count() == 0 ? &context.runtime.string(JsWord::Empty)
                                        : TJsArgs_GetString(context, args, 0);
    if (!text)
        return;
    if (!args.constructing()) {
        TJsContext_ReturnValue(context, TJsValue::String(*text));
        return;
    }
    JsLocked object = TJsString_NewObject(context, JsLevel::Ordinary, *text);
    if (object)
        TJsContext_ReturnObject(context, object.get());
}

bool SetValue(TJsContext& context, TJsObject& object, TJsString& string) {
    TJsObject_SetValue(object, TJsValue::String(string));
    const JsText text{string, context.charset};
    return TJsObject_Put(context, object, context.runtime.name(JsWord::Length),
                         TJsValue::Integer(static_cast<int64_t>(text.charCount())), kJsConstant);
}

}  // namespace

const TJsClass TJsStringClass{
    .className = StringClassName, .get = TJsString_GetProperty, .ordinaryWords = true};

namespace {

// The prototype is a String object itself, of the empty string.
JsLocked TJsString_MakePrototype(TJsContext& context, TJsObject* parent) {
    JsLocked prototype = TJsObject_New(context, JsLevel::Environment, TJsStringClass, parent);
    if (prototype && !SetValue(context, *prototype, context.runtime.string(JsWord::Empty)))
        return JsLocked{};
    return prototype;
}

}  // namespace

JsLocked TJsString_NewObject(TJsContext& context, JsLevel level, TJsString& string) {
    JsLocked object = TJsObject_New(context, level, TJsStringClass,
                                    JsBuiltin_Prototype(context, JsBuiltin::String));
    if (object && !SetValue(context, *object, string))
        return JsLocked{};
    return object;
}

bool TJsString_Register(TJsContext& context, TJsObject& global) {
    return TJsObject_DefineConstructor(context, global,
                                       {.name = "String",
                                        .construct = TJsString_Construct,
                                        .length = 1,
                                        .builtin = JsBuiltin::String,
                                        .newPrototype = TJsString_MakePrototype,
                                        .prototypeMethods = TJsStringMethods,
                                        .constructorMethods = kConstructorMethods});
}
