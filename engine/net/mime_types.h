// Content types: their numbers, names and file extensions.
#pragma once

#include <cstdint>
#include <string_view>

#include "base/containers/list.h"
#include "base/flags.h"

/// The cache index and saved pages hold these numbers.
enum class MimeType : int32_t {
    Undetected = -2,  ///< More of the body is needed.
    Unknown = -1,
    Html = 0,
    Gif = 1,
    Jpeg = 2,
    Png = 3,
    Xbm = 4,
    Bmp = 5,
    Xml = 6,
    PlainText = 7,
    JavaScript = 8,
    Css = 9,
    OctetStream = 10,
    Xhtml = 11,
    XJavaScript = 12,
    FormUrlEncoded = 13,
    MultipartForm = 14,
    BasicAudio = 15,
    Midi = 16,
    MpegAudio = 17,
    Aiff = 18,
    Gsm = 19,
    RealAudio = 20,
    Wav = 21,
    MpegVideo = 22,
    QuickTime = 23,
    Avi = 24,
    Mng = 25,
    Vrml = 26,
    Svg = 27,
    FutureSplash = 28,
    Pdf = 29,
    Zip = 30,
    Director = 31,
    Java = 32,
    Flash = 33,
    Tar = 34,
    Gzip = 35,
    Smil = 36,
    WebArchive = 37,
    Wml = 38,
    Wbmp = 39,
    WapXhtml = 40,
    FirstRegistered = 41,
    LastAutomatic = 9999,
};

/// False for `Undetected` and `Unknown`.
constexpr bool MimeType_IsKnown(MimeType type) {
    return type >= MimeType::Html;
}

enum class MimeFlag : uint32_t { Text = 0x1, Image = 0x2, Xml = 0x4 };
DECLARE_FLAGS(MimeFlag);

struct TMimeTypeEntry {
    std::string_view name;
    MimeType id = MimeType::Unknown;
    std::string_view extensions;  ///< Without dots, separated by spaces.
    Flags<MimeFlag> flags;
};

/// The built-in types and those that the host adds. Ready for use as it is constructed.
struct TMimeTypes {
    TList<TMimeTypeEntry> registered;
    MimeType nextId = MimeType::FirstRegistered;
};

/// The texts are not copied. With `Unknown` as id, the next free one is taken. `Unknown` when ids
/// or memory have run out.
MimeType TMimeTypes_Register(TMimeTypes& types, std::string_view name, std::string_view extensions,
                             MimeType id, Flags<MimeFlag> flags);

enum class MimeLookup { ByName, ByExtension };
/// Case is ignored. Of the types that share an extension, the lowest id wins.
MimeType TMimeTypes_Lookup(const TMimeTypes& types, std::string_view text, MimeLookup by);
const TMimeTypeEntry* TMimeTypes_FindBuiltinByName(std::string_view name);
const TMimeTypeEntry* TMimeTypes_FindBuiltinByExtension(std::string_view extension);
bool TMimeTypeEntry_HasExtension(const TMimeTypeEntry& entry, std::string_view extension);

/// Null for an id without an entry.
const TMimeTypeEntry* TMimeTypes_GetEntry(const TMimeTypes& types, MimeType id);
/// "content/unknown" for an id without an entry.
std::string_view TMimeTypes_GetName(const TMimeTypes& types, MimeType id);
Flags<MimeFlag> TMimeTypes_GetFlags(const TMimeTypes& types, MimeType id);

/// What the requester of a body can use, which decides how it is sniffed.
enum class SniffFor { Anything, Image, Text };

/// Guesses a type from the first bytes of a body; `Undetected` when it needs more.
MimeType TMimeTypes_SniffType(std::string_view body, SniffFor use, MimeType declared);
MimeType TMimeSniff_IsMarkup(std::string_view body);
MimeType TMimeSniff_ImageType(std::string_view body);

/// The fixed boundary line, or closing line, of a multipart form, with its CR LF. A form may use a
/// boundary of its own: the Content-Type header takes it from the body's first line.
std::string_view TMime_GetFormBoundary(bool closing);
