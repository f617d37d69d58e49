#pragma once
// What a Java test program prints on its standard output, collected as it arrives; the machine's
// other streams are dropped.

#include <string>

#include "libjava/host/files/file_layer.h"

/// The program's standard output so far, as the machine wrote it.
inline std::string& ProgramOutputSoFar() {
    static std::string output;
    return output;
}

/// Forgets what was printed and collects the machine's standard output from now on.
inline void CollectProgramOutput() {
    ProgramOutputSoFar().clear();
    static const CvHostStreamCallbacks streams{
        [](const char* bytes, int32_t length) {
            ProgramOutputSoFar().append(bytes, static_cast<size_t>(length));
            return length;
        },
        [](const char*, int32_t length) { return length; },
        [](char*, int32_t) { return 0; },
        nullptr,
    };
    cvSetHostCallbacks(&streams);
}

/// The program's standard output, its line ends made "\n".
inline std::string Printed() {
    std::string text;
    for (char c : ProgramOutputSoFar()) {
        if (c != '\r')
            text += c;
    }
    return text;
}

/// Whether the program has printed `line` as a whole line.
inline bool Printed(const std::string& line) {
    return Printed().find(line + "\n") != std::string::npos;
}
