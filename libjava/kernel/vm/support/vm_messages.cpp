#include "libjava/kernel/vm/support/vm_messages.h"

#include <cstdio>

void cvTrace(int32_t, const char*, int32_t, const char*) {}

void cvDosMsgSink(const char*) {}

int cvFormatMessage(char* buffer, size_t size, const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    int length = cvFormatMessageV(buffer, size, format, arguments);
    va_end(arguments);
    return length;
}

int cvFormatMessageV(char* buffer, size_t size, const char* format, va_list arguments) {
    if (size == 0)
        return 0;
    int wanted = std::vsnprintf(buffer, size, format, arguments);
    if (wanted < 0) {
        buffer[0] = 0;
        return 0;
    }
    return static_cast<size_t>(wanted) < size ? wanted : static_cast<int>(size - 1);
}
