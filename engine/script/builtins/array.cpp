// Arrays: the class that keeps "length" in step with the elements, the constructor, and the
// methods of Array.prototype. The methods work on any object with a "length", as the standard
// has them; holes are absent elements, and elements inherited through a hole are seen.
#include "script/builtins/array.h"

#include <algorithm>
#include <cmath>

#include "script/builtins/array_elements.h"
#include "script/builtins/builtin_setup.h"
#include "script/builtins/native_steps.h"
#include "script/value/conversions.h"
#include "script/value/string_builder.h"
#include "script/vm/function.h"

namespace {

using ThisLength = TJsFrame::ThisLength;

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
    // Elements can lie in two places, the element store and the property table, and both have to
    // lose those from `length` on.
    if (array.elements.size() > length)
        array.elements.truncate(length);
    if (array.hasIndexInTable) {
        for (uint32_t i = 0; i < array.properties.size(); ++i) {
            const TJsProperty& property = array.properties[i];
            // An entry without an atom is keyed by its index. A delete that is merely refused does
            // not stop the loop; only a failed context does, and then the array's length stays as
            // it was.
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
    // These conversions are given no context to run a script in, so an object has to be a number
    // by now. ArrayReadOnly asks for that.
    const double number = TJsValue_ToNumber(value);
    const uint32_t length = TJsValue_ToUint32(value);
    // Only a whole number from 0 to 2^32 - 1 survives ToUint32 unchanged. -1 becomes 4294967295,
    // 1.5 becomes 1 and 2^32 becomes 0, so each of them differs and is an error.
    if (number != length)
        return TJsContext_ErrArrayLength(context);
    // Growing only changes the number and stores no elements. The length is then ahead of the
    // element store, so TakesAppendsInOrder no longer holds.
    return length < array.length ? Truncate(context, array, length) : (array.length = length, true);
}

bool ArrayGet(TJsContext& context, TJsObject& object, TJsName name, TJsValue& out) {
    // An element that the array holds itself, the read that loops make, is answered here.
    if (name.isIndex() && name.index < object.elements.size() &&
        !object.elements[name.index].isAbsent()) {
        out = object.elements[name.index];
        return true;
    }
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
    // The element is stored first, so a put that fails leaves the length alone.
    if (!TJsObject_Put(context, object, name, value, attributes))
        return false;
    // A put at 7 makes a length of 4 into 8, and one at 2 leaves it. The name 2^32 - 1 is left out
    // because it is no index, and adding 1 to it would wrap to 0.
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
    // "length" answers false, as a property that cannot be deleted.
    return !IsLength(context, name) && TJsObject_Delete(context, object, name);
}

/// Whether an array's elements all lie in its element store, in order and up to its length, as
/// appends leave them: a put of the next index would append it there.
bool TakesAppendsInOrder(const TJsArray& array) {
    // With nothing in the table and the store as long as the array, each index below the length is
    // a slot of the store. A slot may still be absent, so callers that take elements out check for
    // holes themselves.
    return array.length == array.elements.size() && !array.elementsClosed && !array.hasIndexInTable;
}

/// Appends to an array that `TakesAppendsInOrder`, as the puts would, without going through them.
/// False after aborting the context.
bool AppendInOrder(TJsContext& context, TJsArray& array, std::span<const TJsValue> values) {
    TJsValueArray& elements = array.elements;
    // The sum is made in 64 bits so that it cannot wrap. All the room is reserved before the first
    // append, so a failure adds nothing.
    if (uint64_t{elements.size()} + values.size() > kMaxLength ||
        !elements.reserve(size_t{elements.size()} + values.size()))
        return TJsContext_Abort(context);
    for (const TJsValue& value : values) {
        TJsObject_WriteBarrier(array, value.asObject());
        elements.append(value);
    }
    array.length = elements.size();
    return true;
}

/// Moves the element at `from` to `to`, or deletes `to` when there is none at `from`.
bool MoveAt(TJsContext& context, TJsObject& object, uint32_t from, uint64_t to) {
    // The answer counts only if the lookup was not interrupted. Otherwise a false one would delete
    // an element at `to` that should have been kept.
    const bool present = JsArray_HasAt(context, object, from);
    if (TJsContext_IsInterrupted(context))
        return false;
    if (!present)
        return JsArray_DeleteAt(context, object, to);
    TJsValue value;
    return JsArray_GetAt(context, object, from, value) && JsArray_SetAt(context, object, to, value);
}

/// ToInteger of an argument, made relative to the length as slice and splice want it.
std::optional<uint32_t> RelativeArgument(TJsContext& context, TJsArgs args, int index,
                                         uint32_t length, double fallback) {
    // An int, as most are, needs no conversion.
    const TJsValue& argument = args[index];
    const std::optional<double> number =
        argument.isInt() ? argument.integer()
                         : TJsArgs_GetNumberOrIfUndefined(context, args, index, fallback);
    if (!number)
        return std::nullopt;
    // NaN counts as 0, and fractions are cut towards zero: -1.5 becomes -1.
    const double integer = std::isnan(*number) ? 0 : std::trunc(*number);
    // A negative position counts from the end, and the result stays within 0 to `length`. For a
    // length of 5, -2 gives 3, -9 gives 0 and 8 gives 5. Infinities are clamped too, which makes
    // the cast below valid.
    const double relative = integer < 0 ? std::max(length + integer, 0.0)
                                        : std::min(integer, static_cast<double>(length));
    return static_cast<uint32_t>(relative);
}

/// Stores the arguments [from, to) as the elements `first`, `first` + 1...
bool TJsArray_PutArguments(TJsContext& context, TJsObject& array, uint64_t first, TJsArgs args,
                           int from, int to) {
    for (int i = from; i < to; ++i) {
        if (!JsArray_SetAt(context, array, first + static_cast<uint64_t>(i - from), args[i]))
            return false;
    }
    return true;
}

/// Exchanges the elements i and lo + hi - 1 - i of [lo, hi); a missing one leaves a hole.
bool TJsArray_ReverseRange(TJsContext& context, TJsObject& array, uint32_t lo, uint32_t hi) {
    // `hi` - 1 wraps when `hi` is 0, but `hi` > `lo` is tested first and ends the loop before
    // `upper` is used. The middle element of an odd count stays where it is.
    for (uint32_t lower = lo, upper = hi - 1; hi > lo && lower < upper; ++lower, --upper) {
        const bool hasLower = JsArray_HasAt(context, array, lower);
        const bool hasUpper = JsArray_HasAt(context, array, upper);
        TJsValue low;
        TJsValue high;
        // Both values are read before either is stored, since the first store overwrites one of
        // them.
        if ((hasLower && !JsArray_GetAt(context, array, lower, low)) ||
            (hasUpper && !JsArray_GetAt(context, array, upper, high)))
            return false;
        const bool stored = (hasUpper ? JsArray_SetAt(context, array, lower, high)
                                      : JsArray_DeleteAt(context, array, lower)) &&
                            (hasLower ? JsArray_SetAt(context, array, upper, low)
                                      : JsArray_DeleteAt(context, array, upper));
        if (!stored)
            return false;
    }
    return true;
}

// The methods.

// An array whose elements lie in order gives up its last or its first one without the element
// moves and the puts of "length", which its own class would answer just so: its elements have no
// attributes, and its "length" is never read-only.

void Pop(TJsContext& context, TJsArgs args) {
    TJsObject& self = args.self();
    // A last element that is a hole takes the long way, because the read there can find an
    // inherited element.
    if (TJsArray* array = TJsArray_From(self); array && array->length > 0 &&
                                               TakesAppendsInOrder(*array) &&
                                               !array->elements[array->length - 1].isAbsent()) {
        TJsValue last = std::move(array->elements[array->length - 1]);
        array->elements.truncate(--array->length);
        TJsContext_ReturnValue(context, std::move(last));
        return;
    }
    const uint32_t length = TJsArray_GetLength(context, self);
    TJsValue last;
    if (length > 0 && (!JsArray_GetAt(context, self, length - 1, last) ||
                       !JsArray_DeleteAt(context, self, length - 1)))
        return;
    // The length is written even when it was 0, so an object without a "length" gets one.
    if (TJsArray_SetLengthValue(context, self, length > 0 ? length - 1 : 0))
        TJsContext_ReturnValue(context, std::move(last));
}

void Push(TJsContext& context, TJsArgs args) {
    TJsObject& self = args.self();
    // This is the length after the push. With 3 elements and 2 arguments it is 5, and `first`
    // below comes back to 3.
    const uint64_t length = uint64_t{TJsArray_GetLength(context, self)} + args.count();
    TJsArray* array = TJsArray_From(self);
    if (array && length <= kMaxLength && !TJsObject_MayBeReadOnly(self)) {
        if (TakesAppendsInOrder(*array)) {
            if (AppendInOrder(context, *array, args.from(0)))
                TJsContext_ReturnNumber(context, static_cast<double>(length));
            return;
        }
        // Nothing can refuse the elements, and the array's length follows the last: they go
        // straight to its class.
        const uint64_t first = length - args.count();
        // No index here reaches 2^32 - 1, as the new length is at most that. Each put moves the
        // array's length on, so no separate write of it is needed.
        for (int i = 0; i < args.count(); ++i) {
            if (!TJsArray_Put(context, self, TJsName::Index(static_cast<uint32_t>(first + i)),
                              args[i], {}))
                return;
        }
        TJsContext_ReturnNumber(context, static_cast<double>(length));
        return;
    }
    // Other objects come here, as do arrays that may be read-only or would grow too long. The
    // elements are set one by one, and "length" is written last.
    if (!TJsArray_PutArguments(context, self, length - args.count(), args, 0, args.count()))
        return;
    if (TJsArray_SetLengthValue(context, self, static_cast<double>(length)))
        TJsContext_ReturnNumber(context, static_cast<double>(length));
}

void Reverse(TJsContext& context, TJsArgs args) {
    TJsObject& self = args.self();
    if (TJsArray_ReverseRange(context, self, 0, TJsArray_GetLength(context, self)))
        TJsContext_ReturnObject(context, &self);
}

void Shift(TJsContext& context, TJsArgs args) {
    TJsObject& self = args.self();
    // Any hole rules the short way out, not just one at the front: moving the elements down reads
    // through holes, and may turn inherited elements into the array's own.
    if (TJsArray* array = TJsArray_From(self);
        array && array->length > 0 && TakesAppendsInOrder(*array) && !array->hasHoles) {
        TJsValue first = std::move(array->elements[0]);
        // Dropping from the front moves nothing, and cannot fail.
        (void)array->elements.replace(0, 1, {});
        --array->length;
        TJsContext_ReturnValue(context, std::move(first));
        return;
    }
    const uint32_t length = TJsArray_GetLength(context, self);
    TJsValue first;
    if (length > 0) {
        if (!JsArray_GetAt(context, self, 0, first))
            return;
        // The order is upwards, so each element is moved before its place is overwritten by the
        // next.
        for (uint32_t k = 1; k < length; ++k) {
            if (!MoveAt(context, self, k, k - 1))
                return;
        }
        // After the moves the last element is there twice, at its old place and one below.
        if (!JsArray_DeleteAt(context, self, length - 1))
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
        // The order is downwards, so no element is overwritten before it has moved. With 3
        // elements and 2 arguments, 2 goes to 4, 1 to 3 and 0 to 2. The target is computed in 64
        // bits because it can pass the highest index.
        for (uint32_t k = length; k > 0; --k) {
            if (!MoveAt(context, self, k - 1, uint64_t{k} + count - 1))
                return;
        }
        if (!TJsArray_PutArguments(context, self, 0, args, 0, args.count()))
            return;
    }
    // Adding as doubles keeps a total above 2^32 - 1 exact, where 32 bits would wrap. The length
    // is also written when there are no arguments.
    const double total = static_cast<double>(length) + count;
    if (TJsArray_SetLengthValue(context, self, total))
        TJsContext_ReturnNumber(context, total);
}

/// Copies the elements [from, to) of `source` to `target` from `at` on; holes stay holes.
bool TJsArray_CopyRange(TJsContext& context, TJsObject& source, uint32_t from, uint32_t to,
                        TJsObject& target, uint64_t at) {
    for (uint32_t k = from; k < to; ++k, ++at) {
        const bool present = JsArray_HasAt(context, source, k);
        if (TJsContext_IsInterrupted(context))
            return false;
        TJsValue value;
        if (present && (!JsArray_GetAt(context, source, k, value) ||
                        !JsArray_SetAt(context, target, at, value)))
            return false;
    }
    return true;
}

void Slice(TJsContext& context, TJsArgs args) {
    TJsObject& self = args.self();
    const uint32_t length = TJsArray_GetLength(context, self);
    // For a length of 5, slice(1, -1) gives the range [1, 4). An undefined end falls back to the
    // length, and a failure at the start skips the conversion of the end.
    const std::optional<uint32_t> start = RelativeArgument(context, args, 0, length, 0);
    const std::optional<uint32_t> end =
        start ? RelativeArgument(context, args, 1, length, length) : std::nullopt;
    if (!end)
        return;
    JsLocked result = TJsArray_New(context);
    if (!result)
        return;
    // An end before the start gives an empty array: the difference is unsigned and would wrap.
    const uint32_t count = *end > *start ? *end - *start : 0;
    // The copy stores nothing for a hole, so the length is set as well; otherwise holes at the end
    // would be lost.
    if (TJsArray_CopyRange(context, self, *start, *start + count, *result, 0) &&
        TJsArray_SetLengthValue(context, *result, count))
        TJsContext_ReturnObject(context, result.get());
}

// As the standard says, a missing count is 0: splice(start) removes nothing, and splice() answers
// an empty array.
void Splice(TJsContext& context, TJsArgs args) {
    TJsObject& self = args.self();
    const uint32_t length = TJsArray_GetLength(context, self);
    const std::optional<uint32_t> start = RelativeArgument(context, args, 0, length, 0);
    const std::optional<double> deleteNumber =
        start ? TJsArgs_GetNumber(context, args, 1) : std::nullopt;
    if (!deleteNumber)
        return;
    const double deleteInteger = std::isnan(*deleteNumber) ? 0 : std::trunc(*deleteNumber);
    // The count is held to what lies after `start`. With a length of 5 and a start of 3, a count
    // of 9 deletes 2 and a negative one deletes none.
    const auto deleted =
        static_cast<uint32_t>(std::clamp(deleteInteger, 0.0, static_cast<double>(length - *start)));
    const uint32_t items = args.count() > 2 ? static_cast<uint32_t>(args.count() - 2) : 0;
    JsLocked removed = TJsArray_New(context);
    // The removed elements are copied out before anything in the object moves.
    if (!removed || !TJsArray_CopyRange(context, self, *start, *start + deleted, *removed, 0) ||
        !TJsArray_SetLengthValue(context, *removed, deleted))
        return;
    // The tail closes the gap, moving upwards in the array so that nothing is overwritten unread.
    // Take a length of 5 and splice(1, 3, x): the element at 4 goes to 2, those at 4 and 3 are
    // deleted, x is put at 1, and the length becomes 3.
    if (items < deleted) {
        for (uint32_t k = *start; k < length - deleted; ++k) {
            if (!MoveAt(context, self, k + deleted, k + items))
                return;
        }
        for (uint32_t k = length; k > length - deleted + items; --k) {
            if (!JsArray_DeleteAt(context, self, k - 1))
                return;
        }
    } else if (items > deleted) {
        // The tail makes room, its last element first. With a length of 4 and splice(1, 1, x, y),
        // 3 goes to 4 and 2 to 3, which leaves 1 and 2 for the new items. When as many come as go,
        // the tail stays put.
        for (uint32_t k = length - deleted; k > *start; --k) {
            if (!MoveAt(context, self, k + deleted - 1, uint64_t{k} + items - 1))
                return;
        }
    }
    // The items are the arguments from the third on. They are stored only after the tail has left
    // their places.
    if (!TJsArray_PutArguments(context, self, *start, args, 2, 2 + static_cast<int>(items)))
        return;
    if (TJsArray_SetLengthValue(context, self, static_cast<double>(length) - deleted + items))
        TJsContext_ReturnObject(context, removed.get());
}

void Concat(TJsContext& context, TJsArgs args) {
    JsLocked result = TJsArray_New(context);
    if (!result)
        return;
    uint64_t at = 0;
    // -1 stands for the object itself, which is treated just as the arguments are: an array gives
    // its elements, and anything else is one element. An object that is no array never has its
    // "length" read here, so the method is registered without WithThisLength.
    for (int i = -1; i < args.count(); ++i) {
        const TJsValue& item = i < 0 ? TJsValue::Object(args.self()) : args[i];
        TJsObject* object = item.asObject();
        if (object && TJsArray_IsArray(*object)) {
            const uint32_t length = TJsArray_GetLength(context, *object);
            if (!TJsArray_CopyRange(context, *object, 0, length, *result, at))
                return;
            // The whole length is added, holes included, so what follows keeps its distance.
            at += length;
        } else if (!JsArray_SetAt(context, *result, at++, item)) {
            return;
        }
    }
    // Holes at the end of the last array stored nothing, so only this write counts them.
    if (TJsArray_SetLengthValue(context, *result, static_cast<double>(at)))
        TJsContext_ReturnObject(context, result.get());
}

// Wraps a method that needs the length of its object, which may itself be an object that has to be
// converted. `Method` does not run until that is done, so it can call TJsArray_GetLength without a
// step that may have to wait.
template <TJsNative Method>
void WithThisLength(TJsContext& context, TJsArgs args) {
    // An array's length is a number of its own, which needs no conversion.
    if (TJsArray_IsArray(args.self()) || TJsArray_ConvertThisLength(context, args))
        Method(context, args);
}

constexpr TJsMethodDesc TJsArrayMethods[] = {
    {"toString", TJsArray_toString, 0},
    {"toLocaleString", TJsArray_toLocaleString, 0},
    {"concat", Concat, 1},
    {"join", TJsArray_join, 1},
    {"pop", WithThisLength<Pop>, 0},
    {"push", WithThisLength<Push>, 1},
    {"reverse", WithThisLength<Reverse>, 0},
    {"shift", WithThisLength<Shift>, 0},
    {"slice", WithThisLength<Slice>, 2},
    {"sort", WithThisLength<TJsArray_sort>, 1},
    {"splice", WithThisLength<Splice>, 2},
    {"unshift", WithThisLength<Unshift>, 1},
};

void TJsArray_Construct(TJsContext& context, TJsArgs args) {
    JsLocked array = TJsArray_New(context);
    if (!array)
        return;
    auto& result = static_cast<TJsArray&>(*array);
    // A single number is a length: Array(3) has three holes, while Array("3") has one element. A
    // number such as 1.5 is an error from TJsArray_SetLength.
    if (args.count() == 1 && args[0].isNumber()) {
        if (!TJsArray_SetLength(context, result, args[0]))
            return;
    } else if (!AppendInOrder(context, result, args.from(0))) {
        return;
    }
    TJsContext_ReturnObject(context, array.get());
}

// The prototype is an array itself, with a "length" of its own that starts out like any other
// array's.
JsLocked TJsArray_MakePrototype(TJsContext& context, TJsObject* parent) {
    return JsLocked{
        TJsHeap_AllocObject<TJsArray>(context, JsLevel::Environment, TJsArrayClass, parent)};
}

}  // namespace

bool JsArray_GetAt(TJsContext& context, TJsObject& object, uint64_t index, TJsValue& out) {
    if (index < kMaxLength) {
        TJsObject_GetChain(context, object, TJsName::Index(static_cast<uint32_t>(index)), out);
        return !TJsContext_IsInterrupted(context);
    }
    // From 2^32 - 1 on a position is no index, so the element is looked up by its decimal text, as
    // an ordinary property.
    JsStringRef name = TJsValue_ToString(TJsValue::Number(static_cast<double>(index)));
    const std::optional<TJsName> word = name ? TJsName_FromString(*name) : std::nullopt;
    if (!word)
        return TJsContext_Abort(context);
    TJsObject_GetChain(context, object, *word, out);
    return !TJsContext_IsInterrupted(context);
}

// The index is 32 bits wide because callers ask only about positions below a length, which is at
// most 2^32 - 1. Such a position is always an index.
bool JsArray_HasAt(TJsContext& context, TJsObject& object, uint32_t index) {
    return TJsObject_HasChain(context, object, TJsName::Index(index));
}

bool JsArray_SetAt(TJsContext& context, TJsObject& object, uint64_t index, const TJsValue& value) {
    return TJsObject_SetByIndex(context, object, index, value);
}

/// False only on a failure.
bool JsArray_DeleteAt(TJsContext& context, TJsObject& object, uint64_t index) {
    if (index >= kMaxLength)
        return true;
    // The object's own class decides. Its answer is dropped, since a refusal is no failure to the
    // callers here.
    object.objectClass->remove(context, object, TJsName::Index(static_cast<uint32_t>(index)));
    return !TJsContext_HasFailed(context);
}

// Sets "length" as a script's assignment would, prototype chain included, and not by writing the
// field. It takes a double because the methods can arrive at more than 2^32 - 1.
bool TJsArray_SetLengthValue(TJsContext& context, TJsObject& object, double length) {
    return TJsObject_SetChain(context, object, context.runtime.name(JsWord::Length),
                              TJsValue::Number(length));
}

const TJsClass TJsArrayClass{.className = ArrayClassName,
                             .get = ArrayGet,
                             .put = TJsArray_Put,
                             .readOnly = ArrayReadOnly,
                             .hasOwn = ArrayHasOwn,
                             .remove = ArrayDelete,
                             .ordinaryWords = true,
                             .readOnlyFromAttributes = true};

JsLocked TJsArray_New(TJsContext& context, std::span<const TJsValue> elements) {
    auto* array = TJsHeap_AllocObject<TJsArray>(context, JsLevel::Ordinary, TJsArrayClass,
                                                JsBuiltin_Prototype(context, JsBuiltin::Array));
    JsLocked locked{array};
    // An array that could not take all its elements is given up, so the caller gets either a
    // complete array or an empty result.
    if (array && !elements.empty() && !AppendInOrder(context, *array, elements))
        return JsLocked{};
    return locked;
}

// `array` has to be a TJsArray, as the cast is not checked.
bool TJsArray_Append(TJsContext& context, TJsObject& array, const TJsValue& value) {
    auto& record = static_cast<TJsArray&>(array);
    if (TakesAppendsInOrder(record))
        return AppendInOrder(context, record, {&value, 1});
    return TJsArray_Put(context, array, TJsName::Index(record.length), value, {});
}

// The length is converted as one more argument for the while, and kept in the frame.
bool TJsArray_ConvertThisLength(TJsContext& context, TJsArgs args) {
    // The frame's state says how far this has come. Unread leads to Plain when there is no object
    // to convert, or to Converting and then Converted. Entering again while Converting skips the
    // read, so a "length" is not fetched twice.
    TJsFrame& frame = args.frame();
    if (frame.thisLengthState == ThisLength::Plain ||
        frame.thisLengthState == ThisLength::Converted)
        return true;
    if (frame.thisLengthState == ThisLength::Unread) {
        TJsObject& self = args.self();
        TJsValue length;
        // An array leaves `length` at its default, which is no object, and so becomes Plain.
        if (!TJsArray_From(self))
            TJsObject_GetChain(context, self, context.runtime.name(JsWord::Length), length);
        if (TJsContext_IsInterrupted(context))
            return false;
        // A plain value needs no script to become a number. It is not kept: TJsArray_GetLength
        // reads it again.
        if (!length.isObject()) {
            frame.thisLengthState = ThisLength::Plain;
            return true;
        }
        if (!JsBuiltin_AppendArgument(context, args, std::move(length)))
            return false;
        args.frame().thisLengthState = ThisLength::Converting;
    }
    // The length is the last argument, whether it was appended just now or on an earlier entry.
    const int slot = args.count() - 1;
    const std::optional<double> number = TJsArgs_GetNumber(context, args, slot);
    // The state stays at Converting here, and the appended argument stays on the stack for the
    // next entry.
    if (!number)
        return false;
    // The borrowed argument is taken off the stack and out of the count together, so the method
    // sees just the arguments it was called with.
    context.stack.truncate(args.stackSlot(slot));
    // The frame is fetched anew, since the conversion may have run a script with frames of its
    // own.
    TJsFrame& converted = args.frame();
    --converted.argumentCount;
    converted.thisLength = TJsValue_ToUint32(TJsValue::Number(*number));
    converted.thisLengthState = ThisLength::Converted;
    return true;
}

uint32_t TJsArray_GetLength(TJsContext& context, TJsObject& object) {
    if (const TJsArray* array = TJsArray_From(object))
        return array->length;
    // A converted length is good only for the object that the running native was called on, whose
    // value lies just below the frame's base. Using it keeps the conversion from happening a
    // second time. For any other object the property is read.
    if (!context.frames.empty()) {
        const TJsFrame& frame = context.frames.back();
        const TJsValue& self = context.stack[frame.base - 1];
        if (frame.native && frame.thisLengthState == ThisLength::Converted && self.isObject() &&
            &self.object() == &object)
            return frame.thisLength;
    }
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
                                        .prototypeMethods = TJsArrayMethods,
                                        .makesItsObject = true});
}
