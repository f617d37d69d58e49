// How a native function reads its arguments and gives its result.
//
// A native is a step function, which is called again and again until it has returned a result or
// failed. So it can wait for the host (`TJsContext_RequestStop`) or have script code run: whenever
// a `TJsArgs_Get` function answers nothing, the step just ends, and on the next one the argument
// has been converted. Convert every argument before changing anything.
//
//     void Greet(TJsContext& context, TJsArgs args) {
//         const TJsString* name = TJsArgs_GetString(context, args, 0);
//         if (!name)
//             return;
//         ...
//         TJsContext_ReturnUndefined(context);
//     }
#pragma once

#include <optional>
#include <string_view>

#include "script/vm/context.h"

struct TJsNativeFunction;

/// The frame of the running native. References into it last until something is pushed, a call or
/// the conversion of an object.
class TJsArgs {
public:
    /// As an index: the this value.
    static constexpr int kThis = -1;

    /// Of the running native.
    explicit TJsArgs(TJsContext& context)
        : TJsArgs(context, context.frames.size() - (context.hasFrameAside ? 0 : 1)) {}
    /// Of the native whose frame is, or will be, the one at `depth`.
    TJsArgs(TJsContext& context, size_t depth)
        : context_(&context), depth_(static_cast<uint32_t>(depth)) {}

    TJsFrame& frame() const {
        return depth_ < context_->frames.size() ? context_->frames[depth_] : context_->frameAside;
    }
    /// The frame of the code that called the native; null when the host did.
    TJsFrame* caller() const { return depth_ > 0 ? &context_->frames[depth_ - 1] : nullptr; }
    int count() const { return static_cast<int>(frame().argumentCount); }
    /// Undefined past the count.
    const TJsValue& operator[](int index) const { return index < count() ? slot(index) : kMissing; }
    std::span<const TJsValue> from(int first) const {
        return first < count() ? std::span{&slot(first), &slot(count())} : std::span<TJsValue>{};
    }

    /// Unless the method takes primitives: then it is `args[kThis]`.
    TJsObject& self() const { return slot(kThis).object(); }
    TJsObject& function() const { return *frame().function; }
    bool constructing() const { return frame().constructing; }

    /// Words kept from step to step, 0 at first.
    uint32_t& state(size_t index) const { return frame().nativeState[index]; }
    /// An argument or, from `count()` on, a value that the native has pushed.
    TJsValue& slot(int index) const { return (*context_).stack[stackSlot(index)]; }
    uint32_t stackSlot(int index) const { return frame().base + index; }
    /// Where the native's frame lies, or will lie, among the context's frames.
    size_t depth() const { return depth_; }

private:
    static const TJsValue kMissing;

    TJsContext* context_;
    uint32_t depth_;
};

/// A row of a table of methods.
struct TJsMethodDesc {
    std::string_view name;
    TJsNative native;
    int32_t length = 0;           ///< The function's "length".
    bool takesPrimitive = false;  ///< A primitive this value is passed unwrapped.
};

// These convert the argument in place. Nothing (false, null) means that the step must end.

[[nodiscard]] bool TJsArgs_ToPrimitive(TJsContext& context, TJsArgs args, int index, JsHint hint);
/// The string lives as long as the call does. A missing argument is "undefined".
[[nodiscard]] TJsString* TJsArgs_GetString(TJsContext& context, TJsArgs args, int index);
/// The fallback is for a missing argument.
[[nodiscard]] std::optional<std::string_view> TJsArgs_GetStringOr(TJsContext& context, TJsArgs args,
                                                                  int index,
                                                                  std::string_view fallback);
[[nodiscard]] std::optional<std::string_view> TJsArgs_GetStringOrIfUndefined(
    TJsContext& context, TJsArgs args, int index, std::string_view fallback);
[[nodiscard]] std::optional<double> TJsArgs_GetNumber(TJsContext& context, TJsArgs args, int index);
[[nodiscard]] std::optional<double> TJsArgs_GetNumberOr(TJsContext& context, TJsArgs args,
                                                        int index, double fallback);
[[nodiscard]] std::optional<double> TJsArgs_GetNumberOrIfUndefined(TJsContext& context,
                                                                   TJsArgs args, int index,
                                                                   double fallback);
/// Converts all the arguments, first to last, to strings or to numbers.
[[nodiscard]] bool TJsArgs_ConvertAll(TJsContext& context, TJsArgs args, JsHint hint);

bool TJsArgs_GetBoolean(TJsArgs args, int index);
/// The display texts of the arguments from `first` up to `end`; null when memory runs out.
[[nodiscard]] JsStringRef TJsArgs_Join(TJsArgs args, int first, int end,
                                       std::string_view separator);

/// Begins a call of a native function, with the this value and the arguments on top of the stack,
/// as the function's call and construct operations do: this becomes an object unless the native
/// takes primitives, and the native's frame is pushed. False after throwing or aborting.
bool TJsContext_PushNativeFrame(TJsContext& context, TJsNativeFunction& function, TJsCallSite site,
                                bool constructing);
/// The same for a call or a new instruction, whose callee lies in the result slot just below the
/// this value, and which then runs the native's first step at once: most natives end in it. The
/// instruction's frame stays where it is while the native ends in that step.
void TJsContext_CallNative(TJsContext& context, TJsNativeFunction& function, TJsCallSite site,
                           bool constructing);

/// Runs the newest frame's native for one step, its start callback first. The interpreter calls it
/// while the newest frame is a native's.
void TJsContext_StepNative(TJsContext& context);

/// Gives the frame set aside for a native's first step its place on top of the frame stack, where
/// it would have been all along. False after aborting when memory runs out.
bool TJsContext_PushFrameAside(TJsContext& context);

/// Whatever pushes a frame does this first, so that a native's calls come above its own frame.
inline bool TJsContext_SettleFrames(TJsContext& context) {
    return !context.hasFrameAside || TJsContext_PushFrameAside(context);
}

// These end the call when the step ends. On a context that has failed they do nothing.

void TJsContext_ReturnValue(TJsContext& context, TJsValue value);
/// A null string, which a failed allocation gave, aborts the context.
void TJsContext_ReturnString(TJsContext& context, JsStringRef string);
void TJsContext_ReturnNewString(TJsContext& context, std::string_view text);
/// Null for a null object.
void TJsContext_ReturnObject(TJsContext& context, TJsObject* object);
/// The last value that the native pushed, or the result of the call that it pushed.
void TJsContext_ReturnTop(TJsContext& context);

inline void TJsContext_ReturnUndefined(TJsContext& context) {
    TJsContext_ReturnValue(context, {});
}

inline void TJsContext_ReturnNull(TJsContext& context) {
    TJsContext_ReturnValue(context, TJsValue::Null());
}

inline void TJsContext_ReturnBoolean(TJsContext& context, bool truth) {
    TJsContext_ReturnValue(context, TJsValue::Boolean(truth));
}

inline void TJsContext_ReturnInt(TJsContext& context, int64_t integer) {
    TJsContext_ReturnValue(context, TJsValue::Integer(integer));
}

inline void TJsContext_ReturnNumber(TJsContext& context, double number) {
    TJsContext_ReturnValue(context, TJsValue::Number(number));
}
