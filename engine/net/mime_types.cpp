/*
 * Translates between the numbers, names and extensions of content types, and guesses a type from
 * the first bytes of a body. Built-in types sit in a constant table indexed by their number, and
 * types added at run time in a list owned by the caller. Lookups try the table first and then walk
 * the list in order of registration. Sniffing consults only the table, to see whether the declared
 * type allows an image, and then tests the bytes for markup and for image signatures.
 */
#include "net/mime_types.h"

#include <iterator>

#include "base/strings/keyword_table.h"
#include "base/strings/text_cursor.h"

namespace {

constexpr Flags<MimeFlag> kText = MimeFlag::Text;
constexpr Flags<MimeFlag> kImage = MimeFlag::Image;
constexpr Flags<MimeFlag> kXml = MimeFlag::Text | MimeFlag::Xml;

// Row n must hold the type numbered n, because BuiltinEntry uses the id as an index. The assertion
// below compares only the counts, so two swapped rows would still compile. Order also settles
// shared extensions: "htm" is in the rows of Html, Xhtml and WapXhtml, and a search finds Html.
constexpr TMimeTypeEntry TMimeTypes_Builtin[] = {
    {"text/html", MimeType::Html, "htm html", kText},
    {"image/gif", MimeType::Gif, "gif", kImage},
    {"image/jpeg", MimeType::Jpeg, "jpg jpeg jpe", kImage},
    {"image/png", MimeType::Png, "png", kImage},
    {"image/x-xbitmap", MimeType::Xbm, "xbm", kImage},
    {"image/bmp", MimeType::Bmp, "bmp", kImage},
    {"text/xml", MimeType::Xml, "xml", kXml},
    {"text/plain", MimeType::PlainText, "txt", kText},
    {"text/javascript", MimeType::JavaScript, "js", kText},
    {"text/css", MimeType::Css, "css", kText},
    {"application/octet-stream", MimeType::OctetStream, "bin"},
    {"application/xhtml+xml", MimeType::Xhtml, "htm html", kXml},
    {"application/x-javascript", MimeType::XJavaScript, "js", kText},
    {"application/x-www-form-urlencoded", MimeType::FormUrlEncoded, "", kText},
    {"multipart/form-data", MimeType::MultipartForm, "", kText},
    {"audio/basic", MimeType::BasicAudio, "au snd"},
    {"audio/midi", MimeType::Midi, "mid midi"},
    {"audio/mpeg", MimeType::MpegAudio, "mpga mpega mp2 mp3"},
    {"audio/x-aiff", MimeType::Aiff, "aif aiff aifc"},
    {"audio/x-gsm", MimeType::Gsm, "gsm"},
    {"audio/x-pn-realaudio", MimeType::RealAudio, "ra rm ram"},
    {"audio/x-wav", MimeType::Wav, "wav"},
    {"video/mpeg", MimeType::MpegVideo, "mpeg mpg mpe"},
    {"video/quicktime", MimeType::QuickTime, "qt mov"},
    {"video/x-msvideo", MimeType::Avi, "avi"},
    {"video/x-mng", MimeType::Mng, "mng", kImage},
    {"x-world/x-vrml", MimeType::Vrml, "vrm vrml wrl"},
    {"image/svg+xml", MimeType::Svg, "svg", kXml},
    {"application/futuresplash", MimeType::FutureSplash, "spl"},
    {"application/pdf", MimeType::Pdf, "pdf"},
    {"application/zip", MimeType::Zip, "zip"},
    {"application/x-director", MimeType::Director, "dcr dir dxr"},
    {"application/x-java", MimeType::Java, "class"},
    {"application/x-shockwave-flash", MimeType::Flash, "swf swfl"},
    {"application/x-tar", MimeType::Tar, "tar"},
    {"application/x-gzip", MimeType::Gzip, "gz gzip"},
    {"application/smil", MimeType::Smil, "smil smi sml mms", kXml},
    {"message/rfc822", MimeType::WebArchive, "mht mhtml", kText},
    {"text/vnd.wap.wml", MimeType::Wml, "wml", kXml},
    {"image/vnd.wap.wbmp", MimeType::Wbmp, "wbmp", kImage},
    {"application/vnd.wap.xhtml+xml", MimeType::WapXhtml, "htm html", kXml},
};
static_assert(std::size(TMimeTypes_Builtin) == static_cast<size_t>(MimeType::FirstRegistered));
constexpr TStrHash kTypesByName{TMimeTypes_Builtin};

// Enough for the longest signature, which has 8 bytes, and for the fourth byte that the JPEG test
// reads.
constexpr size_t kSignatureBytes = 9;
constexpr uint8_t kFirstJpegMarker = 0xC0;
constexpr std::string_view kJpegStart = "\xFF\xD8\xFF";

// The two zero bytes are given with their length, because a view made from the literal alone would
// end at the first zero, be empty and match every body.
constexpr struct {
    std::string_view bytes;
    MimeType type;
} kImageSignatures[] = {
    {"GIF89a", MimeType::Gif},
    {"GIF87a", MimeType::Gif},
    {"\x89PNG\r\n\x1A\n", MimeType::Png},
    {"\x8AMNG\r\n\x1A\n", MimeType::Mng},
    {"BM", MimeType::Bmp},
    {{"\0\0", 2}, MimeType::Wbmp},
};

// Null for the negative ids and for those from FirstRegistered up, so the index stays inside the
// table.
const TMimeTypeEntry* BuiltinEntry(MimeType id) {
    const bool builtin = MimeType_IsKnown(id) && id < MimeType::FirstRegistered;
    return builtin ? &TMimeTypes_Builtin[static_cast<size_t>(id)] : nullptr;
}

}  // namespace

MimeType TMimeTypes_Register(TMimeTypes& types, std::string_view name, std::string_view extensions,
                             MimeType id, Flags<MimeFlag> flags) {
    if (id == MimeType::Unknown) {
        // Automatic ids run from 41 to 9999. Once 9999 is given out, nextId is 10000 and further
        // calls without an id fail. A number is used up even when the append below fails.
        if (types.nextId > MimeType::LastAutomatic)
            return MimeType::Unknown;
        id = types.nextId;
        types.nextId = static_cast<MimeType>(static_cast<int32_t>(id) + 1);
    }
    return TList_Append(types.registered, {name, id, extensions, flags}) ? id : MimeType::Unknown;
}

MimeType TMimeTypes_Lookup(const TMimeTypes& types, std::string_view text, MimeLookup by) {
    const bool byName = by == MimeLookup::ByName;
    // A built-in type hides a registered one with the same name or extension: registering another
    // type for "png" does not change what a lookup of "png" returns.
    if (const TMimeTypeEntry* builtin =
            byName ? TMimeTypes_FindBuiltinByName(text) : TMimeTypes_FindBuiltinByExtension(text))
        return builtin->id;
    for (const TMimeTypeEntry& entry : types.registered) {
        if (byName ? TStr_EqualsNoCase(entry.name, text) : TMimeTypeEntry_HasExtension(entry, text))
            return entry.id;
    }
    return MimeType::Unknown;
}

const TMimeTypeEntry* TMimeTypes_FindBuiltinByName(std::string_view name) {
    return TStrHash_FindNoCase(kTypesByName, name);
}

const TMimeTypeEntry* TMimeTypes_FindBuiltinByExtension(std::string_view extension) {
    for (const TMimeTypeEntry& entry : TMimeTypes_Builtin) {
        if (TMimeTypeEntry_HasExtension(entry, extension))
            return &entry;
    }
    return nullptr;
}

bool TMimeTypeEntry_HasExtension(const TMimeTypeEntry& entry, std::string_view extension) {
    for (TTextCursor list{entry.extensions};
         TTextCursor_NextFieldWhere(list, TChar_IsCtlOrSpace);) {
        if (TStr_EqualsNoCase(list.token, extension))
            return true;
    }
    return false;
}

const TMimeTypeEntry* TMimeTypes_GetEntry(const TMimeTypes& types, MimeType id) {
    // Undetected and Unknown are negative and come this way too, and BuiltinEntry answers null for
    // them.
    if (id < MimeType::FirstRegistered)
        return BuiltinEntry(id);
    for (const TMimeTypeEntry& entry : types.registered) {
        if (entry.id == id)
            return &entry;
    }
    return nullptr;
}

std::string_view TMimeTypes_GetName(const TMimeTypes& types, MimeType id) {
    const TMimeTypeEntry* entry = TMimeTypes_GetEntry(types, id);
    return entry ? entry->name : "content/unknown";
}

Flags<MimeFlag> TMimeTypes_GetFlags(const TMimeTypes& types, MimeType id) {
    const TMimeTypeEntry* entry = TMimeTypes_GetEntry(types, id);
    return entry ? entry->flags : Flags<MimeFlag>{};
}

MimeType TMimeTypes_SniffType(std::string_view body, SniffFor use, MimeType declared) {
    const bool undeclared = !MimeType_IsKnown(declared);
    const TMimeTypeEntry* entry = BuiltinEntry(declared);
    // The name decides here, not the Image flag: image/svg+xml passes without the flag, and
    // video/x-mng fails in spite of it. A registered type has no built-in entry, so it fails even
    // when its name begins with "image/".
    const bool mayBeImage = undeclared || (entry && entry->name.starts_with("image/"));

    MimeType found = MimeType::Unknown;
    if (use == SniffFor::Anything && undeclared)
        found = TMimeSniff_IsMarkup(body);
    // An Undetected from the markup test skips the image test and is returned, so the caller comes
    // back with more bytes. For SniffFor::Text neither test runs.
    if (found == MimeType::Unknown &&
        (use == SniffFor::Image || (use == SniffFor::Anything && mayBeImage)))
        found = TMimeSniff_ImageType(body);
    // Undetected also outranks the declared type: 5 bytes declared as image/png give Undetected,
    // not Png.
    return found != MimeType::Unknown || undeclared ? found : declared;
}

MimeType TMimeSniff_IsMarkup(std::string_view body) {
    constexpr size_t kTagBytes = 4;
    constexpr size_t kMostLeadingSpace = 32;
    const std::string_view text = TStr_SkipSpace(body);
    // Fewer than 4 bytes after the leading space are too few to judge. A body of up to 32 bytes
    // may still grow into markup, but 40 bytes of nothing but space are taken as no markup.
    if (text.size() < kTagBytes)
        return body.size() <= kMostLeadingSpace ? MimeType::Undetected : MimeType::Unknown;
    // "<!DOCTYPE" and "<p>" pass, but "<?xml" and "</p>" do not.
    const bool opensTag = text[0] == '<' && (text[1] == '!' || TChar_IsAlpha(text[1]));
    return opensTag ? MimeType::Html : MimeType::Unknown;
}

MimeType TMimeSniff_ImageType(std::string_view body) {
    // Asks for 9 bytes even where fewer would do, so a lone "GIF89a" is Undetected.
    if (body.size() < kSignatureBytes)
        return MimeType::Undetected;
    if (body.starts_with(kJpegStart) &&
        static_cast<uint8_t>(body[kJpegStart.size()]) >= kFirstJpegMarker)
        return MimeType::Jpeg;
    for (const auto& signature : kImageSignatures) {
        if (body.starts_with(signature.bytes))
            return signature.type;
    }
    return MimeType::Unknown;
}

std::string_view TMime_GetFormBoundary(bool closing) {
    // Both lines must keep the same digits, since a closing line is the boundary line with two
    // hyphens added.
    return closing ? "-----------------------------3943144700513--\r\n"
                   : "-----------------------------3943144700513\r\n";
}
