/*
 * Fills "$" references to a window's variables into a deck's texts and attribute values, and keeps
 * the list those variables live in. Substitution copies the text between references as it stands,
 * parses each reference, looks its value up in the scope's charset, converts it and appends it
 * escaped as markup, so that a later decoding gives back the value itself. The variables belong to
 * the context that the scope refers to, while failures gather in the scope itself. A caller
 * therefore ends its work with the check, which reports and clears them.
 */
#include "page/wml/variables.h"

#include <algorithm>

#include "base/strings/str.h"
#include "base/strings/str_writer.h"
#include "markup/frame_markup.h"
#include "markup/scan/references.h"
#include "markup/text_decoding.h"
#include "page/frame_calls.h"
#include "page/wml/wml_document.h"

namespace {

enum class Conversion { None, Escape, Unescape };

// `name` points into the parsed text. `length` counts from the "$" through any closing bracket, so
// "$(a:e)" has the name "a" and the length 6.
struct Reference {
    std::string_view name;
    Conversion conversion;
    size_t length;
};

// Empty when no name starts here, as a digit cannot begin one: "a1-b" gives "a1", but "1a" gives
// nothing.
std::string_view NameAtFront(std::string_view text) {
    if (text.empty() || TChar_IsDigit(text.front()))
        return {};
    return {text.begin(), std::find_if_not(text.begin(), text.end(),
                                           [](char c) { return TChar_IsAlnum(c) || c == '_'; })};
}

std::optional<Conversion> ParseConversion(std::string_view word) {
    constexpr struct {
        std::string_view name;
        Conversion conversion;
    } kConversions[] = {{"escape", Conversion::Escape},
                        {"unesc", Conversion::Unescape},
                        {"noesc", Conversion::None}};
    for (const auto& [name, conversion] : kConversions) {
        // Either the whole word or its first letter will do, in any case: "escape" and "E" match,
        // "esc" does not.
        if (TStr_EqualsNoCase(word, name) || TStr_EqualsNoCase(word, name.substr(0, 1)))
            return conversion;
    }
    return std::nullopt;
}

/// "$name", "$(name)" or "$(name:conversion)" at the front of `text`.
std::optional<Reference> ParseReference(std::string_view text, Conversion usual) {
    const bool bracketed = text.starts_with("$(");
    std::string_view rest = text.substr(bracketed ? 2 : 1);
    const std::string_view name = NameAtFront(rest);
    rest.remove_prefix(name.size());

    std::optional<Conversion> conversion = usual;
    if (bracketed && rest.starts_with(':')) {
        const std::string_view word = NameAtFront(rest.substr(1));
        conversion = ParseConversion(word);
        rest.remove_prefix(1 + word.size());
    }
    // "$5", "$(a" and "$(a:x)" all end here. A conversion that is named but unknown spoils the
    // whole reference instead of falling back to the usual one.
    if (name.empty() || !conversion || (bracketed && !rest.starts_with(')')))
        return std::nullopt;
    return Reference{name, *conversion, text.size() - rest.size() + (bracketed ? 1 : 0)};
}

TWmlVariable* Find(TWmlContext& context, std::string_view name) {
    TWmlVariable* found =
        std::find_if(context.variables.begin(), context.variables.end(),
                     [&](const TWmlVariable& each) { return each.name->text() == name; });
    return found == context.variables.end() ? nullptr : found;
}

bool AppendValue(TByteBuffer& out, std::string_view value, Conversion conversion) {
    if (conversion == Conversion::None)
        return TText_AppendEscaped(out, value);
    TStrBuilder converted;
    const auto convert = conversion == Conversion::Escape ? TStrWriter_WritePercentEncoded
                                                          : TStrWriter_WritePercentDecoded;
    return value.empty() ||
           (convert(converted, value) && TText_AppendEscaped(out, converted.text()));
}

}  // namespace

void TWmlWindowState_Reset(TWmlWindowState& state) {
    TMem_Delete(std::exchange(state.context, nullptr));
}

std::string_view TWmlScope_Get(TWmlScope& scope, std::string_view name) {
    TWmlVariable* variable = Find(scope.context, name);
    if (!variable)
        return {};
    if (variable->charset != scope.charset) {
        ScopedStr converted{TCharset_ConvertToHandle(TStrHandle_View(variable->value),
                                                     scope.charset, variable->charset)};
        scope.outOfMemory |= !converted;
        variable->converted = std::move(converted);
        return TStrHandle_View(variable->converted);
    }
    return TStrHandle_View(variable->value);
}

void TWmlScope_Set(TWmlScope& scope, std::string_view name, std::string_view value) {
    // The name has to be a name from end to end: "a b" yields only "a" at its front, so it is
    // ignored.
    if (name.empty() || NameAtFront(name) != name)
        return;
    TVector<TWmlVariable>& variables = scope.context.variables;
    TWmlVariable variable{
        ScopedAtom{TAtom_Intern(name)}, ScopedStr{TStrHandle_FromBytes(value)}, scope.charset, {}};
    // The new variable is complete before the old one is touched, so a failure here leaves the old
    // value set.
    if (!variable.name || !variable.value) {
        scope.outOfMemory = true;
        return;
    }
    // The old entry goes first, so a name occurs at most once in the list. With an empty value
    // nothing takes its place, and no entry is ever pushed with one.
    if (TWmlVariable* old = Find(scope.context, name))
        variables.erase(old - variables.begin());
    if (!value.empty())
        scope.outOfMemory |= !variables.push(std::move(variable));
}

void TWmlScope_Substitute(TWmlScope& scope, TByteBuffer& out, std::string_view text, bool isUrl) {
    for (size_t at; (at = text.find('$')) != text.npos;) {
        scope.outOfMemory |= !out.append(text.substr(0, at));
        text.remove_prefix(at);
        if (const std::optional<Reference> reference =
                ParseReference(text, isUrl ? Conversion::Escape : Conversion::None)) {
            scope.outOfMemory |=
                !AppendValue(out, TWmlScope_Get(scope, reference->name), reference->conversion);
            text.remove_prefix(reference->length);
            continue;
        }
        // "$$" never parses as a reference, since "$" cannot begin a name. It stands for one "$".
        const bool isDollarSign = text.starts_with("$$");
        // The bad reference is kept up to the next white space, "$5" for "$5 off". Only its "$" is
        // consumed below, so the rest is searched again: in "$(a$b" the variable b is still filled
        // in.
        if (!isDollarSign && !scope.badReference)
            scope.badReference.reset(
                TStrHandle_FromBytes(text.substr(0, text.find_first_of(" \t\r\n"))));
        scope.outOfMemory |= !out.push('$');
        text.remove_prefix(isDollarSign ? 2 : 1);
    }
    scope.outOfMemory |= !out.append(text);
}

TByteBuffer TWmlScope_Evaluate(TWmlScope& scope, const TElementNode& element, AttrId id) {
    TByteBuffer markup, text;
    // Variables come before decoding. A "$" that is written as a character reference appears only
    // in the second step, and so starts no variable.
    TWmlScope_Substitute(scope, markup, element.value(id), TWml_IsUrlAttribute(id));
    scope.outOfMemory |=
        !TText_Decode(text, markup.text(), &scope.frame, scope.charset, DecodeMode::AsWritten);
    return text;
}

bool TWml_IsUrlAttribute(AttrId id) {
    return id == AttrId::Href || id == AttrId::Src || id == AttrId::OnEnterBackward ||
           id == AttrId::OnEnterForward || id == AttrId::OnPick || id == AttrId::OnTimer;
}

bool TWmlScope_Check(TWmlScope& scope) {
    // Both failures are cleared, whichever is answered for: running out of memory alone gives
    // false without a report.
    const bool outOfMemory = std::exchange(scope.outOfMemory, false);
    if (!scope.badReference)
        return !outOfMemory;
    TPage_FrameCalls().reportWmlBadVariable(scope.frame, scope.badReference.release());
    return false;
}
