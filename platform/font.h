#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class Script { Latin, Japanese, Korean, TraditionalChinese, SimplifiedChinese, Cyrillic };

struct FontFamily {
    std::string name;
    bool fixedPitch = false;
};

/// The scalable families that can show a script. The well-known names ("Tahoma", "MS UI Gothic",
/// "serif", "monospace" and so on) come first, and stand for installed fonts.
std::vector<FontFamily> FontFamilies(Script script);

/// A text that changes when the fonts behind the well-known names do.
std::string FontFingerprint();

struct FontSpec {
    std::string family = "Tahoma";
    int height = 13;  ///< Of the cell: ascent plus descent, in pixels.
    bool bold = false;
    bool italic = false;
    bool fixedPitch = false;  ///< Takes a fixed-pitch family in place of a proportional one.
    /// Every character advances as in the plain style, and one pixel more when bold.
    bool plainAdvances = false;
};

/// Whether two requests come out as one font, with the same widths, though they may name
/// different families.
bool IsSameFont(const FontSpec& a, const FontSpec& b);

/// Characters advance by whole pixels, without kerning or ligatures, so the width of a text is the
/// sum of its characters' widths, measured or drawn. Copies are cheap, and fonts that come out as
/// one (`IsSameFont`) share what they have loaded and measured.
class Font {
public:
    explicit Font(const FontSpec& spec = {});

    const FontSpec& spec() const;
    int ascent() const;
    int descent() const;
    /// The height of a lower-case "x" above the baseline.
    int xHeight() const;
    int Advance(char32_t character) const;
    int Width(std::string_view text) const;
    /// Takes a character's advance from an earlier measurement of the same font, such as a stored
    /// table, so that neither measuring nor drawing it loads its outline to measure it. It must be
    /// what `Advance` would answer; a character already measured keeps its advance.
    void LearnAdvance(char32_t character, int advance) const;

    struct Native;
    Native& native() const { return *native_; }

private:
    FontSpec spec_;
    std::shared_ptr<Native> native_;
};

}  // namespace platform
