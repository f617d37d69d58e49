// The character sets that the engine knows, and conversion between them.
//
// Text inside the engine is 8-bit. Each document is converted, chunk by chunk, into the internal
// charset of its converter: Japanese into Shift_JIS, Latin into ISO-8859-1, Unicode into one of
// those two; the others keep their bytes.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "base/containers/vector.h"
#include "base/strings/str_handle.h"

/// Settings and the cache index hold these numbers.
enum class Charset : int16_t {
    Undecided = -2,  ///< What a detector answers when it cannot tell.
    Unknown = -1,
    UsAscii = 0,
    ShiftJis = 1,
    EucJp = 2,
    Iso2022Jp = 3,
    Latin1 = 4,
    Windows1252 = 5,
    Windows874 = 6,
    Koi8r = 7,
    EucKr = 8,
    Big5 = 9,
    Gb2312 = 10,
    Utf8 = 11,
    Utf16Be = 12,
    Utf16Le = 13,
    Ucs2Be = 14,
    Ucs2Le = 15,
    Ucs4Be = 16,
    Ucs4Le = 17,
};

/// Indexes of `TCharConverterTable`; settings hold these numbers.
enum class Converter : int16_t {
    None = -1,
    Japanese = 0,
    Latin = 1,
    Korean = 2,
    SimplifiedChinese = 3,
    TraditionalChinese = 4,
    Cyrillic = 10,
    Thai = 18,
    Unicode = 21,
};

struct TCharsetInfo {
    std::string_view name;
    Charset id;
    Converter converterIndex;
    /// The bits of `TCharsetByteClassTable` that mark this charset's lead and trail bytes; 0 for a
    /// charset without two-byte characters.
    uint16_t leadMask;
    uint16_t trailMask;
};

extern const std::array<uint16_t, 256> TCharsetByteClassTable;

inline bool TCharsetInfo_IsLeadByte(const TCharsetInfo& info, uint8_t byte) {
    return (TCharsetByteClassTable[byte] & info.leadMask) != 0;
}

inline bool TCharsetInfo_IsTrailByte(const TCharsetInfo& info, uint8_t byte) {
    return (TCharsetByteClassTable[byte] & info.trailMask) != 0;
}

/// Any id has a row; those that name no charset share one.
const TCharsetInfo& TCharset_GetInfo(Charset id);
/// By name or alias in any case; null when unknown.
const TCharsetInfo* TCharset_FindByName(std::string_view name);

inline Charset TCharsetInfo_GetId(const TCharsetInfo* info) {
    return info ? info->id : Charset::Unknown;
}

inline bool TCharset_IsUnicode(Charset id) {
    return TCharset_GetInfo(id).converterIndex == Converter::Unicode;
}

struct TCharsetDetection {
    Charset charset = Charset::Undecided;
    int confidence = 0;  ///< 0-100.
};

/// Invalid bytes and characters that the target lacks are dropped. A character cut off by the end
/// of the source is not consumed: the caller offers it again with the next chunk.
struct TConversion {
    size_t written = 0;
    size_t consumed = 0;
};

struct TCharConverter {
    Charset internalCharsetId = Charset::Unknown;
    /// With `guess`, answers the likeliest charset even when the text does not prove it.
    TCharsetDetection (*detect)(std::string_view text, bool guess) = nullptr;
    TConversion (*convert)(char* destination, std::string_view source, Charset to,
                           Charset from) = nullptr;
};

/// An entry without functions for an index that names no converter.
const TCharConverter& TCharset_GetConverter(Converter index);

TCharsetDetection TCharset_DetectJapanese(std::string_view text, bool guess);
TCharsetDetection TCharset_DetectUnicode(std::string_view text, bool guess);
/// Whether a text in a Unicode charset holds letters that Shift_JIS has and ISO-8859-1 lacks:
/// kana, kanji, Greek or Cyrillic.
bool TCharset_HoldsShiftJisLetters(std::string_view text, Charset id);

/// A null destination only measures, and exactly: writing gives the same answer.
TConversion TCharset_Convert(char* destination, std::string_view source, Charset to, Charset from);
/// Appends the whole of `source`, converted, to `out`. False when memory runs out.
[[nodiscard]] bool TCharset_ConvertInto(TByteBuffer& out, std::string_view source, Charset to,
                                        Charset from);
/// The same into a new string; null when memory runs out.
[[nodiscard]] TStrHandle TCharset_ConvertToHandle(std::string_view source, Charset to,
                                                  Charset from);

/// Copies the characters that are valid in the charset.
TConversion TCharset_CopyChars(char* destination, std::string_view source, Charset id);
/// Copies up to the first byte that is neither printable ASCII nor white space.
TConversion TCharset_CopyPlainAscii(char* destination, std::string_view source);

/// The engine's charset settings, shared by all streams.
struct TCharsetDefaults {
    Charset forcedCharsetId = Charset::Unknown;  ///< When known, every stream is read in it.
    Converter defaultConverterIndex = Converter::Japanese;  ///< For text that the user typed.
    Converter unicodeConverterIndex = Converter::Japanese;  ///< For Unicode documents.
};

/// The conversion of one input stream. The caller keeps the bytes that were not consumed.
struct TCharsetState {
    Charset forcedCharsetId = Charset::Unknown;
    Converter defaultConverterIndex = Converter::Japanese;
    Converter unicodeConverterIndex = Converter::Japanese;
    Charset detectedCharsetId = Charset::Unknown;
    Charset charsetId = Charset::Unknown;
    Converter converterIndex = Converter::None;
};

/// A stream with its own settings changes the first three fields afterwards.
void TCharsetState_Init(TCharsetState& state, const TCharsetDefaults& defaults);
/// Chooses the stream's charset, unless one is forced, and its converter. `Unknown` changes
/// nothing.
Converter TCharsetState_SetCharset(TCharsetState& state, Charset id);
/// The charset of the converted text; US-ASCII while none is chosen.
Charset TCharsetState_InternalCharset(const TCharsetState& state);
/// Only plain ASCII passes while no charset is chosen. A null destination only measures.
TConversion TCharsetState_Convert(const TCharsetState& state, char* destination,
                                  std::string_view source);
