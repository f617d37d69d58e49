#pragma once
// Which characters beyond ASCII may appear in the names of a class file.

#include <cstdint>

/// The two bits of a character's identifier class.
enum CvIdentifierClass : uint8_t {
    CvIdentifier_None = 0,
    CvIdentifier_MayContinue = 1,
    CvIdentifier_MayStart = 2,
};

/// The identifier class of a 16-bit character, as Java's rules for identifiers give it.
uint8_t cvIdentifierClassOf(uint16_t character);
