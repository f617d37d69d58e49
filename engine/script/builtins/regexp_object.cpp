// The RegExp constructor, RegExp objects and the methods exec, test and toString.
#include "script/builtins/regexp_object.h"

#include <cmath>

#include "script/builtins/array.h"
#include "script/builtins/builtin_setup.h"
#include "script/builtins/native_steps.h"
#include "script/builtins/regexp_builtin.h"
#include "script/value/conversions.h"
#include "script/value/number_text.h"
#include "script/value/string_builder.h"

namespace {

/// The native state word where exec and test keep the argument slot of "lastIndex", plus one.
constexpr size_t kLastIndexSlotState = 0;

// Creates RegExp objects from patterns, flags, literals or other RegExp objects, and runs them for
// exec and test. Patterns given as text go through TJsRegExp_FromStrings, which looks in the
// runtime's pattern cache before compiling; TJsRegExp_NewObject then moves the compiled program
// into a new object and adds the visible properties. For global patterns, "lastIndex" carries the
// position from one call to the next, counted in characters, while the matcher works with offsets
// into the text. Since reading "lastIndex" can run script, exec and test may be entered again for
// the same call, and a native state word tells them how far they had got.
std::string_view RegExpClassName(const TJsObject&) {
    return "RegExp";
}

void FinalizeRegExp(TJsObject& object) {
    auto& record = static_cast<TJsRegExpObject&>(object);
    // The pointer is cleared as it is handed over, so the record does not keep the address of a
    // freed pattern.
    TJsRegExp_Free(std::exchange(record.regexp, nullptr));
}

/// A new RegExp object that takes over the compiled pattern.
JsLocked TJsRegExp_NewObject(TJsContext& context, ScopedJsRegExp regexp, TJsString& source) {
    auto* object =
        TJsHeap_AllocObject<TJsRegExpObject>(context, JsLevel::Ordinary, TJsRegExpClass,
                                             JsBuiltin_Prototype(context, JsBuiltin::RegExp));
    // The lock is taken before any property is added, as those additions can allocate. If one of
    // them fails, the lock goes with this function and the caller gets null.
    JsLocked locked{object};
    if (!object)
        return locked;
    // This has to precede the first property. The five properties then fit in the eight places
    // inside the record.
    object->properties.useRoom(object->room);
    // The flags must be read before the next statement, because release() leaves the scoped
    // pointer empty.
    const JsRegExpFlags flags = TJsRegExp_Flags(*regexp);
    // From here on the object owns the program and its finalizer frees it.
    object->regexp = regexp.release();
    const TJsRuntime& runtime = context.runtime;
    const bool made =
        TJsObject_Put(context, *object, runtime.name(JsWord::Source), TJsValue::String(source),
                      kJsConstant) &&
        TJsObject_Put(context, *object, runtime.name(JsWord::Global),
                      TJsValue::Boolean(flags.has(JsRegExpFlag::Global)), kJsConstant) &&
        TJsObject_Put(context, *object, runtime.name(JsWord::IgnoreCase),
                      TJsValue::Boolean(flags.has(JsRegExpFlag::IgnoreCase)), kJsConstant) &&
        TJsObject_Put(context, *object, runtime.name(JsWord::Multiline),
                      TJsValue::Boolean(flags.has(JsRegExpFlag::Multiline)), kJsConstant) &&
        TJsObject_Put(context, *object, runtime.name(JsWord::LastIndex), TJsValue::Int(0),
                      kJsHidden);
    return made ? std::move(locked) : JsLocked{};
}

TJsRegExpObject* ThisRegExp(TJsContext& context, TJsArgs args) {
    // The test fails for values that are no objects, for objects of another class and for a record
    // without a program. After it, the cast is valid and self->regexp can be dereferenced.
    if (!TJsRegExp_OfObject(args[TJsArgs::kThis])) {
        TJsContext_ThrowError(context, TJsErrorType::TypeError);
        return nullptr;
    }
    return &static_cast<TJsRegExpObject&>(args.self());
}

void TJsRegExp_Construct(TJsContext& context, TJsArgs args) {
    if (TJsRegExp* given = TJsRegExp_OfObject(args[0])) {
        // A RegExp object brings its own flags, so giving flags as well is a TypeError, even when
        // both would agree.
        if (!args[1].isUndefined()) {
            TJsContext_ThrowError(context, TJsErrorType::TypeError);
            return;
        }
        // Called as a function, RegExp(r) returns r itself; only new RegExp(r) makes a copy.
        if (!args.constructing()) {
            TJsContext_ReturnValue(context, args[0]);
            return;
        }
        TJsValue source;
        TJsObject_Get(context, args[0].object(), context.runtime.name(JsWord::Source), source);
        if (TJsContext_IsInterrupted(context))
            return;
        if (!source.isString()) {
            TJsContext_Abort(context);
            return;
        }
        // The source is a constant of the object, so its program serves the copy as it stands.
        ScopedJsRegExp copy{TJsRegExp_Share(*given)};
        // The copy shares the program, and with it the flags, but has a "lastIndex" of its own
        // that starts at 0.
        JsLocked object = TJsRegExp_NewObject(context, std::move(copy), source.string());
        if (object)
            TJsContext_ReturnObject(context, object.get());
        return;
    }
    const std::optional<std::string_view> pattern =
        TJsArgs_GetStringOrIfUndefined(context, args, 0, "");
    // The flags are converted only after the pattern is done. An unfinished pattern leaves flags
    // empty too, so the one test below covers both.
    const std::optional<std::string_view> flags =
        pattern ? TJsArgs_GetStringOrIfUndefined(context, args, 1, "") : std::nullopt;
    if (!flags)
        return;
    ScopedJsRegExp regexp = TJsRegExp_FromStrings(context, *pattern, *flags);
    if (!regexp)
        return;
    // The pattern given as a string is the source itself.
    JsStringRef made;
    // An argument that is still no string, such as undefined, has no string to serve as the
    // source, so one is made from the pattern's text. The variable lives outside the condition
    // because source refers to its string until the object is built.
    if (!args[0].isString() && !(made = TJsString_New(*pattern))) {
        TJsContext_Abort(context);
        return;
    }
    TJsString& source = made ? *made : args[0].string();
    JsLocked object = TJsRegExp_NewObject(context, std::move(regexp), source);
    if (object)
        TJsContext_ReturnObject(context, object.get());
}

void ToString(TJsContext& context, TJsArgs args) {
    TJsRegExpObject* self = ThisRegExp(context, args);
    if (!self)
        return;
    TJsValue source;
    TJsObject_GetChain(context, *self, context.runtime.name(JsWord::Source), source);
    if (TJsContext_IsInterrupted(context))
        return;
    // The flags come from the program and not from the properties, and they are written in a fixed
    // order: new RegExp("a+", "mg") prints as /a+/gm.
    const JsRegExpFlags flags = TJsRegExp_Flags(*self->regexp);
    TJsStringBuilder builder;
    TJsStringBuilder_AppendChar(builder, '/');
    TJsStringBuilder_AppendValue(builder, source);
    TJsStringBuilder_AppendChar(builder, '/');
    if (flags.has(JsRegExpFlag::Global))
        TJsStringBuilder_AppendChar(builder, 'g');
    if (flags.has(JsRegExpFlag::IgnoreCase))
        TJsStringBuilder_AppendChar(builder, 'i');
    if (flags.has(JsRegExpFlag::Multiline))
        TJsStringBuilder_AppendChar(builder, 'm');
    TJsContext_ReturnString(context, TJsStringBuilder_End(builder));
}

/// exec and test: the match from "lastIndex" for a global pattern, else from the start.
template <bool Test>
void TJsRegExp_ExecCore(TJsContext& context, TJsArgs args) {
    // The argument is converted before the this value is checked, so a wrong this value raises its
    // TypeError only after the argument's own toString has run.
    TJsString* input = TJsArgs_GetString(context, args, 0);
    if (!input)
        return;
    TJsRegExpObject* self = ThisRegExp(context, args);
    if (!self)
        return;
    const TJsRegExp& regexp = *self->regexp;
    const JsText text{*input, context.charset};
    const bool global = TJsRegExp_Flags(regexp).has(JsRegExpFlag::Global);
    size_t start = 0;
    // Without the global flag "lastIndex" is not even read, and the search starts at 0.
    if (global) {
        const JsLastIndex lastIndex =
            TJsRegExp_GetLastIndex(context, args, *self, text.charCount(), start);
        // "lastIndex" has already been reset to 0 here, so only the answer for no match is left to
        // give. The next test then ends the call for Outside and Pending alike.
        if (lastIndex == JsLastIndex::Outside)
            Test ? TJsContext_ReturnBoolean(context, false) : TJsContext_ReturnNull(context);
        if (lastIndex != JsLastIndex::Inside)
            return;
    }
    TJsMatcher matcher{regexp, text.text(), text.bytewise()};
    // Character index and offset differ where characters take several bytes: if é takes two, index
    // 1 in "éa" is offset 2.
    const size_t from = text.offsetOf(start);
    const JsMatchStatus status = TJsRegExp_Search(matcher, from);
    if (!TJsRegExp_CheckStatus(context, status))
        return;
    if (status == JsMatchStatus::NoMatch) {
        // A failed search resets "lastIndex" whether the pattern is global or not. The result is
        // returned only if that assignment succeeded.
        if (TJsRegExp_SetLastIndex(context, *self, 0))
            Test ? TJsContext_ReturnBoolean(context, false) : TJsContext_ReturnNull(context);
        return;
    }
    const JsCapture& match = matcher.match();
    // The end of the match is turned back into a character index. With /a/g on "banana",
    // successive calls leave 2, 4 and 6; the fourth finds nothing from 6 and sets 0.
    if (global &&
        !TJsRegExp_SetLastIndex(context, *self, static_cast<double>(text.indexOf(match.end))))
        return;
    // test stops here and spares itself the array and its strings; "lastIndex" has moved on just
    // as for exec.
    if (Test) {
        TJsContext_ReturnBoolean(context, true);
        return;
    }
    JsLocked array = TJsRegExp_MatchArray(context, text, *input, matcher.captures());
    if (array)
        TJsContext_ReturnObject(context, array.get());
}

constexpr TJsMethodDesc TJsRegExpMethods[] = {
    {"toString", ToString, 0},
    {"exec", TJsRegExp_ExecCore<false>, 1},
    {"test", TJsRegExp_ExecCore<true>, 1},
};

}  // namespace

const TJsClass TJsRegExpClass{.className = RegExpClassName, .finalize = FinalizeRegExp};

ScopedJsRegExp TJsRegExp_FromStrings(TJsContext& context, std::string_view pattern,
                                     std::string_view flags) {
    const TJsFlagsResult parsed = TJsRegExp_ParseFlags(flags);
    // Parsing stops at the first character it does not accept. For "gx" the end is 1, short of the
    // size 2, and the error names "x".
    if (parsed.end != flags.size()) {
        TJsContext_RaiseError(context, TJsErrorType::SyntaxError,
                              "invalid regular expression flag %s", flags.substr(parsed.end, 1));
        return {};
    }
    TJsPatternCache& cache = context.runtime.patterns;
    // The key includes flags and charset besides the pattern, so /a/ and /a/g are separate
    // entries.
    if (TJsRegExp* shared = TJsPatternCache_Find(cache, pattern, parsed.flags, context.charset))
        return ScopedJsRegExp{shared};
    TJsPatternResult compiled = TJsRegExp_Compile(pattern, context.charset);
    switch (compiled.error) {
    case JsPatternError::None: break;
    case JsPatternError::Syntax:
        TJsContext_RaiseError(context, TJsErrorType::SyntaxError, "invalid regular expression /%s/",
                              pattern);
        return {};
    case JsPatternError::OutOfMemory: TJsContext_Abort(context); return {};
    }
    // The flags have to be set before the program is kept: the cache is handed only pattern and
    // program, yet is searched by flags as well.
    TJsRegExp_SetFlags(*compiled.regexp, parsed.flags);
    TJsPatternCache_Keep(cache, pattern, *compiled.regexp);
    return std::move(compiled.regexp);
}

// Finding no match is a normal end and counts as success. Running out of memory or steps aborts
// the script, the latter with a cause of its own.
bool TJsRegExp_CheckStatus(TJsContext& context, JsMatchStatus status) {
    switch (status) {
    case JsMatchStatus::NoMatch:
    case JsMatchStatus::Matched: return true;
    case JsMatchStatus::OutOfMemory: return TJsContext_Abort(context);
    case JsMatchStatus::TooManySteps: return TJsContext_Abort(context, JsAbortCause::PatternLimit);
    }
    return false;
}

JsLastIndex TJsRegExp_GetLastIndex(TJsContext& context, TJsArgs args, TJsObject& object,
                                   size_t charCount, size_t& index) {
    uint32_t& slot = args.state(kLastIndexSlotState);
    // Zero means that "lastIndex" has not been read yet. On a later entry for the same call this
    // block is skipped, so the property is read once and no second argument is appended.
    if (slot == 0) {
        TJsValue value;
        TJsObject_GetChain(context, object, context.runtime.name(JsWord::LastIndex), value);
        if (TJsContext_IsInterrupted(context))
            return JsLastIndex::Pending;
        // The value goes after the arguments, the first of which always has its slot.
        if ((args.count() == 0 && !JsBuiltin_AppendArgument(context, args, {})) ||
            !JsBuiltin_AppendArgument(context, args, std::move(value)))
            return JsLastIndex::Pending;
        // The count after appending is the slot's index plus one, which keeps 0 free for "not
        // read". For exec("abc") the count goes from 1 to 2, and the value is read back at index
        // 1.
        slot = static_cast<uint32_t>(args.count());
    }
    const std::optional<double> number =
        TJsArgs_GetNumber(context, args, static_cast<int>(slot) - 1);
    // Empty while an object's valueOf runs; the next entry picks up the same slot.
    if (!number)
        return JsLastIndex::Pending;
    const double integer = TJsNumConv_ToInteger(*number);
    // An index equal to the length is allowed, because an empty match can still succeed at the
    // very end of the text.
    if (integer < 0 || integer > static_cast<double>(charCount)) {
        // If even the reset fails, the answer is Pending, so that the caller ends without setting
        // a result.
        return TJsRegExp_SetLastIndex(context, object, 0) ? JsLastIndex::Outside
                                                          : JsLastIndex::Pending;
    }
    index = static_cast<size_t>(integer);
    return JsLastIndex::Inside;
}

bool TJsRegExp_SetLastIndex(TJsContext& context, TJsObject& object, double index) {
    return TJsObject_SetChain(context, object, context.runtime.name(JsWord::LastIndex),
                              TJsValue::Number(index));
}

JsLocked TJsRegExp_MatchArray(TJsContext& context, const JsText& text, TJsString& input,
                              std::span<const JsCapture> captures) {
    JsLocked array = TJsArray_New(context);
    if (!array)
        return array;
    // The first capture is the whole match and becomes element 0, with the groups following in
    // order.
    for (const JsCapture& capture : captures) {
        JsStringRef part = TJsRuntime_String(context.runtime, capture.in(text.text()));
        if (!part) {
            TJsContext_Abort(context);
            return JsLocked{};
        }
        if (!TJsArray_Append(context, *array, TJsValue::String(std::move(part))))
            return JsLocked{};
    }
    const TJsRuntime& runtime = context.runtime;
    // Needs at least one capture, as front() on an empty span is undefined. The index is counted
    // in characters, like "lastIndex".
    const double index = static_cast<double>(text.indexOf(captures.front().start));
    if (!TJsObject_Put(context, *array, runtime.name(JsWord::Index), TJsValue::Number(index)) ||
        !TJsObject_Put(context, *array, runtime.name(JsWord::Input), TJsValue::String(input)))
        return JsLocked{};
    return array;
}

JsLocked TJsRegExp_NewLiteral(TJsContext& context, std::string_view pattern,
                              std::string_view flags) {
    // The program may come from the cache, but each call makes a new object, so two evaluations of
    // a literal do not share "lastIndex".
    ScopedJsRegExp regexp = TJsRegExp_FromStrings(context, pattern, flags);
    if (!regexp)
        return JsLocked{};
    JsStringRef source = TJsString_New(pattern);
    if (!source) {
        TJsContext_Abort(context);
        return JsLocked{};
    }
    return TJsRegExp_NewObject(context, std::move(regexp), *source);
}

// makesItsObject goes with TJsRegExp_Construct, which returns an object it allocated itself. The
// record has room for the program and the properties, so an ordinary object could not be converted
// in place as Number does.
bool TJsRegExp_Register(TJsContext& context, TJsObject& global) {
    return TJsObject_DefineConstructor(context, global,
                                       {.name = "RegExp",
                                        .construct = TJsRegExp_Construct,
                                        .length = 2,
                                        .builtin = JsBuiltin::RegExp,
                                        .prototypeMethods = TJsRegExpMethods,
                                        .makesItsObject = true});
}
