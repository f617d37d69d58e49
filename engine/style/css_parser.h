// Turns CSS text into the rules of a document's style sheet, or into single declarations.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "base/charset/charset.h"
#include "base/flags.h"
#include "base/strings/atom.h"
#include "style/css_value.h"

struct TDocument;
struct TStyleSheet;

enum class CssMedia : uint16_t {
    All = 1 << 0,
    Aural = 1 << 1,
    Braille = 1 << 2,
    Embossed = 1 << 3,
    Handheld = 1 << 4,
    Print = 1 << 5,
    Projection = 1 << 6,
    Screen = 1 << 7,
    Tty = 1 << 8,
    Tv = 1 << 9,
};

/// The style settings that all documents share. Part of the document class.
struct TCssConfig {
    Flags<CssMedia> media = CssMedia::Screen;
    TAtom* defaultSheet = nullptr;
    TAtom* userSheet = nullptr;

    TCssConfig() = default;
    TCssConfig(const TCssConfig&) = delete;
    TCssConfig& operator=(const TCssConfig&) = delete;
    /// Releases the sheets, as `TCssConfig_Fin` does.
    ~TCssConfig();
};

void TCssConfig_Fin(TCssConfig& config);
/// These keep a copy of the text. When out of memory, false and the old sheet stays.
bool TCssConfig_SetDefaultSheet(TCssConfig& config, std::string_view text);
bool TCssConfig_SetUserSheet(TCssConfig& config, std::string_view text);

/// `flags` is a setting's value: a sum of `CssMedia` bits.
void TCssMedia_SetFromFlags(TCssConfig& config, int32_t flags);
/// The media of a list such as "screen, print". An empty list means all media.
Flags<CssMedia> TCssMedia_Parse(std::string_view list);
/// Whether a sheet for `media` applies to this browser.
bool TCssMedia_Matches(const TCssConfig& config, Flags<CssMedia> media);

/// Part of a document, with the style sheet into which all of its sheets are parsed.
struct TCssParser {
    const TCssConfig* config = nullptr;
    TDocument* document = nullptr;
    TStyleSheet* sheet = nullptr;

    /// Frees the style sheet, as `TCssParser_Fin` does.
    ~TCssParser();
};

/// Makes the style sheet, with the built-in rules and those of the default and the user sheet that
/// the document's window has not switched off. False when out of memory.
[[nodiscard]] bool TCssParser_Init(TCssParser& parser, const TCssConfig& config,
                                   TDocument& document);
/// Harmless on a parser that was never initialised.
void TCssParser_Fin(TCssParser& parser);

/// Adds the rules of an author's sheet. What is not valid CSS is skipped; false only when out of
/// memory, and then the rules before that point stay.
bool TCssParser_ParseText(TCssParser& parser, TAtom* sheetUrl, std::string_view text,
                          Charset charset);

/// The entries of one declaration: one for a longhand, several for a shorthand.
class CssDeclaration {
public:
    std::span<TCssDeclEntry> entries() { return {entries_.data(), count_}; }
    void add(const TCssDeclEntry& entry) { entries_[count_++] = entry; }
    void clear() { count_ = 0; }

private:
    static constexpr size_t kMaxLonghands = 12;  // of "border"

    std::array<TCssDeclEntry, kMaxLonghands> entries_;
    size_t count_ = 0;
};

/// Parses what a script assigns to a property. Its URLs are resolved against the document's base
/// URL, and its texts live as long as the document. False when it is no value of that property.
[[nodiscard]] bool TCssParser_ParseValue(TCssParser& parser, CssProp property,
                                         std::string_view text, CssDeclaration& declaration);

/// Parses a CSS colour; "transparent" gives kNoColor. False when `text` is no colour.
[[nodiscard]] bool TCss_ParseColor(std::string_view text, TColor& color);
