#pragma once
// The words that the dispatch loop reads and writes: operand-stack and local slots holding longs
// and doubles, array elements, and the targets of the two switches. Only the interpreter includes
// this; everything is inline, since each is a handful of machine instructions on the hot path.

#include <bit>
#include <cstdint>
#include <cstring>

#include "libjava/kernel/vm/classes/class_model.h"
#include "libjava/kernel/vm/heap/heap.h"
#include "libjava/kernel/vm/opcodes.h"

namespace cv_interpreter {

inline int64_t Load64(const uint32_t* at) {
    int64_t value;
    std::memcpy(&value, at, sizeof value);
    return value;
}
inline void Store64(uint32_t* at, int64_t value) {
    std::memcpy(at, &value, sizeof value);
}
inline double LoadDouble(const uint32_t* at) {
    double value;
    std::memcpy(&value, at, sizeof value);
    return value;
}
inline void StoreDouble(uint32_t* at, double value) {
    std::memcpy(at, &value, sizeof value);
}
/// Hides `word`'s origin from the optimiser, so that it moves two neighbouring words as two rather
/// than merging them into one 64-bit load and store.
inline void KeepApart(uint32_t& word) {
    asm("" : "+r"(word));
}
inline float AsFloat(uint32_t word) {
    return std::bit_cast<float>(word);
}
inline uint32_t FloatWord(float value) {
    return std::bit_cast<uint32_t>(value);
}

// The interpreter turns reference words into objects on nearly every instruction, so it keeps the
// arena's base in a register: this is CvRef::get with the base passed in.
inline CvObject* ObjectAt(uint8_t* arena, uint32_t reference) {
    return reference ? reinterpret_cast<CvObject*>(arena + reference) : nullptr;
}

/// Element `index` of an array whose elements are `Element`s.
template <typename Element>
inline Element* ElementAt(CvObject* array, int32_t index) {
    return reinterpret_cast<Element*>(array->data()) + index;
}

/// The Class object holding `cls`'s statics when its initialiser has run: the common case of
/// cvInterpreterStatics, without its calls. Null sends the instruction to cvInterpreterStatics,
/// which decides the rest (no Class object, initialisation to run or under way).
inline CvObject* InitialisedStatics(uint8_t* arena, const CvClass& cls) {
    if (cls.classSlot < 0)
        return nullptr;
    CvObject* table = ObjectAt(arena, cls.loader.get()->classTable.offset);
    if (!table || cls.classSlot >= table->lengthOrLink)
        return nullptr;
    CvObject* classObject = ObjectAt(arena, table->data()[cls.classSlot]);
    if (!classObject || classObject->data()[static_cast<uint32_t>(CvClassObjectField::Init)] !=
                            static_cast<uint32_t>(CvClassInitState::Initialised))
        return nullptr;
    return classObject;
}

/// An aastore that needs no walk of the hierarchy: a value of the array's own element class, or
/// any value into an Object[]. Anything else takes the full check.
inline bool StoresWithoutWalk(const CvObject& value, CvTypeWord element,
                              const CvClass* rootObject) {
    if (value.kind() == CvBlockKind::Instance && value.classOrElement == element)
        return true;
    return rootObject && element == CvTypeWord::of(cvRefOf(rootObject));
}

inline bool IndexOutside(const CvObject* array, int32_t index) {
    return static_cast<uint32_t>(index) >= static_cast<uint32_t>(array->lengthOrLink);
}

/// The type code that newarray's operand names: the class model's codes, 4 to 11.
inline bool IsNewarrayType(uint8_t code) {
    return code >= static_cast<uint8_t>(CvType::Boolean) &&
           code <= static_cast<uint8_t>(CvType::Long);
}

/// Big-endian word `n` of a switch's operands, which start after the padding.
inline int32_t SwitchWord(const uint8_t* operands, uint32_t n) {
    const uint8_t* at = operands + 4 * n;
    return static_cast<int32_t>((uint32_t{at[0]} << 24) | (uint32_t{at[1]} << 16) |
                                (uint32_t{at[2]} << 8) | at[3]);
}

inline const uint8_t* SwitchOperands(const uint8_t* instruction, const uint8_t* code) {
    return instruction + 1 + cvSwitchPadding(static_cast<uint32_t>(instruction - code));
}

}  // namespace cv_interpreter

/// The branch offset that the tableswitch at `instruction` takes for `index`.
inline int32_t cvTableswitchOffset(const uint8_t* instruction, const uint8_t* code, int32_t index) {
    using cv_interpreter::SwitchWord;
    const uint8_t* operands = cv_interpreter::SwitchOperands(instruction, code);
    const int32_t low = SwitchWord(operands, 1);
    const int32_t high = SwitchWord(operands, 2);
    if (index < low || index > high)
        return SwitchWord(operands, 0);
    return SwitchWord(operands, 3 + static_cast<uint32_t>(int64_t{index} - low));
}

/// The branch offset that the lookupswitch at `instruction` takes for `key`. The pairs are sorted
/// by key (the verifier checked), so a binary search finds the match.
inline int32_t cvLookupswitchOffset(const uint8_t* instruction, const uint8_t* code, int32_t key) {
    using cv_interpreter::SwitchWord;
    const uint8_t* operands = cv_interpreter::SwitchOperands(instruction, code);
    uint32_t first = 0;
    uint32_t count = static_cast<uint32_t>(SwitchWord(operands, 1));
    while (count > 0) {
        const uint32_t half = count / 2;
        const int32_t probe = SwitchWord(operands, 2 + 2 * (first + half));
        if (probe == key)
            return SwitchWord(operands, 3 + 2 * (first + half));
        if (probe < key) {
            first += half + 1;
            count -= half + 1;
        } else {
            count = half;
        }
    }
    return SwitchWord(operands, 0);
}
