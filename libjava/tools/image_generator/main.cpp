// usage: image_generator CLASS_FOLDER IMAGE_SOURCE NATIVES_SOURCE
// Makes the pre-linked class library image from the compiled class library: every class file
// under CLASS_FOLDER is parsed, laid out, verified, resolved, quickened and bound by the virtual
// machine's own code, then written as the image (IMAGE_SOURCE, C++ that embeds it) and the table
// of native functions that it numbers (NATIVES_SOURCE). Any fault of the library stops the build
// with a message that names the class.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "libjava/kernel/vm/image/rom_image.h"

#include "libjava/tools/image_generator/generator_failure.h"
#include "libjava/tools/image_generator/image_writer.h"
#include "libjava/tools/image_generator/library.h"
#include "libjava/tools/image_generator/linking.h"
#include "libjava/tools/image_generator/natives.h"

namespace {

constexpr int kArguments = 4;

}  // namespace

int main(int argc, char** argv) {
    if (argc != kArguments)
        FailGeneration("usage: image_generator CLASS_FOLDER IMAGE_SOURCE NATIVES_SOURCE");
    const auto start = std::chrono::steady_clock::now();
    StartVirtualMachine();
    Library library;
    ReadLibrary(argv[1], library);
    ResolveLibrary(library);
    QuickenLibrary(library);
    const NativeTable natives = CollectNatives(library.classes);
    BindLibraryNatives(library, natives);
    CheckVmServices();
    const std::vector<uint8_t> image = BuildImage(library);
    WriteImageSource(image, argv[2]);
    WriteNativeTable(natives, argv[3]);
    const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now() - start);
    CvRomImageHeader header;
    std::memcpy(&header, image.data(), sizeof header);
    std::printf(
        "image_generator: %u classes, %u array classes, %u symbols, %zu natives, %zu bytes "
        "in %lld ms\n",
        header.classCount, header.arrayClassCount, header.symbolCount, natives.entries.size() - 1,
        image.size(), static_cast<long long>(elapsed.count()));
    return EXIT_SUCCESS;
}
