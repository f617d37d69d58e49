#pragma once
// Fonts and their metrics. A Java font's peer (com/corvel/awt/FontImpl) holds a CvAwtFont; its
// platform font, the device font, is made on first use with the size of that use and kept for
// every later one. Graphics contexts, metrics and window surfaces share the device font, so it
// lives as long as the last of them.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "platform/font.h"

namespace platform {
class Window;
}

struct CvAwtGraphics;
struct CvAwtWindowSurface;

/// The Java style bits.
enum CvAwtFontStyle : int32_t {
    CvAwtFontStyle_Plain = 0,
    CvAwtFontStyle_Bold = 1,
    CvAwtFontStyle_Italic = 2,
};

/// Every font is this face, unless the user's language maps its name to another.
inline constexpr const char* kDefaultFontFace = "Arial";
/// The toolkit's default font size, in pixels of cell height.
inline constexpr int32_t kDefaultFontSize = 12;

/// A platform font made for a Java font, of one face, size and style.
struct CvAwtDeviceFont {
    platform::Font font;
    std::string face;
    int32_t size = 0;
    bool bold = false;
    bool italic = false;
    /// The character set asked for: Japanese when the user's language is.
    bool japaneseCharset = false;
};

/// The native record of a FontImpl.
struct CvAwtFont {
    std::string name;   ///< the Java name, as FontImpl.create gave it
    int32_t size = -1;  ///< -1 until the device font exists, then the size it was made with
    int32_t style = CvAwtFontStyle_Plain;
    std::shared_ptr<CvAwtDeviceFont> deviceFont;
};

/// The native record of an FMImpl: the metrics of a device font, which it shares.
struct CvAwtFontMetrics {
    std::shared_ptr<CvAwtDeviceFont> deviceFont;
    int32_t leading = 0;
    int32_t ascent = 0;
    int32_t descent = 0;
    int32_t height = 0;
    int32_t maxAdvance = 0;
};

/// Sets the map of Java font names to faces for the user's language; every toolkit start calls
/// it. Japanese users get the six logical names mapped, and the Japanese character set.
void cvAwtInitFontMap();
/// The same for a user who is Japanese or not, whatever the system says.
void cvAwtInitFontMapFor(bool japanese);
/// The face of a Java font name: the map's, else kDefaultFontFace.
std::string cvAwtFaceOf(const std::string& javaName);

/// The device font of `font`: the one it already has, whatever `name` and `size` say, or a new
/// one of the name's face and `size`. None when the platform cannot make it.
std::shared_ptr<CvAwtDeviceFont> cvAwtGetDeviceFont(CvAwtFont& font, const std::string& name,
                                                    int32_t size);
/// The device font of a FontImpl's handle, with its family and size in pixels, for the window
/// peers' setFont; none when the handle names no font.
std::shared_ptr<CvAwtDeviceFont> cvAwtDeviceFontFor(int32_t font, std::u16string_view family,
                                                    int32_t size);
/// Gives the window the font, and redraws it.
void cvAwtSetWindowFont(platform::Window& window, const CvAwtDeviceFont& font);

/// The metrics of the font's device font, measured where the context or the component draws;
/// none when the device font cannot be made.
std::unique_ptr<CvAwtFontMetrics> cvAwtNewFontMetrics(CvAwtGraphics* graphics,
                                                      CvAwtWindowSurface* surface, CvAwtFont& font,
                                                      const std::string& name, int32_t size);
/// The width of the characters in the metrics' font.
int32_t cvAwtStringWidth(const CvAwtFontMetrics& metrics, std::span<const uint16_t> characters);
int32_t cvAwtCharWidth(const CvAwtFontMetrics& metrics, uint16_t character);
/// Java's UTF-16 as UTF-8, a lone surrogate as the replacement character.
std::string cvAwtUtf8Of(std::u16string_view characters);

inline int32_t cvAwtDefaultFontSize() {
    return kDefaultFontSize;
}
