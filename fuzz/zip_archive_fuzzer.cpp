// The input is a zip archive, read in a fresh virtual machine through java.util.zip's ZipFile and
// ZipInputStream, whose inflating and checksums are the zip natives', and as a gzip stream.
#include <cstdint>
#include <span>

#include "fuzz/fuzzed_vm.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static FuzzedVm vm;
    const std::filesystem::path archive = vm.Write("archive.zip", std::span{data, size});
    vm.Run(FUZZ_PROGRAM_DIR, "ReadArchive", {archive.string()});
    return 0;
}
