// Placeholder until the font cache arrives: no FontImpl handle names a device font yet, so a
// component keeps the platform's font.

#include "libjava/awt/peers/device_fonts.h"

std::shared_ptr<CvAwtDeviceFont> cvAwtDeviceFontFor(int32_t /*font*/,
                                                    std::u16string_view /*family*/,
                                                    int32_t /*size*/) {
    return nullptr;
}

void cvAwtSetWindowFont(platform::Window& /*window*/, const CvAwtDeviceFont& /*font*/) {}
