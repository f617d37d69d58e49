#include "libjava/kernel/vm/classfile/identifier_classes.h"

namespace {
#include "generated/identifier_classes.inc"

constexpr unsigned kBitsPerClass = 2;
constexpr uint32_t kClassMask = 3;
}  // namespace

uint8_t cvIdentifierClassOf(uint16_t character) {
    const uint8_t block = kIdentifierBlockOfHighByte[character >> 8];
    const uint16_t row = kIdentifierRowOfBlock[block][(character >> 4) & 0xF];
    return static_cast<uint8_t>(kIdentifierRows[row] >> (kBitsPerClass * (character & 0xF)) &
                                kClassMask);
}
