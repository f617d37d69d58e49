#pragma once
// Writing the linked library as the image: every record copied into one blob at the place that
// it will have in the arena, every reference turned into its offset there, every symbol into its
// id in the image's symbol table.

#include <cstdint>
#include <string>
#include <vector>

#include "libjava/tools/image_generator/library.h"

/// The largest symbol table that an image can hold: image ids are 16 bits.
inline constexpr size_t kMaxImageSymbols = 65535;

/// The image of a linked library.
std::vector<uint8_t> BuildImage(const Library& library);

/// Writes the C++ source that embeds `image` as the program's cvEmbeddedRomImage.
void WriteImageSource(const std::vector<uint8_t>& image, const std::string& path);
