#include "platform/qt/font_configuration.h"

#include <fontconfig/fontconfig.h>

#include <atomic>

namespace platform {

namespace {

std::atomic<bool> fontsInUse{false};

}  // namespace

void NoteFontsInUse() {
    fontsInUse.store(true, std::memory_order_relaxed);
}

void SkipUnreadFontConfiguration() {
    if (fontsInUse.load(std::memory_order_relaxed))
        return;
    FcConfig* empty = FcConfigCreate();
    if (!empty)
        return;
    // The library holds its own reference to its current configuration and frees it at its end.
    (void)FcConfigSetCurrent(empty);
    FcConfigDestroy(empty);
}

}  // namespace platform
