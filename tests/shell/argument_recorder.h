// A program that the browser is made to start, which writes down the arguments it was given.
#pragma once

#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/temp_device.h"

/// Puts the program at `path` of the device, ready to run, and answers its path on the host. Each
/// run writes its arguments, each ended by a NUL, into a file beside it named as it is with ".out".
/// The file appears whole, so that a test may read it as soon as it exists.
inline std::filesystem::path InstallArgumentRecorder(const TempDevice& device,
                                                     const std::string& path) {
    constexpr std::string_view kScript =
        "#!/bin/sh\nprintf '%s\\0' \"$@\" > \"$0.part\" && mv \"$0.part\" \"$0.out\"\n";
    std::filesystem::path program = device.Write(path, kScript);
    chmod(program.c_str(), S_IRWXU);
    return program;
}

/// The arguments of the last run of the program installed at `path`.
inline std::vector<std::string> RecordedArguments(const TempDevice& device,
                                                  const std::string& path) {
    const std::string recorded = device.Read(path + ".out");
    std::vector<std::string> arguments;
    for (std::string_view rest = recorded; !rest.empty();) {
        const size_t end = rest.find('\0');
        if (end == std::string_view::npos)
            break;
        arguments.emplace_back(rest.substr(0, end));
        rest.remove_prefix(end + 1);
    }
    return arguments;
}
