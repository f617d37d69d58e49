#include "libjava/awt/peers/device_fonts.h"

#include "libjava/awt/draw/fonts.h"
#include "platform/window.h"

void cvAwtSetWindowFont(platform::Window& window, const CvAwtDeviceFont& font) {
    window.SetFont(font.font);
}
