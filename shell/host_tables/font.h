#pragma once

#include <bitset>
#include <optional>

#include "layout/canvas/font_table.h"
#include "platform/font.h"
#include "shell/host_tables/glyph_cache.h"

inline constexpr std::string_view kPreferredFace = "Tahoma";
inline constexpr std::string_view kPreferredFixedFace = "monospace";
inline constexpr int kDefaultFontHeight = 13;

/// A font that the engine holds.
class CBL3Font : public THostFont {
public:
    /// Without a script, the font has no width table.
    CBL3Font(const platform::FontSpec& spec, std::optional<platform::Script> script);

    /// Null stands for the default font.
    static const platform::Font& FaceOf(const THostFont* font);
    /// The widths of a font's characters are remembered from one page to the next, until this.
    static void ForgetRecentFonts();

    /// False for the scripts whose bytes have no width table.
    bool GetCharWidths(TCharWidths& widths);
    int GetTextWidth(std::string_view bytes, Charset charset);

private:
    std::optional<platform::Script> script_;
    platform::Font face_;
    std::optional<TDoubleByteWidths> doubleByteWidths_;
    /// The characters of that table whose advances the face has been told.
    std::bitset<kDoubleByteCodes> lentDoubleBytes_;
};
