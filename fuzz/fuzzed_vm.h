// A virtual machine made afresh for each input, as javarun makes one, that runs a main class for
// a bounded number of slices and is then torn down, so that nothing one input left reaches the
// next. Its standard streams go nowhere; its files lie in a folder of its own.
#pragma once

#include <stdlib.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <span>
#include <string>
#include <vector>

#include "libjava/host/files/file_layer.h"
#include "libjava/host/vm/vm_driver.h"

class FuzzedVm {
public:
    /// Aborts when no folder can be made, which no input can cause.
    FuzzedVm() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "fuzzed-vm-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            std::abort();
        folder_ = pattern;
        // The device root is made on first use; the fuzzer's own keeps the user's untouched.
        std::filesystem::create_directory(folder_ / "device");
        setenv("BRIMLARK_HOME", (folder_ / "device").c_str(), 1);
        std::filesystem::create_directory(inputs());
        cvSetHostCallbacks(&kSilentStreams);
    }
    ~FuzzedVm() {
        cvSetHostCallbacks(nullptr);
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }

    /// Where an input's files go; emptied after each run.
    std::filesystem::path inputs() const { return folder_ / "inputs"; }

    /// Writes `bytes` to `name` below the inputs' folder, making the folders between.
    std::filesystem::path Write(const std::filesystem::path& name, std::span<const uint8_t> bytes) {
        const std::filesystem::path path = inputs() / name;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream file{path, std::ios::binary | std::ios::trunc};
        file.write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
        if (!file)
            std::abort();
        return path;
    }

    /// Makes a virtual machine over `classPath`, runs `mainClass` with `arguments` until it ends
    /// or the slices run out, stops it and forgets the inputs' files.
    void Run(const std::string& classPath, const std::string& mainClass,
             const std::vector<std::string>& arguments) {
        std::vector<const char*> texts;
        for (const std::string& argument : arguments)
            texts.push_back(argument.c_str());
        CvVmOptions options = cvEmptyVmOptions();
        options.heapBytes = kHeapBytes;
        options.timeLimitMillis = kSliceMillis;
        options.classPath = classPath.c_str();
        options.mainClassName = mainClass.c_str();
        options.argumentCount = static_cast<int32_t>(texts.size());
        options.arguments = texts.data();
        CvVmHostState state;
        // A virtual machine that cannot be made is an answer too, if a poor one.
        if (cvCreateVm(options, state) == CvCreateResult::Booted) {
            for (int slice = 0; slice < kMaxSlices && cvRunVmSlice() > 0; slice++) {
            }
        }
        cvStopVmHost(state);
        std::error_code ignored;
        for (const auto& entry : std::filesystem::directory_iterator{inputs(), ignored})
            std::filesystem::remove_all(entry.path(), ignored);
    }

private:
    static constexpr uint32_t kHeapBytes = 2 * 1024 * 1024;
    /// A slice's time, and how many an input gets: a program that never ends is cut off.
    static constexpr int32_t kSliceMillis = 20;
    static constexpr int kMaxSlices = 25;

    static int32_t Drop(const char*, int32_t length) { return length; }
    static int32_t NothingToRead(char*, int32_t) { return -1; }
    static constexpr CvHostStreamCallbacks kSilentStreams{Drop, Drop, NothingToRead, nullptr};

    std::filesystem::path folder_;
};
