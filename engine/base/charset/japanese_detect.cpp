// Telling Shift_JIS, EUC-JP and ISO-2022-JP apart: the text is read in each, and the reading that
// is valid and most like Japanese wins.
#include <algorithm>
#include <tuple>

#include "base/charset/codecs.h"

namespace {

constexpr int kDesignationScore = 10;
constexpr std::string_view kShiftsAndEscape = "\x0E\x0F\x1B";
constexpr int kConvincingScore = 3;

struct ScoredRange {
    uint16_t firstJis, lastJis;
    int score;
};

/// The first range that holds a character gives its score.
constexpr ScoredRange kScores[] = {
    {0x2421, 0x2473, 2},  // hiragana
    {0x2122, 0x2123, 3},  // comma and full stop
    {0x2521, 0x2576, 2},  // katakana
    {0x2121, 0x222E, 1},  // symbols
    {0x2330, 0x2339, 1},  // digits
    {0x2341, 0x235A, 1},  // capitals
    {0x2361, 0x237A, 1},  // small letters
};

/// The first and the last hiragana, which count for nothing in Shift_JIS.
constexpr uint16_t kUnscoredSjis[] = {0x829F, 0x82F1};

struct TJapaneseCandidate {
    Charset charsetId;
    int64_t score = 0;
    int64_t okBytes = 0;
    int64_t ambiguousBytes = 0;
    int64_t invalidBytes = 0;

    int64_t validBytes() const { return okBytes + ambiguousBytes; }
    bool clean() const { return validBytes() > 0 && invalidBytes == 0; }
    auto rank() const { return std::tuple{-invalidBytes, score, okBytes}; }
};

int ScoreOf(const TCharsetChar& character) {
    if (character.kind != CharKind::JisX0208 ||
        std::count(std::begin(kUnscoredSjis), std::end(kUnscoredSjis), character.code()) > 0)
        return 0;
    const uint16_t jis = TCharsetChar_RecodeJapanese(character, Charset::Iso2022Jp).code();
    for (const ScoredRange& range : kScores) {
        if (InRange(jis, range.firstJis, range.lastJis))
            return range.score;
    }
    return 0;
}

/// Whether the bytes are just as valid in the rival encoding.
bool TCharset_IsJapaneseAmbiguous(const TCharsetChar& character) {
    constexpr uint8_t kFirstSharedLead = 0xE0;
    constexpr uint8_t kEucKatakanaShift = 0x8E;
    const auto katakana = [](uint8_t byte) { return InRange(byte, 0xA1, 0xDF); };
    if (character.kind != CharKind::JisX0208)
        return true;
    const uint8_t lead = character.bytes[0];
    return lead >= kFirstSharedLead ||
           ((lead == kEucKatakanaShift || katakana(lead)) && katakana(character.bytes[1]));
}

TJapaneseCandidate TCharset_ScoreJapaneseCandidate(std::string_view text, Charset id) {
    TJapaneseCandidate candidate{id};
    Iso2022Set set = Iso2022Set::Ascii;
    while (!text.empty()) {
        const TCharsetChar character = id == Charset::Iso2022Jp
                                           ? TCharset_DecodeIso2022JpChar(text, set)
                                           : TCharset_DecodeChar(id, text);
        if (character.consumed == 0)
            break;
        text.remove_prefix(character.consumed);
        if (!character.valid()) {
            candidate.invalidBytes += character.consumed;
        } else if (character.kind == CharKind::DesignateG0) {
            candidate.score += kDesignationScore;
            candidate.okBytes += character.consumed;
        } else if (!IsAscii(character)) {
            candidate.score += ScoreOf(character);
            (TCharset_IsJapaneseAmbiguous(character) ? candidate.ambiguousBytes
                                                     : candidate.okBytes) += character.consumed;
        }
    }
    return candidate;
}

}  // namespace

TCharsetDetection TCharset_DetectJapanese(std::string_view text, bool guess) {
    // Seven-bit text that switches to no other set reads as the same ASCII in all three.
    if (IsSevenBit(text) && text.find_first_of(kShiftsAndEscape) == text.npos)
        return {};
    const std::array candidates{TCharset_ScoreJapaneseCandidate(text, Charset::ShiftJis),
                                TCharset_ScoreJapaneseCandidate(text, Charset::EucJp),
                                TCharset_ScoreJapaneseCandidate(text, Charset::Iso2022Jp)};
    const auto clean = [](const TJapaneseCandidate& each) { return each.clean(); };
    const bool oneClean = std::count_if(candidates.begin(), candidates.end(), clean) == 1;
    const TJapaneseCandidate& chosen =
        oneClean ? *std::find_if(candidates.begin(), candidates.end(), clean)
                 : *std::max_element(candidates.begin(), candidates.end(),
                                     [](auto& a, auto& b) { return a.rank() < b.rank(); });

    const bool convincing = chosen.score >= kConvincingScore;
    const int64_t bytes = chosen.validBytes() + chosen.invalidBytes;
    if (bytes == 0 || !(guess || (oneClean && convincing)))
        return {};
    return {chosen.charsetId,
            static_cast<int>(chosen.validBytes() * kFullConfidence / bytes) - !convincing};
}
