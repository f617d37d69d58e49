#pragma once

#include <QFont>
#include <QRawFont>
#include <optional>
#include <unordered_map>
#include <vector>

#include "platform/font.h"

namespace platform {

struct Font::Native {
    /// One installed font, loaded when a character first needs it.
    struct Face {
        QFont font;
        std::optional<QRawFont> glyphs = {};
        std::optional<QRawFont> plainGlyphs = {};
    };
    struct Glyph {
        const QRawFont* face;
        quint32 index;
        int advance;
    };

    const Glyph& GlyphOf(char32_t character);

    FontSpec spec;
    int ascent = 0;
    int xHeight = 0;
    /// The family asked for, then those that fill its gaps.
    std::vector<Face> faces;
    std::unordered_map<char32_t, Glyph> glyphs;
};

}  // namespace platform
