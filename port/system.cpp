/*
 * Gives the engine random bytes from the kernel, debug output and a soft keyboard flag. The sink,
 * the permission and the flag are file-level variables shared by the calls.
 */
#include "base/port/system.h"

#include <sys/random.h>

#include <cstdio>

#include "port/retry.h"

namespace {

void (*debugSink)(std::string_view) = nullptr;
bool softKeyboardAllowed = false;
bool softKeyboardShown = false;

}  // namespace

bool TPlat_GetRandomBytes(MutableBytes bytes) {
    while (!bytes.empty()) {
        // getrandom may deliver less than was asked, so each pass asks only for the part still
        // unfilled.
        const ssize_t count =
            RetryInterrupted([&] { return getrandom(bytes.data(), bytes.size(), 0); });
        if (count <= 0)
            return false;
        bytes = bytes.subspan(count);
    }
    return true;
}

void TPlat_DebugOutput(std::string_view line) {
    if (debugSink)
        debugSink(line);
    else
        std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
}

void TPlat_SetDebugSink(void (*sink)(std::string_view line)) {
    debugSink = sink;
}

void TPlat_AllowSoftKeyboard(bool allowed) {
    softKeyboardAllowed = allowed;
}

// Hiding needs no permission, and withdrawing permission leaves a keyboard that is already shown.
void TPlat_ShowSoftKeyboard(bool show) {
    if (!show || softKeyboardAllowed)
        softKeyboardShown = show;
}

bool TPlat_IsSoftKeyboardShown() {
    return softKeyboardShown;
}
