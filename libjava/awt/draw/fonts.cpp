/*
 * Turns Java font names, sizes and styles into platform fonts and measures text with them. A
 * process-wide map, set by cvAwtInitFontMap, gives the face for a name; cvAwtGetDeviceFont uses it
 * once per font record and stores the result there. Metrics and other users share that device
 * font, so widths and drawing agree on one face and size. The map has to be set before the first
 * device font is made, since fonts that already exist do not follow a later change.
 */
#include "libjava/awt/draw/fonts.h"

#include <algorithm>
#include <map>

#include "libjava/host/files/system_language.h"
#include "libjava/kernel/vm/memory/handles.h"
#include "platform/window.h"

namespace {

// The range whose widest advance becomes maxAdvance.
constexpr int32_t kFirstPrintable = 0x20, kLastPrintable = 0x7E;

/// Java font names and the faces they stand for, for the user's language.
struct CvAwtFontMap {
    // Empty unless the user is Japanese, in which case every name not listed still falls back to
    // the default face.
    std::map<std::string, std::string> faces;
    bool japaneseCharset = false;
};

CvAwtFontMap& TheFontMap() {
    // Built at the first call and shared by all callers; nothing here locks it.
    static CvAwtFontMap map;
    return map;
}

struct FaceRow {
    const char* javaName;
    const char* face;
};

// The faces of the logical names for Japanese users; all others get kDefaultFontFace.
constexpr FaceRow kJapaneseFaces[] = {
    {"Dialog", "MS Pゴシック"}, {"DialogInput", "Tahoma"},    {"Monospaced", "Tahoma"},
    {"Serif", "MS Pゴシック"},  {"SansSerif", "Courier New"}, {"Symbol", "Tahoma"},
};

platform::FontSpec SpecOf(const std::string& face, int32_t size, int32_t style) {
    platform::FontSpec spec;
    spec.family = face;
    spec.height = size;
    // The two style bits are tested apart, so a style of 3 is both bold and italic.
    spec.bold = (style & CvAwtFontStyle_Bold) != 0;
    spec.italic = (style & CvAwtFontStyle_Italic) != 0;
    return spec;
}

/// Characters outside the basic plane measure as the replacement character: Java hands their
/// halves one at a time.
char32_t CharacterOf(uint16_t unit) {
    constexpr uint16_t kFirstSurrogate = 0xD800, kLastSurrogate = 0xDFFF;
    constexpr char32_t kReplacement = 0xFFFD;
    return unit >= kFirstSurrogate && unit <= kLastSurrogate ? kReplacement : unit;
}

}  // namespace

void cvAwtInitFontMap() {
    cvAwtInitFontMapFor(cvOsUserIsJapanese());
}

void cvAwtInitFontMapFor(bool japanese) {
    // Each start of the plug-in begins afresh: nothing of an earlier one stays.
    CvAwtFontMap& map = TheFontMap();
    map.faces.clear();
    map.japaneseCharset = japanese;
    if (japanese)
        for (const FaceRow& row : kJapaneseFaces)
            map.faces[row.javaName] = row.face;
}

std::string cvAwtFaceOf(const std::string& javaName) {
    // The name must match exactly, case included: "dialog" does not find "Dialog" and gets the
    // default face.
    const CvAwtFontMap& map = TheFontMap();
    const auto found = map.faces.find(javaName);
    return found != map.faces.end() ? found->second : kDefaultFontFace;
}

std::shared_ptr<CvAwtDeviceFont> cvAwtGetDeviceFont(CvAwtFont& font, const std::string& name,
                                                    int32_t size) {
    // The first use decides: a record first asked for at size 12 returns that font again when
    // asked for 20. The style comes from the record, not from the caller, so it must be set before
    // this first use.
    if (font.deviceFont)
        return font.deviceFont;
    const std::string face = cvAwtFaceOf(name);
    auto device = std::make_shared<CvAwtDeviceFont>(CvAwtDeviceFont{
        .font = platform::Font{SpecOf(face, size, font.style)},
        .face = face,
        .size = size,
        .bold = (font.style & CvAwtFontStyle_Bold) != 0,
        .italic = (font.style & CvAwtFontStyle_Italic) != 0,
        .japaneseCharset = TheFontMap().japaneseCharset,
    });
    font.deviceFont = device;
    // From here on the record's size tells what the device font was really made with, in place of
    // -1.
    font.size = size;
    return device;
}

std::unique_ptr<CvAwtFontMetrics> cvAwtNewFontMetrics(CvAwtGraphics*, CvAwtWindowSurface*,
                                                      CvAwtFont& font, const std::string& name,
                                                      int32_t size) {
    // The platform's fonts measure the same on every surface, so no device context is needed.
    std::shared_ptr<CvAwtDeviceFont> device = cvAwtGetDeviceFont(font, name, size);
    if (!device)
        return nullptr;
    auto metrics = std::make_unique<CvAwtFontMetrics>();
    const platform::Font& measured = device->font;
    metrics->deviceFont = device;
    metrics->ascent = measured.ascent();
    metrics->descent = measured.descent();
    // Line height is ascent plus descent with no gap between lines, which fits the leading of 0.
    metrics->height = measured.ascent() + measured.descent();
    metrics->leading = 0;
    // Wider characters outside this range do not raise maxAdvance, so it is no upper bound for
    // every text.
    for (int32_t c = kFirstPrintable; c <= kLastPrintable; ++c)
        metrics->maxAdvance = std::max(metrics->maxAdvance, measured.Advance(char32_t(c)));
    return metrics;
}

int32_t cvAwtStringWidth(const CvAwtFontMetrics& metrics, std::span<const uint16_t> characters) {
    // The sum of single advances is kept in 64 bits and capped at INT32_MAX, so a huge text cannot
    // wrap to a negative width.
    int64_t width = 0;
    for (const uint16_t unit : characters)
        width += metrics.deviceFont->font.Advance(CharacterOf(unit));
    return static_cast<int32_t>(std::min<int64_t>(width, INT32_MAX));
}

int32_t cvAwtCharWidth(const CvAwtFontMetrics& metrics, uint16_t character) {
    return metrics.deviceFont->font.Advance(CharacterOf(character));
}

void cvAwtSetWindowFont(platform::Window& window, const CvAwtDeviceFont& font) {
    window.SetFont(font.font);
}

// UTF-16 pairs and UTF-8 sequences as RFC 2781 and RFC 3629 give them.
std::string cvAwtUtf8Of(std::u16string_view characters) {
    constexpr uint32_t kReplacement = 0xFFFD;
    std::string text;
    // A lower bound, enough for plain ASCII; other characters make the string grow.
    text.reserve(characters.size());
    for (size_t i = 0; i < characters.size(); ++i) {
        uint32_t c = characters[i];
        const bool high = c >= 0xD800 && c <= 0xDBFF, low = c >= 0xDC00 && c <= 0xDFFF;
        if (high && i + 1 < characters.size() && characters[i + 1] >= 0xDC00 &&
            characters[i + 1] <= 0xDFFF) {
            // Joins a pair and steps past its second half: D83D DE00 gives 0x10000 + 0xF400 +
            // 0x200 = 0x1F600, written below as F0 9F 98 80.
            c = 0x10000 + ((c - 0xD800) << 10) + (characters[++i] - 0xDC00);
        } else if (high || low) {
            // One unit is consumed here, so whatever follows a lone half is still read as a
            // character of its own.
            c = kReplacement;
        }
        if (c < 0x80) {
            text += static_cast<char>(c);
        } else if (c < 0x800) {
            // Shifts bind tighter than & and |, so this is the lead byte marker with the top bits:
            // 0xE9 becomes C3 A9.
            text += static_cast<char>(0xC0 | c >> 6);
            text += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            // The replacement character also takes this branch, as EF BF BD.
            text += static_cast<char>(0xE0 | c >> 12);
            text += static_cast<char>(0x80 | (c >> 6 & 0x3F));
            text += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            text += static_cast<char>(0xF0 | c >> 18);
            text += static_cast<char>(0x80 | (c >> 12 & 0x3F));
            text += static_cast<char>(0x80 | (c >> 6 & 0x3F));
            text += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return text;
}

std::shared_ptr<CvAwtDeviceFont> cvAwtDeviceFontFor(int32_t font, std::u16string_view family,
                                                    int32_t size) {
    // The lookup asks for the Font kind and may find nothing. The family and size count only if
    // the record has no device font yet.
    CvAwtFont* record = cvHandleFind<CvAwtFont>(CvHandle{font}, CvHandleKind::Font);
    if (!record)
        return nullptr;
    return cvAwtGetDeviceFont(*record, cvAwtUtf8Of(family), size);
}
