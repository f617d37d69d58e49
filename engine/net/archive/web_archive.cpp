// A page as a MIME message (RFC 2557): one part for each resource, named by its Content-Location.
#include <algorithm>

#include "net/archive/mime_message.h"
#include "net/archive/page_formats.h"
#include "net/mime/base64.h"

namespace {

// Base64 has no '-' among its characters, so no line of an encoded body can be taken for a
// delimiter.
constexpr std::string_view kBoundary = "---------------------------=.3943144700513";
constexpr size_t kLineLength = 76;
// Four characters carry three bytes, so a line of 76 carries 57.
constexpr size_t kBytesPerLine = kLineLength / 4 * 3;
// 14592 bytes, a whole number of lines and of three-byte groups. WriteBody encodes each slice by
// itself, and with another size padding could land in the middle of a body.
constexpr size_t kBodySlice = 256 * kBytesPerLine;

constexpr MimeType kTypesWithCharset[] = {MimeType::Html, MimeType::PlainText, MimeType::JavaScript,
                                          MimeType::Css,  MimeType::Xhtml,     MimeType::Wml};

bool IsMultipart(const TPageSaver& saver) {
    // An empty saver also counts as multipart. Opening, heads and closing all ask this, so the
    // answer must stay the same throughout a write.
    return saver.resources.size() != 1;
}

bool Append(TByteBuffer& out, const TStrBuilder& text) {
    // A failure while the text was being built shows up here, so the writers need no check after
    // each step.
    return !text.failed && out.append(text.text());
}

std::string_view TypeName(const TPageSaver& saver, MimeType type) {
    const TMimeTypes builtinOnly;
    // Types from FirstRegistered on have names only in the saver's own table; without it they go
    // out as plain text, as unknown types do.
    const bool nameable =
        MimeType_IsKnown(type) && (saver.mimeTypes || type < MimeType::FirstRegistered);
    return TMimeTypes_GetName(saver.mimeTypes ? *saver.mimeTypes : builtinOnly,
                              nameable ? type : MimeType::PlainText);
}

/// Spaces stay, so that the page finds the part again under the URL that it uses.
void WriteLocation(TStrWriter& head, std::string_view url) {
    for (const char& c : url)
        (c == ' ' ? TStrWriter_WriteBytes : TUrl_WriteEscaped)(head, {&c, 1});
}

bool WriteOpening(const TPageSaver& saver, TByteBuffer& out) {
    TStrBuilder head;
    TStrWriter_Write(head, "Mime-Version: 1.0\r\n");
    // For a single resource the header is left open here: WriteHead adds its fields to the same
    // header and ends it with the blank line.
    if (IsMultipart(saver)) {
        TStrWriter_Write(head, "Content-Type: Multipart/related; \r\n\tboundary=\"", kBoundary,
                         "\";\r\n\ttype=\"text/html\";\r\n\r\n",
                         "This is a multi-part message in MIME format.\r\n");
    }
    return Append(out, head);
}

// The saved response head, date, expected length and certificates have no place in this format and
// are not written.
bool WriteHead(const TPageSaver& saver, size_t index, TByteBuffer& out) {
    const TSavedResource& resource = saver.resources[index];
    TStrBuilder head;
    if (IsMultipart(saver))
        TStrWriter_Write(head, "--", kBoundary, "\r\n");
    TStrWriter_Write(head, "Content-Type: ", TypeName(saver, resource.contentType));
    if (!resource.charset.empty() && std::count(std::begin(kTypesWithCharset),
                                                std::end(kTypesWithCharset), resource.contentType))
        TStrWriter_Write(head, ";\r\n\tcharset=\"", resource.charset, '"');
    // The leading line break ends the Content-Type field, whether or not a charset followed it.
    TStrWriter_Write(head, "\r\nContent-Transfer-Encoding: base64\r\nContent-Location: ");
    WriteLocation(head, TAtom_View(resource.url));
    TStrWriter_Write(head, "\r\n\r\n");
    return Append(out, head);
}

bool WriteBody(const TPageSaver& saver, size_t index, size_t& position, TByteBuffer& out) {
    const std::string_view slice = saver.resources[index].bodyText().substr(position, kBodySlice);
    position += slice.size();
    // The first call only measures and the second fills the space. After the last slice the text
    // is empty and must encode to nothing, since MakePiece waits for an empty piece.
    if (!out.resize(TBase64_Encode(nullptr, slice, kLineLength)))
        return false;
    TBase64_Encode(out.chars(), slice, kLineLength);
    return true;
}

bool WriteClosing(const TPageSaver& saver, TByteBuffer& out) {
    return !IsMultipart(saver) ||
           (out.append("--") && out.append(kBoundary) && out.append("--\r\n"));
}

/// The first group of related parts, or the HTML among alternatives; else the whole message.
size_t TMht_FindRootPart(const TVector<TMimePart>& parts) {
    // `decidedAt` is the part that settled the choice: the related group itself, or the parent of
    // the HTML. The lowest one wins. Take 0 alternative, 1 plain text, 2 related, 3 HTML inside 2,
    // 4 HTML inside 0: part 2 is chosen first, then part 4 replaces it because its parent is 0. A
    // second HTML in the same alternative changes nothing, as its decider is not lower.
    size_t root = parts.size();
    size_t decidedAt = parts.size();
    for (size_t i = 0; i < parts.size(); ++i) {
        const int32_t parent = parts[i].parent;
        const bool htmlAlternative =
            parent != kNoMimePart && TMimeMessage_IsContentType(parts[i], "text/html") &&
            TMimeMessage_IsContentType(parts[parent], "multipart/alternative");
        const size_t decider = htmlAlternative ? parent : i;
        if (decider < decidedAt &&
            (htmlAlternative || TMimeMessage_IsContentType(parts[i], "multipart/related"))) {
            root = i;
            decidedAt = decider;
        }
    }
    return root < parts.size() ? root : 0;
}

MimeType TMimePart_GetContentType(const TMimePart& part) {
    const TMimeTypeEntry* entry = TMimeTypes_FindBuiltinByName(TMimePart_GetMediaType(part));
    // Only the generic binary type is looked into, for an image; a type with no built-in entry
    // stays Unknown.
    if (!entry || entry->id != MimeType::OctetStream)
        return entry ? entry->id : MimeType::Unknown;
    const MimeType image = TMimeSniff_ImageType(part.body.text());
    return MimeType_IsKnown(image) ? image : MimeType::OctetStream;
}

// The location is preferred, then the Content-ID in the "cid:" form that links use, and last the
// resource's number, so each part has a name.
TUrl NameOf(const TMimePart& part, size_t index) {
    const std::string_view location = TMimePart_GetContentLocation(part);
    const std::string_view id = TMimePart_GetContentId(part);
    TStrBuilder name;
    if (!location.empty())
        TStrWriter_Write(name, location);
    else if (!id.empty())
        TStrWriter_Write(name, "cid:", id);
    else
        TStrWriter_Write(name, index);
    return name.intern();
}

bool TMht_ImportPart(TPageSaver& saver, TMimePart& part) {
    if (!saver.resources.push({}))
        return false;
    TSavedResource& resource = saver.resources.back();
    // Must come before the body is reset, since the type may depend on its bytes.
    resource.contentType = TMimePart_GetContentType(part);
    resource.url = NameOf(part, saver.resources.size() - 1);
    resource.body = TStrHandle_FromBytes(part.body.text());
    resource.bodyLength = static_cast<int32_t>(part.body.size());
    // Frees the decoded copy at once, so that no more than one part is held twice.
    part.body.reset();
    return resource.url && resource.body;
}

Status TMht_CollectParts(TPageSaver& saver, TVector<TMimePart>& parts) {
    const size_t root = TMht_FindRootPart(parts);
    // Descendants follow their ancestor directly, so the first part whose parent lies before the
    // root ends the group. With root 2 and parents 2, 2, 0 for parts 3 to 5, parts 3 and 4 are
    // taken and part 5 stops the loop.
    for (size_t i = root; i == root || (i < parts.size() && size_t(parts[i].parent) >= root); ++i) {
        // A part with a boundary is a container without a body, so it makes no resource.
        if (parts[i].boundary.empty() && !TMht_ImportPart(saver, parts[i]))
            return Status::OutOfMemory;
    }
    TPageSaver_SortResources(saver);
    return saver.resources.empty() ? Status::Failed : Status::Ok;
}

Status TPageSaver_ReadMht(TPageSaver& saver, Bytes chunk) {
    // Made with the first chunk and kept for the following ones; TPageSaver_Read deletes it after
    // a final status.
    if (!saver.message && !(saver.message = TMem_New<TMimeMessage>()))
        return Status::OutOfMemory;
    const Status status = TMimeMessage_Feed(*saver.message, AsText(chunk));
    return status == Status::Ok ? TMht_CollectParts(saver, saver.message->parts) : status;
}

}  // namespace

const TPageFormatFuncs kWebArchiveFormat{WriteOpening, WriteHead, WriteBody, WriteClosing,
                                         TPageSaver_ReadMht};
