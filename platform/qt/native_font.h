#pragma once

#include <QFont>
#include <QImage>
#include <QRawFont>
#include <array>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "platform/font.h"

namespace platform {

struct Font::Native {
    /// One installed font, loaded when a character first needs it. Faces of the same font, size
    /// and style share one load.
    struct Face {
        QFont font;
        std::shared_ptr<const QRawFont> glyphs = {};
        std::shared_ptr<const QRawFont> plainGlyphs = {};
    };
    /// A glyph's soft edges as 8-bit coverage, for blending by hand: the mask's top left corner
    /// lies at `offset` from the glyph's origin on the baseline. A blank glyph has a null mask.
    struct Coverage {
        QImage mask;
        QPoint offset;
    };
    struct Glyph {
        const QRawFont* face;
        quint32 index;
        int advance;
        /// Whether the advance was learnt, so that the outline has not been loaded to measure it.
        bool learnt = false;
        /// Drawn when the glyph is first blended by hand (`CoverageOf`).
        mutable std::optional<Coverage> coverage = {};
    };

    const Glyph& GlyphOf(char32_t character);
    static const Coverage& CoverageOf(const Glyph& glyph);

    /// Of the first font to ask for these glyphs. Its sharers differ only in the family's name.
    FontSpec spec;
    int ascent = 0;
    int xHeight = 0;
    /// The family asked for, then those that fill its gaps.
    std::vector<Face> faces;
    std::unordered_map<char32_t, Glyph> glyphs;
    /// Advances learnt before their glyphs were first asked for. Most come for the first 256
    /// characters, which are listed by character.
    struct LearntAdvances {
        static constexpr char32_t kListed = 0x100;
        std::array<std::optional<int>, kListed> listed;
        std::unordered_map<char32_t, int> others;
    } learntAdvances;
};

}  // namespace platform
