// The widths of the preferred faces at the common sizes. They are measured once and kept in
// "BLv30.che", until the installed fonts change.
#pragma once

#include <array>
#include <optional>

#include "layout/canvas/font_table.h"
#include "platform/font.h"
#include "platform/text.h"

/// The Shift_JIS lead bytes of kana, punctuation, Greek and Cyrillic, which differ in width.
inline constexpr uint8_t kFirstNarrowLead = 0x81;
inline constexpr uint8_t kLastNarrowLead = 0x84;
/// In place of a lead byte's width: each character must be measured.
inline constexpr int16_t kAskForWidth = -30000;

/// The codes 0x8140 to 0x84FF: every trail byte from 0x40 up, of each of those lead bytes.
inline constexpr size_t kDoubleByteCodes = 960;
/// The characters with those lead bytes, by `TGlyphCache_IndexOf`.
using TDoubleByteWidths = std::array<int16_t, kDoubleByteCodes>;
/// Nothing unless the bytes are one such character.
std::optional<size_t> TGlyphCache_IndexOf(std::string_view bytes);

/// Reads the cache and shows the splash screen, unless the user has turned that off. Without a
/// whole cache the tables are measured a row at a time: each row when a font first needs it, and
/// the others while the program is idle. The splash screen is then left out.
void TGlyphCache_LoadAtStartUp();
/// Measures rows that no font has needed yet, for a few milliseconds, and writes the cache once
/// all are measured, saying so when it cannot. True while rows are left.
bool TGlyphCache_Build();

/// Whether the tables hold the widths of `font` in every script: a preferred face at a measured
/// height, or the plain style of a family that the same installed font draws.
bool TGlyphCache_HoldsFace(const platform::FontSpec& font);
/// Whether the Latin table holds the widths of `font`: a font of the same style as a face that it
/// holds, which may be named by another family that the same installed font draws.
bool TGlyphCache_HoldsLatinWidths(const platform::FontSpec& font);
// For a font whose face it holds: windows-1252, Shift_JIS by first byte, and the characters above.
TCharWidths TGlyphCache_GetWidthsA(const platform::FontSpec& font);
TCharWidths TGlyphCache_GetWidthsB(const platform::FontSpec& font);
TDoubleByteWidths TGlyphCache_GetWidthsC(const platform::FontSpec& font);

/// Tells a font whose face the tables hold the advances that they hold for its characters, so that
/// drawing them need not measure them: the single bytes of `page` that are characters by
/// themselves, and one double-byte character of table C at a time, as the engine meets it.
void TGlyphCache_LendAdvances(const platform::Font& font, const TCharWidths& widths,
                              platform::CodePage page);
void TGlyphCache_LendAdvance(const platform::Font& font, std::string_view character, int16_t width);

/// How much of a table is measured at once: all of it for the cache, or what a font that the cache
/// lacks, such as a heading's, cannot do without. Each glyph measured is one loaded, and a text
/// holds few of them. On demand, ASCII is left for the engine to measure when a text first holds
/// it; the bytes above ASCII are asked for each time in windows-1252, and in Shift_JIS the single
/// bytes that it leaves undefined. Those read as U+FFFD, which only a fallback font of each size
/// has.
enum class Measuring { Whole, OnDemand };

// The first two for any font, without the cache.
TCharWidths Shell_MeasureLatin(const platform::Font& font, Measuring measuring = Measuring::Whole);
TCharWidths Shell_MeasureJapanese(const platform::Font& font,
                                  Measuring measuring = Measuring::Whole);
