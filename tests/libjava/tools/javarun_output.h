#pragma once
// What the tests of javarun's programs compare: a program's own output and the file of what it
// should print.

#include <fstream>
#include <iterator>
#include <string>

/// The whole of a file, or nothing when it cannot be read.
inline std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

/// The program's own output: the virtual machine's start line taken off, and its stop line at
/// System.exit, and its line ends, which are "\r\n" here, made "\n".
inline std::string ProgramOutput(const std::string& text) {
    const std::string start = "cvlib_init\n", stop = "cv_vm_stop\n";
    std::string lines;
    for (char c : text.substr(text.rfind(start, 0) == 0 ? start.size() : 0)) {
        if (c != '\r')
            lines += c;
    }
    if (lines.ends_with(stop))
        lines.resize(lines.size() - stop.size());
    return lines;
}
