#pragma once
// Where the virtual machine's diagnostics go, and how its messages are formatted.

#include <cstdarg>
#include <cstddef>
#include <cstdint>

/// The trace sink of set-up errors, verifier and class-format messages and request errors. The
/// plug-in shows the user none of them: the text is discarded.
void cvTrace(int32_t level, const char* message, int32_t number, const char* detail);
/// The sink of the class library's diagnostic message native; it discards its text.
void cvDosMsgSink(const char* text);

/// Formats into `buffer` of `size` bytes, always terminated and cut to fit; answers the length
/// written.
int cvFormatMessage(char* buffer, size_t size, const char* format, ...)
    __attribute__((format(printf, 3, 4)));
int cvFormatMessageV(char* buffer, size_t size, const char* format, va_list arguments)
    __attribute__((format(printf, 3, 0)));
