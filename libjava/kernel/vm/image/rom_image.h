#pragma once
// The pre-linked class library image: every class of the boot library already parsed, laid out,
// resolved, quickened and bound, with the symbol table of all its texts.
//
// The image is a blob of arena offsets made at build time by the image generator for exactly one
// place, kArenaImageOffset, so it needs no relocation: set-up copies it there, where its pages
// become read-only, and makes its records reachable through the library's loader record. The
// blob starts with this header, which says where its parts lie and how many records each holds.

#include <cstdint>
#include <span>

#include "libjava/kernel/vm/classes/class_model.h"

/// The first word of every image.
inline constexpr uint32_t kRomImageMagic = 0x4D4F5243;  // "CROM", little-endian

/// The header at the start of the image.
struct CvRomImageHeader {
    uint32_t magic;
    uint32_t version;  ///< kRomImageVersion
    uint32_t imageBytes;
    uint32_t classCount;
    uint32_t arrayClassCount;
    uint32_t symbolCount;
    /// Chain heads: java/lang/ClassLoader first, then whatever array class the generator put
    /// first. Class slot i is chain position i; array class j has slot classCount + j.
    CvRef<CvClass> classes;
    CvRef<CvArrayClass> arrayClasses;
    CvRef<const CvImageSymbol> symbols;
    /// kSymbolBuckets + 1 ids (symbols.h).
    CvRef<const uint16_t> bucketStarts;
};
static_assert(sizeof(CvRomImageHeader) == 40);

/// The image linked into this program, read-only; empty in a program that links none. The image
/// library (libjava/rom_image) defines it.
std::span<const uint8_t> cvEmbeddedRomImage();

/// Places `image` at its fixed offset in the reserved arena and fills the library's loader record
/// from it (its two chain heads and its slot count) and the image part of the symbol table. The
/// step of set-up that comes before the symbol table, the heap's Class objects and the service
/// check. Answers Done; ClassFormatError for bytes that are not an image of this version or do
/// not fit, with nothing placed; OutOfMemoryError when the arena is not reserved.
[[nodiscard]] CvJavaError cvPlaceRomImage(std::span<const uint8_t> image);

/// The header of the placed image, or null before one is placed.
const CvRomImageHeader* cvPlacedRomImage();

/// Forgets the placed image, at tear-down before the arena is reset: the symbol table's image
/// part is emptied and the counts of class_model.h answer 0 again.
void cvForgetRomImage();
