// join, toString and toLocaleString of arrays.
#include "base/port/system.h"
#include "script/builtins/array.h"
#include "script/builtins/array_elements.h"
#include "script/builtins/native_steps.h"
#include "script/value/conversions.h"
#include "script/value/string_builder.h"
#include "script/vm/errors.h"
#include "script/vm/function.h"

namespace {

// join and toString convert object elements with their toString, and toLocaleString calls every
// element's toLocaleString, so they can stop and go on. The state words hold the next index, and
// the slot of the text so far once it is made.
enum JoinState : size_t { NextIndex, TextSlot };

enum class JoinKind : uint8_t {
    ToString,  ///< Arrays only, with ",".
    ToLocaleString,
    Join,  ///< Any object with a length, with the separator given.
};

/// Whether an older frame of the context is already joining this object: an array that holds
/// itself joins as empty there.
bool IsJoining(TJsContext& context, TJsArgs args) {
    const TJsFrame& current = args.frame();
    for (const TJsFrame& frame : context.frames) {
        if (&frame == &current)
            break;
        const bool joins = frame.native == TJsArray_toString ||
                           frame.native == TJsArray_toLocaleString || frame.native == TJsArray_join;
        if (joins && context.stack[frame.base - 1].asObject() == &args.self())
            return true;
    }
    return false;
}

/// Pushes the call of an element's toLocaleString. False when the step must end without one.
bool PushToLocaleString(TJsContext& context, const TJsValue& element) {
    JsLocked object = TJsValue_ToObject(context, element);
    if (!object)
        return false;
    TJsValue method;
    TJsObject_GetChain(context, *object, context.runtime.name(JsWord::ToLocaleString), method);
    if (TJsContext_IsInterrupted(context))
        return false;
    TJsObject* function = TJsValue_GetCallable(method);
    if (!function)
        return TJsContext_ErrNotFunction(context, "toLocaleString");
    return TJsValueStack_Push(context, TJsValue::Object(*object)) &&
           TJsContext_PushCall(context, *function, 0);
}

/// An element that an array holds itself, which its class answers without looking further; null
/// for any other.
const TJsValue* OwnElement(const TJsObject& object, uint32_t index) {
    if (!TJsArray_IsArray(object) || index >= object.elements.size())
        return nullptr;
    const TJsValue& element = object.elements[index];
    return element.isAbsent() ? nullptr : &element;
}

template <JoinKind Kind>
void Join(TJsContext& context, TJsArgs args) {
    constexpr bool kSeparated = Kind == JoinKind::Join;
    TJsObject& self = args.self();
    if (!kSeparated && !TJsArray_IsArray(self)) {
        TJsContext_ErrIncompatible(context, args[TJsArgs::kThis]);
        return;
    }
    uint32_t& next = args.state(NextIndex);
    uint32_t& textSlot = args.state(TextSlot);
    if (textSlot == 0) {
        if (IsJoining(context, args)) {
            TJsContext_ReturnValue(context,
                                   TJsValue::String(context.runtime.string(JsWord::Empty)));
            return;
        }
        if (kSeparated && !args[0].isUndefined() && !TJsArgs_GetString(context, args, 0))
            return;
        // The separator keeps slot 0, the text so far comes after it.
        if (args.count() == 0 && !JsBuiltin_AppendArgument(context, args, {}))
            return;
        if (!JsBuiltin_AppendArgument(context, args,
                                      TJsValue::String(context.runtime.string(JsWord::Empty))))
            return;
        textSlot = static_cast<uint32_t>(args.count());
    }
    const int slot = static_cast<int>(textSlot) - 1;
    const std::string_view separator =
        kSeparated && !args[0].isUndefined() ? args[0].string().text() : ",";
    if (Kind == JoinKind::ToLocaleString && args.count() == slot + 1 &&
        context.stack.size() > args.stackSlot(args.count())) {
        // An element's toLocaleString has answered; an object answer is converted below as one
        // more argument.
        JsBuiltin_CountProgress(args);
        TJsValue answer = context.stack.pop();
        if (answer.isObject()) {
            if (!JsBuiltin_AppendArgument(context, args, std::move(answer)))
                return;
        } else {
            JsTextBuffer buffer;
            if (!JsBuiltin_AppendToSlot(context, args.slot(slot),
                                        TJsValue_FormatText(buffer, answer)))
                return;
            ++next;
        }
    }
    if (args.count() > slot + 1) {
        // An element has been converted.
        const TJsString* converted = TJsArgs_GetString(context, args, slot + 1);
        if (!converted)
            return;
        JsBuiltin_CountProgress(args);
        if (!JsBuiltin_AppendToSlot(context, args.slot(slot), converted->text()))
            return;
        context.stack.truncate(args.stackSlot(slot + 1));
        --args.frame().argumentCount;
        ++next;
    }
    // Primitives gather in a builder; the text so far waits in its slot while an element
    // converts, and grows there in place.
    TJsStringBuilder builder;
    const uint32_t length = TJsArray_GetLength(context, self);
    const Tick started = TPlat_GetTickCount();
    for (uint32_t done = 0; next < length; ++next, ++done) {
        if (done % kElementsPerClockRead == kElementsPerClockRead - 1 &&
            TPlat_MillisSince(started) >= kWorkSlice) {
            // Go on from this element on a later tick.
            if (!builder.failed &&
                JsBuiltin_AppendToSlot(context, args.slot(slot), TJsStringBuilder_Text(builder)))
                context.stop = JsStop::Yield;
            else if (builder.failed)
                TJsContext_Abort(context);
            return;
        }
        if (next > 0)
            TJsStringBuilder_AppendBytes(builder, separator);
        if (const TJsValue* own = OwnElement(self, next);
            own && !own->isObject() && Kind != JoinKind::ToLocaleString) {
            if (!own->isNullish())
                TJsStringBuilder_AppendValue(builder, *own);
            continue;
        }
        TJsValue element;
        if (!JsArray_GetAt(context, self, next, element))
            return;
        if (element.isNullish())
            continue;
        if (!element.isObject() && Kind != JoinKind::ToLocaleString) {
            TJsStringBuilder_AppendValue(builder, element);
            continue;
        }
        if (builder.failed) {
            TJsContext_Abort(context);
            return;
        }
        if (!JsBuiltin_AppendToSlot(context, args.slot(slot), TJsStringBuilder_Text(builder)))
            return;
        if (Kind == JoinKind::ToLocaleString) {
            PushToLocaleString(context, element);
            return;
        }
        if (!JsBuiltin_AppendArgument(context, args, std::move(element)))
            return;
        TJsStringBuilder_Clear(builder);
        const TJsString* converted = TJsArgs_GetString(context, args, slot + 1);
        if (!converted)
            return;
        if (!JsBuiltin_AppendToSlot(context, args.slot(slot), converted->text()))
            return;
        context.stack.truncate(args.stackSlot(slot + 1));
        --args.frame().argumentCount;
    }
    if (builder.failed) {
        TJsContext_Abort(context);
        return;
    }
    // Without an object element the builder holds the whole text, and hands it over as it is.
    if (args.slot(slot).string().length == 0) {
        TJsContext_ReturnString(context, TJsStringBuilder_End(builder));
        return;
    }
    if (JsBuiltin_AppendToSlot(context, args.slot(slot), TJsStringBuilder_Text(builder)))
        TJsContext_ReturnValue(context, args.slot(slot));
}

}  // namespace

void TJsArray_toString(TJsContext& context, TJsArgs args) {
    Join<JoinKind::ToString>(context, args);
}

void TJsArray_toLocaleString(TJsContext& context, TJsArgs args) {
    Join<JoinKind::ToLocaleString>(context, args);
}

void TJsArray_join(TJsContext& context, TJsArgs args) {
    if (TJsArray_IsArray(args.self()) || TJsArray_ConvertThisLength(context, args))
        Join<JoinKind::Join>(context, args);
}
