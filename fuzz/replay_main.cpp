// Without libFuzzer, a fuzz target replays the inputs that it is given: files, or every file in a
// folder, in the order of their names. A finding aborts, as it did when it was found.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

namespace fs = std::filesystem;

std::vector<fs::path> InputsIn(const fs::path& path) {
    if (!fs::is_directory(path))
        return {path};
    std::vector<fs::path> inputs;
    for (const fs::directory_entry& entry : fs::directory_iterator{path}) {
        if (entry.is_regular_file())
            inputs.push_back(entry.path());
    }
    std::ranges::sort(inputs);
    return inputs;
}

}  // namespace

int main(int argc, char** argv) {
    size_t replayed = 0;
    for (int i = 1; i < argc; ++i) {
        for (const fs::path& input : InputsIn(argv[i])) {
            std::ifstream file{input, std::ios::binary};
            if (!file) {
                std::fprintf(stderr, "cannot read %s\n", input.c_str());
                return EXIT_FAILURE;
            }
            const std::vector<uint8_t> read{std::istreambuf_iterator<char>{file}, {}};
            // A block of the input's own size, as libFuzzer gives, so that the address sanitizer
            // sees a read past its end; the vector that read it may have room to spare.
            const std::unique_ptr<uint8_t[]> bytes{new uint8_t[read.size()]};
            std::ranges::copy(read, bytes.get());
            std::fprintf(stderr, "%s\n", input.c_str());
            LLVMFuzzerTestOneInput(bytes.get(), read.size());
            ++replayed;
        }
    }
    std::printf("replayed %zu inputs\n", replayed);
    return replayed > 0 ? EXIT_SUCCESS : EXIT_FAILURE;
}
