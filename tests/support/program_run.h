// Running one of the project's programs as a user would, from a shell command line.
#pragma once

#include <sys/wait.h>

#include <cstdio>
#include <string>

enum class Stream { Output, Error };

struct ProgramRun {
    int status = -1;   ///< The exit status; -1 when the program did not exit by itself.
    std::string text;  ///< What it wrote on the stream asked for.
};

/// Runs `command` through the shell and keeps one of its streams, dropping the other.
inline ProgramRun RunProgram(const std::string& command, Stream kept) {
    const std::string redirect = kept == Stream::Output ? " 2>/dev/null" : " 2>&1 >/dev/null";
    ProgramRun run;
    std::FILE* pipe = popen((command + redirect).c_str(), "r");
    if (!pipe)
        return run;
    char chunk[4096];
    for (size_t count; (count = std::fread(chunk, 1, sizeof chunk, pipe)) > 0;)
        run.text.append(chunk, count);
    const int status = pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}
