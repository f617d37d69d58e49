#include "libjava/kernel/vm/image/rom_image.h"

#include <cstring>

#include "libjava/kernel/vm/classes/symbols.h"
#include "libjava/kernel/vm/memory/arena.h"

namespace {

const CvRomImageHeader* gPlaced;

bool IsImageOfThisVersion(std::span<const uint8_t> image) {
    CvRomImageHeader header;
    if (image.size() < sizeof header || image.size() > kArenaImageMaxBytes)
        return false;
    std::memcpy(&header, image.data(), sizeof header);
    return header.magic == kRomImageMagic && header.version == kRomImageVersion &&
           header.imageBytes == image.size();
}

}  // namespace

CvJavaError cvPlaceRomImage(std::span<const uint8_t> image) {
    gPlaced = nullptr;
    if (!IsImageOfThisVersion(image))
        return CvJavaError::ClassFormatError;
    if (!cvArenaBase() || !cvArenaPlaceImage(image))
        return CvJavaError::OutOfMemoryError;
    const auto* header = CvRef<const CvRomImageHeader>{kArenaImageOffset}.get();
    CvClassLoader& rom = *cvRomLoader();
    rom = {};
    rom.classes = header->classes;
    rom.arrayClasses = header->arrayClasses;
    rom.slotsUsed = static_cast<int32_t>(header->classCount + header->arrayClassCount);
    rom.slotCapacity = rom.slotsUsed;
    cvSetSymbolImage({header->symbols.get(), header->symbolCount, header->bucketStarts.get()});
    gPlaced = header;
    return CvJavaError::Done;
}

const CvRomImageHeader* cvPlacedRomImage() {
    return gPlaced;
}

void cvForgetRomImage() {
    gPlaced = nullptr;
    cvSetSymbolImage({});
}
