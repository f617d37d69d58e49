// Arrays: the class that keeps "length" in step with the elements, the constructor, and the
// methods of Array.prototype. The methods work on any object with a "length", as the standard
// has them; holes are absent elements, and elements inherited through a hole are seen.
#include "script/builtins/array.h"

#include <algorithm>
#include <cmath>

#include "base/port/system.h"
#include "script/builtins/builtin_setup.h"
#include "script/builtins/native_steps.h"
#include "script/value/conversions.h"
#include "script/value/string_builder.h"
#include "script/vm/function.h"

namespace {

/// The highest length; 2^32 - 1 is no index.
constexpr uint32_t kMaxLength = UINT32_MAX;

std::string_view ArrayClassName(const TJsObject&) {
    return "Array";
}

bool IsLength(const TJsContext& context, TJsName name) {
    return name == context.runtime.name(JsWord::Length);
}

/// Removes the elements from `length` on.
bool Truncate(TJsContext& context, TJsArray& array, uint32_t length) {
    if (array.elements.size() > length)
        array.elements.truncate(length);
    if (array.hasIndexInTable) {
        for (uint32_t i = 0; i < array.properties.size(); ++i) {
            const TJsProperty& property = array.properties[i];
            if (property.atom == nullptr && property.index >= length &&
                !property.value.isAbsent() &&
                !TJsObject_Delete(context, array, TJsName::Index(property.index)) &&
                TJsContext_HasFailed(context))
                return false;
        }
    }
    array.length = length;
    return true;
}

bool TJsArray_SetLength(TJsContext& context, TJsArray& array, const TJsValue& value) {
    const double number = TJsValue_ToNumber(value);
    const uint32_t length = TJsValue_ToUint32(value);
    if (number != length)
        return TJsContext_ErrArrayLength(context);
    return length < array.length ? Truncate(context, array, length) : (array.length = length, true);
}

bool ArrayGet(TJsContext& context, TJsObject& object, TJsName name, TJsValue& out) {
    if (IsLength(context, name)) {
        out = TJsValue::Integer(static_cast<TJsArray&>(object).length);
        return true;
    }
    return TJsObject_Get(context, object, name, out);
}

bool TJsArray_Put(TJsContext& context, TJsObject& object, TJsName name, const TJsValue& value,
                  JsAttributes attributes) {
    auto& array = static_cast<TJsArray&>(object);
    if (IsLength(context, name))
        return TJsArray_SetLength(context, array, value);
    if (!TJsObject_Put(context, object, name, value, attributes))
        return false;
    if (name.isIndex() && name.index != kMaxLength && name.index >= array.length)
        array.length = name.index + 1;
    return true;
}

JsAttributes ArrayReadOnly(TJsContext& context, TJsObject& object, TJsName name) {
    // An object assigned to "length" is a number first.
    if (IsLength(context, name))
        return JsAttribute::WantsNumber;
    return TJsObject_ReadOnly(context, object, name);
}

bool ArrayHasOwn(TJsContext& context, TJsObject& object, TJsName name) {
    return IsLength(context, name) || TJsObject_HasOwn(context, object, name);
}

bool ArrayDelete(TJsContext& context, TJsObject& object, TJsName name) {
    return !IsLength(context, name) && TJsObject_Delete(context, object, name);
}

// Elements of any object, through its class and its prototypes.

/// Undefined for a missing element; false only on a failure.
bool GetAt(TJsContext& context, TJsObject& object, uint64_t index, TJsValue& out) {
    if (index < kMaxLength) {
        TJsObject_GetChain(context, object, TJsName::Index(static_cast<uint32_t>(index)), out);
        return !TJsContext_IsInterrupted(context);
    }
    JsStringRef name = TJsValue_ToString(TJsValue::Number(static_cast<double>(index)));
    const std::optional<TJsName> word = name ? TJsName_FromString(*name) : std::nullopt;
    if (!word)
        return TJsContext_Abort(context);
    TJsObject_GetChain(context, object, *word, out);
    return !TJsContext_IsInterrupted(context);
}

bool HasAt(TJsContext& context, TJsObject& object, uint32_t index) {
    return TJsObject_HasChain(context, object, TJsName::Index(index));
}

bool SetAt(TJsContext& context, TJsObject& object, uint64_t index, const TJsValue& value) {
    return TJsObject_SetByIndex(context, object, index, value);
}

/// False only on a failure.
bool DeleteAt(TJsContext& context, TJsObject& object, uint64_t index) {
    if (index >= kMaxLength)
        return true;
    object.objectClass->remove(context, object, TJsName::Index(static_cast<uint32_t>(index)));
    return !TJsContext_HasFailed(context);
}

bool TJsArray_SetLengthValue(TJsContext& context, TJsObject& object, double length) {
    return TJsObject_SetChain(context, object, context.runtime.name(JsWord::Length),
                              TJsValue::Number(length));
}

/// Moves the element at `from` to `to`, or deletes `to` when there is none at `from`.
bool MoveAt(TJsContext& context, TJsObject& object, uint32_t from, uint64_t to) {
    const bool present = HasAt(context, object, from);
    if (TJsContext_IsInterrupted(context))
        return false;
    if (!present)
        return DeleteAt(context, object, to);
    TJsValue value;
    return GetAt(context, object, from, value) && SetAt(context, object, to, value);
}

/// ToInteger of an argument, made relative to the length as slice and splice want it.
std::optional<uint32_t> RelativeArgument(TJsContext& context, TJsArgs args, int index,
                                         uint32_t length, double fallback) {
    const std::optional<double> number =
        TJsArgs_GetNumberOrIfUndefined(context, args, index, fallback);
    if (!number)
        return std::nullopt;
    const double integer = std::isnan(*number) ? 0 : std::trunc(*number);
    const double relative = integer < 0 ? std::max(length + integer, 0.0)
                                        : std::min(integer, static_cast<double>(length));
    return static_cast<uint32_t>(relative);
}

// The methods.

void Pop(TJsContext& context, TJsArgs args) {
    TJsObject& self = args.self();
    const uint32_t length = TJsArray_GetLength(context, self);
    TJsValue last;
    if (length > 0 &&
        (!GetAt(context, self, length - 1, last) || !DeleteAt(context, self, length - 1)))
        return;
    if (TJsArray_SetLengthValue(context, self, length > 0 ? length - 1 : 0))
        TJsContext_ReturnValue(context, std::move(last));
}

void Push(TJsContext& context, TJsArgs args) {
    TJsObject& self = args.self();
    uint64_t length = TJsArray_GetLength(context, self);
    for (int i = 0; i < args.count(); ++i) {
        if (!SetAt(context, self, length++, args[i]))
            return;
    }
    if (TJsArray_SetLengthValue(context, self, static_cast<double>(length)))
        TJsContext_ReturnNumber(context, static_cast<double>(length));
}

void Reverse(TJsContext& context, TJsArgs args) {
    TJsObject& self = args.self();
    const uint32_t length = TJsArray_GetLength(context, self);
    for (uint32_t lower = 0, upper = length - 1; length > 0 && lower < upper; ++lower, --upper) {
        const bool hasLower = HasAt(context, self, lower);
        const bool hasUpper = HasAt(context, self, upper);
        TJsValue low;
        TJsValue high;
        if ((hasLower && !GetAt(context, self, lower, low)) ||
            (hasUpper && !GetAt(context, self, upper, high)))
            return;
        const bool stored =
            (hasUpper ? SetAt(context, self, lower, high) : DeleteAt(context, self, lower)) &&
            (hasLower ? SetAt(context, self, upper, low) : DeleteAt(context, self, upper));
        if (!stored)
            return;
    }
    TJsContext_ReturnObject(context, &self);
}

void Shift(TJsContext& context, TJsArgs args) {
    TJsObject& self = args.self();
    const uint32_t length = TJsArray_GetLength(context, self);
    TJsValue first;
    if (length > 0) {
        if (!GetAt(context, self, 0, first))
            return;
        for (uint32_t k = 1; k < length; ++k) {
            if (!MoveAt(context, self, k, k - 1))
                return;
        }
        if (!DeleteAt(context, self, length - 1))
            return;
    }
    if (TJsArray_SetLengthValue(context, self, length > 0 ? length - 1 : 0))
        TJsContext_ReturnValue(context, std::move(first));
}

void Unshift(TJsContext& context, TJsArgs args) {
    TJsObject& self = args.self();
    const uint32_t length = TJsArray_GetLength(context, self);
    const auto count = static_cast<uint32_t>(args.count());
    if (count > 0) {
        for (uint32_t k = length; k > 0; --k) {
            if (!MoveAt(context, self, k - 1, uint64_t{k} + count - 1))
                return;
        }
        for (uint32_t i = 0; i < count; ++i) {
            if (!SetAt(context, self, i, args[static_cast<int>(i)]))
                return;
        }
    }
    const double total = static_cast<double>(length) + count;
    if (TJsArray_SetLengthValue(context, self, total))
        TJsContext_ReturnNumber(context, total);
}

/// Copies the elements [from, to) of `source` to `target` from `at` on; holes stay holes.
bool TJsArray_CopyRange(TJsContext& context, TJsObject& source, uint32_t from, uint32_t to,
                        TJsObject& target, uint64_t at) {
    for (uint32_t k = from; k < to; ++k, ++at) {
        const bool present = HasAt(context, source, k);
        if (TJsContext_IsInterrupted(context))
            return false;
        TJsValue value;
        if (present && (!GetAt(context, source, k, value) || !SetAt(context, target, at, value)))
            return false;
    }
    return true;
}

void Slice(TJsContext& context, TJsArgs args) {
    TJsObject& self = args.self();
    const uint32_t length = TJsArray_GetLength(context, self);
    const std::optional<uint32_t> start = RelativeArgument(context, args, 0, length, 0);
    const std::optional<uint32_t> end =
        start ? RelativeArgument(context, args, 1, length, length) : std::nullopt;
    if (!end)
        return;
    JsLocked result = TJsArray_New(context);
    if (!result)
        return;
    const uint32_t count = *end > *start ? *end - *start : 0;
    if (TJsArray_CopyRange(context, self, *start, *start + count, *result, 0) &&
        TJsArray_SetLengthValue(context, *result, count))
        TJsContext_ReturnObject(context, result.get());
}

void Splice(TJsContext& context, TJsArgs args) {
    TJsObject& self = args.self();
    const uint32_t length = TJsArray_GetLength(context, self);
    const std::optional<uint32_t> start = RelativeArgument(context, args, 0, length, 0);
    const std::optional<double> deleteNumber =
        start ? TJsArgs_GetNumber(context, args, 1) : std::nullopt;
    if (!deleteNumber)
        return;
    const double deleteInteger = std::isnan(*deleteNumber) ? 0 : std::trunc(*deleteNumber);
    const auto deleted =
        static_cast<uint32_t>(std::clamp(deleteInteger, 0.0, static_cast<double>(length - *start)));
    const uint32_t items = args.count() > 2 ? static_cast<uint32_t>(args.count() - 2) : 0;
    JsLocked removed = TJsArray_New(context);
    if (!removed || !TJsArray_CopyRange(context, self, *start, *start + deleted, *removed, 0) ||
        !TJsArray_SetLengthValue(context, *removed, deleted))
        return;
    if (items < deleted) {
        for (uint32_t k = *start; k < length - deleted; ++k) {
            if (!MoveAt(context, self, k + deleted, k + items))
                return;
        }
        for (uint32_t k = length; k > length - deleted + items; --k) {
            if (!DeleteAt(context, self, k - 1))
                return;
        }
    } else if (items > deleted) {
        for (uint32_t k = length - deleted; k > *start; --k) {
            if (!MoveAt(context, self, k + deleted - 1, uint64_t{k} + items - 1))
                return;
        }
    }
    for (uint32_t i = 0; i < items; ++i) {
        if (!SetAt(context, self, uint64_t{*start} + i, args[static_cast<int>(i + 2)]))
            return;
    }
    if (TJsArray_SetLengthValue(context, self, static_cast<double>(length) - deleted + items))
        TJsContext_ReturnObject(context, removed.get());
}

void Concat(TJsContext& context, TJsArgs args) {
    JsLocked result = TJsArray_New(context);
    if (!result)
        return;
    uint64_t at = 0;
    for (int i = -1; i < args.count(); ++i) {
        const TJsValue& item = i < 0 ? TJsValue::Object(args.self()) : args[i];
        TJsObject* object = item.asObject();
        if (object && TJsArray_IsArray(*object)) {
            const uint32_t length = TJsArray_GetLength(context, *object);
            if (!TJsArray_CopyRange(context, *object, 0, length, *result, at))
                return;
            at += length;
        } else if (!SetAt(context, *result, at++, item)) {
            return;
        }
    }
    if (TJsArray_SetLengthValue(context, *result, static_cast<double>(at)))
        TJsContext_ReturnObject(context, result.get());
}

// join and toString convert object elements with their toString, and toLocaleString calls every
// element's toLocaleString, so they can stop and go on. The state words hold the next index, and
// the slot of the text so far once it is made.
enum JoinState : size_t { NextIndex, TextSlot };

/// A join or a sort of a long array gives the rest of the page its turn this often, checking the
/// clock every so many elements.
constexpr Millis kWorkSlice = 100;
constexpr uint32_t kElementsPerClockRead = 4096;

enum class JoinKind : uint8_t {
    ToString,  ///< Arrays only, with ",".
    ToLocaleString,
    Join,  ///< Any object with a length, with the separator given.
};

template <JoinKind Kind>
void Join(TJsContext& context, TJsArgs args);

/// Whether an older frame of the context is already joining this object: an array that holds
/// itself joins as empty there.
bool IsJoining(TJsContext& context, TJsArgs args) {
    const TJsFrame& current = args.frame();
    for (const TJsFrame& frame : context.frames) {
        if (&frame == &current)
            break;
        const bool joins = frame.native == Join<JoinKind::ToString> ||
                           frame.native == Join<JoinKind::ToLocaleString> ||
                           frame.native == Join<JoinKind::Join>;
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
                JsBuiltin_AppendToSlot(context, args.slot(slot), builder.buffer.text()))
                context.stop = JsStop::Yield;
            else if (builder.failed)
                TJsContext_Abort(context);
            return;
        }
        if (next > 0)
            TJsStringBuilder_AppendBytes(builder, separator);
        TJsValue element;
        if (!GetAt(context, self, next, element))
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
        if (!JsBuiltin_AppendToSlot(context, args.slot(slot), builder.buffer.text()))
            return;
        if (Kind == JoinKind::ToLocaleString) {
            PushToLocaleString(context, element);
            return;
        }
        if (!JsBuiltin_AppendArgument(context, args, std::move(element)))
            return;
        builder = TJsStringBuilder{};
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
    if (JsBuiltin_AppendToSlot(context, args.slot(slot), builder.buffer.text()))
        TJsContext_ReturnValue(context, args.slot(slot));
}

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
    if (!JsBuiltin_AppendArgument(context, args, TJsValue::Int(0)))
        return false;
    for (int slot = Values; slot < kSortSlots; ++slot) {
        JsLocked scratch = TJsObject_New(context, JsLevel::Ordinary, TJsObjectClass, nullptr);
        if (!scratch || !JsBuiltin_AppendArgument(context, args, TJsValue::Object(*scratch)))
            return false;
    }
    const uint32_t length = TJsArray_GetLength(context, self);
    int32_t undefinedCount = 0;
    for (uint32_t i = 0; i < length; ++i) {
        const bool present = HasAt(context, self, i);
        TJsValue element;
        if (TJsContext_IsInterrupted(context) || (present && !GetAt(context, self, i, element)))
            return false;
        if (!present)
            continue;
        if (element.isUndefined()) {
            ++undefinedCount;
            continue;
        }
        const size_t size = Scratch(args, Values).size() + size_t{1};
        for (int slot = Values; slot < kSortSlots; ++slot) {
            if (!Scratch(args, static_cast<SortSlot>(slot)).reserve(size))
                return TJsContext_Abort(context);
        }
        Scratch(args, Values).append(std::move(element));
        Scratch(args, Merged).append({});
        Scratch(args, Keys).append({});
        Scratch(args, MergedKeys).append({});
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
            JsStringRef key = TJsValue_ToString(value);
            if (!key)
                return TJsContext_Abort(context);
            Scratch(args, Keys)[next] = TJsValue::String(std::move(key));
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

/// Merges pairs of runs until the values are in order. False when the step must end: a
/// comparator call has been pushed, or something failed.
bool MergeRuns(TJsContext& context, TJsArgs args) {
    TJsObject* comparator = TJsValue_GetCallable(args[Comparator]);
    const Tick started = TPlat_GetTickCount();
    uint32_t compared = 0;
    for (;;) {
        TJsValueArray& values = Scratch(args, Values);
        TJsValueArray& merged = Scratch(args, Merged);
        TJsValueArray& keys = Scratch(args, Keys);
        TJsValueArray& mergedKeys = Scratch(args, MergedKeys);
        const uint32_t count = values.size();
        const uint32_t width = args.state(Width);
        if (width >= count)
            return true;
        const uint32_t low = args.state(PairStart);
        if (low >= count) {
            std::swap(args.slot(Values), args.slot(Merged));
            std::swap(args.slot(Keys), args.slot(MergedKeys));
            args.state(Width) = width * 2;
            args.state(PairStart) = 0;
            continue;
        }
        const uint32_t middle = std::min(low + width, count);
        const uint32_t high =
            static_cast<uint32_t>(std::min<uint64_t>(uint64_t{low} + 2 * width, count));
        uint32_t left = low + args.state(Left);
        uint32_t right = middle + args.state(Right);
        while (left < middle && right < high) {
            bool rightFirst = false;
            if (!comparator) {
                if (++compared % kElementsPerClockRead == 0 &&
                    TPlat_MillisSince(started) >= kWorkSlice) {
                    context.stop = JsStop::Yield;
                    return false;
                }
                rightFirst = keys[right].string().text() < keys[left].string().text();
            } else if (context.stack.size() > args.stackSlot(args.count())) {
                JsBuiltin_CountProgress(args);
                const TJsValue answer = context.stack.pop();
                rightFirst = TJsValue_ToNumber(answer) > 0;
            } else {
                if (!TJsValueStack_Push(context, {}) ||
                    !TJsValueStack_Push(context, values[left]) ||
                    !TJsValueStack_Push(context, values[right]))
                    return false;
                TJsContext_PushCall(context, *comparator, 2);
                return false;
            }
            const uint32_t out = left + right - middle;
            const uint32_t taken = rightFirst ? right++ : left++;
            merged[out] = values[taken];
            mergedKeys[out] = keys[taken];
            args.state(Left) = left - low;
            args.state(Right) = right - middle;
        }
        for (; left < middle; ++left) {
            merged[left + right - middle] = values[left];
            mergedKeys[left + right - middle] = keys[left];
        }
        for (; right < high; ++right) {
            merged[left + right - middle] = values[right];
            mergedKeys[left + right - middle] = keys[right];
        }
        args.state(PairStart) = high;
        args.state(Left) = 0;
        args.state(Right) = 0;
    }
}

void Sort(TJsContext& context, TJsArgs args) {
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
        const bool stored = i < sorted ? SetAt(context, self, i, Scratch(args, Values)[i])
                            : i < sorted + undefinedCount ? SetAt(context, self, i, {})
                                                          : DeleteAt(context, self, i);
        if (!stored)
            return;
    }
    TJsContext_ReturnObject(context, &self);
}

constexpr TJsMethodDesc TJsArrayMethods[] = {
    {"toString", Join<JoinKind::ToString>, 0},
    {"toLocaleString", Join<JoinKind::ToLocaleString>, 0},
    {"concat", Concat, 1},
    {"join", Join<JoinKind::Join>, 1},
    {"pop", Pop, 0},
    {"push", Push, 1},
    {"reverse", Reverse, 0},
    {"shift", Shift, 0},
    {"slice", Slice, 2},
    {"sort", Sort, 1},
    {"splice", Splice, 2},
    {"unshift", Unshift, 1},
};

void TJsArray_Construct(TJsContext& context, TJsArgs args) {
    JsLocked array = TJsArray_New(context);
    if (!array)
        return;
    auto& result = static_cast<TJsArray&>(*array);
    if (args.count() == 1 && args[0].isNumber()) {
        if (!TJsArray_SetLength(context, result, args[0]))
            return;
    } else {
        for (int i = 0; i < args.count(); ++i) {
            if (!TJsArray_Append(context, result, args[i]))
                return;
        }
    }
    TJsContext_ReturnObject(context, array.get());
}

JsLocked TJsArray_MakePrototype(TJsContext& context, TJsObject* parent) {
    return JsLocked{
        TJsHeap_AllocObject<TJsArray>(context, JsLevel::Environment, TJsArrayClass, parent)};
}

}  // namespace

const TJsClass TJsArrayClass{.className = ArrayClassName,
                             .get = ArrayGet,
                             .put = TJsArray_Put,
                             .readOnly = ArrayReadOnly,
                             .hasOwn = ArrayHasOwn,
                             .remove = ArrayDelete};

JsLocked TJsArray_New(TJsContext& context, std::span<const TJsValue> elements) {
    JsLocked array{TJsHeap_AllocObject<TJsArray>(context, JsLevel::Ordinary, TJsArrayClass,
                                                 JsBuiltin_Prototype(context, JsBuiltin::Array))};
    for (const TJsValue& element : elements) {
        if (!array || !TJsArray_Append(context, *array, element))
            return JsLocked{};
    }
    return array;
}

bool TJsArray_Append(TJsContext& context, TJsObject& array, const TJsValue& value) {
    auto& record = static_cast<TJsArray&>(array);
    return TJsArray_Put(context, array, TJsName::Index(record.length), value, {});
}

uint32_t TJsArray_GetLength(TJsContext& context, TJsObject& object) {
    if (const TJsArray* array = TJsArray_From(object))
        return array->length;
    TJsValue length;
    TJsObject_GetChain(context, object, context.runtime.name(JsWord::Length), length);
    return TJsValue_ToUint32(length);
}

bool TJsArray_Register(TJsContext& context, TJsObject& global) {
    return TJsObject_DefineConstructor(context, global,
                                       {.name = "Array",
                                        .construct = TJsArray_Construct,
                                        .length = 1,
                                        .builtin = JsBuiltin::Array,
                                        .newPrototype = TJsArray_MakePrototype,
                                        .prototypeMethods = TJsArrayMethods});
}
