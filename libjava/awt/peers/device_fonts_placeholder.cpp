// Placeholder until the FontImpl natives arrive: no handle names a Java font yet, so a component
// keeps the platform's font.

#include "libjava/awt/peers/device_fonts.h"

std::shared_ptr<CvAwtDeviceFont> cvAwtDeviceFontFor(int32_t /*font*/,
                                                    std::u16string_view /*family*/,
                                                    int32_t /*size*/) {
    return nullptr;
}
