/*
 * Describes every known charset and routes conversions between them. An id leads to its row in
 * `kCharsets`, the row to a converter index, and the index to the functions in
 * `TCharConverterTable`; `TCharset_Convert` follows that path for the target charset. A
 * `TCharsetState` keeps the choice for one stream: it is initialized first, then given a charset,
 * and until then its conversion lets only plain ASCII through.
 */
#include "base/charset/charset.h"

#include <algorithm>

#include "base/charset/codecs.h"
#include "base/strings/keyword_table.h"

namespace {

enum ByteClass : uint16_t {
    kSjisLead = 0x001,
    kSjisTrail = 0x002,
    kEucJpLead = 0x004,
    kEucJpTrail = 0x008,
    kEucKrLead = 0x010,
    kEucKrTrail = 0x020,
    kGbLead = 0x040,
    kGbTrail = 0x080,
    kBig5Lead = 0x100,
    kBig5Trail = 0x200,
};

// Ranges overlap, so their bits are combined: 0x81 is both a lead and a trail byte of Shift_JIS
// and ends up as 0x003, while 0x8E also leads in EUC-JP and gets 0x007.
constexpr std::array<uint16_t, 256> BuildByteClassTable() {
    constexpr struct {
        uint8_t first, last;
        int classes;
    } kRanges[] = {
        {0x40, 0x7E, kSjisTrail | kBig5Trail},
        {0x80, 0xFC, kSjisTrail},
        {0x81, 0x9F, kSjisLead},
        {0xE0, 0xFC, kSjisLead},
        {0x8E, 0x8E, kEucJpLead},
        {0xA1, 0xFE, kEucJpLead | kEucJpTrail | kEucKrLead | kEucKrTrail},
        {0xA1, 0xFE, kGbLead | kGbTrail | kBig5Lead | kBig5Trail},
    };
    std::array<uint16_t, 256> table{};
    for (const auto& [first, last, classes] : kRanges) {
        for (int byte = first; byte <= last; ++byte)
            table[byte] |= classes;
    }
    return table;
}

// Row order must follow the numbers of `Charset`, because `TCharset_GetInfo` uses the id as the
// index. Rows without masks get zeros, so no byte counts as a lead or trail byte for them.
constexpr TCharsetInfo kCharsets[] = {
    {"us-ascii", Charset::UsAscii, Converter::Latin},
    {"shift_jis", Charset::ShiftJis, Converter::Japanese, kSjisLead, kSjisTrail},
    {"euc-jp", Charset::EucJp, Converter::Japanese, kEucJpLead, kEucJpTrail},
    {"iso-2022-jp", Charset::Iso2022Jp, Converter::Japanese},
    {"iso-8859-1", Charset::Latin1, Converter::Latin},
    {"windows-1252", Charset::Windows1252, Converter::Latin},
    {"windows-874", Charset::Windows874, Converter::Thai},
    {"koi8-r", Charset::Koi8r, Converter::Cyrillic},
    {"euc-kr", Charset::EucKr, Converter::Korean, kEucKrLead, kEucKrTrail},
    {"big5", Charset::Big5, Converter::TraditionalChinese, kBig5Lead, kBig5Trail},
    {"gb2312", Charset::Gb2312, Converter::SimplifiedChinese, kGbLead, kGbTrail},
    {"utf-8", Charset::Utf8, Converter::Unicode},
    {"utf-16be", Charset::Utf16Be, Converter::Unicode},
    {"utf-16le", Charset::Utf16Le, Converter::Unicode},
    {"iso-10646-ucs-2", Charset::Ucs2Be, Converter::Unicode},
    {"iso-10646-ucs-2_le", Charset::Ucs2Le, Converter::Unicode},
    {"iso-10646-ucs-4", Charset::Ucs4Be, Converter::Unicode},
    {"iso-10646-ucs-4_le", Charset::Ucs4Le, Converter::Unicode},
};
constexpr TStrHash kCharsetsByName{kCharsets};
constexpr TCharsetInfo kUnknownCharset{"**UNKOWN**", Charset::Unknown, Converter::None};

// Kept apart from `kCharsets`, where an extra row would shift the ids. An alias leads to the
// ordinary row, so "x-sjis" is found as "shift_jis".
constexpr struct {
    std::string_view name;
    Charset id;
} kAliases[] = {{"x-euc-jp", Charset::EucJp}, {"x-sjis", Charset::ShiftJis}};

template <Charset Id>
TCharsetDetection DetectAlways(std::string_view, bool) {
    return {Id, kFullConfidence};
}

// Consumes everything, even half of a two-byte character at the end of a chunk; the other half
// follows it in the output with the next chunk.
TConversion CopyBytes(char* destination, std::string_view source, Charset, Charset) {
    Emitter{destination}.put(source);
    return {source.size(), source.size()};
}

template <Charset Id>
constexpr TCharConverter kKeepsItsBytes{Id, DetectAlways<Id>, CopyBytes};

// The numbers of `Converter` have gaps (4 is followed by 10), so each row carries its index and is
// found by search, not by position.
constexpr struct {
    Converter index;
    TCharConverter converter;
} TCharConverterTable[] = {
    {Converter::Japanese, {Charset::ShiftJis, TCharset_DetectJapanese, TCharset_ConvertJapanese}},
    {Converter::Latin, {Charset::Latin1, DetectAlways<Charset::Latin1>, TCharset_ConvertLatin}},
    {Converter::Korean, kKeepsItsBytes<Charset::EucKr>},
    {Converter::SimplifiedChinese, kKeepsItsBytes<Charset::Gb2312>},
    {Converter::TraditionalChinese, kKeepsItsBytes<Charset::Big5>},
    {Converter::Cyrillic, kKeepsItsBytes<Charset::Koi8r>},
    {Converter::Thai, kKeepsItsBytes<Charset::Windows874>},
    {Converter::Unicode, {Charset::Utf8, TCharset_DetectUnicode, TCharset_ConvertUnicode}},
};
// Its function pointers are null, so callers must test `convert` before calling it.
constexpr TCharConverter kNoConverter;

}  // namespace

constexpr std::array<uint16_t, 256> TCharsetByteClassTable = BuildByteClassTable();

const TCharsetInfo& TCharset_GetInfo(Charset id) {
    // Negative ids such as `Unknown` become huge when cast to `size_t`, so the one upper bound
    // rejects them too.
    const auto row = static_cast<size_t>(id);
    return row < std::size(kCharsets) ? kCharsets[row] : kUnknownCharset;
}

const TCharsetInfo* TCharset_FindByName(std::string_view name) {
    for (const auto& alias : kAliases) {
        if (TStr_EqualsNoCase(alias.name, name))
            return &TCharset_GetInfo(alias.id);
    }
    return TStrHash_FindNoCase(kCharsetsByName, name);
}

const TCharConverter& TCharset_GetConverter(Converter index) {
    for (const auto& row : TCharConverterTable) {
        if (row.index == index)
            return row.converter;
    }
    return kNoConverter;
}

// The target alone decides which converter runs. With no target, or the same charset on both
// sides, the text is still decoded, so that invalid bytes are dropped. A target without a
// converter, such as `Undecided`, falls back to the Latin one.
TConversion TCharset_Convert(char* destination, std::string_view source, Charset to, Charset from) {
    if (to == Charset::Unknown || to == from)
        return TCharset_CopyChars(destination, source, from);
    const auto convert = TCharset_GetConverter(TCharset_GetInfo(to).converterIndex).convert;
    return (convert ? convert : TCharset_ConvertLatin)(destination, source, to, from);
}

// Converts twice, first to measure and then to write. The write position is computed after the
// resize, since growing may move the storage. The consumed count is ignored, so `source` should
// end with a whole character.
bool TCharset_ConvertInto(TByteBuffer& out, std::string_view source, Charset to, Charset from) {
    const size_t start = out.size();
    if (!out.resize(start + TCharset_Convert(nullptr, source, to, from).written))
        return false;
    TCharset_Convert(out.chars() + start, source, to, from);
    return true;
}

TStrHandle TCharset_ConvertToHandle(std::string_view source, Charset to, Charset from) {
    // The extra byte is not written by the conversion and remains zero to end the string.
    TStrHandle string =
        TMem_NewHandleClear(TCharset_Convert(nullptr, source, to, from).written + 1);
    if (string)
        TCharset_Convert(string->data, source, to, from);
    return string;
}

TConversion TCharset_CopyChars(char* destination, std::string_view source, Charset id) {
    return Transcode(destination, source, id, true, [](const TCharsetChar& same) { return same; });
}

// For the bytes 61 62 E9 63 both counts are 2: the rest is not consumed, so the caller can offer
// it again once a charset is known.
TConversion TCharset_CopyPlainAscii(char* destination, std::string_view source) {
    const auto plain = [](char c) { return TChar_IsPrint(c) || TChar_IsSpace(c); };
    const size_t length = std::find_if_not(source.begin(), source.end(), plain) - source.begin();
    return CopyBytes(destination, source.substr(0, length), Charset::UsAscii, Charset::UsAscii);
}

// The fields not listed return to their defaults, so a reused state forgets its charset and
// converter. A forced charset takes effect only at the next `TCharsetState_SetCharset` with a
// known id.
void TCharsetState_Init(TCharsetState& state, const TCharsetDefaults& defaults) {
    state = {defaults.forcedCharsetId, defaults.defaultConverterIndex,
             defaults.unicodeConverterIndex};
}

Converter TCharsetState_SetCharset(TCharsetState& state, Charset id) {
    if (id != Charset::Unknown) {
        state.charsetId = state.forcedCharsetId != Charset::Unknown ? state.forcedCharsetId : id;
        const Converter own = TCharset_GetInfo(state.charsetId).converterIndex;
        // Unicode is no internal charset, so the settings choose the converter: UTF-8 with the
        // Japanese one keeps `charsetId` as UTF-8, but its text becomes Shift_JIS.
        const bool delegated = own == Converter::Unicode || own == Converter::None;
        state.converterIndex = delegated ? state.unicodeConverterIndex : own;
    }
    return state.converterIndex;
}

// US-ASCII matches what `TCharsetState_Convert` lets through when there is no converter.
Charset TCharsetState_InternalCharset(const TCharsetState& state) {
    const TCharConverter& converter = TCharset_GetConverter(state.converterIndex);
    return converter.convert ? converter.internalCharsetId : Charset::UsAscii;
}

TConversion TCharsetState_Convert(const TCharsetState& state, char* destination,
                                  std::string_view source) {
    const TCharConverter& converter = TCharset_GetConverter(state.converterIndex);
    if (!converter.convert)
        return TCharset_CopyPlainAscii(destination, source);
    // A Shift_JIS stream has the same charset on both sides here and takes the copying path of
    // `TCharset_Convert`.
    return TCharset_Convert(destination, source, converter.internalCharsetId, state.charsetId);
}
