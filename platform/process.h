#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

/// Starts a program, found through PATH, and does not wait for it. No shell sees the arguments, of
/// which the first is the program. False when it could not be started.
[[nodiscard]] bool StartProgram(const std::vector<std::string>& arguments);

/// Opens the file at a device path with the desktop's program for its type.
[[nodiscard]] bool OpenWithDesktop(std::string_view path);

/// Addresses are separated by ';' or ','.
struct Mail {
    std::string to, cc, bcc, subject, body;
};

/// Has the desktop's mail program compose a message.
[[nodiscard]] bool ComposeMail(const Mail& mail);

/// The host path of the running program; empty when it is unknown.
std::string ProgramPath();

/// Bytes of memory that programs can still have.
uint64_t AvailableMemory();

}  // namespace platform
