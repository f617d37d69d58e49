// The faces that a host offers, and how the engine asks for a font.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "base/charset/charset.h"
#include "layout/canvas/handles.h"

enum class FontSlant : uint8_t { Normal, Italic, Oblique };

/// The CSS weights 100 to 900.
enum class FontWeight : uint8_t {
    W100,
    W200,
    W300,
    W400,
    W500,
    W600,
    W700,
    W800,
    W900,
    Normal = W400,
    Bold = W700,
};

/// A font request. Two equal requests for the same families share one font.
struct TFontSpec {
    static constexpr uint8_t kNormalStretch = 4;

    /// Pixels when positive; else an index into THostFontTable::sizes, counted downwards from 0.
    int size = 0;
    uint8_t stretch = kNormalStretch;
    FontSlant slant = FontSlant::Normal;
    bool smallCaps = false;
    FontWeight weight = FontWeight::Normal;

    bool operator==(const TFontSpec&) const = default;
};

struct TFontMetrics {
    int ascent = 0;
    int descent = 0;
    int height = 0;   ///< ascent + descent
    int xHeight = 0;  ///< of a lower-case letter, above the baseline
};

/// Advance widths by a character's first byte. A negative width means "ask GetTextWidth".
using TCharWidths = std::array<int16_t, 256>;
/// In place of the width of an ASCII byte: not measured yet. The engine asks GetTextWidth for the
/// byte alone, as US-ASCII, when a text first holds it, and keeps the answer.
inline constexpr int16_t kUnmeasuredCharWidth = INT16_MIN;

/// One face for one character set.
struct THostFontEntry {
    static constexpr int kAnySize = 0;

    Charset charset = Charset::Unknown;
    std::string_view faceName;  ///< compared byte for byte with the names of a CSS font-family
    int minSize = kAnySize;
    int maxSize = kAnySize;
    FontWeight minWeight = FontWeight::W100;
    FontWeight maxWeight = FontWeight::W900;
    std::span<const FontSlant> slants;  ///< empty: every slant

    /// When set, the engine uses this font for every request and never destroys it.
    THostFont* readyFont = nullptr;
    TFontMetrics readyMetrics;
    const TCharWidths* readyWidths = nullptr;

    const THostFace* face = nullptr;
};

struct THostFontTable {
    static constexpr int kSizeCount = 8;

    /// Pixel heights for the size indices 0 (the default size), -1 ... -7.
    std::array<int, kSizeCount> sizes{};
    /// The faces of all scripts, grouped by character set.
    std::span<const THostFontEntry> entries;
    /// Latin faces. The first is the face of last resort, so this must not be empty.
    std::span<const THostFontEntry> defaultEntries;
};
