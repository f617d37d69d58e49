// String.prototype.split, replace, match and search, whose separator or pattern is a string or a
// RegExp object. Positions that scripts see are character indexes; byte offsets stay inside.
#include <cmath>
#include <optional>

#include "script/builtins/array.h"
#include "script/builtins/native_steps.h"
#include "script/builtins/regexp_builtin.h"
#include "script/builtins/string_methods.h"
#include "script/value/conversions.h"
#include "script/value/string_builder.h"
#include "script/vm/function.h"

namespace {

/// What a pattern argument stands for during one call.
struct PatternArgument {
    const TJsRegExp* regexp = nullptr;
    TJsObject* object = nullptr;  ///< The RegExp object given, whose "lastIndex" is kept.
    ScopedJsRegExp temporary;     ///< Compiled for this call from a string.
};

/// match and search: a RegExp object, or a pattern and flags to compile. False when the step
/// must end.
bool TJsString_PatternArgument(TJsContext& context, TJsArgs args, PatternArgument& pattern) {
    if (TJsRegExp* regexp = TJsRegExp_OfObject(args[0])) {
        pattern.regexp = regexp;
        pattern.object = args[0].asObject();
        return true;
    }
    const std::optional<std::string_view> text =
        TJsArgs_GetStringOrIfUndefined(context, args, 0, "");
    const std::optional<std::string_view> flags =
        text ? TJsArgs_GetStringOrIfUndefined(context, args, 1, "") : std::nullopt;
    if (!flags)
        return false;
    pattern.temporary = TJsRegExp_FromStrings(context, *text, *flags);
    pattern.regexp = pattern.temporary.get();
    return pattern.regexp != nullptr;
}

bool IsGlobal(const TJsRegExp& regexp) {
    return TJsRegExp_Flags(regexp).has(JsRegExpFlag::Global);
}

bool Append(TJsContext& context, TJsObject& array, std::string_view text) {
    JsStringRef part = TJsRuntime_String(context.runtime, text);
    if (!part)
        return TJsContext_Abort(context);
    return TJsArray_Append(context, array, TJsValue::String(std::move(part)));
}

// split

/// Adds the pieces of a split by a string.
bool SplitByString(TJsContext& context, const JsText& text, std::string_view separator,
                   uint32_t limit, TJsObject& array, uint32_t& count) {
    if (separator.empty()) {
        for (size_t at = 0; at < text.size() && count < limit; at = text.next(at), ++count) {
            if (!Append(context, array, text.text().substr(at, text.next(at) - at)))
                return false;
        }
        return true;
    }
    size_t piece = 0;
    for (size_t found;
         count < limit && (found = TJsText_FindText(text, separator, piece)) != JsText::kNotFound;
         piece = found + separator.size(), ++count) {
        if (!Append(context, array, text.text().substr(piece, found - piece)))
            return false;
    }
    if (count < limit && !Append(context, array, text.text().substr(piece)))
        return false;
    return true;
}

/// Adds the pieces of a split by a pattern, and the captures of each separator.
bool SplitByPattern(TJsContext& context, const JsText& text, const TJsRegExp& regexp,
                    uint32_t limit, TJsObject& array, uint32_t& count) {
    TJsMatcher matcher{regexp, text.text(), text.bytewise()};
    if (text.size() == 0) {
        const JsMatchStatus status = TJsRegExp_Match(matcher, 0);
        if (!TJsRegExp_CheckStatus(context, status))
            return false;
        return status == JsMatchStatus::Matched || Append(context, array, {});
    }
    size_t piece = 0;
    for (size_t at = 0; at < text.size() && count < limit;) {
        const JsMatchStatus status = TJsRegExp_Search(matcher, at);
        if (!TJsRegExp_CheckStatus(context, status))
            return false;
        const JsCapture match = matcher.match();
        if (status == JsMatchStatus::NoMatch || static_cast<size_t>(match.start) >= text.size())
            break;
        // A separator that ends where the piece began, empty at its start, separates nothing.
        if (static_cast<size_t>(match.end) == piece) {
            at = text.next(match.start);
            continue;
        }
        if (!Append(context, array, text.text().substr(piece, match.start - piece)))
            return false;
        ++count;
        for (const JsCapture& capture : matcher.captures().subspan(1)) {
            if (count >= limit)
                return true;
            if (!Append(context, array, capture.in(text.text())))
                return false;
            ++count;
        }
        piece = match.end;
        at = piece;
    }
    if (count < limit && !Append(context, array, text.text().substr(piece)))
        return false;
    return true;
}

}  // namespace

void TJsString_Split(TJsContext& context, TJsArgs args) {
    TJsString* self = JsBuiltin_ThisString(context, args);
    if (!self)
        return;
    // The limit is converted before the separator, as the standard orders it.
    const std::optional<double> limitNumber =
        TJsArgs_GetNumberOrIfUndefined(context, args, 1, UINT32_MAX);
    if (!limitNumber)
        return;
    const TJsRegExp* regexp = TJsRegExp_OfObject(args[0]);
    const TJsString* separator = nullptr;
    if (!regexp && !args[0].isUndefined() && !(separator = TJsArgs_GetString(context, args, 0)))
        return;
    const uint32_t limit = TJsValue_ToUint32(TJsValue::Number(*limitNumber));
    JsLocked array = TJsArray_New(context);
    if (!array)
        return;
    const JsText text{*self, context.charset};
    uint32_t count = 0;
    // A limit of 0 asks for no piece at all.
    const bool done = limit == 0 ? true
                      : regexp   ? SplitByPattern(context, text, *regexp, limit, *array, count)
                      : separator
                          ? SplitByString(context, text, separator->text(), limit, *array, count)
                          : Append(context, *array, text.text());
    if (done)
        TJsContext_ReturnObject(context, array.get());
}

namespace {

// replace

/// Where a match lies, for "$`" and "$'".
struct MatchPlace {
    std::string_view text;
    std::span<const JsCapture> captures;
};

/// Appends the replacement template with its "$" sequences filled in.
void TJsString_ExpandTemplate(TJsStringBuilder& builder, const JsText& replacement,
                              const MatchPlace& place) {
    const std::string_view pattern = replacement.text();
    const JsCapture& match = place.captures.front();
    for (size_t at = 0; at < pattern.size();) {
        const size_t next = replacement.next(at);
        if (pattern[at] != '$' || next != at + 1 || next >= pattern.size()) {
            TJsStringBuilder_AppendBytes(builder, pattern.substr(at, next - at));
            at = next;
            continue;
        }
        const char c = pattern[next];
        if (c == '$') {
            TJsStringBuilder_AppendChar(builder, '$');
        } else if (c == '&') {
            TJsStringBuilder_AppendBytes(builder, match.in(place.text));
        } else if (c == '`') {
            TJsStringBuilder_AppendBytes(builder, place.text.substr(0, match.start));
        } else if (c == '\'') {
            TJsStringBuilder_AppendBytes(builder, place.text.substr(match.end));
        } else if (c >= '0' && c <= '9') {
            // One digit, or two when they name a capture.
            size_t group = static_cast<size_t>(c - '0');
            size_t used = 1;
            const char second = next + 1 < pattern.size() ? pattern[next + 1] : 0;
            if (second >= '0' && second <= '9' &&
                group * 10 + static_cast<size_t>(second - '0') < place.captures.size()) {
                group = group * 10 + static_cast<size_t>(second - '0');
                used = 2;
            }
            if (group == 0) {
                TJsStringBuilder_AppendChar(builder, '$');
                at = next;
                continue;
            }
            // A group that the pattern lacks writes nothing.
            if (group >= place.captures.size()) {
                at = next + used;
                continue;
            }
            TJsStringBuilder_AppendBytes(builder, place.captures[group].in(place.text));
            at = next + used;
            continue;
        } else {
            TJsStringBuilder_AppendChar(builder, '$');
            at = next;
            continue;
        }
        at = next + 1;
    }
}

/// The next match of a replacement: from `from` for a pattern, the first one for a string.
struct Replacement {
    const JsText& text;
    const TJsRegExp* regexp;
    std::string_view literal;
    std::optional<TJsMatcher> matcher;  ///< One for all the matches, so nothing is scanned twice.
    JsCapture literalMatch;             ///< Where the string pattern was found.
    /// Of the last match, the matcher's or `literalMatch`; none when nothing more matches.
    std::span<const JsCapture> captures;

    bool global() const { return regexp && IsGlobal(*regexp); }

    /// False after aborting; no captures when nothing more matches.
    bool find(TJsContext& context, size_t from) {
        captures = {};
        if (regexp) {
            if (!matcher)
                matcher.emplace(*regexp, text.text(), text.bytewise());
            const JsMatchStatus status = TJsRegExp_Search(*matcher, from);
            if (!TJsRegExp_CheckStatus(context, status))
                return false;
            if (status == JsMatchStatus::Matched)
                captures = matcher->captures();
            return true;
        }
        const size_t start = TJsText_FindText(text, literal, from);
        if (start == JsText::kNotFound)
            return true;
        literalMatch = {static_cast<int32_t>(start), static_cast<int32_t>(start + literal.size())};
        captures = {&literalMatch, 1};
        return true;
    }
    bool found() const { return !captures.empty(); }
    size_t start() const { return static_cast<size_t>(captures.front().start); }
    size_t end() const { return static_cast<size_t>(captures.front().end); }
    /// Where the next match is looked for: one character on after an empty match.
    size_t nextSearch() const { return end() == start() ? text.next(end()) : end(); }
};

bool ResetLastIndex(TJsContext& context, TJsArgs args, const Replacement& replacement) {
    return !replacement.global() || TJsRegExp_SetLastIndex(context, args[0].object(), 0);
}

void ReplaceByTemplate(TJsContext& context, TJsArgs args, Replacement& replacement,
                       const TJsString& pattern) {
    const JsText& text = replacement.text;
    const JsText templateText{pattern.text(), context.charset};
    TJsStringBuilder builder;
    size_t copied = 0;
    for (size_t from = 0; from <= text.size();) {
        if (!replacement.find(context, from))
            return;
        if (!replacement.found())
            break;
        TJsStringBuilder_AppendBytes(builder,
                                     text.text().substr(copied, replacement.start() - copied));
        TJsString_ExpandTemplate(builder, templateText, {text.text(), replacement.captures});
        copied = replacement.end();
        if (!replacement.global())
            break;
        from = replacement.nextSearch();
    }
    TJsStringBuilder_AppendBytes(builder, text.text().substr(copied));
    if (ResetLastIndex(context, args, replacement))
        TJsContext_ReturnString(context, TJsStringBuilder_End(builder));
}

/// A replacement by a function calls it once a step. The text built so far waits in an argument
/// slot; the state words say what has been copied and where to look next.
enum ReplaceState : size_t { Copied, SearchFrom, Phase };
enum class ReplacePhase : uint32_t { Start, Calling, Finishing };
enum ReplaceSlot : int { PatternSlot, FunctionSlot, BuiltSlot, AnswerSlot };

void ReplaceByFunction(TJsContext& context, TJsArgs args, Replacement& replacement,
                       TJsObject& function, TJsString& self) {
    const JsText& text = replacement.text;
    uint32_t& phase = args.state(Phase);
    if (phase == static_cast<uint32_t>(ReplacePhase::Start)) {
        if (args.count() > BuiltSlot) {
            context.stack.truncate(args.stackSlot(BuiltSlot));
            args.frame().argumentCount = BuiltSlot;
        }
        if (!JsBuiltin_AppendArgument(context, args,
                                      TJsValue::String(context.runtime.string(JsWord::Empty))))
            return;
        phase = static_cast<uint32_t>(ReplacePhase::Calling);
    } else {
        if (args.count() == AnswerSlot && context.stack.size() > args.stackSlot(AnswerSlot)) {
            // The function has answered for the last match. An object answer is converted to a
            // string by its own methods, as one more argument.
            JsBuiltin_CountProgress(args);
            TJsValue answer = context.stack.pop();
            JsTextBuffer buffer;
            if (answer.isObject() ? !JsBuiltin_AppendArgument(context, args, std::move(answer))
                                  : !JsBuiltin_AppendToSlot(context, args.slot(BuiltSlot),
                                                            TJsValue_FormatText(buffer, answer)))
                return;
        }
        if (args.count() > AnswerSlot) {
            const TJsString* converted = TJsArgs_GetString(context, args, AnswerSlot);
            if (!converted ||
                !JsBuiltin_AppendToSlot(context, args.slot(BuiltSlot), converted->text()))
                return;
            context.stack.truncate(args.stackSlot(AnswerSlot));
            --args.frame().argumentCount;
        }
    }
    // The text built so far grows in its slot, in place.
    TJsValue& built = args.slot(BuiltSlot);
    const size_t copied = args.state(Copied);
    const size_t from = args.state(SearchFrom);
    if (phase == static_cast<uint32_t>(ReplacePhase::Calling) && from <= text.size() &&
        !replacement.find(context, from))
        return;
    if (phase == static_cast<uint32_t>(ReplacePhase::Finishing) || from > text.size() ||
        !replacement.found()) {
        if (JsBuiltin_AppendToSlot(context, built,
                                   text.text().substr(std::min(copied, text.size()))) &&
            ResetLastIndex(context, args, replacement))
            TJsContext_ReturnValue(context, args.slot(BuiltSlot));
        return;
    }
    if (!JsBuiltin_AppendToSlot(context, built,
                                text.text().substr(copied, replacement.start() - copied)))
        return;
    args.state(Copied) = static_cast<uint32_t>(replacement.end());
    args.state(SearchFrom) = static_cast<uint32_t>(replacement.nextSearch());
    if (!replacement.global())
        phase = static_cast<uint32_t>(ReplacePhase::Finishing);
    // A global pattern tells the function where its match ended, as exec would have.
    else if (!TJsRegExp_SetLastIndex(context, args[0].object(),
                                     static_cast<double>(text.indexOf(replacement.end()))))
        return;
    // The function sees the match, each capture, the match's position and the whole string.
    if (!TJsValueStack_Push(context, {}))
        return;
    for (const JsCapture& capture : replacement.captures) {
        JsStringRef part = TJsRuntime_String(context.runtime, capture.in(text.text()));
        if (!part) {
            TJsContext_Abort(context);
            return;
        }
        if (!TJsValueStack_Push(context, TJsValue::String(std::move(part))))
            return;
    }
    const double position = static_cast<double>(text.indexOf(replacement.start()));
    if (!TJsValueStack_Push(context, TJsValue::Number(position)) ||
        !TJsValueStack_Push(context, TJsValue::String(self)))
        return;
    TJsContext_PushCall(context, function, static_cast<uint32_t>(replacement.captures.size() + 2));
}

}  // namespace

void TJsString_Replace(TJsContext& context, TJsArgs args) {
    TJsString* self = JsBuiltin_ThisString(context, args);
    if (!self)
        return;
    const TJsRegExp* regexp = TJsRegExp_OfObject(args[0]);
    const TJsString* literal = regexp ? nullptr : TJsArgs_GetString(context, args, 0);
    if (!regexp && !literal)
        return;
    TJsObject* function = TJsValue_GetCallable(args[1]);
    const TJsString* pattern = function ? nullptr : TJsArgs_GetString(context, args, 1);
    if (!function && !pattern)
        return;
    const JsText text{*self, context.charset};
    Replacement replacement{text, regexp, literal ? literal->text() : std::string_view{}};
    if (function)
        ReplaceByFunction(context, args, replacement, *function, *self);
    else
        ReplaceByTemplate(context, args, replacement, *pattern);
}

void TJsString_Match(TJsContext& context, TJsArgs args) {
    TJsString* self = JsBuiltin_ThisString(context, args);
    if (!self)
        return;
    PatternArgument pattern;
    if (!TJsString_PatternArgument(context, args, pattern))
        return;
    const JsText text{*self, context.charset};
    TJsMatcher matcher{*pattern.regexp, text.text(), text.bytewise()};
    if (!IsGlobal(*pattern.regexp)) {
        const JsMatchStatus status = TJsRegExp_Search(matcher, 0);
        if (!TJsRegExp_CheckStatus(context, status))
            return;
        if (status == JsMatchStatus::NoMatch) {
            TJsContext_ReturnNull(context);
            return;
        }
        JsLocked array = TJsRegExp_MatchArray(context, text, *self, matcher.captures());
        if (array)
            TJsContext_ReturnObject(context, array.get());
        return;
    }
    JsLocked array = TJsArray_New(context);
    if (!array)
        return;
    uint32_t count = 0;
    for (size_t from = 0; from <= text.size(); ++count) {
        const JsMatchStatus status = TJsRegExp_Search(matcher, from);
        if (!TJsRegExp_CheckStatus(context, status))
            return;
        if (status == JsMatchStatus::NoMatch)
            break;
        const JsCapture match = matcher.match();
        if (!Append(context, *array, match.in(text.text())))
            return;
        from = match.end == match.start ? text.next(match.end) : match.end;
    }
    if (pattern.object && !TJsRegExp_SetLastIndex(context, *pattern.object, 0))
        return;
    TJsContext_ReturnObject(context, count > 0 ? array.get() : nullptr);
}

void TJsString_Search(TJsContext& context, TJsArgs args) {
    TJsString* self = JsBuiltin_ThisString(context, args);
    if (!self)
        return;
    PatternArgument pattern;
    if (!TJsString_PatternArgument(context, args, pattern))
        return;
    const JsText text{*self, context.charset};
    TJsMatcher matcher{*pattern.regexp, text.text(), text.bytewise()};
    const JsMatchStatus status = TJsRegExp_Search(matcher, 0);
    if (!TJsRegExp_CheckStatus(context, status))
        return;
    TJsContext_ReturnNumber(context,
                            status == JsMatchStatus::NoMatch
                                ? -1.0
                                : static_cast<double>(text.indexOf(matcher.match().start)));
}
