// The input is a serialization stream, read in a fresh virtual machine by ObjectInputStream: every
// object in it, the classes that it names looked up in the class library and filled in by their
// own readObject.
#include <cstdint>
#include <span>

#include "fuzz/fuzzed_vm.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static FuzzedVm vm;
    const std::filesystem::path stream = vm.Write("objects.ser", std::span{data, size});
    vm.Run(FUZZ_PROGRAM_DIR, "ReadObjects", {stream.string()});
    return 0;
}
