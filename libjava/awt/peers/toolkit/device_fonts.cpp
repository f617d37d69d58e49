/*
 * Turns a font handle and a UTF-16 family name into a cached device font, and sets such a font on
 * a window. The family is converted to UTF-8 before the cache is asked, and a handle that finds no
 * font record gives null without a lookup.
 */
#include "libjava/awt/peers/toolkit/device_fonts.h"

#include <string>

#include "libjava/awt/draw/fonts.h"
#include "libjava/kernel/vm/memory/handles.h"
#include "platform/window.h"

namespace {

// Family names are Java's logical names or the face names of the font map.
std::string Utf8Of(std::u16string_view text) {
    std::string utf8;
    for (const char16_t c : text) {
        if (c < 0x80) {
            utf8 += static_cast<char>(c);
        } else if (c < 0x800) {
            // Two bytes carry 5 and 6 bits: 0xe9 gives 0xc0 | 3 = 0xc3, then 0x80 | 0x29 = 0xa9.
            utf8 += static_cast<char>(0xc0 | (c >> 6));
            utf8 += static_cast<char>(0x80 | (c & 0x3f));
        } else {
            utf8 += static_cast<char>(0xe0 | (c >> 12));
            utf8 += static_cast<char>(0x80 | ((c >> 6) & 0x3f));
            utf8 += static_cast<char>(0x80 | (c & 0x3f));
        }
    }
    return utf8;
}

}  // namespace

std::shared_ptr<CvAwtDeviceFont> cvAwtDeviceFontFor(int32_t font, std::u16string_view family,
                                                    int32_t size) {
    CvAwtFont* record = cvHandleFind<CvAwtFont>(CvHandle{font}, CvHandleKind::Font);
    return record ? cvAwtGetDeviceFont(*record, Utf8Of(family), size) : nullptr;
}

void cvAwtSetWindowFont(platform::Window& window, const CvAwtDeviceFont& font) {
    window.SetFont(font.font);
}
