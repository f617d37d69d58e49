/*
 * Makes an error object, gives it its message and throws it in the context. The functions for
 * particular errors choose a type and a text and go through `TJsContext_RaiseError`, which fills
 * in the format and hands the string to `ThrowWithMessage`. Syntax errors take a path of their
 * own, since they also record a line on the object and in the context. The answer is false even
 * when making the error failed, so false alone does not prove that the intended error was thrown.
 */
#include "script/vm/errors.h"

#include <charconv>

#include "script/value/conversions.h"
#include "script/value/string_builder.h"
#include "script/vm/context.h"

namespace {

// The format with its first directive ("%s", "%d" or "%F") replaced by the argument; "%%" is a
// percent sign.
JsStringRef FormatMessage(std::string_view format, std::string_view argument) {
    TJsStringBuilder builder;
    bool expanded = false;
    for (size_t i = 0; i < format.size(); ++i) {
        const char c = format[i];
        // A percent sign that ends the format has no directive after it and is kept: "50%" stays
        // "50%". The check also keeps the read of the next character within the format.
        if (c != '%' || i + 1 == format.size()) {
            TJsStringBuilder_AppendChar(builder, c);
            continue;
        }
        const char directive = format[++i];
        if (directive == '%') {
            TJsStringBuilder_AppendChar(builder, '%');
        } else if (!expanded) {
            // The argument is appended without being scanned, so a percent sign in a script's name
            // stays as it is. Later directives add nothing: "%s-%s" with "a" gives "a-".
            TJsStringBuilder_AppendBytes(builder, argument);
            expanded = true;
        }
    }
    return TJsStringBuilder_End(builder);
}

// The view points into the caller's buffer, which must outlive it. Sixteen characters hold any
// `int32_t`, the longest being "-2147483648" with 11, so the conversion cannot run out of room.
std::string_view NumberText(char (&digits)[16], int32_t number) {
    const auto written = std::to_chars(digits, digits + sizeof digits, number);
    return {digits, static_cast<size_t>(written.ptr - digits)};
}

bool ThrowWithMessage(TJsContext& context, TJsErrorType type, JsStringRef message) {
    const JsLocked error = TJsError_New(context, type);
    if (!error)
        return false;
    // A message that could not be made is left out; the error is still thrown.
    if (message && !message->text().empty() &&
        !TJsObject_PutByName(context, *error, "message", TJsValue::String(std::move(message))))
        return false;
    TJsContext_Throw(context, TJsValue::Object(*error));
    return false;
}

}  // namespace

bool TJsContext_ThrowError(TJsContext& context, TJsErrorType type) {
    // The null string makes `ThrowWithMessage` skip the "message" property.
    return ThrowWithMessage(context, type, {});
}

bool TJsContext_RaiseError(TJsContext& context, TJsErrorType type, std::string_view format,
                           std::string_view argument) {
    return ThrowWithMessage(context, type, FormatMessage(format, argument));
}

// The message is taken as it is, not as a format, so percent signs in it need no doubling.
bool TJsContext_RaiseSyntaxError(TJsContext& context, std::string_view message, int32_t line) {
    const JsLocked error = TJsError_New(context, TJsErrorType::SyntaxError);
    if (!error)
        return false;
    if (!message.empty() && !TJsObject_PutStringByName(context, *error, "message", message))
        return false;
    if (!TJsObject_PutByName(context, *error, "lineNumber", TJsValue::Int(line)))
        return false;
    TJsContext_Throw(context, TJsValue::Object(*error));
    // Reached only once the error is complete and thrown; after an earlier failure both line
    // fields keep their former values.
    context.errorLine = line;
    // Text compiled while the context runs (eval, Function) is another text than its own.
    context.errorLineElsewhere = !context.frames.empty();
    return false;
}

bool TJsContext_ErrNotFunction(TJsContext& context, std::string_view name) {
    return TJsContext_RaiseError(context, TJsErrorType::TypeError, "%s is not a function", name);
}

bool TJsContext_ErrNotConstructor(TJsContext& context, std::string_view name) {
    return TJsContext_RaiseError(context, TJsErrorType::TypeError, "%s is not a constructor", name);
}

bool TJsContext_ErrNoProperties(TJsContext& context, const TJsValue& value) {
    return TJsContext_RaiseError(context, TJsErrorType::TypeError, "%s has no properties",
                                 TJsValue_TypeofName(value));
}

bool TJsContext_ErrInOperand(TJsContext& context) {
    return TJsContext_RaiseError(context, TJsErrorType::TypeError,
                                 "target of 'in' operator must be an object");
}

bool TJsContext_ErrInstanceofOperand(TJsContext& context) {
    return TJsContext_RaiseError(context, TJsErrorType::TypeError, "invalid instanceof operand");
}

bool TJsContext_ErrIncompatible(TJsContext& context, const TJsValue& self) {
    // The typeof name serves the tags that the switch does not list.
    std::string_view name = TJsValue_TypeofName(self);
    switch (self.tag()) {
    case JsTag::Object: name = TJsObject_ClassName(self.object()); break;
    case JsTag::String: name = "String"; break;
    // Both tags are numbers to a script, so they share one name.
    case JsTag::Int:
    case JsTag::Double: name = "Number"; break;
    case JsTag::Boolean: name = "Boolean"; break;
    default: break;
    }
    return TJsContext_RaiseError(context, TJsErrorType::TypeError, "called on incompatible %s",
                                 name);
}

// `HasInstance` passes "prototype", which gives "'prototype' property is not an object".
bool TJsContext_ErrPropertyNotObject(TJsContext& context, std::string_view name) {
    return TJsContext_RaiseError(context, TJsErrorType::TypeError, "'%s' property is not an object",
                                 name);
}

bool TJsContext_ErrApplyArgs(TJsContext& context) {
    return TJsContext_RaiseError(context, TJsErrorType::TypeError,
                                 "second argument to Function.prototype.apply must be an array");
}

bool TJsContext_ErrArrayLength(TJsContext& context) {
    return TJsContext_RaiseError(context, TJsErrorType::RangeError, "invalid array length");
}

bool TJsContext_ErrPrecision(TJsContext& context, int32_t precision) {
    // The buffer lives here because the message is built from a view of it; a precision of 101
    // reads "precision 101 out of range".
    char digits[16];
    return TJsContext_RaiseError(context, TJsErrorType::RangeError, "precision %d out of range",
                                 NumberText(digits, precision));
}

bool TJsContext_ErrRadix(TJsContext& context, int32_t radix) {
    char digits[16];
    return TJsContext_RaiseError(context, TJsErrorType::RangeError, "illegal radix %d",
                                 NumberText(digits, radix));
}

bool TJsContext_ErrNotDefined(TJsContext& context, std::string_view name) {
    return TJsContext_RaiseError(context, TJsErrorType::ReferenceError, "%s is not defined", name);
}

bool TJsContext_ErrUriSequence(TJsContext& context) {
    return TJsContext_RaiseError(context, TJsErrorType::UriError, "invalid URI sequence");
}
