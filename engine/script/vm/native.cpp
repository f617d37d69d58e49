#include "script/vm/native.h"

#include <cassert>

#include "script/value/conversions.h"
#include "script/value/string_builder.h"
#include "script/vm/errors.h"
#include "script/vm/function.h"
#include "script/vm/interpreter.h"

const TJsValue TJsArgs::kMissing{};

namespace {

// The string that a missing argument reads as; it lives as long as the runtime.
TJsString* MissingString(TJsContext& context) {
    return &context.runtime.string(JsWord::Undefined);
}

// Puts the display text of the primitive in that slot in its place.
TJsString* MakeString(TJsContext& context, TJsValue& slot) {
    if (!slot.isString() && !TJsValue_ToStringValue(context, slot, slot))
        return nullptr;
    return &slot.string();
}

// Frames may move while a call is pushed, so the native's is found again by its depth.
TJsFrame& FrameAt(TJsContext& context, size_t depth) {
    return context.frames[depth];
}

}  // namespace

bool TJsArgs_ToPrimitive(TJsContext& context, TJsArgs args, int index, JsHint hint) {
    if (index >= args.count())
        return true;
    TJsFrame& frame = args.frame();
    const uint32_t marker = static_cast<uint32_t>(index) + 1;
    int attempt = 0;
    if (frame.converted == marker) {
        // The method that was called has left its result on top of the stack.
        TJsValue result = context.stack.pop();
        attempt = frame.attempt + 1;
        frame.converted = 0;
        frame.attempt = 0;
        if (!result.isObject()) {
            args.slot(index) = std::move(result);
            return true;
        }
    }
    const TJsValue& value = args.slot(index);
    if (!value.isObject())
        return true;
    // A set-aside frame takes its place only when a method's call is pushed above it. A class that
    // converts without a call leaves it aside, so that the native goes on with the frame that it
    // holds.
    TJsObject& object = value.object();
    const size_t depth = args.depth();
    for (; attempt < 2; ++attempt) {
        args.frame().converted = marker;
        args.frame().attempt = static_cast<uint8_t>(attempt);
        const bool answered = object.objectClass->defaultValue(context, object, hint, attempt);
        if (context.frames.size() > depth + 1 || TJsContext_IsInterrupted(context))
            return false;
        if (answered) {
            // A class may convert without a call, to "[object Class]".
            args.frame().converted = 0;
            JsTextBuffer buffer;
            JsStringRef text = TJsString_New(TJsValue_FormatText(buffer, args.slot(index)));
            if (!text)
                return TJsContext_Abort(context);
            args.slot(index) = TJsValue::String(std::move(text));
            return true;
        }
    }
    args.frame().converted = 0;
    args.frame().attempt = 0;
    return TJsContext_ThrowError(context, TJsErrorType::TypeError);
}

TJsString* TJsArgs_GetString(TJsContext& context, TJsArgs args, int index) {
    if (index >= args.count())
        return MissingString(context);
    if (!TJsArgs_ToPrimitive(context, args, index, JsHint::String))
        return nullptr;
    return MakeString(context, args.slot(index));
}

std::optional<std::string_view> TJsArgs_GetStringOr(TJsContext& context, TJsArgs args, int index,
                                                    std::string_view fallback) {
    if (index >= args.count())
        return fallback;
    const TJsString* string = TJsArgs_GetString(context, args, index);
    return string ? std::optional{string->text()} : std::nullopt;
}

std::optional<std::string_view> TJsArgs_GetStringOrIfUndefined(TJsContext& context, TJsArgs args,
                                                               int index,
                                                               std::string_view fallback) {
    if (args[index].isUndefined())
        return fallback;
    return TJsArgs_GetStringOr(context, args, index, fallback);
}

std::optional<double> TJsArgs_GetNumber(TJsContext& context, TJsArgs args, int index) {
    if (index >= args.count())
        return kJsNaN;
    if (!TJsArgs_ToPrimitive(context, args, index, JsHint::Number))
        return std::nullopt;
    return TJsValue_ToNumber(args.slot(index));
}

std::optional<double> TJsArgs_GetNumberOr(TJsContext& context, TJsArgs args, int index,
                                          double fallback) {
    if (index >= args.count())
        return fallback;
    return TJsArgs_GetNumber(context, args, index);
}

std::optional<double> TJsArgs_GetNumberOrIfUndefined(TJsContext& context, TJsArgs args, int index,
                                                     double fallback) {
    if (args[index].isUndefined())
        return fallback;
    return TJsArgs_GetNumber(context, args, index);
}

bool TJsArgs_ConvertAll(TJsContext& context, TJsArgs args, JsHint hint) {
    for (int i = 0; i < args.count(); ++i) {
        if (!TJsArgs_ToPrimitive(context, args, i, hint))
            return false;
    }
    for (int i = 0; i < args.count(); ++i) {
        TJsValue& slot = args.slot(i);
        if (hint == JsHint::String) {
            if (!MakeString(context, slot))
                return false;
        } else if (hint == JsHint::Number) {
            slot = TJsValue::Number(TJsValue_ToNumber(slot));
        }
    }
    return true;
}

bool TJsArgs_GetBoolean(TJsArgs args, int index) {
    return TJsValue_ToBoolean(args[index]);
}

JsStringRef TJsArgs_Join(TJsArgs args, int first, int end, std::string_view separator) {
    TJsStringBuilder builder;
    for (int i = first; i < end; ++i) {
        if (i > first)
            TJsStringBuilder_AppendBytes(builder, separator);
        TJsStringBuilder_AppendValue(builder, args[i]);
    }
    return TJsStringBuilder_End(builder);
}

namespace {

// The slot of the this value of a call whose arguments are the top of the stack.
uint32_t ThisSlot(const TJsContext& context, TJsCallSite site) {
    return context.stack.size() - site.argumentCount - 1;
}

// A method sees an object as this, unless it asks for the primitive.
[[gnu::always_inline]] inline bool PrepareThis(TJsContext& context, TJsNativeFunction& function,
                                               uint32_t thisSlot) {
    if (context.frames.size() + context.blocks.size() >= kJsMaxFrames)
        return TJsContext_Abort(context, JsAbortCause::FrameLimit);
    TJsValue& self = context.stack[thisSlot];
    if (self.isNullish()) {
        self = TJsValue::Object(*context.environment.global);
    } else if (!self.isObject() && !function.takesPrimitive) {
        const JsLocked wrapper = TJsValue_ToObject(context, self);
        if (!wrapper)
            return false;
        context.stack[thisSlot] = TJsValue::Object(*wrapper);
    }
    return true;
}

[[gnu::always_inline]] inline void BeginFrame(TJsContext& context, TJsFrame& frame,
                                              TJsNativeFunction& function, TJsCallSite site,
                                              uint32_t thisSlot, bool constructing) {
    frame.function = &function;
    frame.base = thisSlot + 1;
    frame.argumentCount = site.argumentCount;
    frame.resultSlot = site.resultSlot;
    frame.firstBlock = static_cast<uint32_t>(context.blocks.size());
    frame.constructing = constructing;
    frame.native = function.step;
}

[[gnu::always_inline]] inline bool PushFrame(TJsContext& context, TJsNativeFunction& function,
                                             TJsCallSite site, bool constructing) {
    const uint32_t thisSlot = ThisSlot(context, site);
    if (!TJsContext_SettleFrames(context) || !PrepareThis(context, function, thisSlot))
        return false;
    TJsFrame* frame = context.frames.emplace();
    if (!frame)
        return TJsContext_Abort(context);
    BeginFrame(context, *frame, function, site, thisSlot, constructing);
    return true;
}

/// After a step of the native whose frame is at `depth`: counts the step, and ends the call when
/// the native has returned.
[[gnu::always_inline]] inline void EndStepAt(TJsContext& context, size_t depth, bool started) {
    if (context.frames.size() <= depth || TJsContext_HasFailed(context))
        return;
    TJsFrame& stepped = FrameAt(context, depth);
    // Waiting for the user is no work: only real steps count towards the loop guard.
    if (!started && context.stop != JsStop::Wait && ++stepped.steps > kJsMaxSteps) {
        TJsContext_Abort(context, JsAbortCause::LoopGuard);
        return;
    }
    if (stepped.returned && context.frames.size() == depth + 1)
        TJsContext_EndNativeCall(context);
}

/// Runs the native of the frame at `depth` for one step, and ends its call when it has returned.
[[gnu::always_inline]] inline void StepFrameAt(TJsContext& context, size_t depth) {
    TJsFrame& frame = context.frames[depth];
    const TJsNative start =
        frame.started ? nullptr : static_cast<TJsNativeFunction&>(*frame.function).start;
    frame.started = true;
    const TJsArgs args{context, depth};
    // The start callback may refuse the call, or give its result at once.
    if (start)
        start(context, args);
    else
        frame.native(context, args);
    EndStepAt(context, depth, start != nullptr);
}

/// The frame of the native that runs.
TJsFrame& RunningFrame(TJsContext& context) {
    return context.hasFrameAside ? context.frameAside : context.frames.back();
}

}  // namespace

bool TJsContext_PushNativeFrame(TJsContext& context, TJsNativeFunction& function, TJsCallSite site,
                                bool constructing) {
    return PushFrame(context, function, site, constructing);
}

bool TJsContext_PushFrameAside(TJsContext& context) {
    context.hasFrameAside = false;
    if (!context.frames.push(context.frameAside))
        return TJsContext_Abort(context);
    return true;
}

namespace {

/// Whether a native can begin with its frame set aside. One with a start callback begins on the
/// frame stack, and so does a construction that makes its this value first; array and object
/// literals make their own objects.
bool BeginsAside(const TJsNativeFunction& function, bool constructing) {
    return !function.start && (!constructing || (function.constructs && function.makesItsObject));
}

/// The first step of a native whose frame is set aside, which becomes the frame at `depth` when
/// the native needs its place.
void StepAside(TJsContext& context, TJsNativeFunction& function, TJsCallSite site,
               bool constructing, size_t depth) {
    // The callee lies in the result slot, and this just above.
    const uint32_t thisSlot = site.resultSlot + 1;
    assert(thisSlot == ThisSlot(context, site));
    if (!PrepareThis(context, function, thisSlot))
        return;
    TJsFrame& frame = context.frameAside;
    BeginFrame(context, frame, function, site, thisSlot, constructing);
    frame.steps = 0;
    frame.nativeState = {};
    frame.thisLengthState = TJsFrame::ThisLength::Unread;
    frame.converted = 0;
    frame.attempt = 0;
    frame.started = true;
    frame.returned = false;
    context.hasFrameAside = true;
    function.step(context, TJsArgs{context, depth});
    if (!context.hasFrameAside) {
        EndStepAt(context, depth, false);
        return;
    }
    if (!frame.returned || TJsContext_HasFailed(context)) {
        // A native that fails, waits or goes on does so in its place, as if it had been there
        // all along. There is room for it.
        if (TJsContext_PushFrameAside(context))
            EndStepAt(context, depth, false);
        return;
    }
    context.hasFrameAside = false;
    TJsValue& result = context.stack.peek();
    if (constructing && !result.isObject())
        result = TJsFrame_This(context, frame);
    context.stack[site.resultSlot] = std::move(result);
    context.stack.truncate(thisSlot);
}

}  // namespace

void TJsContext_CallNative(TJsContext& context, TJsNativeFunction& function, TJsCallSite site,
                           bool constructing) {
    const size_t depth = context.frames.size();
    // The caller's frame must stay where the interpreter's loop holds it when the native ends in
    // this step: when the frames have to move to make room, the loop steps the native.
    const bool stepsNow = depth < context.frames.capacity();
    if (stepsNow && BeginsAside(function, constructing)) {
        StepAside(context, function, site, constructing, depth);
        return;
    }
    const bool pushed = constructing ? TJsNativeFunctionClass.construct(context, function, site)
                                     : PushFrame(context, function, site, false);
    if (pushed && stepsNow)
        StepFrameAt(context, depth);
}

void TJsContext_StepNative(TJsContext& context) {
    StepFrameAt(context, context.frames.size() - 1);
}

namespace {

// The result waits on top of the stack until the step has ended.
[[gnu::always_inline]] inline void PushResult(TJsContext& context, TJsValue value) {
    if (!TJsContext_HasFailed(context) && TJsValueStack_Push(context, std::move(value)))
        RunningFrame(context).returned = true;
}

}  // namespace

void TJsContext_ReturnValue(TJsContext& context, TJsValue value) {
    PushResult(context, std::move(value));
}

void TJsContext_ReturnString(TJsContext& context, JsStringRef string) {
    if (!string) {
        TJsContext_Abort(context);
        return;
    }
    PushResult(context, TJsValue::String(std::move(string)));
}

void TJsContext_ReturnNewString(TJsContext& context, std::string_view text) {
    TJsContext_ReturnString(context, TJsString_New(text));
}

void TJsContext_ReturnObject(TJsContext& context, TJsObject* object) {
    PushResult(context, TJsValue::ObjectOrNull(object));
}

void TJsContext_ReturnTop(TJsContext& context) {
    if (TJsContext_HasFailed(context))
        return;
    TJsFrame& frame = RunningFrame(context);
    if (context.stack.size() <= frame.base + frame.argumentCount &&
        !TJsValueStack_Push(context, {}))
        return;
    frame.returned = true;
}
