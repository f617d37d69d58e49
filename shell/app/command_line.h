#pragma once

#include <string>
#include <string_view>
#include <vector>

struct CommandLine {
    enum class Kind {
        Nothing,  ///< Empty, or an unknown option.
        Url,
        Shortcut,  ///< "-u" and the path of an Internet shortcut.
        Archive,   ///< "-m" and the path of a saved web archive.
    };
    Kind kind = Kind::Nothing;
    std::string text = {};
};

/// Makes one line of the arguments, in which files of the host have names that mean the same in any
/// folder: an existing file becomes its "file:" URL, or after an option its device path.
std::string Shell_JoinArguments(const std::vector<std::string>& arguments);

CommandLine Shell_ParseCommandLine(std::string_view line);
