#pragma once
// What the peers take from the font cache: a component's device font, and setting it on a window.

#include <cstdint>
#include <memory>
#include <string_view>

namespace platform {
class Window;
}
struct CvAwtDeviceFont;

/// The device font of a FontImpl's handle, its family and its size in pixels; none when the
/// handle names no font.
std::shared_ptr<CvAwtDeviceFont> cvAwtDeviceFontFor(int32_t font, std::u16string_view family,
                                                    int32_t size);
/// Gives the window the font, and redraws it.
void cvAwtSetWindowFont(platform::Window& window, const CvAwtDeviceFont& font);
