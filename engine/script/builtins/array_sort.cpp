// sort of arrays.
#include <algorithm>
#include <array>

#include "base/port/system.h"
#include "script/builtins/array.h"
#include "script/builtins/array_elements.h"
#include "script/builtins/native_steps.h"
#include "script/value/conversions.h"
#include "script/vm/errors.h"
#include "script/vm/function.h"

namespace {

// sort is a merge sort, stable, that stops at every call of the comparator and goes on when it
// has answered. The values to sort are copied into a scratch object's elements, merged into a
// second one and back, and stored at the end. Undefined elements go after the others, and holes
// after those. Without a comparator the values are compared by their strings, which are made
// first, an object's by its own toString.
enum SortState : size_t { Width, PairStart, Left, Right };

/// While `Width` is 0 the sort is being set up: `PairStart` says how far, `Left` which value's
/// string is being made.
enum class SortSetUp : uint32_t { Nothing, Collected };

/// The comparator, then the slots that sort appends.
enum SortSlot : int { Comparator, UndefinedCount, Values, Merged, Keys, MergedKeys, kSortSlots };

TJsValueArray& Scratch(TJsArgs args, SortSlot slot) {
    return args.slot(slot).object().elements;
}

bool Collect(TJsContext& context, TJsArgs args) {
    TJsObject& self = args.self();
    if (args.count() > 1) {
        context.stack.truncate(args.stackSlot(1));
        args.frame().argumentCount = 1;
    } else if (args.count() == 0 && !JsBuiltin_AppendArgument(context, args, {})) {
        return false;
    }
    const TJsValue& comparator = args[Comparator];
    if (!comparator.isUndefined() && !TJsValue_GetCallable(comparator)) {
        TJsContext_ErrNotFunction(context, TJsValue_TypeofName(comparator));
        return false;
    }
    // Keys are needed only to compare without a comparator. (The stack may move from here on.)
    const int lastSlot = comparator.isUndefined() ? kSortSlots : Keys;
    if (!JsBuiltin_AppendArgument(context, args, TJsValue::Int(0)))
        return false;
    // The slots of keys that are not needed stay undefined.
    for (int slot = Values; slot < kSortSlots; ++slot) {
        if (slot >= lastSlot) {
            if (!JsBuiltin_AppendArgument(context, args, {}))
                return false;
            continue;
        }
        JsLocked scratch = TJsObject_New(context, JsLevel::Ordinary, TJsObjectClass, nullptr);
        if (!scratch || !JsBuiltin_AppendArgument(context, args, TJsValue::Object(*scratch)))
            return false;
    }
    const uint32_t length = TJsArray_GetLength(context, self);
    int32_t undefinedCount = 0;
    for (uint32_t i = 0; i < length; ++i) {
        const bool present = JsArray_HasAt(context, self, i);
        TJsValue element;
        if (TJsContext_IsInterrupted(context) ||
            (present && !JsArray_GetAt(context, self, i, element)))
            return false;
        if (!present)
            continue;
        if (element.isUndefined()) {
            ++undefinedCount;
            continue;
        }
        const size_t size = Scratch(args, Values).size() + size_t{1};
        for (int slot = Values; slot < lastSlot; ++slot) {
            if (!Scratch(args, static_cast<SortSlot>(slot)).reserve(size))
                return TJsContext_Abort(context);
        }
        for (int slot = Values; slot < lastSlot; ++slot)
            Scratch(args, static_cast<SortSlot>(slot))
                .append(slot == Values ? element : TJsValue{});
    }
    args.slot(UndefinedCount) = TJsValue::Int(undefinedCount);
    args.state(PairStart) = static_cast<uint32_t>(SortSetUp::Collected);
    args.state(Left) = 0;
    return true;
}

/// The strings that the values compare by, when there is no comparator. False while an
/// object's toString runs.
bool MakeKeys(TJsContext& context, TJsArgs args) {
    for (uint32_t& next = args.state(Left); next < Scratch(args, Values).size(); ++next) {
        const TJsValue& value = Scratch(args, Values)[next];
        if (!value.isObject()) {
            if (!TJsValue_ToStringValue(context, value, Scratch(args, Keys)[next]))
                return false;
            continue;
        }
        if (args.count() == kSortSlots && !JsBuiltin_AppendArgument(context, args, value))
            return false;
        TJsString* key = TJsArgs_GetString(context, args, kSortSlots);
        if (!key)
            return false;
        JsBuiltin_CountProgress(args);
        Scratch(args, Keys)[next] = TJsValue::String(*key);
        context.stack.truncate(args.stackSlot(kSortSlots));
        --args.frame().argumentCount;
    }
    return true;
}

/// Whether one key sorts before another: in the order of the codes of their characters, as the
/// relational operators have it, which for texts in ASCII is the order of their bytes.
bool KeyBefore(TJsString& a, TJsString& b, Charset charset) {
    if (TJsString_IsAscii(a) && TJsString_IsAscii(b))
        return a.text() < b.text();
    return TJsString_Collate(a, b, charset) < 0;
}

/// Merges pairs of runs until the values are in order. False when the step must end: a
/// comparator call has been pushed, or something failed.
bool MergeRuns(TJsContext& context, TJsArgs args) {
    TJsObject* comparator = TJsValue_GetCallable(args[Comparator]);
    // Each call of a comparator ends a step; without one the clock tells when to give way.
    const Tick started = comparator ? Tick{} : TPlat_GetTickCount();
    uint32_t compared = 0;
    // The state words are read here and written back before a step ends; the frames stay where
    // they are until a call is pushed.
    std::array<uint32_t, 4>& state = args.frame().nativeState;
    TJsValueArray* values = &Scratch(args, Values);
    TJsValueArray* merged = &Scratch(args, Merged);
    // Keys only without a comparator.
    TJsValueArray* keys = comparator ? nullptr : &Scratch(args, Keys);
    TJsValueArray* mergedKeys = comparator ? nullptr : &Scratch(args, MergedKeys);
    const uint32_t count = values->size();
    for (;;) {
        const uint32_t width = state[Width];
        if (width >= count)
            return true;
        const uint32_t low = state[PairStart];
        if (low >= count) {
            std::swap(args.slot(Values), args.slot(Merged));
            std::swap(values, merged);
            if (!comparator) {
                std::swap(args.slot(Keys), args.slot(MergedKeys));
                std::swap(keys, mergedKeys);
            }
            state[Width] = width * 2;
            state[PairStart] = 0;
            continue;
        }
        const uint32_t middle = std::min(low + width, count);
        const uint32_t high =
            static_cast<uint32_t>(std::min<uint64_t>(uint64_t{low} + 2 * width, count));
        uint32_t left = low + state[Left];
        uint32_t right = middle + state[Right];
        while (left < middle && right < high) {
            bool rightFirst = false;
            if (!comparator) {
                if (++compared % kElementsPerClockRead == 0 &&
                    TPlat_MillisSince(started) >= kWorkSlice) {
                    state[Left] = left - low;
                    state[Right] = right - middle;
                    context.stop = JsStop::Yield;
                    return false;
                }
                rightFirst =
                    KeyBefore((*keys)[right].string(), (*keys)[left].string(), context.charset);
            } else if (context.stack.size() > args.stackSlot(args.count())) {
                JsBuiltin_CountProgress(args);
                const TJsValue answer = context.stack.pop();
                rightFirst = TJsValue_ToNumber(answer) > 0;
            } else {
                state[Left] = left - low;
                state[Right] = right - middle;
                if (!context.stack.reserve(3))
                    return TJsContext_Abort(context);
                context.stack.push({});
                context.stack.push((*values)[left]);
                context.stack.push((*values)[right]);
                TJsContext_PushCall(context, *comparator, 2);
                return false;
            }
            const uint32_t out = left + right - middle;
            const uint32_t taken = rightFirst ? right++ : left++;
            (*merged)[out] = (*values)[taken];
            if (!comparator)
                (*mergedKeys)[out] = (*keys)[taken];
        }
        for (; left < middle; ++left) {
            (*merged)[left + right - middle] = (*values)[left];
            if (!comparator)
                (*mergedKeys)[left + right - middle] = (*keys)[left];
        }
        for (; right < high; ++right) {
            (*merged)[left + right - middle] = (*values)[right];
            if (!comparator)
                (*mergedKeys)[left + right - middle] = (*keys)[right];
        }
        state[PairStart] = high;
        state[Left] = 0;
        state[Right] = 0;
    }
}

}  // namespace

void TJsArray_sort(TJsContext& context, TJsArgs args) {
    if (args.state(Width) == 0) {
        if (args.state(PairStart) == static_cast<uint32_t>(SortSetUp::Nothing) &&
            !Collect(context, args))
            return;
        if (args[Comparator].isUndefined() && !MakeKeys(context, args))
            return;
        args.state(Width) = 1;
        args.state(PairStart) = 0;
        args.state(Left) = 0;
        args.state(Right) = 0;
    }
    if (!MergeRuns(context, args))
        return;
    TJsObject& self = args.self();
    const uint32_t sorted = Scratch(args, Values).size();
    const auto undefinedCount = static_cast<uint32_t>(args.slot(UndefinedCount).integer());
    const uint32_t length = TJsArray_GetLength(context, self);
    for (uint32_t i = 0; i < length; ++i) {
        const bool stored = i < sorted ? JsArray_SetAt(context, self, i, Scratch(args, Values)[i])
                            : i < sorted + undefinedCount ? JsArray_SetAt(context, self, i, {})
                                                          : JsArray_DeleteAt(context, self, i);
        if (!stored)
            return;
    }
    TJsContext_ReturnObject(context, &self);
}
