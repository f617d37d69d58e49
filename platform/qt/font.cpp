#include <QFontDatabase>
#include <QGlyphRun>
#include <QPainter>
#include <cstring>
#include <map>
#include <span>
#include <tuple>

#include "platform/qt/conversions.h"
#include "platform/qt/font_configuration.h"
#include "platform/qt/native_font.h"

namespace platform {
namespace {

constexpr int kLargestHeight = 2048;

constexpr const char* kSans = "Liberation Sans";
constexpr const char* kSerif = "Liberation Serif";
constexpr const char* kMono = "Liberation Mono";
constexpr const char* kJapanese = "IPAPGothic";
constexpr const char* kJapaneseFixed = "IPAGothic";
constexpr const char* kSymbols = "DejaVu Sans";
/// Between them they draw the Hangul and the Chinese characters that the Japanese face lacks.
constexpr const char* kKorean = "NanumGothic";
constexpr const char* kChinese = "Droid Sans Fallback";

struct WellKnownFamily {
    const char* name;
    const char* installed;
    bool fixedPitch;
};

constexpr WellKnownFamily kWellKnownFamilies[] = {
    {"Tahoma", kSans, false},
    {"sans-serif", kSans, false},
    {"Arial", kSans, false},
    {"Helvetica", kSans, false},
    {"serif", kSerif, false},
    {"Times New Roman", kSerif, false},
    {"Times", kSerif, false},
    {"monospace", kMono, true},
    {"Courier New", kMono, true},
    {"Courier", kMono, true},
    {"MS UI Gothic", kJapanese, false},
    {"MS Gothic", kJapaneseFixed, true},
};

QString InstalledFamily(const FontSpec& spec) {
    const QString name = ToQt(spec.family);
    for (const WellKnownFamily& family : kWellKnownFamilies) {
        if (name.compare(family.name, Qt::CaseInsensitive) == 0)
            return spec.fixedPitch && !family.fixedPitch ? kMono : family.installed;
    }
    return spec.fixedPitch && !QFontDatabase::isFixedPitch(name) ? kMono : name;
}

bool IsFixedPitch(const FontSpec& spec, const QString& installed) {
    return spec.fixedPitch || installed == kMono;
}

QFontDatabase::WritingSystem WritingSystemOf(Script script) {
    switch (script) {
    case Script::Latin: return QFontDatabase::Latin;
    case Script::Japanese: return QFontDatabase::Japanese;
    case Script::Korean: return QFontDatabase::Korean;
    case Script::TraditionalChinese: return QFontDatabase::TraditionalChinese;
    case Script::SimplifiedChinese: return QFontDatabase::SimplifiedChinese;
    case Script::Cyrillic: return QFontDatabase::Cyrillic;
    }
    return QFontDatabase::Any;
}

/// A family's extent above and below the baseline, and the height of its lower-case letters, in
/// ems.
struct Proportions {
    double ascent;
    double descent;
    double xHeight;
};

/// What is read of a family once in a run, from one load of its face.
struct FamilyFacts {
    Proportions proportions;
    /// Of the font's header table, which holds its revision and the checksum of its file.
    quint16 headerChecksum;
};

const FamilyFacts& FactsOf(const QString& family) {
    constexpr int kEm = 1000;
    static std::map<QString, FamilyFacts> known;
    if (const auto found = known.find(family); found != known.end())
        return found->second;
    QFont font{family};
    font.setPixelSize(kEm);
    const QRawFont face = QRawFont::fromFont(font);
    const bool usable = face.isValid() && face.ascent() > 0;
    // A face that does not say how tall its "x" is has one of half an em, as CSS 2 suggests.
    constexpr double kCommonXHeight = 0.5;
    const double xHeight = usable && face.xHeight() > 0 ? face.xHeight() / kEm : kCommonXHeight;
    const Proportions proportions =
        usable ? Proportions{face.ascent() / kEm, face.descent() / kEm, xHeight}
               : Proportions{.ascent = 1, .descent = 0, .xHeight = xHeight};
    return known[family] = {proportions, qChecksum(face.fontTable("head"))};
}

// Both are asked once for each glyph of a font, so they make no lists.
quint32 GlyphIndex(const QRawFont& face, char32_t character) {
    if (QChar::requiresSurrogates(character) || QChar::isSurrogate(character))
        return face.glyphIndexesForString(QString::fromUcs4(&character, 1)).value(0);
    const QChar unit{static_cast<char16_t>(character)};
    quint32 index = 0;
    int count = 1;
    return face.glyphIndexesForChars(&unit, 1, &index, &count) ? index : 0;
}

int AdvanceOf(const QRawFont& face, quint32 index) {
    QPointF advance;
    return face.advancesForGlyphIndexes(&index, &advance, 1) ? qRound(advance.x()) : 0;
}

/// Loading an installed font costs much more than keeping it, and requests for different families,
/// sizes or styles often come out as the same font. Each is kept while a face holds it.
std::shared_ptr<const QRawFont> Loaded(const QFont& font) {
    static std::map<QString, std::weak_ptr<const QRawFont>> loaded;
    const QString key = font.key();
    if (const auto found = loaded.find(key); found != loaded.end()) {
        if (auto glyphs = found->second.lock())
            return glyphs;
    }
    std::erase_if(loaded, [](const auto& entry) { return entry.second.expired(); });
    auto glyphs = std::make_shared<const QRawFont>(QRawFont::fromFont(font));
    loaded[key] = glyphs;
    return glyphs;
}

const QRawFont& Styled(Font::Native::Face& face) {
    if (!face.glyphs)
        face.glyphs = Loaded(face.font);
    return *face.glyphs;
}

const QRawFont& Plain(Font::Native::Face& face) {
    if (!face.plainGlyphs) {
        QFont plain = face.font;
        plain.setBold(false);
        plain.setItalic(false);
        face.plainGlyphs = Loaded(plain);
    }
    return *face.plainGlyphs;
}

/// What makes fonts come out as one (`IsSameFont`): the installed family, whether it is of fixed
/// pitch, the height, bold, italic and plain advances.
using SharedKey = std::tuple<QString, bool, int, bool, bool, bool>;

SharedKey SharedKeyOf(const FontSpec& spec) {
    const QString installed = InstalledFamily(spec);
    return {installed,         IsFixedPitch(spec, installed), spec.height, spec.bold, spec.italic,
            spec.plainAdvances};
}

std::shared_ptr<Font::Native> MakeNative(const FontSpec& spec) {
    auto native = std::make_shared<Font::Native>();
    native->spec = spec;
    const int height = spec.height;
    const QString family = InstalledFamily(spec);
    const auto [ascent, descent, xHeight] = FactsOf(family).proportions;
    const double em = height / (ascent + descent);
    native->ascent = qRound(em * ascent);
    native->xHeight = qRound(em * xHeight);

    const bool fixed = IsFixedPitch(spec, family);
    const QStringList families{family, fixed ? kJapaneseFixed : kJapanese, kSymbols, kKorean,
                               kChinese};
    for (const QString& name : families) {
        QFont font{name};
        font.setPixelSize(std::max(1, qRound(em)));
        font.setBold(spec.bold);
        font.setItalic(spec.italic);
        font.setKerning(false);
        font.setHintingPreference(QFont::PreferFullHinting);
        font.setStyleStrategy(QFont::NoSubpixelAntialias);
        native->faces.push_back({font});
    }
    return native;
}

/// The glyphs of every font that comes out as this one, kept while a font holds them.
std::shared_ptr<Font::Native> SharedNative(const FontSpec& spec) {
    static std::map<SharedKey, std::weak_ptr<Font::Native>> shared;
    SharedKey key = SharedKeyOf(spec);
    if (const auto found = shared.find(key); found != shared.end()) {
        if (auto native = found->second.lock())
            return native;
    }
    std::erase_if(shared, [](const auto& entry) { return entry.second.expired(); });
    auto native = MakeNative(spec);
    shared[std::move(key)] = native;
    return native;
}

std::optional<int> LearntAdvanceOf(const Font::Native::LearntAdvances& learnt, char32_t character) {
    if (character < Font::Native::LearntAdvances::kListed)
        return learnt.listed[character];
    const auto found = learnt.others.find(character);
    return found == learnt.others.end() ? std::nullopt : std::optional{found->second};
}

/// Hinting may move an edge a pixel beyond the outline, and its soft edge one more.
constexpr int kHintingMargin = 2;

QImage BlankMask(QSize size) {
    QImage mask{size, QImage::Format_Alpha8};
    constexpr uint kNoCoverage = 0;
    if (!mask.isNull())
        mask.fill(kNoCoverage);
    return mask;
}

void DrawGlyph(QImage& mask, const Font::Native::Glyph& glyph, QPoint origin) {
    QGlyphRun run;
    run.setRawFont(*glyph.face);
    run.setGlyphIndexes({glyph.index});
    run.setPositions({QPointF{origin}});
    QPainter painter{&mask};
    painter.setPen(Qt::black);
    painter.drawGlyphRun({}, run);
}

/// Rows are tested for ink a word at a time, so the mask that is searched is as wide as whole
/// words.
constexpr int kWordBytes = sizeof(uint64_t);

bool HasInk(const uchar* row, int width) {
    for (int x = 0; x < width; x += kWordBytes) {
        uint64_t word;
        std::memcpy(&word, row + x, kWordBytes);
        if (word != 0)
            return true;
    }
    return false;
}

/// The smallest rectangle that holds every covered pixel of a mask as wide as whole words; empty
/// when none is.
QRect InkedPart(const QImage& mask) {
    const int width = mask.width();
    int top = -1, bottom = -1, left = width, right = -1;
    for (int y = 0; y < mask.height(); ++y) {
        const uchar* row = mask.constScanLine(y);
        if (!HasInk(row, width))
            continue;
        if (top < 0)
            top = y;
        bottom = y;
        for (int x = 0; x < left; ++x) {
            if (row[x] != 0) {
                left = x;
                break;
            }
        }
        for (int x = width - 1; x > right; --x) {
            if (row[x] != 0) {
                right = x;
                break;
            }
        }
    }
    return top < 0 ? QRect{} : QRect{QPoint{left, top}, QPoint{right, bottom}};
}

/// A glyph drawn on a mask of an em around each side of its cell, and cut to its ink, without
/// asking for its bounds. Nothing when its ink reaches the mask's edge, and might go beyond.
std::optional<Font::Native::Coverage> DrawnWithRoomToSpare(const Font::Native::Glyph& glyph) {
    const int em = std::max(1, qRound(glyph.face->pixelSize()));
    const QPoint origin{em + kHintingMargin, 2 * em + kHintingMargin};
    const int side = 3 * em + 2 * kHintingMargin;
    QImage room = BlankMask({(side + kWordBytes - 1) / kWordBytes * kWordBytes, side});
    if (room.isNull())
        return std::nullopt;
    DrawGlyph(room, glyph, origin);
    const QRect inked = InkedPart(room);
    if (inked.isEmpty())
        return Font::Native::Coverage{};
    if (!room.rect().adjusted(1, 1, -1, -1).contains(inked))
        return std::nullopt;
    return Font::Native::Coverage{room.copy(inked), inked.topLeft() - origin};
}

}  // namespace

std::vector<FontFamily> FontFamilies(Script script) {
    NoteFontsInUse();
    std::vector<FontFamily> families;
    // The Japanese font fills the gaps of every other.
    if (script == Script::Latin || script == Script::Japanese || script == Script::Cyrillic) {
        for (const WellKnownFamily& family : kWellKnownFamilies)
            families.push_back({family.name, family.fixedPitch});
    }
    QStringList names = QFontDatabase::families(WritingSystemOf(script));
    // Every face draws these scripts, so a page may name a Latin face for its Western text.
    if (script == Script::Japanese || script == Script::Cyrillic) {
        for (const QString& name : QFontDatabase::families(QFontDatabase::Latin)) {
            if (!names.contains(name))
                names.push_back(name);
        }
    }
    for (const QString& name : names) {
        if (QFontDatabase::isScalable(name) && !QFontDatabase::isPrivateFamily(name))
            families.push_back({FromQt(name), QFontDatabase::isFixedPitch(name)});
    }
    return families;
}

std::string FontFingerprint() {
    NoteFontsInUse();
    QString fingerprint = qVersion();
    for (const char* family : {kSans, kMono, kJapanese, kJapaneseFixed, kSymbols})
        fingerprint += ' ' + QString::number(FactsOf(family).headerChecksum);
    return FromQt(fingerprint);
}

bool IsSameFont(const FontSpec& a, const FontSpec& b) {
    NoteFontsInUse();
    if (a.height != b.height || a.bold != b.bold || a.italic != b.italic ||
        a.plainAdvances != b.plainAdvances)
        return false;
    const QString family = InstalledFamily(a);
    return family == InstalledFamily(b) && IsFixedPitch(a, family) == IsFixedPitch(b, family);
}

const Font::Native::Glyph& Font::Native::GlyphOf(char32_t character) {
    if (const auto found = glyphs.find(character); found != glyphs.end())
        return found->second;
    // Control characters show as spaces, and loading a glyph costs much more than looking it up.
    if (QChar::category(character) == QChar::Other_Control)
        return glyphs[character] = GlyphOf(U' ');
    const auto covering = std::find_if(faces.begin(), faces.end(), [&](Face& face) {
        return GlyphIndex(Styled(face), character) != 0;
    });
    Face& face = covering == faces.end() ? faces.front() : *covering;
    const quint32 index = GlyphIndex(Styled(face), character);
    if (const auto learnt = LearntAdvanceOf(learntAdvances, character))
        return glyphs[character] = {&Styled(face), index, *learnt, true};
    const int advance = spec.plainAdvances
                            ? AdvanceOf(Plain(face), GlyphIndex(Plain(face), character)) + spec.bold
                            : AdvanceOf(Styled(face), index);
    return glyphs[character] = {&Styled(face), index, advance};
}

const Font::Native::Coverage& Font::Native::CoverageOf(const Glyph& glyph) {
    if (glyph.coverage)
        return *glyph.coverage;
    Coverage& coverage = glyph.coverage.emplace();
    // Its bounds come with its advance, but cost a load of their own when that was learnt.
    if (glyph.learnt) {
        if (auto drawn = DrawnWithRoomToSpare(glyph)) {
            coverage = std::move(*drawn);
            return coverage;
        }
    }
    const QRectF outline = glyph.face->boundingRect(glyph.index);
    if (outline.isEmpty())
        return coverage;
    const QRect inked = outline.toAlignedRect().adjusted(-kHintingMargin, -kHintingMargin,
                                                         kHintingMargin, kHintingMargin);
    QImage mask = BlankMask(inked.size());
    if (mask.isNull())
        return coverage;
    DrawGlyph(mask, glyph, -inked.topLeft());
    coverage = {std::move(mask), inked.topLeft()};
    return coverage;
}

Font::Font(const FontSpec& spec) : spec_{spec} {
    NoteFontsInUse();
    spec_.height = std::clamp(spec.height, 1, kLargestHeight);
    native_ = SharedNative(spec_);
}

const FontSpec& Font::spec() const {
    return spec_;
}

int Font::ascent() const {
    return native_->ascent;
}

int Font::xHeight() const {
    return native_->xHeight;
}

int Font::descent() const {
    return spec_.height - native_->ascent;
}

int Font::Advance(char32_t character) const {
    return native_->GlyphOf(character).advance;
}

int Font::Width(std::string_view text) const {
    int64_t width = 0;
    for (const char32_t character : ToQt(text).toUcs4())
        width += Advance(character);
    return static_cast<int>(std::min<int64_t>(width, INT_MAX));
}

void Font::LearnAdvance(char32_t character, int advance) const {
    auto& [listed, others] = native_->learntAdvances;
    if (character >= Native::LearntAdvances::kListed)
        others.try_emplace(character, advance);
    else if (!listed[character])
        listed[character] = advance;
}

}  // namespace platform
