#pragma once

#include <cerrno>

/// Repeats a system call that a signal interrupted.
template <typename Call>
auto RetryInterrupted(Call call) {
    for (;;) {
        const auto result = call();
        if (result >= 0 || errno != EINTR)
            return result;
    }
}
