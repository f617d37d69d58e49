#include "shell/host_tables/glyph_cache.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <map>
#include <span>

#include "base/port/system.h"
#include "platform/files.h"
#include "platform/text.h"
#include "shell/app/app.h"
#include "shell/app/paths.h"
#include "shell/app/splash.h"
#include "shell/frame/message_box.h"
#include "shell/host_tables/font.h"

using platform::CodePage;
using platform::FontSpec;

namespace {

constexpr std::string_view kCacheFile = "BLv30.che";
constexpr std::string_view kFingerprintValue = "GlyphCacheFonts";

constexpr int kLargestHeight = 17;
constexpr uint8_t kFirstTrail = 0x40;
constexpr uint8_t kLastTrail = 0xfc;
constexpr uint8_t kNoTrail = 0x7f;
constexpr char32_t kIdeograph = U'亜';

enum Face { Fixed, Variable, kFaceCount };
enum Style { Regular, Bold, Italic, kStyleCount };

/// The file is this record as it lies in memory.
struct Tables {
    TCharWidths latin[kStyleCount][kFaceCount][kLargestHeight];
    TCharWidths japanese[kFaceCount][kLargestHeight];  ///< In bold, like the next.
    TDoubleByteWidths doubleByte[kLargestHeight];      ///< Of the variable-pitch face.
};
static_assert(sizeof(Tables) == 102'272 && std::endian::native == std::endian::little);

Tables tables;

constexpr int kRowCount = (kStyleCount + 1) * kFaceCount * kLargestHeight;

/// Which rows of the tables hold widths. A row is measured when a font first needs it, and the
/// rest while the program has nothing else to do; the file is written once all are measured.
struct MeasuredRows {
    bool latin[kStyleCount][kFaceCount][kLargestHeight] = {};
    /// With the double bytes of the variable face.
    bool japanese[kFaceCount][kLargestHeight] = {};
    int left = kRowCount;
};

MeasuredRows measured;

/// How long one idle step may measure.
constexpr Millis kIdleStepMs = 4;

bool IsAscii(size_t byte) {
    constexpr size_t kFirstHighByte = 0x80;
    return byte < kFirstHighByte;
}

bool IsLeadByte(size_t byte) {
    return (byte >= 0x81 && byte <= 0x9f) || (byte >= 0xe0 && byte <= 0xfc);
}

int16_t WidthOf(const platform::Font& font, std::string_view bytes, CodePage page) {
    return static_cast<int16_t>(font.Width(platform::Decode(bytes, page)));
}

/// The code point of a UTF-8 text of exactly one character.
std::optional<char32_t> SoleCharacter(std::string_view text) {
    if (text.empty() || platform::CountCharacters(text) != 1)
        return std::nullopt;
    const auto lead = static_cast<uint8_t>(text[0]);
    constexpr uint8_t kContinuationBits = 6;
    constexpr uint8_t kContinuationMask = 0x3f;
    static constexpr uint8_t kLeadMasks[] = {0x7f, 0x1f, 0x0f, 0x07};
    if (text.size() > std::size(kLeadMasks))
        return std::nullopt;
    char32_t character = lead & kLeadMasks[text.size() - 1];
    for (const char continuation : text.substr(1))
        character = character << kContinuationBits |
                    (static_cast<uint8_t>(continuation) & kContinuationMask);
    return character;
}

using ByteCharacters = std::array<std::optional<char32_t>, UINT8_MAX + 1>;

/// Whether a byte of the code page is a character by itself, or may begin one of two bytes.
bool StandsAlone(size_t byte, CodePage page) {
    return page != CodePage::Japanese || !IsLeadByte(byte);
}

/// What each single byte of the code page that stands alone is, as the tables were measured. They
/// are decoded together, unless some byte does not come out as one character.
const ByteCharacters& CharactersOf(CodePage page) {
    static std::map<CodePage, ByteCharacters> known;
    if (const auto found = known.find(page); found != known.end())
        return found->second;
    ByteCharacters& characters = known[page];
    std::string bytes;
    for (size_t byte = 0; byte < characters.size(); ++byte) {
        if (StandsAlone(byte, page))
            bytes += static_cast<char>(byte);
    }
    const std::string decoded = platform::Decode(bytes, page);
    if (platform::CountCharacters(decoded) == bytes.size()) {
        std::string_view rest = decoded;
        for (const char byte : bytes) {
            const std::string_view character = platform::FirstCharacters(rest, 1);
            characters[static_cast<uint8_t>(byte)] = SoleCharacter(character);
            rest.remove_prefix(character.size());
        }
        return characters;
    }
    for (const char byte : bytes)
        characters[static_cast<uint8_t>(byte)] = SoleCharacter(platform::Decode({&byte, 1}, page));
    return characters;
}

FontSpec SpecOf(int face, int style, int height) {
    return {.family = std::string{face == Fixed ? kPreferredFixedFace : kPreferredFace},
            .height = height,
            .bold = style == Bold,
            .italic = style == Italic,
            .fixedPitch = face == Fixed};
}

Face FaceOf(const FontSpec& font) {
    return font.fixedPitch ? Fixed : Variable;
}

Style StyleOf(const FontSpec& font) {
    return font.bold ? Bold : font.italic ? Italic : Regular;
}

TDoubleByteWidths MeasureDoubleBytes(const platform::Font& font) {
    TDoubleByteWidths widths{};
    for (int lead = kFirstNarrowLead; lead <= kLastNarrowLead; ++lead) {
        for (int trail = kFirstTrail; trail <= kLastTrail; ++trail) {
            const std::string bytes{static_cast<char>(lead), static_cast<char>(trail)};
            if (const auto index = TGlyphCache_IndexOf(bytes))
                widths[*index] = WidthOf(font, bytes, CodePage::Japanese);
        }
    }
    return widths;
}

/// One row of the Latin table: a style of a face at one height.
void TGlyphCache_MeasureFont(Style style, Face face, int height) {
    bool& done = measured.latin[style][face][height - 1];
    if (done)
        return;
    tables.latin[style][face][height - 1] =
        Shell_MeasureLatin(platform::Font{SpecOf(face, style, height)});
    done = true;
    --measured.left;
}

/// One row of the Japanese table, and for the variable face the row of the double bytes, at one
/// height. Both are measured in bold, whose advances are not widened.
void TGlyphCache_MeasureTablesBC(Face face, int height) {
    bool& done = measured.japanese[face][height - 1];
    if (done)
        return;
    FontSpec spec = SpecOf(face, Bold, height);
    spec.plainAdvances = true;
    const platform::Font font{spec};
    tables.japanese[face][height - 1] = Shell_MeasureJapanese(font);
    if (face == Variable)
        tables.doubleByte[height - 1] = MeasureDoubleBytes(font);
    done = true;
    --measured.left;
}

/// The first row that is not measured yet, measured; false when there is none.
bool MeasureNextRow() {
    for (int height = 1; height <= kLargestHeight; ++height) {
        for (const Face face : {Fixed, Variable}) {
            for (const Style style : {Regular, Bold, Italic}) {
                if (!measured.latin[style][face][height - 1]) {
                    TGlyphCache_MeasureFont(style, face, height);
                    return true;
                }
            }
            if (!measured.japanese[face][height - 1]) {
                TGlyphCache_MeasureTablesBC(face, height);
                return true;
            }
        }
    }
    return false;
}

void MarkAllMeasured(bool done) {
    for (auto& styles : measured.latin) {
        for (auto& faces : styles)
            std::fill(std::begin(faces), std::end(faces), done);
    }
    for (auto& faces : measured.japanese)
        std::fill(std::begin(faces), std::end(faces), done);
    measured.left = done ? 0 : kRowCount;
}

bool TGlyphCache_Load() {
    const auto file = platform::ReadFile(Shell_ProgramFile(kCacheFile));
    if (!file || file->size() < sizeof tables ||
        Shell_GetApp().registry.GetText(kPrefKey, kFingerprintValue) != platform::FontFingerprint())
        return false;
    std::memcpy(&tables, file->data(), sizeof tables);
    return true;
}

bool TGlyphCache_Save() {
    return platform::WriteFile(Shell_ProgramFile(kCacheFile),
                               {reinterpret_cast<const char*>(&tables), sizeof tables});
}

void TGlyphCache_SaveMeasured() {
    if (TGlyphCache_Save())
        Shell_GetApp().registry.Set(kPrefKey, kFingerprintValue, platform::FontFingerprint());
    else
        Shell_ReportUnwritable();
}

/// The plain style is one pixel narrower than the bold one that was measured.
template <typename Widths>
Widths InWeightOf(const FontSpec& font, Widths widths) {
    for (int16_t& width : widths)
        width = static_cast<int16_t>(font.bold ? width : width - 1);
    return widths;
}

}  // namespace

std::optional<size_t> TGlyphCache_IndexOf(std::string_view bytes) {
    if (bytes.size() != 2)
        return std::nullopt;
    const auto lead = static_cast<uint8_t>(bytes[0]);
    const auto trail = static_cast<uint8_t>(bytes[1]);
    if (lead < kFirstNarrowLead || lead > kLastNarrowLead || trail < kFirstTrail ||
        trail > kLastTrail || trail == kNoTrail)
        return std::nullopt;
    return (lead - kFirstNarrowLead) * (UINT8_MAX + 1) + trail - kFirstTrail;
}

void TGlyphCache_LoadAtStartUp() {
    const bool loaded = TGlyphCache_Load();
    MarkAllMeasured(loaded);
    if (loaded && Shell_GetApp().registry.GetInt(kPrefKey, "fSplash").value_or(0) == 0)
        CSplashDlg{}.DoModal();
}

bool TGlyphCache_Build() {
    if (measured.left == 0)
        return false;
    const Tick start = TPlat_GetTickCount();
    while (TPlat_MillisSince(start) < kIdleStepMs && MeasureNextRow())
        continue;
    if (measured.left > 0)
        return true;
    TGlyphCache_SaveMeasured();
    return false;
}

bool TGlyphCache_HoldsFace(const FontSpec& font) {
    if (font.height < 1 || font.height > kLargestHeight)
        return false;
    if (font.family == (font.fixedPitch ? kPreferredFixedFace : kPreferredFace))
        return true;
    // Under another name of the same installed font, the plain style is the font that was
    // measured. Its bold and italic keep their own advances, which the tables do not hold.
    FontSpec preferred = SpecOf(FaceOf(font), Regular, font.height);
    preferred.plainAdvances = font.plainAdvances;
    return !font.bold && !font.italic && platform::IsSameFont(font, preferred);
}

bool TGlyphCache_HoldsLatinWidths(const FontSpec& font) {
    return font.height >= 1 && font.height <= kLargestHeight &&
           platform::IsSameFont(font, SpecOf(FaceOf(font), StyleOf(font), font.height));
}

TCharWidths TGlyphCache_GetWidthsA(const FontSpec& font) {
    TGlyphCache_MeasureFont(StyleOf(font), FaceOf(font), font.height);
    return tables.latin[StyleOf(font)][FaceOf(font)][font.height - 1];
}

TCharWidths TGlyphCache_GetWidthsB(const FontSpec& font) {
    TGlyphCache_MeasureTablesBC(FaceOf(font), font.height);
    return InWeightOf(font, tables.japanese[FaceOf(font)][font.height - 1]);
}

TDoubleByteWidths TGlyphCache_GetWidthsC(const FontSpec& font) {
    TGlyphCache_MeasureTablesBC(Variable, font.height);
    return InWeightOf(font, tables.doubleByte[font.height - 1]);
}

TCharWidths Shell_MeasureLatin(const platform::Font& font, Measuring measuring) {
    TCharWidths widths;
    for (size_t byte = 0; byte < widths.size(); ++byte) {
        if (measuring == Measuring::OnDemand)
            widths[byte] = IsAscii(byte) ? kUnmeasuredCharWidth : kAskForWidth;
        else
            widths[byte] =
                WidthOf(font, std::string(1, static_cast<char>(byte)), CodePage::Western);
    }
    return widths;
}

TCharWidths Shell_MeasureJapanese(const platform::Font& font, Measuring measuring) {
    constexpr std::string_view kReplacement = "\uFFFD";
    TCharWidths widths;
    for (size_t byte = 0; byte < widths.size(); ++byte) {
        const std::string single(1, static_cast<char>(byte));
        const bool onDemand = measuring == Measuring::OnDemand;
        if (onDemand && IsAscii(byte))
            widths[byte] = kUnmeasuredCharWidth;
        else if (!IsLeadByte(byte) && onDemand &&
                 platform::Decode(single, CodePage::Japanese) == kReplacement)
            widths[byte] = kAskForWidth;
        else if (!IsLeadByte(byte))
            widths[byte] = WidthOf(font, single, CodePage::Japanese);
        else if (byte <= kLastNarrowLead && !font.spec().fixedPitch)
            widths[byte] = kAskForWidth;
        else
            widths[byte] = static_cast<int16_t>(font.Advance(kIdeograph));
    }
    return widths;
}

void TGlyphCache_LendAdvances(const platform::Font& font, const TCharWidths& widths,
                              CodePage page) {
    const ByteCharacters& characters = CharactersOf(page);
    for (size_t byte = 0; byte < widths.size(); ++byte) {
        if (characters[byte])
            font.LearnAdvance(*characters[byte], widths[byte]);
    }
}

void TGlyphCache_LendAdvance(const platform::Font& font, std::string_view character,
                             int16_t width) {
    if (const auto code = SoleCharacter(platform::Decode(character, CodePage::Japanese)))
        font.LearnAdvance(*code, width);
}
